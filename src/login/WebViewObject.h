#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "platform/WebView.h"

/// The scene object that holds one in-app web view; destroying the object closes the view.
class WebViewObject : public engine::Component {
    ENGINE_COMPONENT(WebViewObject)
public:
    static void Reflect(engine::TypeBuilder<WebViewObject>& builder);

    /// The view; made with the component, closed when the object is destroyed (not to be used
    /// after that).
    platform::WebView& View() { return *view_; }

protected:
    void OnDestroy() override;

private:
    std::unique_ptr<platform::WebView> view_ = std::make_unique<platform::WebView>();
};
