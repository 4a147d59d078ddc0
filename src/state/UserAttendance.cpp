#include "state/UserAttendance.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(UserAttendance, items, userInfo)
