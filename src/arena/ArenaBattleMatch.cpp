/*
 * Registers the arena's match list as a component and leaves its field bindings to the shared
 * ReflectList.
 */
#include "arena/ArenaBattleMatch.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(ArenaBattleMatch);

void ArenaBattleMatch::Reflect(engine::TypeBuilder<ArenaBattleMatch>& builder) {
    ReflectList(builder);
}
