#include "services/GamebaseManager.h"

#include "engine/core/Reflection.h"
#include "state/GameNetwork.h"

ENGINE_REGISTER_COMPONENT(GamebaseManager);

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
