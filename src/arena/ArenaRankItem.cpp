/*
 * Registers the arena's ranking row and adds its tier icon to the shared fields.
 */
#include "arena/ArenaRankItem.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(ArenaRankItem);

void ArenaRankItem::Reflect(engine::TypeBuilder<ArenaRankItem>& builder) {
    ReflectRow(builder);
    builder.Child("_tierImage", &ArenaRankItem::_tierImage, "RankOn/TierIcon");
}
