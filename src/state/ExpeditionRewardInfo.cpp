/*
 * Lists a possible reward's JSON fields, including its chance and count range.
 */
#include "state/ExpeditionRewardInfo.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(ExpeditionRewardInfo, idx, reward_idx, reward_num, reward_item_code,
                reward_item_type, reward_percentage, reward_count_min, reward_count_max)
