#pragma once

#include "platform/JsonRecord.h"

#include <string>

/// One owned or rented pet.
class UserPet {
public:
    /// The pet's group in the pet table.
    int pet_unit_group = 0;
    /// Not read.
    int remain_time = 0;
    /// Date text: end of the rental.
    std::string expire_date;
};
ZUG_JSON_DECLARE(UserPet)
