/*
 * Lists the members that make up a mission's JSON form.
 */
#include "state/Mission.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(Mission, mission_group, mission_idx, mission_goal, mission_point, reward_item_code,
                reward_item_count, string_code)
