/*
 * Passes push consent to the game platform and resets the stored list of local notifications.
 * Registration answers through a callback that turns the platform's optional error into a flag and
 * a text. Renewal first goes through the deletion, and both leave the settings record alone when
 * none is loaded.
 */
#include "state/PushManager.h"

#include "platform/GamePlatformPush.h"
#include "state/GameData.h"

void PushManager::RegisterPush(bool pushEnabled, bool adAgreement, bool adAgreementNight,
                               const RegisterCallback& callback) {
    platform::PushConfiguration configuration;
    configuration.pushEnabled = pushEnabled;
    configuration.adAgreement = adAgreement;
    configuration.adAgreementNight = adAgreementNight;
    platform::NotificationOptions options;
    options.foregroundEnabled = true;
    options.smallIconName = "pushicon";
    platform::GamePlatformPush::Current().RegisterPush(
        configuration, options,
        [callback](const std::optional<platform::GamePlatformError>& error) {
            if (!callback) {
                return;
            }
            // An error object with code 0 also counts as success, so its message is not passed on.
            if (!error || error->code == 0) {
                callback(true, std::nullopt);
            } else {
                callback(false, error->message);
            }
        });
}

void PushManager::RenewLocalPush() {
    DeleteAllLocalPush();
    if (GameData::mySettingData) {
        // Nothing is scheduled yet; the switch is read for the notifications to come.
        static_cast<void>(GameData::mySettingData->GetNotify());
    }
}

void PushManager::DeleteAllLocalPush() {
    // Without a settings record there is no list to reset.
    if (!GameData::mySettingData) {
        return;
    }
    static_cast<void>(GameData::mySettingData->GetLocalPushList());
    GameData::mySettingData->ResetLocalPushList(false);
}
