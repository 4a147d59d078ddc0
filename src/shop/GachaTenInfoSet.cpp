#include "shop/GachaTenInfoSet.h"

#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(GachaTenInfoSet);

void GachaTenInfoSet::Reflect(engine::TypeBuilder<GachaTenInfoSet>& builder) {
    builder.Base<GachaCardBase>();
    ReflectWidgets(builder, "");
    builder.Field("_anim", &GachaCardBase::_anim);
}

void GachaTenInfoSet::Awake() {
    GachaCardBase::Awake();
    // The grid card's reveal animation plays on the card itself.
    if (!_anim) {
        _anim = GetComponent<engine::Animator>();
    }
}
