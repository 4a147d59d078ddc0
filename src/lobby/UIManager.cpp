#include "lobby/UIManager.h"

#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "foundation/PopupControlUI.h"

ENGINE_REGISTER_COMPONENT(UIManager);

void UIManager::Reflect(engine::TypeBuilder<UIManager>& builder) {
    builder.Child("_popupUI", &UIManager::_popupUI, "PopupUI")
        .Field("isPopupOn", &UIManager::isPopupOn);
}

void UIManager::Awake() {
    engine::LinkChildren(*this);
}

void UIManager::OpenNopticePopup(const std::string& str, const std::string& BtnStr,
                                 std::function<void()> act) {
    isPopupOn = true;
    if (_popupUI)
        _popupUI->OnNoticePopup(str, BtnStr, std::move(act));
}

UIManager* UIManager::FindInScene() {
    return engine::Object::FindObjectOfType<UIManager>();
}

void UIManager::ClearPopupOn() {
    if (UIManager* hub = FindInScene())
        hub->isPopupOn = false;
}
