/*
 * Stands in for the game platform by noting each request and then answering its handler from
 * fields the test has set. A login or logout either answers at once or is parked in a list until
 * the test releases it, while the remaining requests do not wait. A set error takes precedence
 * over the token.
 */
#include "support/FakeGamePlatform.h"

#include <memory>

namespace testsupport {

FakeGamePlatform& FakeGamePlatform::Install() {
    auto fake = std::make_unique<FakeGamePlatform>();
    // The reference stays valid after the move, since only the pointer changes owner and the
    // object stays where it is.
    FakeGamePlatform& ref = *fake;
    platform::GamePlatform::SetCurrent(std::move(fake));
    return ref;
}

platform::GamePlatformError FakeGamePlatform::Failure(int code, std::string message) {
    platform::GamePlatformError error;
    error.code = code;
    error.message = std::move(message);
    return error;
}

void FakeGamePlatform::Initialize(const platform::GamePlatformConfiguration& configuration,
                                  LaunchingHandler handler) {
    initializations.push_back(configuration);
    if (handler) {
        handler(launching, launchingError);
    }
}

// The error and token are read when the answer is given, so a test can still change them while a
// login is held.
void FakeGamePlatform::Answer(const std::string& provider, const LoginHandler& handler) {
    if (!handler) {
        return;
    }
    if (loginError) {
        handler(std::nullopt, loginError);
        return;
    }
    platform::AuthToken answer = token;
    answer.provider = provider;
    handler(answer, std::nullopt);
}

void FakeGamePlatform::Login(const std::string& provider, LoginHandler handler) {
    // Recorded before the hold is considered, so a waiting login already counts.
    logins.push_back(provider);
    if (holdLogins) {
        held_.emplace_back(provider, std::move(handler));
        return;
    }
    Answer(provider, handler);
}

void FakeGamePlatform::ReleaseLogins() {
    // The list is taken out first: a handler that logs in again during a hold joins the emptied
    // list for the next release and does not disturb this loop.
    auto held = std::move(held_);
    held_.clear();
    for (auto& [provider, handler] : held) {
        Answer(provider, handler);
    }
}

void FakeGamePlatform::Logout(ResultHandler handler) {
    ++logouts;
    if (holdLogouts) {
        heldLogouts_.push_back(std::move(handler));
        return;
    }
    if (handler) {
        handler(logoutError);
    }
}

void FakeGamePlatform::ReleaseLogouts() {
    auto held = std::move(heldLogouts_);
    heldLogouts_.clear();
    for (auto& handler : held) {
        // Empty handlers are parked too, so the check happens here.
        if (handler) {
            handler(logoutError);
        }
    }
}

void FakeGamePlatform::Withdraw(ResultHandler handler) {
    ++withdrawals;
    if (handler) {
        handler(withdrawError);
    }
}

void FakeGamePlatform::AddMapping(const std::string& provider, LoginHandler handler) {
    mappings.push_back(provider);
    if (!handler) {
        return;
    }
    // Linking has its own error but shares the login token, and it ignores `holdLogins`.
    if (addMappingError) {
        handler(std::nullopt, addMappingError);
        return;
    }
    platform::AuthToken answer = token;
    answer.provider = provider;
    handler(answer, std::nullopt);
}

}  // namespace testsupport
