#pragma once

#include "arena/ArenaLadderScreen.h"

/// The hero arena's main screen (see ArenaLadderScreen): the arena screen's twin for the
/// ladder fought with the hero deck, without a hall-of-fame or a defence-formation button.
class HeroArenaUI : public ArenaLadderScreen<HeroArenaLadder> {
    ENGINE_COMPONENT(HeroArenaUI)
public:
    static void Reflect(engine::TypeBuilder<HeroArenaUI>& builder);
};
