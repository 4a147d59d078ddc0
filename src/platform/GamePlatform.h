#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/GamePlatformError.h"

namespace platform {

/// How the game asks the platform to start.
struct GamePlatformConfiguration {
    std::string appId;
    std::string appVersion;
    std::string storeCode;
    /// The platform shows its own popups (general, ban, kick-out, launching status).
    bool enablePopup = false;
    bool enableBanPopup = false;
    bool enableKickoutPopup = false;
    bool enableLaunchingStatusPopup = false;
};

/// What the platform's launching service says about this client.
struct LaunchingInfo {
    /// 200 in service, 201 update recommended, 202 test allow list, 203 in test, 204 in
    /// review, 300 update required, 302 terminated, 500 internal error, others (maintenance,
    /// blocked, beta).
    int status = 0;
    /// The game server's address, host and port ("host:port").
    std::string serverAddress;
};

/// A signed-in member: the platform's user id and its access token.
struct AuthToken {
    std::optional<std::string> userId;
    std::optional<std::string> accessToken;
    /// The provider the member signed in with.
    std::string provider;
};

/// The game platform's client SDK: launching status, sign-in by provider, logout, withdrawal,
/// linked providers and the customer contact page. Every answer arrives through its handler on
/// the calling (frame) thread; an error that is absent or has code 0 means success. The process
/// has one current instance (`Current()`), by default the local stand-in `LocalGamePlatform`;
/// tests make a scripted one current.
class GamePlatform {
public:
    using LaunchingHandler = std::function<void(const std::optional<LaunchingInfo>& info,
                                                const std::optional<GamePlatformError>& error)>;
    using LoginHandler = std::function<void(const std::optional<AuthToken>& token,
                                            const std::optional<GamePlatformError>& error)>;
    using ResultHandler = std::function<void(const std::optional<GamePlatformError>& error)>;

    virtual ~GamePlatform() = default;

    /// Starts the platform; the handler gets the launching information, or an error.
    virtual void Initialize(const GamePlatformConfiguration& configuration,
                            LaunchingHandler handler) = 0;
    /// Signs in with a provider ("guest", "google", "appleid").
    virtual void Login(const std::string& provider, LoginHandler handler) = 0;
    /// The provider of the last successful sign-in on this device; empty for none.
    virtual std::string LastLoggedInProvider() = 0;
    virtual void Logout(ResultHandler handler) = 0;
    /// Deletes the member; the device signs in as a new member afterwards.
    virtual void Withdraw(ResultHandler handler) = 0;
    /// Links another provider to the signed-in member.
    virtual void AddMapping(const std::string& provider, LoginHandler handler) = 0;
    /// The providers linked to the signed-in member; absent while nobody is signed in.
    virtual std::optional<std::vector<std::string>> AuthMappingList() = 0;
    /// Opens the customer contact page.
    virtual void OpenContact() = 0;

    /// The process-wide instance (the local stand-in until another is made current).
    static GamePlatform& Current();
    static void SetCurrent(std::unique_ptr<GamePlatform> platform);
    /// Replaces the current instance by a fresh local stand-in.
    static void ResetCurrent();
};

}  // namespace platform
