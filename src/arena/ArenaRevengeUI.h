#pragma once

#include "arena/ArenaRevengePanel.h"

/// The arena battle record, the child "BattleRecordUI" of the arena screen (see ArenaRevengePanel).
class ArenaRevengeUI : public ArenaRevengePanel<ArenaLadder> {
    ENGINE_COMPONENT(ArenaRevengeUI)
public:
    static void Reflect(engine::TypeBuilder<ArenaRevengeUI>& builder);
};
