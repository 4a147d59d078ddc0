#include "lobby/UIManager.h"

#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "foundation/PopupControlUI.h"

ENGINE_REGISTER_COMPONENT(UIManager);

void UIManager::Reflect(engine::TypeBuilder<UIManager>& builder) {
    builder.Field("_popupUI", &UIManager::_popupUI).Field("isPopupOn", &UIManager::isPopupOn);
}

void UIManager::Awake() {
    if (!_popupUI)
        if (engine::GameObject* popups = GetGameObject()->FindChild("PopupUI"))
            _popupUI = popups->GetComponent<PopupControlUI>();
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
