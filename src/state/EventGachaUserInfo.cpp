/*
 * Pairs a milestone's pull count with its taken flag in JSON.
 */
#include "state/EventGachaUserInfo.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(EventGachaUserInfo, pick_count_idx, is_take_reward)
