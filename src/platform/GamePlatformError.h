#pragma once

#include <optional>
#include <string>

namespace platform {

/// What the game platform answers when it refuses a request (code 0 means no failure).
struct GamePlatformError {
    int code = 0;
    std::string message;
    /// The install address of a newer client, when the platform knows one (update required,
    /// client not registered).
    std::optional<std::string> updateInstallUrl;
    /// The ban's description, when a banned member's login carries one.
    std::optional<std::string> banInfo;

    /// Codes the game tells apart.
    static constexpr int kBannedMember = 7;
    static constexpr int kSocketResponseTimeout = 101;
    static constexpr int kSocketError = 110;
    static constexpr int kUnregisteredClient = 2004;
    static constexpr int kAlreadyMappedToOtherMember = 3302;
    static constexpr int kAlreadyHasSameIdp = 3303;
    /// The local stand-ins' answers: a provider this device cannot offer, a call that needs a
    /// signed-in member (or an initialised platform) made without one.
    static constexpr int kNotSupported = 9;
    static constexpr int kNotLoggedIn = 10;
    static constexpr int kNotInitialized = 1;
};

/// True when the answer is a failure: an error present with a code other than 0.
inline bool IsFailure(const std::optional<GamePlatformError>& error) {
    return error && error->code != 0;
}

}  // namespace platform
