/*
 * Starts a sign-in request as a routine on this component, handing it the caller's callback.
 */
#include "services/GamebaseManager.h"

#include "engine/core/Reflection.h"
#include "state/GameNetwork.h"
#include "state/UserRequests.h"

ENGINE_REGISTER_COMPONENT(GamebaseManager);

bool GamebaseManager::AuthGamebaseToken(const std::optional<std::string>& gamebaseId,
                                        const std::optional<std::string>& authToken,
                                        PlainCallback callback) {
    // Only null is refused; an empty string is still sent. On this path the callback never runs.
    if (!gamebaseId || !authToken) {
        return false;
    }
    GameNetwork::Create(
        UserRequests::RequestAuthGamebaseToken{._gamebaseId = gamebaseId, ._authToken = authToken},
        std::move(callback))
        .StartOn(*this);
    return true;
}
