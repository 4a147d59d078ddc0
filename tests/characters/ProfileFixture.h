#pragma once

// The own profile as a player opens it: the home screen's profile button, the profile request
// answered with a record built here.

#include <string>

#include "characters/CharactersFixture.h"
#include "characters/ProfileCustomizeUI.h"

/// The fields of a profile record a test sets; the others stay 0.
struct ProfileRecord {
    std::string nickname = "Ragna";
    int level = 3;
    int defeatUnit = 120;
    int heroCount = 2;
    int normalCount = 5;
    int score = 1500;
    int pvpPlayedCount = 3;
    int bestScore = 1700;
    int bestTier = 3;
    int pvpRank = 0;
    int raidRank = 0;
};

class ProfileFixture : public CharactersFixture {
protected:
    static std::string Json(const ProfileRecord& r) {
        return R"({"nickname":")" + r.nickname + R"(","level":)" + std::to_string(r.level) +
               R"(,"exp":0,"maxExp":0,"defeatUnit":)" + std::to_string(r.defeatUnit) +
               R"(,"heroCount":)" + std::to_string(r.heroCount) + R"(,"normalCount":)" +
               std::to_string(r.normalCount) + R"(,"score":)" + std::to_string(r.score) +
               R"(,"pvpPlayedCount":)" + std::to_string(r.pvpPlayedCount) + R"(,"bestScore":)" +
               std::to_string(r.bestScore) + R"(,"bestTier":)" + std::to_string(r.bestTier) +
               R"(,"bestRank":0,"icon":0,"borderline":0,"mark":0,"stage":0,"guildInfo":[],)" +
               R"("inventory":[],"ranking":{"pvp":)" + std::to_string(r.pvpRank) + R"(,"raid":)" +
               std::to_string(r.raidRank) + "}}";
    }

    /// Taps the home screen's profile button and answers the profile request.
    void TapProfile(const ProfileRecord& record) {
        TapPath("MainLobby/PlayerInfo/DetailButton");
        ASSERT_TRUE(AnswerHeld("users/profile/77", Json(record)));
        ASSERT_TRUE(Shown("PlayerInfoUI"));
    }
    /// Enters the lobby and opens the profile.
    void OpenProfile(const ProfileRecord& record = {}) {
        Enter();
        TapProfile(record);
    }
    ProfileCustomizeUI* Customize() { return Profile()->_customizeUI.Get(); }
};
