/*
 * Defines the JSON form that joins point boxes, missions and player state.
 */
#include "state/MissionData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(MissionData, point, mission, userInfo)
