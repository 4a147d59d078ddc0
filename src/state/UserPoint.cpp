/*
 * Names the day's points and the three box flags for JSON.
 */
#include "state/UserPoint.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(UserPoint, current_point, take_reward_idx_1, take_reward_idx_2, take_reward_idx_3)
