#pragma once

#include "engine/core/Component.h"

/// Leaving a battle by one operation; nothing places it today.
class IngameOption : public engine::Component {
    ENGINE_COMPONENT(IngameOption)
public:
    /// Loads the lobby ("LobbyScene", the client's lobby scene).
    void MoveLobby();
};
