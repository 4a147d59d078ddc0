#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

class WebViewUI;

/// The three policy rows shared by the consent panel and the settings window's terms popup:
/// their buttons (terms of service, personal data, push messages) open the matching policy page
/// in the web view panel. The owner names its buttons `_serviceBtn`, `_personalBtn` and
/// `_pushBtn` and handles them in ClickServiceBtn, ClickPersonalBtn and ClickPushBtn.
class PolicyPageButtons {
public:
    /// Declares the owner's three buttons as children of their rows.
    template <class Owner>
    static void Reflect(engine::TypeBuilder<Owner>& builder) {
        builder.Child("_serviceBtn", &Owner::_serviceBtn, "ServiceCheck/Button")
            .Child("_personalBtn", &Owner::_personalBtn, "PersonalCheck/Button")
            .Child("_pushBtn", &Owner::_pushBtn, "PushCheck/Button");
    }

    /// Listens to the owner's three buttons while it is enabled; call from its OnEnable.
    template <class Owner>
    static void Bind(Owner& owner) {
        if (owner._serviceBtn) {
            owner.BindWhileEnabled(owner._serviceBtn->onClick,
                                   [&owner] { owner.ClickServiceBtn(); });
        }
        if (owner._personalBtn) {
            owner.BindWhileEnabled(owner._personalBtn->onClick,
                                   [&owner] { owner.ClickPersonalBtn(); });
        }
        if (owner._pushBtn) {
            owner.BindWhileEnabled(owner._pushBtn->onClick, [&owner] { owner.ClickPushBtn(); });
        }
    }

    /// Opens the web view panel on `page` ("terms", "policy" or "pushmessage"), the Korean page
    /// or the English one; without a panel nothing happens.
    static void Show(const engine::Ref<WebViewUI>& webView, const char* page, bool korean);

    /// The address of a policy page on the policy host of the build: the Korean page or the
    /// English one.
    static std::string Address(const std::string& page, bool korean);
};
