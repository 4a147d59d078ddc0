/*
 * Joins the daily points and the mission rows in one JSON record.
 */
#include "state/UserMissionData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(UserMissionData, point, mission)
