/*
 * Asks the platform to link a Google login to the account when the panel's Google button is
 * pressed. Awake fills the button references that OnEnable then binds, and the platform's answer
 * returns through CallbackGoogleMapping.
 */
#include "login/OptionAccount.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(OptionAccount);

void OptionAccount::Reflect(engine::TypeBuilder<OptionAccount>& builder) {
    builder.Child("_googleBtn", &OptionAccount::_googleBtn, "Google")
        .Child("_logoutBtn", &OptionAccount::_logoutBtn, "Logout");
}

void OptionAccount::Awake() {
    engine::LinkChildren(*this);
}

void OptionAccount::OnEnable() {
    // A scene without the Google button leaves the panel without a handler.
    if (_googleBtn) {
        BindWhileEnabled(_googleBtn->onClick, [this] { ClickGoogleBtn(); });
    }
}

void OptionAccount::ClickGoogleBtn() {
    // The answer can arrive after the panel is gone, so the lambda keeps a Ref and tests it before
    // the call.
    engine::Ref<OptionAccount> self(this);
    platform::GamePlatform::Current().AddMapping("google",
                                                 [self](const auto& token, const auto& error) {
                                                     if (self) {
                                                         self->CallbackGoogleMapping(token, error);
                                                     }
                                                 });
}

void OptionAccount::CallbackGoogleMapping(
    const std::optional<platform::AuthToken>& /*authToken*/,
    const std::optional<platform::GamePlatformError>& /*error*/) {
    // The list of linked providers is read and nothing on screen changes.
    static_cast<void>(platform::GamePlatform::Current().AuthMappingList());
}
