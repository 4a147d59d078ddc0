/*
 * Defines the JSON form of a setting's name and optional value.
 */
#include "tables/UserSettingData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(UserSettingData, settingName, settingValue)
