#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class WebViewObject;

/// The panel that shows a web page inside the game: a web view laid over the screen inside
/// fixed margins (those of a 900 x 1600 layout), with back (shown while the page can go back)
/// and exit. Opening a page while one is shown closes the earlier view first.
class WebViewUI : public engine::Component {
    ENGINE_COMPONENT(WebViewUI)
public:
    static void Reflect(engine::TypeBuilder<WebViewUI>& builder);

    engine::Ref<WebViewObject> webViewObject;
    engine::Ref<engine::Button> _backBtn;
    engine::Ref<engine::Button> _exitBtn;
    engine::Ref<engine::Image> _backImage;

    /// Opens `url` in a fresh web view; callers show the panel first.
    void SetWebView(const std::string& url);
    void ExitWebView();
    void BackWebView();

protected:
    void OnEnable() override;
    void Update() override;

private:
    void CloseView();
};
