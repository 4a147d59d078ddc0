#pragma once

#include "platform/JsonRecord.h"
#include "state/InventoryData.h"
#include "state/ProfileGuildData.h"
#include "state/ProflieRank.h"

#include <string>
#include <vector>

/// A player's profile card, of the player or of another player: the reply of the profile
/// requests, read by the profile screens.
class ProfileUserInfo {
public:
    std::string nickname;
    int level = 0;
    int exp = 0;
    /// Not read.
    int maxExp = 0;
    /// Enemy units defeated.
    int defeatUnit = 0;
    /// Heroes owned.
    int heroCount = 0;
    /// Army units owned.
    int normalCount = 0;
    /// Arena score.
    int score = 0;
    /// Arena battles played.
    int pvpPlayedCount = 0;
    /// Best arena score.
    int bestScore = 0;
    /// Best arena tier: 1 bronze, 2 silver, 3 gold, 4 platinum, 5 diamond.
    int bestTier = 0;
    /// Not read.
    int bestRank = 0;
    /// Profile item code of the portrait.
    int icon = 0;
    /// Profile item code of the frame.
    int borderline = 0;
    /// Profile item code of the mark.
    int mark = 0;
    /// Highest cleared stage.
    int stage = 0;
    /// The player's guild as its first entry; empty when none.
    std::vector<ProfileGuildData> guildInfo;
    /// The player's units with their positions.
    std::vector<InventoryData> inventory;
    /// Current ranks.
    ProflieRank ranking;
};
ZUG_JSON_DECLARE(ProfileUserInfo)
