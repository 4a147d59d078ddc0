/*
 * Draws one chest button and keeps its gauge running. InitUI chooses between three states: the
 * idle gauge for a code that is not a timed chest, a greyed button when no chest is held, and
 * otherwise an active button with a cool-down. For a timed chest it works out the shortened
 * cool-down first, since CoolGauge measures the time left against it once a second. Running bonus
 * events enter both sides, through _coolTime and through the values handed to the chest. A click
 * goes to the UIManager, which opens the matching window.
 */
#include "lobby/RewardBox.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "lobby/UIManager.h"
#include "platform/Format.h"
#include "services/SoundManager.h"
#include "state/GameData.h"
#include "state/RewardChest.h"

ENGINE_REGISTER_COMPONENT(RewardBox);

namespace {
const engine::Color kEnableColor{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kDisableColor{0.8f, 0.8f, 0.8f, 0.5f};
// The bonus_mode_type of the event rows that count for chests; rows with other values are passed
// over.
constexpr int kChestBonusMode = 11;

// Each part is held at 0 or above, so a time already past reads 00:00:00. One hour, five minutes
// and nine seconds read 01:05:09.
std::string Clock(const platform::TimeSpan& left) {
    return platform::Format("{0:D2}:{1:D2}:{2:D2}", std::max(0, left.Hours()),
                            std::max(0, left.Minutes()), std::max(0, left.Seconds()));
}
}  // namespace

void RewardBox::Reflect(engine::TypeBuilder<RewardBox>& builder) {
    // The count, VIP and bonus parts may be absent from a widget, so the code tests them before
    // use.
    constexpr engine::ChildRule optional{.optional = true};
    builder.Child("_bar", &RewardBox::_bar, "Gauge/Gauge")
        .Child("_boxImage", &RewardBox::_boxImage, "Image")
        .Child("_barObj", &RewardBox::_barObj, "Gauge")
        .Child("_gaugeTxt", &RewardBox::_gaugeTxt, "Gauge/Text")
        .Child("_countText", &RewardBox::_countText, "Count/Text", optional)
        .Child("_countObj", &RewardBox::_countObj, "Count", optional)
        .Child("_vipObj", &RewardBox::_vipObj, "VIP", optional)
        .Child("_bonusObj", &RewardBox::_bonusObj, "Bonus", optional);
}

// Starts greyed and without a count until InitUI has a chest to show.
void RewardBox::Awake() {
    engine::LinkChildren(*this);
    if (!_boxBtn)
        _boxBtn = GetGameObject()->GetComponent<engine::Button>();
    DisableBoxBtn();
    if (_countObj)
        _countObj->SetActive(false);
}

void RewardBox::OnEnable() {
    if (_boxBtn)
        BindWhileEnabled(_boxBtn->onClick, [this] { ClickBox(); });
    // A widget already bound is drawn afresh on each enable, which also starts its gauge routine
    // again. Code 0 is skipped here.
    if (_code != 0)
        InitUI(_code);
}

RewardChest* RewardBox::Chest() const {
    const auto& chests = GameData::myRewardChest;
    return chests ? chests->GetRewardChest(_code) : nullptr;
}

// Adds up the chest rows that have not ended: 10 and 20 give 30. The separate flag is needed
// because a sum of 0 does not tell whether an event is running.
int RewardBox::ActiveBonusPercent(bool& any) {
    any = false;
    int total = 0;
    const auto& bonus = GameData::GetInstance()->CurrentBonusEventData();
    if (!bonus || !bonus->_bonusEvent)
        return 0;
    const platform::DateTime now = GameData::GetInstance()->ServerTime();
    for (const ::BonusEvent& row : *bonus->_bonusEvent) {
        if (row.bonus_mode_type != kChestBonusMode)
            continue;
        const auto end = platform::DateTime::Parse(row.end_date);
        // A row whose end date cannot be parsed is left out. One that ends at this very moment
        // still counts.
        if (!end || (*end - now).TotalSeconds() < 0)
            continue;
        any = true;
        total += row.bonus_value;
    }
    return total;
}

void RewardBox::InitUI(int code) {
    _code = code;
    // Ends the gauge loop of an earlier binding; otherwise two loops would write the same bar and
    // text.
    StopAllCoroutines();
    if (code != RewardChest::kNormalChest && code != RewardChest::kHeroChest) {
        idle_ = true;
        StartCoroutine("IdleGauge", IdleGauge());
        return;
    }
    idle_ = false;
    const RewardChest* chest = Chest();
    const bool vip = GameData::GetInstance()->is_purchased_vip;
    // No chest in the list and a count of 0 look the same. This path returns before a gauge loop
    // is started.
    if (!chest || chest->count <= 0) {
        DisableBoxBtn();
        if (_countObj)
            _countObj->SetActive(false);
        if (_vipObj)
            _vipObj->SetActive(vip);
        // A base of 0 makes the reduction 0, so this only brings up the bonus marker.
        BonusEvent(0.0f);
        return;
    }
    EnableBoxBtn();
    _coolTime = static_cast<float>(RewardChest::BaseCoolTime(code));
    // Kept apart because the VIP cut changes _coolTime, while the bonus is taken from the full
    // time.
    const float base = _coolTime;
    if (vip)
        _coolTime *= 0.7f;
    if (_vipObj)
        _vipObj->SetActive(vip);
    // Must come after the VIP cut and before the gauge starts. With a base of 10000 s, VIP leaves
    // 7000, and a 20 percent bonus takes 2000 off the base figure, leaving 5000.
    BonusEvent(base);
    if (_countObj)
        _countObj->SetActive(true);
    if (_countText)
        _countText->text = std::to_string(chest->count);
    StartCoroutine("CoolGauge", CoolGauge());
}

void RewardBox::BonusEvent(float originCool) {
    bool any = false;
    const int percent = ActiveBonusPercent(any);
    if (!any)
        return;
    // The gauge and the time left both count the sum of the running bonuses.
    _isBonus = true;
    _bonusValue = percent;
    _coolTime -= static_cast<float>(percent) * 0.01f * originCool;
    if (_bonusObj) {
        _bonusObj->SetActive(true);
        if (engine::GameObject* child = _bonusObj->FindChild("Text")) {
            if (auto* text = child->GetComponent<engine::Text>()) {
                bool percentType = false;
                // The event list can be dereferenced untested here: ActiveBonusPercent sets its
                // flag only after finding both the data and the list.
                for (const ::BonusEvent& row :
                     *GameData::GetInstance()->CurrentBonusEventData()->_bonusEvent) {
                    if (row.bonus_mode_type == kChestBonusMode)
                        percentType = row.bonus_type == 2;
                }
                // Type 2 is written with a percent sign, as in 20%; other types show the bare
                // number.
                text->text = std::to_string(percent) + (percentType ? "%" : "");
            }
        }
    }
}

void RewardBox::DisableBoxBtn() {
    if (_barObj)
        _barObj->SetActive(false);
    if (_boxBtn) {
        _boxBtn->interactable = false;
        // The button's own image is tinted as well as the box picture, as they are separate
        // images.
        if (auto* image = _boxBtn->GetGameObject()->GetComponent<engine::Image>())
            image->color = kDisableColor;
    }
    if (_boxImage)
        _boxImage->color = kDisableColor;
}

void RewardBox::EnableBoxBtn() {
    if (_barObj)
        _barObj->SetActive(true);
    if (_boxBtn) {
        _boxBtn->interactable = true;
        if (auto* image = _boxBtn->GetGameObject()->GetComponent<engine::Image>())
            image->color = kEnableColor;
    }
    // The list may hold null pointers for parts not linked, hence the test inside the loop.
    for (engine::Graphic* g :
         {static_cast<engine::Graphic*>(_boxImage.Get()), static_cast<engine::Graphic*>(_bar.Get()),
          static_cast<engine::Graphic*>(_gaugeTxt.Get())}) {
        if (g)
            g->color = kEnableColor;
    }
}

void RewardBox::DrawCoolGauge() {
    const RewardChest* chest = Chest();
    if (!chest)
        return;
    // The chest gets the same bonus that shortened _coolTime, so the time left and the full length
    // stay comparable.
    const platform::TimeSpan left = chest->GetLeftCoolTime(_isBonus, _bonusValue);
    if (_gaugeTxt)
        _gaugeTxt->text = Clock(left);
    // The share of the cool-down already served: with 5000 s in all and 1250 left the bar stands
    // at 0.75. A length of 0 or less counts as full, which also avoids the division.
    float fill =
        _coolTime > 0.0f ? (_coolTime - static_cast<float>(left.TotalSeconds())) / _coolTime : 1.0f;
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (_bar)
        _bar->SetFillAmount(fill);
}

engine::Routine RewardBox::CoolGauge() {
    // Draws at once and then every second. The loop has no end of its own; InitUI stops it.
    for (;;) {
        DrawCoolGauge();
        co_await engine::WaitForSeconds(1.0);
    }
}

void RewardBox::DrawIdleGauge() {
    // The bar is full at 1440 minutes, one day. At 720 minutes the ratio is 0.5 and the text reads
    // 500 / 1000.
    const float ratio = static_cast<float>(GameData::GetInstance()->GetIdleChestMinute()) / 1440.0f;
    if (_gaugeTxt)
        _gaugeTxt->text = platform::Format("{0:0} / 1000", ratio * 1000.0f);
    if (_bar)
        _bar->SetFillAmount(ratio);
}

engine::Routine RewardBox::IdleGauge() {
    for (;;) {
        DrawIdleGauge();
        co_await engine::WaitForSeconds(1.0);
    }
}

void RewardBox::ClickBox() {
    UIManager* hub = UIManager::FindInScene();
    if (!hub)
        return;
    // Code 0 opens the idle window, without the click sound played for the others.
    if (_code == 0) {
        hub->OpenIdleRewardBox();
        return;
    }
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    hub->OpenRewardBox(Chest());
}
