#pragma once

#include "arena/ArenaMatchRow.h"

/// One opponent of the hero-arena match list (see ArenaMatchRow).
class HeroArenaMatchItem : public ArenaMatchRow<HeroArenaLadder> {
    ENGINE_COMPONENT(HeroArenaMatchItem)
public:
    static void Reflect(engine::TypeBuilder<HeroArenaMatchItem>& builder);
};
