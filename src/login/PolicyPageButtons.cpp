/*
 * Activates the web view panel and hands it the https address of one policy page, built from the
 * build's policy host setting.
 */
#include "login/PolicyPageButtons.h"

#include "engine/core/GameObject.h"
#include "login/WebViewUI.h"
#include "platform/BuildSettings.h"

void PolicyPageButtons::Show(const engine::Ref<WebViewUI>& webView, const char* page, bool korean) {
    if (!webView) {
        return;
    }
    webView->GetGameObject()->SetActive(true);
    webView->SetWebView(Address(page, korean));
}

std::string PolicyPageButtons::Address(const std::string& page, bool korean) {
    const std::string host = platform::BuildSettings::Current().GetString("policyPageHost", "");
    // For the page "terms" with korean true, the address ends in "terms_kr.html".
    return "https://" + host + "/policy/zug_kelvath_" + page + (korean ? "_kr" : "_en") + ".html";
}
