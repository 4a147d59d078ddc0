/*
 * Shows a received item with its picture, name and count, and one button to confirm it.
 * SetRecievePopup stores the action and fills the widgets, then fits the picture to its size
 * limit. The button and the back key both lead to ClickCheckBtn, which runs the action and closes
 * the box unless RunAction returns false.
 */
#include "common_ui/RecievePopupUI.h"

#include "common_ui/LobbyHub.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/io/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "services/SoundManager.h"
#include "state/LocalManager.h"
#include "tables/GameFunction.h"
#include "tables/ItemDatas.h"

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
    // The sound belongs to enabling the box, so filling it again while it stays open does not play
    // it.
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_getitem");
    if (_checkBtn)
        BindWhileEnabled(_checkBtn->onClick, [this] { ClickCheckBtn(); });
    box_.Shown();
}

void RecievePopupUI::OnDisable() {
    box_.Hidden();
}

void RecievePopupUI::Update() {
    if (box_.TakeBackKey())
        ClickCheckBtn();
}

void RecievePopupUI::SetRecievePopup(const std::string& title, const std::string& btnStr,
                                     const ItemData& cData, int count, std::function<void()> act) {
    box_.Filled();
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
    // Has to follow the sprite assignment above, since the size is worked out from the new sprite.
    ImageSizeSet(_itemImage.Get());
}

// Sizes the image to its sprite, scaled down if needed so that the longer side equals kIconMaxSide
// and the proportions are kept. Smaller sprites keep their own size and are not enlarged. Without
// an image or sprite, or with a side of zero, the rectangle is left as it was.
void RecievePopupUI::ImageSizeSet(engine::Image* img) {
    if (!img || !img->sprite)
        return;
    float w = static_cast<float>(img->sprite->Width());
    float h = static_cast<float>(img->sprite->Height());
    if (w <= 0.0f || h <= 0.0f)
        return;
    if (w >= kIconMaxSide || h >= kIconMaxSide) {
        if (w >= h) {
            // The shorter side is computed first, while w still holds the original width. With a
            // limit of 100, for example, 200 by 50 becomes 100 by 25; setting w first would leave
            // h at 50.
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
    // The result is kept so that the click sound plays after the action whether or not the box
    // then closes.
    const bool close = box_.RunAction(_act);
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    // An action that showed the box again (the next of several items) keeps it open.
    if (!close)
        return;
    LobbyHub::ClearPopupOn();
    GetGameObject()->SetActive(false);
}
