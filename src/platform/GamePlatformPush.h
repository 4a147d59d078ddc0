#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/GamePlatformError.h"

namespace platform {

/// The push settings a device registers with: push on or off and the two advertising consents.
struct PushConfiguration {
    bool pushEnabled = false;
    bool adAgreement = false;
    bool adAgreementNight = false;
};

/// How notifications are shown on the device.
struct NotificationOptions {
    bool foregroundEnabled = false;
    std::string smallIconName;
};

/// The game platform's push registration. The default stand-in registers nothing: it records
/// each request in order and answers at once with `answer` (no error unless a test set one).
class GamePlatformPush {
public:
    using Handler = std::function<void(const std::optional<GamePlatformError>& error)>;

    struct Registration {
        PushConfiguration configuration;
        NotificationOptions options;
    };

    virtual ~GamePlatformPush() = default;

    virtual void RegisterPush(const PushConfiguration& configuration,
                              const NotificationOptions& options, const Handler& handler);

    std::vector<Registration> registrations;
    std::optional<GamePlatformError> answer;

    /// The process-wide instance (a recording stand-in until another is made current).
    static GamePlatformPush& Current();
    static void SetCurrent(std::unique_ptr<GamePlatformPush> push);
    /// Replaces the current instance by a fresh recording stand-in.
    static void ResetCurrent();
};

}  // namespace platform
