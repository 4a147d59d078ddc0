/*
 * Shows a web page in a web view and steers it with back and exit buttons. SetWebView replaces the
 * current view with a new one on its own object, Update shows the back button according to the
 * page's history, and ExitWebView closes the view and hides the panel. The shared state is
 * webViewObject: null means that no view is open.
 */
#include "login/WebViewUI.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "login/WebViewObject.h"

ENGINE_REGISTER_COMPONENT(WebViewUI);

void WebViewUI::Reflect(engine::TypeBuilder<WebViewUI>& builder) {
    builder.Field("_backBtn", &WebViewUI::_backBtn)
        .Field("_exitBtn", &WebViewUI::_exitBtn)
        .Field("_backImage", &WebViewUI::_backImage);
}

void WebViewUI::OnEnable() {
    if (_exitBtn) {
        BindWhileEnabled(_exitBtn->onClick, [this] { ExitWebView(); });
    }
    if (_backBtn) {
        BindWhileEnabled(_backBtn->onClick, [this] { BackWebView(); });
    }
}

void WebViewUI::CloseView() {
    if (webViewObject) {
        engine::Object::Destroy(webViewObject->GetGameObject());
        // The view closes now, not at the end of the frame, so two are never shown at once.
        webViewObject->View().SetVisibility(false);
        // With the reference null, Update and BackWebView do nothing and a second CloseView has no
        // effect.
        webViewObject = nullptr;
    }
}

void WebViewUI::SetWebView(const std::string& url) {
    CloseView();
    engine::GameObject* object = engine::GameObject::Create("WebViewObject");
    WebViewObject* holder = object->AddComponent<WebViewObject>();
    webViewObject = holder;
    platform::WebView& view = holder->View();
    view.LoadURL(url);
    view.SetVisibility(true);
    // Sides scale with the width, top and bottom with the height. On a 1080 x 1920 screen both
    // factors are 1.2: side 62.4 is cut to 62, top is 282 and bottom 168.
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    const int side = static_cast<int>(width / 900.0f * 52.0f);
    const int top = static_cast<int>(height / 1600.0f * 235.0f);
    const int bottom = static_cast<int>(height / 1600.0f * 140.0f);
    view.SetMargins(side, top, side, bottom);
}

void WebViewUI::Update() {
    if (!webViewObject || !_backBtn) {
        return;
    }
    const bool canGoBack = webViewObject->View().CanGoBack();
    engine::GameObject* back = _backBtn->GetGameObject();
    // SetActive is called just when the state changes, not each frame.
    if (back->ActiveSelf() != canGoBack) {
        back->SetActive(canGoBack);
    }
}

void WebViewUI::BackWebView() {
    if (webViewObject && webViewObject->View().CanGoBack()) {
        webViewObject->View().GoBack();
    }
}

void WebViewUI::ExitWebView() {
    CloseView();
    GetGameObject()->SetActive(false);
}
