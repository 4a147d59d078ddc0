/*
 * Draws one stage button from the stage and reward tables and the player's progress. SetItem picks
 * the reward icon, then the button picture by comparing the stage with the next one to play, and
 * finally has ImageSizeSet fit the icon. The children must be linked first, which Awake does
 * through InitUI.
 */
#include "lobby/StageItem.h"

#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "state/GameData.h"
#include "tables/GameBalance.h"
#include "tables/GameFunction.h"
#include "tables/ItemDatas.h"
#include "tables/StageDatas.h"
#include "tables/StageRewardDatas.h"

ENGINE_REGISTER_COMPONENT(StageItem);

namespace {
// The item whose picture stands for a cash reward.
constexpr int kJewelItem = 2020007;
constexpr float kRewardBox = 60.0f;
}  // namespace

void StageItem::Reflect(engine::TypeBuilder<StageItem>& builder) {
    // The three button pictures are plain fields; the other members are found by their child
    // paths.
    builder.Child("_btnImg", &StageItem::_btnImg, "Button")
        .Child("_rewardImg", &StageItem::_rewardImg, "Reward/Image")
        .Child("_rewardObj", &StageItem::_rewardObj, "Reward")
        .Field("_clearedSpr", &StageItem::_clearedSpr)
        .Field("_currentSpr", &StageItem::_currentSpr)
        .Field("_afterSpr", &StageItem::_afterSpr)
        .Child("_stageText", &StageItem::_stageText, "Button/Text");
}

void StageItem::Awake() {
    InitUI();
}

void StageItem::InitUI() {
    engine::LinkChildren(*this);
}

void StageItem::SetItem(const StageData& stage) {
    const int s = stage.stage;
    const int next = GameData::GetInstance()->GetNextStage();
    // Hidden first, so an item drawn again for a stage without a reward does not keep the old
    // icon.
    if (_rewardObj)
        _rewardObj->SetActive(false);
    const StageRewardData* reward =
        GameBalance::stageRewardData ? GameBalance::stageRewardData->GetStage(s) : nullptr;
    if (reward) {
        // Only the first item of the reward is shown, and only if the item table knows it.
        if (!reward->items.empty() && GameBalance::itemData) {
            if (const ItemData* item =
                    GameBalance::itemData->GetItem(reward->items[0].rewardItem)) {
                if (_rewardObj)
                    _rewardObj->SetActive(true);
                if (_rewardImg)
                    _rewardImg->sprite = GameFunction::LoadItemImage(item);
            }
        }
        // Drawn after the item, so when a stage gives both, the cash picture replaces the item's.
        if (reward->cash > 0) {
            if (_rewardObj)
                _rewardObj->SetActive(true);
            if (_rewardImg)
                _rewardImg->sprite = GameFunction::LoadItemImage(kJewelItem);
        }
    }
    if (_stageText)
        _stageText->text = std::to_string(s);
    if (_btnImg) {
        // With 12 as the next stage, 12 gets the current picture, 13 the one for stages ahead and
        // 11 the cleared one.
        if (s == next) {
            _btnImg->sprite = _currentSpr;
        } else if (s > next) {
            _btnImg->sprite = _afterSpr;
        } else {
            _btnImg->sprite = _clearedSpr;
        }
    }
    // Cleared stages never show a reward.
    if (s < next && _rewardObj)
        _rewardObj->SetActive(false);
    // Comes last because the size depends on the sprite chosen above.
    ImageSizeSet();
}

void StageItem::ImageSizeSet() {
    if (!_rewardImg || !_rewardImg->sprite)
        return;
    const float w = static_cast<float>(_rewardImg->sprite->Width());
    const float h = static_cast<float>(_rewardImg->sprite->Height());
    // An empty picture would otherwise divide by zero below.
    if (w <= 0.0f || h <= 0.0f)
        return;
    auto* rect = _rewardImg->GetRectTransform();
    if (!rect)
        return;
    // The longer side becomes 60 and the other shrinks or grows with it: 120 by 80 becomes 60 by
    // 40, and 80 by 120 becomes 40 by 60. A square takes the second branch and fills the box.
    if (w > h) {
        rect->SetSizeDelta({kRewardBox, h * kRewardBox / w});
    } else {
        rect->SetSizeDelta({w * kRewardBox / h, kRewardBox});
    }
}
