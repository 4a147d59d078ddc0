/*
 * Names a mission's index, goal, progress and reward flag for JSON.
 */
#include "state/UserMission.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(UserMission, mission_idx, mission_goal, user_progress, is_take_reward)
