#pragma once

#include <optional>
#include <string>

#include "common_ui/GeneralTabUI.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/GamePlatform.h"

class OptionCoupon;
class OptionLanguage;
class OptionTerms;

/// The lobby's settings window: music, effects, push, the one-line chat and players' lines in
/// it as On/Off tab pairs (each press writes and saves the settings at once), the language,
/// coupon and terms popups, the contact page, the developer notice, linking the account to
/// Google, logout and withdrawal; it shows the user id and the version.
///
/// Withdrawal goes back to the login scene only once the platform has done it; a refusal is a
/// notice and the player stays signed in.
class OptionUI : public engine::Component {
    ENGINE_COMPONENT(OptionUI)
public:
    static void Reflect(engine::TypeBuilder<OptionUI>& builder);

    static constexpr const char* kDrawMessage = "정말로 탈퇴하시겠습니까?\n복구 되지 않습니다.";

    engine::Ref<GeneralTabUI> _bgmOn, _bgmOff, _effectOn, _effectOff, _alarmOn, _alarmOff,
        _oneLineChatOn, _oneLineChatOff, _userChatOn, _userChatOff;
    engine::Ref<engine::Button> _languageBtn, _cafeBtn, _developerBtn, _couponBtn, _googleBtn,
        _logoutBtn, _appleBtn, _termsBtn, _exitBtn, _drawBtn;
    engine::Ref<engine::Text> _optionText, _bgmText, _effectText, _alarmText, _onelineText,
        _userChatext, _usnText, _versionText;
    engine::Ref<OptionLanguage> _language;
    engine::Ref<OptionCoupon> _coupon;
    engine::Ref<OptionTerms> _terms;
    bool _isMappingGoogle = false;
    bool _isMappingApple = false;

    void ClickBgmOn();
    void ClickBgmOff();
    void ClickEffectOn();
    void ClickEffectOff();
    void ClickAlarmOn();
    void ClickAlarmOff();
    void ClickOneLineChatOn();
    void ClickOneLineChatOff();
    void ClickUserChatOn();
    void ClickUserChatOff();
    void ClickLanguageBtn();
    void ClickCafeBtn();
    void ClickDeveloperBtn();
    void ClickCouponBtn();
    void ClickTermsBtn();
    void ClickGoogleBtn();
    void ClickAppleBtn();
    void ClickLogoutBtn();
    void ClickExitBtn();
    void ClickDrawBtn();
    void SetString();
    void SetTabValue();
    void CheckGoogleMapping();
    void CheckAppleMapping();
    /// Asks the platform to withdraw the member; on success the login scene is loaded for the
    /// logout, on a refusal the shared failure notice (with the platform's message) is shown.
    void GamebaseDraw();
    void CallbackGoogleMapping(const std::optional<platform::AuthToken>& authToken,
                               const std::optional<platform::GamePlatformError>& error);
    void CallBackAppleMapping(const std::optional<platform::AuthToken>& authToken,
                              const std::optional<platform::GamePlatformError>& error);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void BindTab(const engine::Ref<GeneralTabUI>& tab, void (OptionUI::*handler)());
    void Bind(const engine::Ref<engine::Button>& button, void (OptionUI::*handler)());
    static void Pair(const engine::Ref<GeneralTabUI>& on, const engine::Ref<GeneralTabUI>& off);
    void MappingResult(const std::optional<platform::GamePlatformError>& error, const char* doneKey,
                       bool google);
    void FinalMappingRule();
    void LeaveForLogin();
};
