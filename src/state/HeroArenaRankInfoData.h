#pragma once

#include "platform/JsonRecord.h"
#include "state/HeroArenaRankInfo.h"

#include <optional>
#include <string>
#include <vector>

/// The hero-arena ranking.
class HeroArenaRankInfoData {
public:
    /// The ranking from first place on.
    std::vector<HeroArenaRankInfo> all;
    /// User numbers of the previous season's first three.
    std::vector<int> PrevTop3;
    /// The player's own row; absent when the reply has none.
    std::optional<HeroArenaRankInfo> user;
    /// The running season, 0 when no season runs.
    int season = 0;
    /// The season's end as a date text.
    std::string endDate;
};
ZUG_JSON_DECLARE(HeroArenaRankInfoData)
