#pragma once

#include "arena/ArenaMatchRow.h"

/// One opponent of the arena match list (see ArenaMatchRow).
class ArenaMatchItem : public ArenaMatchRow<ArenaLadder> {
    ENGINE_COMPONENT(ArenaMatchItem)
public:
    static void Reflect(engine::TypeBuilder<ArenaMatchItem>& builder);
};
