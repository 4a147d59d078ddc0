/*
 * Names the twelve members of a mission's JSON record; goal and progress are separate integers.
 */
#include "state/GrowthMission.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(GrowthMission, usn, growth_idx, mission_group, mission_idx, mission_number,
                reward_item_code, reward_item_count, mission_goal, user_progress, string_code_title,
                string_code_text, is_take_reward)
