#include "login/WebViewObject.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(WebViewObject);

void WebViewObject::Reflect(engine::TypeBuilder<WebViewObject>& /*builder*/) {}

void WebViewObject::OnDestroy() {
    // The native view closes with its object.
    view_.reset();
}
