#pragma once

// The tiles of the placement board.

namespace ZUG {

/// The kind of a board tile: each side has tiles for army units, for heroes and shared ones.
enum class eTileType : int {
    Non = -1,
    PlayerNormal = 0,
    PlayerHero = 1,
    EnemyNormal = 2,
    EnemyHero = 3,
    PlayerPublic = 4,
    EnemyPublic = 5,
    MAX = 6,
};

}  // namespace ZUG
