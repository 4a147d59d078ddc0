#pragma once

#include "engine/core/Component.h"

/// A panel of the older home screen that holds nothing and does nothing: documents place it.
class MercenaryUI : public engine::Component {
    ENGINE_COMPONENT(MercenaryUI)
public:
    static void Reflect(engine::TypeBuilder<MercenaryUI>& builder);
};
