/*
 * Wraps the user records in a single JSON member, userList.
 */
#include "state/UserInfoList.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(UserInfoList, userList)
