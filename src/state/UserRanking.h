#pragma once

#include "platform/JsonRecord.h"

#include <string>

/// One ranking row with its previous rank.
class UserRanking {
public:
    int usn = 0;
    int score = 0;
    int rank = 0;
    int preRank = 0;
    std::string nickname;
};
ZUG_JSON_DECLARE(UserRanking)
