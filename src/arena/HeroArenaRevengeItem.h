#pragma once

#include "arena/ArenaRevengeRow.h"

/// One battle of the hero-arena battle record (see ArenaRevengeRow).
class HeroArenaRevengeItem : public ArenaRevengeRow<HeroArenaLadder> {
    ENGINE_COMPONENT(HeroArenaRevengeItem)
public:
    static void Reflect(engine::TypeBuilder<HeroArenaRevengeItem>& builder);
};
