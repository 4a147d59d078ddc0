#pragma once

#include <functional>
#include <optional>
#include <string>

/// Push registration with the game platform and the settings entry that lists scheduled local
/// notifications. Stateless.
class PushManager {
public:
    /// (ok, the platform's error text when not ok).
    using RegisterCallback = std::function<void(bool ok, const std::optional<std::string>& error)>;

    /// Registers the device for push with the three flags; notifications also show while the
    /// game is in front, with the small icon "pushicon". The callback, when given, gets the
    /// platform's answer; without one a refusal is dropped.
    static void RegisterPush(bool pushEnabled, bool adAgreement, bool adAgreementNight,
                             const RegisterCallback& callback);
    /// Clears the local notification list, then reads the notification switch; schedules nothing.
    static void RenewLocalPush();
    /// Resets the LOCALPUSH entry of the settings record to no value, without saving.
    static void DeleteAllLocalPush();
};
