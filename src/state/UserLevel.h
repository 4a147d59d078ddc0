#pragma once

#include "platform/JsonRecord.h"

/// The player's level and experience, the reply of the level request.
class UserLevel {
public:
    int user_level = 0;
    int user_exp = 0;
};
ZUG_JSON_DECLARE(UserLevel)
