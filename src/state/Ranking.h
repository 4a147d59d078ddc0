/*
 * Keeps a row's points as separate integers, except stagePoint, which is carried as text.
 */
#pragma once

#include "platform/JsonRecord.h"

#include <string>

/// A stage ranking row.
class Ranking {
public:
    int user_ranking = 0;
    int usn = 0;
    std::string nickname;
    int totalRankPoint = 0;
    std::string stagePoint;
    int easyPoint = 0;
    int normalPoint = 0;
};
ZUG_JSON_DECLARE(Ranking)
