/*
 * Registers the hero card and ties its inherited widget fields and animator to the objects under
 * "Gacha_Canvas/HeroCard".
 */
#include "shop/GachaHeroInfoSet.h"

#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(GachaHeroInfoSet);

void GachaHeroInfoSet::Reflect(engine::TypeBuilder<GachaHeroInfoSet>& builder) {
    builder.Base<GachaCardBase>();
    ReflectWidgets(builder, "Gacha_Canvas/HeroCard/");
    builder.Child("_anim", &GachaCardBase::_anim, "Gacha_Canvas/HeroCard");
}
