#pragma once

// The phase of a running battle and how it ended.

namespace ZUG {

/// The phase of the battle; the board takes placement input only before the battle.
enum class eBattleState : int {
    Non = -1,
    BeforeBattle = 0,
    BattleInProgress = 1,
    PauseBattle = 2,
    BattleEnd = 3,
    MAX = 4,
};

/// How a battle ended, from the player's side.
enum class eBattleResult : int {
    Non = -1,
    Victory = 0,
    Defeated = 1,
    Draw = 2,
    MAX = 3,
};

}  // namespace ZUG

namespace ZUG {

/// The in-battle lessons the first normal stages start.
enum class eIngameTutorial : int {
    Non = -1,
    UnitPiking = 0,
    IngameGacha = 1,
    UnitMerge = 2,
    HeroPicking = 3,
};

}  // namespace ZUG
