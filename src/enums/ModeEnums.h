#pragma once

// The battle modes and the decks they are played with. Lobby screens choose them before a battle
// is loaded; the battle reads them to build its boards.

namespace ZUG {

/// The kind of battle being played.
enum class eIngameModeType : int {
    Non = -1,
    Normal = 1,
    ArenaAtt = 2,
    ArenaDef = 3,
    BossRaid = 4,
    DailyGold = 5,
    DailyGem = 6,
    Event = 7,
    HeroBattle = 8,
    MAX = 9,
};

/// The player's decks, one per kind of battle.
enum class eDeckIndex : int {
    Non = -1,
    Normal = 1,
    ArenaAtt = 2,
    ArenaDef = 3,
    Raid = 4,
    HeroBattle = 5,
    MAX = 6,
};

}  // namespace ZUG
