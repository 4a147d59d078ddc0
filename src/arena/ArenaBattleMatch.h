#pragma once

#include "arena/ArenaMatchList.h"

/// The arena match list, the child "BattleMatchUI" of the arena screen (see ArenaMatchList).
class ArenaBattleMatch : public ArenaMatchList<ArenaLadder> {
    ENGINE_COMPONENT(ArenaBattleMatch)
public:
    static void Reflect(engine::TypeBuilder<ArenaBattleMatch>& builder);
};
