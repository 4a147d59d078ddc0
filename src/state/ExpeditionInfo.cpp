/*
 * Lists an expedition's JSON fields, from hero limits and unlock price to duration.
 */
#include "state/ExpeditionInfo.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(ExpeditionInfo, idx, hero_min, hero_max, open_price_type, open_price_count,
                string_code, hero_specificity, success_max_rate, reward_idx, expedition_duration)
