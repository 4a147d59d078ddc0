/*
 * Registers the card art, taking its widgets from the base with an empty path prefix.
 */
#include "shop/PickUpGachaUnitInfoSet.h"

#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(PickUpGachaUnitInfoSet);

void PickUpGachaUnitInfoSet::Reflect(engine::TypeBuilder<PickUpGachaUnitInfoSet>& builder) {
    builder.Base<GachaCardBase>();
    ReflectWidgets(builder, "");
}
