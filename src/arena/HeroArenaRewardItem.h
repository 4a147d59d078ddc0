#pragma once

#include "arena/ArenaRewardRow.h"

/// One band of the hero-arena season reward table (see ArenaRewardRow).
class HeroArenaRewardItem : public ArenaRewardRow<HeroArenaLadder> {
    ENGINE_COMPONENT(HeroArenaRewardItem)
public:
    static void Reflect(engine::TypeBuilder<HeroArenaRewardItem>& builder);
};
