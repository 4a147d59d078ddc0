#pragma once

#include "arena/ArenaMatchList.h"

/// The hero-arena match list, the child "BattleMatchUI" of the hero-arena screen (see
/// ArenaMatchList).
class HeroArenaBattleMatch : public ArenaMatchList<HeroArenaLadder> {
    ENGINE_COMPONENT(HeroArenaBattleMatch)
public:
    static void Reflect(engine::TypeBuilder<HeroArenaBattleMatch>& builder);
};
