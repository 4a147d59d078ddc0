#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

class PopupSimple;
class WebViewUI;

/// The consent panel of the login scene: the terms of service and the handling of personal
/// data (both required) and push messages (optional), with their policy pages in the web view.
/// Agree records the consent in the terms file, applies the chosen language and push choice and
/// calls back with the push choice; disagree only closes the panel.
class TermsCheckUI : public engine::Component {
    ENGINE_COMPONENT(TermsCheckUI)
public:
    static void Reflect(engine::TypeBuilder<TermsCheckUI>& builder);

    engine::Ref<PopupSimple> popup;
    engine::Ref<engine::Toggle> _serviceToggle;
    engine::Ref<engine::Toggle> _personalToggle;
    engine::Ref<engine::Toggle> _pushToggle;
    engine::Ref<engine::Button> _serviceBtn;
    engine::Ref<engine::Button> _personalBtn;
    engine::Ref<engine::Button> _pushBtn;
    engine::Ref<engine::Button> _agreeBtn;
    engine::Ref<engine::Button> _disagreeBtn;
    std::string _language;
    std::function<void(bool)> _act;
    engine::Ref<WebViewUI> _webViewUI;

    void ClickServiceBtn();
    void ClickPersonalBtn();
    void ClickPushBtn();
    void ClickAgreeBtn();
    void ClickDisagreeBtn();
    /// Stores the language of one of the 15 codes in the settings record; any other code (the
    /// empty one included) changes nothing.
    void ApplyLang(const std::string& str);
    void SetLang(const std::string& str) { _language = str; }
    void SetAction(std::function<void(bool)> act) { _act = std::move(act); }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void ShowPage(const char* page);
};
