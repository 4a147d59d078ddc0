#pragma once
// A game platform for tests: every answer is scripted, every call recorded. Answers are given at
// once unless `holdLogins` is set, in which case the login handlers wait for ReleaseLogins()
// (and likewise `holdLogouts` with ReleaseLogouts()).

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/GamePlatform.h"

namespace testsupport {

class FakeGamePlatform : public platform::GamePlatform {
public:
    using Error = std::optional<platform::GamePlatformError>;

    /// Makes a fresh fake current and returns it (owned by the platform's slot).
    static FakeGamePlatform& Install();

    /// A failure with a code and a message.
    static platform::GamePlatformError Failure(int code, std::string message = "");

    // --- Script -----------------------------------------------------------------------------
    std::optional<platform::LaunchingInfo> launching =
        platform::LaunchingInfo{200, "game.test:16000"};
    /// Passed beside the launching information (a failure clears `launching` as well).
    Error launchingError;
    /// The token of a successful login (the provider is filled in).
    platform::AuthToken token{"member-1", "access-1", ""};
    Error loginError;
    std::string lastProvider;
    Error logoutError;
    Error withdrawError;
    std::optional<std::vector<std::string>> mappingList;
    Error addMappingError;
    bool holdLogins = false;
    bool holdLogouts = false;

    // --- Record -----------------------------------------------------------------------------
    std::vector<platform::GamePlatformConfiguration> initializations;
    std::vector<std::string> logins;
    int logouts = 0;
    int withdrawals = 0;
    std::vector<std::string> mappings;
    int contacts = 0;

    void ReleaseLogins();
    void ReleaseLogouts();

    void Initialize(const platform::GamePlatformConfiguration& configuration,
                    LaunchingHandler handler) override;
    void Login(const std::string& provider, LoginHandler handler) override;
    std::string LastLoggedInProvider() override { return lastProvider; }
    void Logout(ResultHandler handler) override;
    void Withdraw(ResultHandler handler) override;
    void AddMapping(const std::string& provider, LoginHandler handler) override;
    std::optional<std::vector<std::string>> AuthMappingList() override { return mappingList; }
    void OpenContact() override { ++contacts; }

private:
    void Answer(const std::string& provider, const LoginHandler& handler);
    std::vector<std::pair<std::string, LoginHandler>> held_;
    std::vector<ResultHandler> heldLogouts_;
};

}  // namespace testsupport
