/*
 * Labels the two buttons when the popup wakes, then takes its message and actions from a single
 * ShowIngamePopup call. Listeners are added and not replaced, so a second call on the same popup
 * would make one click run both actions.
 */
#include "battle_ui/IngamePopup.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "state/LocalManager.h"

ENGINE_REGISTER_COMPONENT(IngamePopup);

void IngamePopup::Reflect(engine::TypeBuilder<IngamePopup>& b) {
    b.Field("OKBtn", &IngamePopup::OKBtn)
        .Field("OKBtnText", &IngamePopup::OKBtnText)
        .Field("CancleBtn", &IngamePopup::CancleBtn)
        .Field("CancleBtnText", &IngamePopup::CancleBtnText)
        .Field("MainText", &IngamePopup::MainText);
}

void IngamePopup::Awake() {
    if (engine::Text* ok = OKBtnText.Get())
        ok->text = LocalManager::GetStr(kOkKey);
    if (engine::Text* cancel = CancleBtnText.Get())
        cancel->text = LocalManager::GetStr(kCancelKey);
}

void IngamePopup::ShowIngamePopup(const std::string& maintext, std::function<void()> OkCallback,
                                  std::function<void()> CanaleCallback, bool OnlyCheck) {
    if (engine::Text* text = MainText.Get())
        text->text = maintext;
    // Wraps an action so that an empty one falls back to closing the popup. Nothing runs after the
    // caller's action, because that action may destroy this popup.
    auto actionOrClose = [this](std::function<void()> action) {
        return [this, action = std::move(action)] {
            if (action)
                action();
            else
                OnClickCanaleBtn();
        };
    };
    if (engine::Button* ok = OKBtn.Get())
        ok->onClick.AddListener(actionOrClose(std::move(OkCallback)));
    if (engine::Button* cancel = CancleBtn.Get()) {
        if (OnlyCheck)
            Destroy(cancel->GetGameObject());
        else
            cancel->onClick.AddListener(actionOrClose(std::move(CanaleCallback)));
    }
    // Puts the popup at its anchor point, whatever offset it was made with.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(GetTransform()))
        rect->SetAnchoredPosition({0.0f, 0.0f});
}

void IngamePopup::OnClickCanaleBtn() {
    Destroy(GetGameObject());
}
