/*
 * Shows one received item with its picture, name and count, and runs an action when the player
 * confirms. SetRecievePopup fills the box and sizes the picture; the button or the back key leads
 * to ClickCheckBtn, which closes the box unless the action filled it again. Several items can thus
 * be shown in a row without the box closing in between.
 */
#include "foundation/RecievePopupUI.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Reflection.h"
#include "engine/Sprite.h"
#include "foundation/GameFunction.h"
#include "foundation/ItemDatas.h"
#include "foundation/LocalManager.h"
#include "foundation/PopupControlUI.h"
#include "foundation/SoundManager.h"
#include "lobby/UIManager.h"

ENGINE_REGISTER_COMPONENT(RecievePopupUI);

void RecievePopupUI::Reflect(engine::TypeBuilder<RecievePopupUI>& builder) {
    builder.Child("_itemImage", &RecievePopupUI::_itemImage, "Image")
        .Child("_itemName", &RecievePopupUI::_itemName, "RewardName/Text")
        .Child("_titleText", &RecievePopupUI::_titleText, "Title/Text")
        .Child("_count", &RecievePopupUI::_count, "CountText")
        .Child("_checkBtn", &RecievePopupUI::_checkBtn, "ReceiveBtn")
        .Child("_btnText", &RecievePopupUI::_btnText, "ReceiveBtn/Text");
}

void RecievePopupUI::Awake() {
    engine::LinkChildren(*this);
}

void RecievePopupUI::OnEnable() {
    // Tied to the box being enabled, not to SetRecievePopup, so filling a box that stays open does
    // not play it.
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_getitem");
    if (_checkBtn)
        checkListener_ = _checkBtn->onClick.AddListener([this] { ClickCheckBtn(); });
    if (auto* control = GetComponentInParent<PopupControlUI>(true))
        control->PopupShown(this);
}

void RecievePopupUI::OnDisable() {
    if (_checkBtn)
        _checkBtn->onClick.RemoveListener(checkListener_);
    if (auto* control = GetComponentInParent<PopupControlUI>(true))
        control->PopupHidden(this);
}

void RecievePopupUI::Update() {
    auto* control = GetComponentInParent<PopupControlUI>(true);
    // A parent control can refuse the key to this box; Escape is read directly only when there is
    // no control.
    const bool pressed =
        control ? control->TakeBackKey(this) : engine::Input::GetKeyDown(engine::KeyCode::Escape);
    if (pressed)
        ClickCheckBtn();
}

void RecievePopupUI::SetRecievePopup(const std::string& title, const std::string& btnStr,
                                     const ItemData& cData, int count, std::function<void()> act) {
    ++fillCount_;
    _act = std::move(act);
    if (_titleText)
        _titleText->text = title;
    if (_btnText)
        _btnText->text = btnStr;
    if (_itemImage)
        _itemImage->sprite = GameFunction::LoadItemImage(cData.itemIndex);
    if (_itemName)
        _itemName->text = LocalManager::GetStr(cData.stringIndex);
    if (_count)
        _count->text = "x" + std::to_string(count);
    // Must follow the sprite's assignment above, because the size comes from the new sprite. A
    // missing image arrives as null and is turned away there.
    ImageSizeSet(_itemImage.Get());
}

void RecievePopupUI::ImageSizeSet(engine::Image* img) {
    if (!img || !img->sprite)
        return;
    float w = static_cast<float>(img->sprite->Width());
    float h = static_cast<float>(img->sprite->Height());
    if (w <= 0.0f || h <= 0.0f)
        return;
    // Shrinks only, by the longer side: if kIconMaxSide were 200, a 400 x 100 sprite would become
    // 200 x 50, while an 80 x 60 one would keep its size.
    if (w >= kIconMaxSide || h >= kIconMaxSide) {
        if (w >= h) {
            // The other side is worked out first, while `w` still holds the sprite's own width.
            h = h * kIconMaxSide / w;
            w = kIconMaxSide;
        } else {
            w = w * kIconMaxSide / h;
            h = kIconMaxSide;
        }
    }
    engine::RectTransform* rect = img->GetRectTransform();
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, w);
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, h);
}

void RecievePopupUI::ClickCheckBtn() {
    const std::uint64_t filled = fillCount_;
    if (auto act = _act)
        act();
    // Comes before the check below, so it plays whether or not the box stays open.
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    // An action that showed the box again (the next of several items) keeps it open.
    if (fillCount_ != filled)
        return;
    UIManager::ClearPopupOn();
    GetGameObject()->SetActive(false);
}
