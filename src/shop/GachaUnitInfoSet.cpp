/*
 * Registers the army-unit card and ties its inherited widget fields and animator to the objects
 * under "Gacha_Canvas/HeroCard".
 */
#include "shop/GachaUnitInfoSet.h"

#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(GachaUnitInfoSet);

void GachaUnitInfoSet::Reflect(engine::TypeBuilder<GachaUnitInfoSet>& builder) {
    builder.Base<GachaCardBase>();
    ReflectWidgets(builder, "Gacha_Canvas/HeroCard/");
    builder.Child("_anim", &GachaCardBase::_anim, "Gacha_Canvas/HeroCard");
}
