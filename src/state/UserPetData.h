#pragma once

#include "platform/JsonRecord.h"
#include "state/UserPet.h"

#include <vector>

/// The player's pets; the reply is a bare array read under the key "userPetList".
class UserPetData {
public:
    std::vector<UserPet> userPetList;
};
ZUG_JSON_DECLARE(UserPetData)
