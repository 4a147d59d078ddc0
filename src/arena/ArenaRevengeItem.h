#pragma once

#include "arena/ArenaRevengeRow.h"

/// One battle of the arena battle record (see ArenaRevengeRow).
class ArenaRevengeItem : public ArenaRevengeRow<ArenaLadder> {
    ENGINE_COMPONENT(ArenaRevengeItem)
public:
    static void Reflect(engine::TypeBuilder<ArenaRevengeItem>& builder);
};
