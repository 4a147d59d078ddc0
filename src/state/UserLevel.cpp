/*
 * Names level and experience as the JSON members of UserLevel.
 */
#include "state/UserLevel.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(UserLevel, user_level, user_exp)
