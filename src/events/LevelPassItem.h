#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/RequestCallback.h"
#include "tables/PlayerExpData.h"

/// One level of the level pass: the free reward, up to two rewards of the paid track (locked
/// while the pass is not bought) and the claim button of the level.
class LevelPassItem : public engine::Component {
    ENGINE_COMPONENT(LevelPassItem)
public:
    static void Reflect(engine::TypeBuilder<LevelPassItem>& builder);

    static constexpr int kGoldItem = 2010006;
    static constexpr int kJewelItem = 2020007;
    /// The longer side of a slot icon.
    static constexpr float kIconSide = 60.0f;

    engine::Ref<engine::Text> _levelText;           ///< "Level/Text"
    engine::Ref<engine::Button> _recieveBtn;        ///< "Button"
    engine::Ref<engine::Text> _recieveBtnText;      ///< "Button/Text"
    engine::Ref<engine::GameObject> _freeItem;      ///< "FreeItem"
    engine::Ref<engine::GameObject> _packageItem1;  ///< "PackageItem_1"
    engine::Ref<engine::GameObject> _packageItem2;  ///< "PackageItem_2"
    engine::Ref<engine::GameObject> _lockObj;       ///< "Lock", over the paid track
    std::shared_ptr<engine::Sprite> _btnEnabled;
    std::shared_ptr<engine::Sprite> _btnDisabled;
    /// The panel's shared name bubble and its text.
    engine::Ref<engine::GameObject> _bubbleObj;
    engine::Ref<engine::Text> _bubbleTxt;
    /// The slot buttons.
    engine::Ref<engine::Button> _freeItemBtn;
    engine::Ref<engine::Button> _packItem1Btn;
    engine::Ref<engine::Button> _packItem2Btn;

    PlayerExp _playerExp;
    std::string _freeItemStr;
    std::string _packItem1Str;
    std::string _packItem2Str;
    /// The paid slots filled so far.
    int packageCnt = 0;

    /// Fills the row for a level, with whether its free and its paid reward were taken.
    void SetItem(const PlayerExp& player, bool recieved, bool recievedPaid);
    /// Fits a slot icon: its longer side 60, the other in proportion.
    void ImageSizeSet(engine::Image& image);
    /// Claims the level: one claim until the panel has read its claim lists again.
    void ClickRecieveBtn();
    void LevelRewardCallback(const WebRequestPtr& request, bool isSuccess);
    void ClickFreeItem();
    void ClickPackItem1();
    void ClickPackItem2();

    /// The claim lists were read again (or could not be): a claim that was answered no longer
    /// holds the row.
    void ClaimListsRead();
    /// Something of the row can be claimed now.
    bool HasSomethingToClaim() const { return claimable_; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    enum class Claim { None, Sent, Answered };
    /// Shows one slot with the item and its count; the item's name for the bubble.
    std::string FillSlot(engine::GameObject* slot, int itemCode, int count);
    void ShowBubble(engine::GameObject* slot, const std::string& name);
    void DrawButton();

    Claim claim_ = Claim::None;
    bool claimable_ = false;
};
