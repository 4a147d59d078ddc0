#pragma once

#include "arena/ArenaRewardPanel.h"

/// The arena season reward panel of the arena screen (see ArenaRewardPanel).
class ArenaRewardUI : public ArenaRewardPanel<ArenaLadder> {
    ENGINE_COMPONENT(ArenaRewardUI)
public:
    static void Reflect(engine::TypeBuilder<ArenaRewardUI>& builder);
};
