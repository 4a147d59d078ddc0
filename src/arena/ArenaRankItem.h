#pragma once

#include <optional>

#include "arena/ArenaRankRow.h"

/// A row of the arena ranking (see ArenaRankRow): with a rank-group icon for list rows, and for
/// the own row beyond place 100 the tier icon of the player's tier.
class ArenaRankItem : public ArenaRankRow<ArenaLadder> {
    ENGINE_COMPONENT(ArenaRankItem)
public:
    static void Reflect(engine::TypeBuilder<ArenaRankItem>& builder);

    /// The record given last.
    const std::optional<ArenaRankInfo>& RankInfo() const { return _rankInfo; }
};
