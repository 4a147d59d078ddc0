#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/GamePlatform.h"

namespace platform {

/// The game platform as this machine can offer it, with no platform service to reach:
/// - launching information from the build settings (`launchingStatus`, `launchingServerHost`,
///   `launchingServerPort`); without them the initialisation fails;
/// - guest sign-in only: the member id is a device id made once and kept under the persistent
///   data path, the access token is fresh for each sign-in, and the provider is remembered for
///   the next start; every other provider answers "not available on this device";
/// - logout (always done: nobody is signed in afterwards), withdrawal (which needs a member and
/// forgets the device id and the last provider, so the next guest
///   is a new member), the linked-provider list and the contact page (opened through the
///   application's URL opener) behave as the platform's would.
/// Every answer is given at once, on the calling thread.
class LocalGamePlatform : public GamePlatform {
public:
    void Initialize(const GamePlatformConfiguration& configuration,
                    LaunchingHandler handler) override;
    void Login(const std::string& provider, LoginHandler handler) override;
    std::string LastLoggedInProvider() override;
    void Logout(ResultHandler handler) override;
    void Withdraw(ResultHandler handler) override;
    void AddMapping(const std::string& provider, LoginHandler handler) override;
    std::optional<std::vector<std::string>> AuthMappingList() override;
    void OpenContact() override;

    /// The folder under the persistent data path that holds the device id and last provider.
    static std::filesystem::path Folder();

private:
    std::string DeviceId();

    bool initialized_ = false;
    std::optional<AuthToken> member_;
};

}  // namespace platform
