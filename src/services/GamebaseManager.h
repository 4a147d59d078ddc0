#pragma once

#include <optional>
#include <string>

#include "state/RequestRoutine.h"
#include "tables/MonoSingleton.h"

/// The game platform's manager object: it signs the platform's user in to the game server.
class GamebaseManager : public MonoSingleton<GamebaseManager> {
    ENGINE_COMPONENT(GamebaseManager)
public:
    /// Starts the login request (UserRequests::RequestAuthGamebaseToken) on this object and
    /// returns true; returns false and sends nothing when either text is null. The callback
    /// receives the finished request.
    bool AuthGamebaseToken(const std::optional<std::string>& gamebaseId,
                           const std::optional<std::string>& authToken, PlainCallback callback);
};
