/*
 * Maps the guide to JSON through its single `growth` member.
 */
#include "state/GrowthMissionData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(GrowthMissionData, growth)
