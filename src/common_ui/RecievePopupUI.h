#pragma once

#include <functional>
#include <string>

#include "common_ui/LobbyBox.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ItemData;

/// The lobby's item-received notice: icon, name and count of one item. Showing it plays the
/// "LOBBY_getitem" sound; the button, or the back key while it is the topmost shown box, runs
/// the action, plays "LOBBY_subclick", clears the lobby's open-popup flag and closes it. An
/// action that shows the box again (the next of several items) leaves it open.
class RecievePopupUI : public engine::Component {
    ENGINE_COMPONENT(RecievePopupUI)
public:
    static void Reflect(engine::TypeBuilder<RecievePopupUI>& builder);

    static constexpr float kIconMaxSide = 150.0f;

    // Found under "Image", "RewardName/Text", "Title/Text", "CountText", "ReceiveBtn" and
    // "ReceiveBtn/Text" when created, unless set at design time.
    engine::Ref<engine::Image> _itemImage;
    engine::Ref<engine::Text> _itemName;
    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Text> _count;
    engine::Ref<engine::Button> _checkBtn;
    engine::Ref<engine::Text> _btnText;
    std::function<void()> _act;  // may be empty

    void SetRecievePopup(const std::string& title, const std::string& btnStr, const ItemData& cData,
                         int count, std::function<void()> act);
    void ClickCheckBtn();
    /// A sprite narrower and lower than 150 keeps its own size; otherwise its longer side
    /// becomes 150 and the other keeps the sprite's proportion.
    void ImageSizeSet(engine::Image* img);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    LobbyBox box_{*this};
};
