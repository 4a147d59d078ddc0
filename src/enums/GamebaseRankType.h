#pragma once

/// The ranking kinds of the game platform's leaderboard.
enum class GamebaseRankType : int {
    WaveCurrent = 0,
    PvPCurrent = 1,
    RaidCurrent = 2,
    WavePast = 3,
    PvPPast = 4,
    RaidPast = 5,
};
