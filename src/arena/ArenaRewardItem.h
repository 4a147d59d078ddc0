#pragma once

#include "arena/ArenaRewardRow.h"

/// One band of the arena season reward table (see ArenaRewardRow).
class ArenaRewardItem : public ArenaRewardRow<ArenaLadder> {
    ENGINE_COMPONENT(ArenaRewardItem)
public:
    static void Reflect(engine::TypeBuilder<ArenaRewardItem>& builder);
};
