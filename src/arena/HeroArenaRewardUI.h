#pragma once

#include "arena/ArenaRewardPanel.h"

/// The hero-arena season reward panel of the hero-arena screen (see ArenaRewardPanel).
class HeroArenaRewardUI : public ArenaRewardPanel<HeroArenaLadder> {
    ENGINE_COMPONENT(HeroArenaRewardUI)
public:
    static void Reflect(engine::TypeBuilder<HeroArenaRewardUI>& builder);
};
