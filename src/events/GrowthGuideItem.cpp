/*
 * Binds a mission to a row of the guide and opens the shared reward popup when the row is tapped.
 * SetItem decides between locked, open and claimed from the mission's index and the number of
 * missions taken, and stores the mission and progress that ClickItem hands to the popup. The row
 * sends no request itself; it asks the parent window whether a claim is still waiting before it
 * opens the popup.
 */
#include "events/GrowthGuideItem.h"

#include <algorithm>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "events/GrowthGuideRewardPopup.h"
#include "events/GrowthGuideUI.h"
#include "events/RewardIcon.h"
#include "platform/Format.h"
#include "state/LocalManager.h"
#include "tables/GameFunction.h"

ENGINE_REGISTER_COMPONENT(GrowthGuideItem);

void GrowthGuideItem::Reflect(engine::TypeBuilder<GrowthGuideItem>& builder) {
    builder.Child("_numberText", &GrowthGuideItem::_numberText, "Number")
        .Child("_titleText", &GrowthGuideItem::_titleText, "Title")
        .Child("_rewardCountText", &GrowthGuideItem::_rewardCountText, "Reward/Count")
        .Child("_rewardImage", &GrowthGuideItem::_rewardImage, "Reward/Icon")
        .Child("_gaugeObj", &GrowthGuideItem::_gaugeObj, "Gauge")
        .Child("_gaugeBar", &GrowthGuideItem::_gaugeBar, "Gauge/Bar")
        .Child("_gaugeText", &GrowthGuideItem::_gaugeText, "Gauge/Text")
        .Field("_itemBtn", &GrowthGuideItem::_itemBtn)
        .Child("_stampObj", &GrowthGuideItem::_stampObj, "Stamp")
        .Child("_noticeObj", &GrowthGuideItem::_noticeObj, "Notice")
        .Child("_lockObj", &GrowthGuideItem::_lockObj, "Lock")
        .Field("_popup", &GrowthGuideItem::_popup)
        .Field("_grayScaleMat", &GrowthGuideItem::_grayScaleMat);
}

void GrowthGuideItem::Awake() {
    engine::LinkChildren(*this);
    // A button set in the layout wins; without one the row looks for a button on its own object.
    if (!_itemBtn)
        _itemBtn = GetGameObject()->GetComponent<engine::Button>();
}

void GrowthGuideItem::OnEnable() {
    if (_itemBtn)
        BindWhileEnabled(_itemBtn->onClick, [this] { ClickItem(); });
}

void GrowthGuideItem::SetItem(const GrowthMission& mission, int clearCheck) {
    _mission = mission;
    if (_numberText)
        _numberText->text = std::to_string(mission.mission_idx);
    if (_titleText)
        _titleText->text = LocalManager::GetStr(std::to_string(mission.string_code_title));
    if (_rewardCountText)
        _rewardCountText->text = "x" + platform::Format("{0:#,0}", mission.reward_item_count);
    if (_rewardImage) {
        _rewardImage->sprite = GameFunction::LoadItemImage(mission.reward_item_code);
        RewardIcon::FitToHeight(*_rewardImage);
    }
    auto show = [](const engine::Ref<engine::GameObject>& object, bool on) {
        if (object)
            object->SetActive(on);
    };
    // With clearCheck 3, mission 4 is open because 4 < 4 is false, while mission 5 is locked
    // because 4 < 5.
    if (clearCheck + 1 < mission.mission_idx) {
        // Locked: the stamp and the dot keep the template's look.
        show(_lockObj, true);
        show(_gaugeObj, false);
        if (_itemBtn)
            _itemBtn->interactable = false;
        // Leaves before the progress fields and the gauge are set. The button was disabled just
        // above, so a tap does not pass the unset progress to the popup.
        return;
    }
    const bool claimed = mission.is_take_reward == 1;
    show(_lockObj, false);
    show(_gaugeObj, true);
    show(_stampObj, claimed);
    // The dot marks a reward ready to take: at a goal of 10 it shows from progress 10 on, and it
    // goes once the reward is taken.
    show(_noticeObj,
         !claimed && mission.user_progress >= mission.mission_goal && mission.is_take_reward == 0);
    if (_itemBtn)
        _itemBtn->interactable = !claimed;
    // Nothing in the row takes the grey off again. The window makes new rows for each fill, so a
    // row is not expected to go from claimed back to open.
    if (claimed)
        ChangeGray();

    _userProgress = mission.user_progress;
    _missionGoal = mission.mission_goal;
    // The bar's width is the fraction of kGaugeWidth, so a fraction of 0.5 makes it 56 wide.
    if (_gaugeBar) {
        if (engine::RectTransform* bar = _gaugeBar->GetRectTransform())
            bar->SetSizeWithCurrentAnchors(
                engine::RectTransform::Axis::Horizontal,
                RewardIcon::Fraction(_userProgress, _missionGoal) * kGaugeWidth);
    }
    if (_gaugeText)
        _gaugeText->text = std::to_string(_userProgress) + "/" + std::to_string(_missionGoal);
}

void GrowthGuideItem::ChangeGray() {
    engine::Graphic* stamp = _stampObj ? _stampObj->GetComponent<engine::Image>() : nullptr;
    for (engine::Image* image : GetGameObject()->GetComponentsInChildren<engine::Image>(true)) {
        // Spares just the image on the stamp object itself; images on children of the stamp turn
        // grey with the rest.
        if (image != stamp)
            image->material = _grayScaleMat;
    }
    for (engine::Text* text : GetGameObject()->GetComponentsInChildren<engine::Text>(true))
        text->material = _grayScaleMat;
}

void GrowthGuideItem::ClickItem() {
    GrowthGuideUI* window = GetComponentInParent<GrowthGuideUI>();
    // While a claim waits for its answer the popup must keep its mission, because the reply still
    // reads the mission's group from it and SetUI would replace it. A row outside a guide window
    // skips this test.
    if (!_popup || (window && window->ClaimWaiting()))
        return;
    // The popup links its widgets in Awake and not in SetUI, so it is switched on before it is
    // filled.
    _popup->GetGameObject()->SetActive(true);
    _popup->SetUI(_mission, _userProgress, _missionGoal);
}
