#pragma once

#include "arena/ArenaRevengePanel.h"

/// The hero-arena battle record, the child "BattleRecordUI" of the hero-arena screen (see
/// ArenaRevengePanel).
class HeroArenaRevengeUI : public ArenaRevengePanel<HeroArenaLadder> {
    ENGINE_COMPONENT(HeroArenaRevengeUI)
public:
    static void Reflect(engine::TypeBuilder<HeroArenaRevengeUI>& builder);
};
