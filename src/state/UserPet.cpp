/*
 * Names the pet's group, remaining time and expiry text for JSON.
 */
#include "state/UserPet.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(UserPet, pet_unit_group, remain_time, expire_date)
