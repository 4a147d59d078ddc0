#include "state/UserPetData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(UserPetData, userPetList)
