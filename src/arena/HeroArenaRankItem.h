#pragma once

#include "arena/ArenaRankRow.h"

/// A row of the hero-arena ranking (see ArenaRankRow): as the arena's, without a tier icon.
class HeroArenaRankItem : public ArenaRankRow<HeroArenaLadder> {
    ENGINE_COMPONENT(HeroArenaRankItem)
public:
    static void Reflect(engine::TypeBuilder<HeroArenaRankItem>& builder);
};
