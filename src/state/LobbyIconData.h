#pragma once

#include "platform/JsonRecord.h"
#include "state/LobbyIcon.h"

#include <vector>

/// The lobby icon reply: a bare array read under the key "lobbyIcon".
class LobbyIconData {
public:
    std::vector<LobbyIcon> lobbyIcon;
};
ZUG_JSON_DECLARE(LobbyIconData)
