#pragma once

#include "engine/core/Component.h"

/// A panel of the older home screen that holds nothing and does nothing: documents place it.
class LobbyStageUI : public engine::Component {
    ENGINE_COMPONENT(LobbyStageUI)
public:
    static void Reflect(engine::TypeBuilder<LobbyStageUI>& builder);
};
