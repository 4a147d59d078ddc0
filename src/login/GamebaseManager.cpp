/*
 * Turns an incomplete token away with false, leaving the callback unused; otherwise starts the
 * server request on this object and hands the callback to it.
 */
#include "login/GamebaseManager.h"

#include "state/GameNetwork.h"

bool GamebaseManager::AuthGamebaseToken(const std::optional<std::string>& gamebaseId,
                                        const std::optional<std::string>& authToken,
                                        PlainCallback callback) {
    if (!gamebaseId || !authToken) {
        return false;
    }
    GameNetwork::RequestAuthGamebaseToken(gamebaseId, authToken, std::move(callback))
        .StartOn(*this);
    return true;
}
