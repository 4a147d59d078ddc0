/*
 * Shows one unit's active skill as a button with portrait, cooldown and HP bar. SetSkillIcon binds
 * the unit and fills in what stays fixed; Update then reads the timer and HP from the unit each
 * frame, so the battle code does not have to notify the icon. A click sends the unit into its
 * active skill state.
 */
#include "battle_ui/ActiveSkillIconUnit.h"

#include "battle/ScreenPrefabs.h"

#include "battle/State_ActiveSkill.h"
#include "battle/Unit.h"
#include "engine/core/Reflection.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "platform/Format.h"

ENGINE_REGISTER_COMPONENT(ActiveSkillIconUnit);

namespace {

// The battle core places this screen on its own (see battle/ScreenPrefabs.h).
const bool kActiveSkillIconUnitPlacedByTheCore =
    ScreenPrefabs::Register("prefab/Ingame/ActiveSkillIconUnit");

}  // namespace

void ActiveSkillIconUnit::Reflect(engine::TypeBuilder<ActiveSkillIconUnit>& b) {
    b.Field("SkillBtn", &ActiveSkillIconUnit::SkillBtn)
        .Field("BGImage", &ActiveSkillIconUnit::BGImage)
        .Field("SkillImage", &ActiveSkillIconUnit::SkillImage)
        .Field("SkillCoolTimeMaskImage", &ActiveSkillIconUnit::SkillCoolTimeMaskImage)
        .Field("CoolTimeCount", &ActiveSkillIconUnit::CoolTimeCount)
        .Field("HpBar", &ActiveSkillIconUnit::HpBar);
}

void ActiveSkillIconUnit::SetSkillIcon(Unit* SkillOwner) {
    OwnerUnit = SkillOwner;
    // The null owner is already stored, so the next Update shows the empty icon.
    if (SkillOwner == nullptr)
        return;
    if (engine::Image* portrait = SkillImage.Get())
        portrait->sprite = engine::Resources::Load<engine::Sprite>(
            kPortraitFolder + SkillOwner->myUnitData.thumbnail);
    if (engine::Slider* bar = HpBar.Get()) {
        bar->SetMinValue(0.0f);
        bar->SetMaxValue(static_cast<float>(SkillOwner->myUnitData.hp));
        bar->SetValueWithoutNotify(static_cast<float>(SkillOwner->myUnitData.hp));
    }
    if (engine::Button* button = SkillBtn.Get())
        button->onClick.AddListener([this] { OnClickSkillIcon(); });
}

void ActiveSkillIconUnit::Update() {
    SetCoolTimeCount();
    UpdateUnitHpBar();
}

void ActiveSkillIconUnit::SetCoolTimeCount() {
    engine::Image* mask = SkillCoolTimeMaskImage.Get();
    engine::Text* count = CoolTimeCount.Get();
    const Unit* unit = OwnerUnit.Get();
    // Without a unit the mask covers the icon, the number is hidden and the button refuses clicks.
    if (unit == nullptr) {
        if (mask)
            mask->SetFillAmount(1.0f);
        if (count)
            count->GetGameObject()->SetActive(false);
        if (engine::Button* button = SkillBtn.Get())
            button->interactable = false;
        return;
    }
    const float left = unit->activeSkillTimer;
    // Whole seconds from 10 upwards, one decimal below: 12.3 shows as 12, 4.5 as 4.5.
    if (count)
        count->text = platform::Format(left >= 10.0f ? "{0:0}" : "{0:0.0}", left);
    const auto& skill = unit->myskillData[1];
    const float full = skill ? skill->coolTime : 0.0f;
    // A skill without a cooldown is always ready: an empty mask, not a division by zero.
    if (mask)
        mask->SetFillAmount(full > 0.0f ? left / full : 0.0f);
    const bool cooling = left > 0.0f;
    if (mask)
        mask->SetEnabled(cooling);
    if (count)
        count->SetEnabled(cooling);
}

void ActiveSkillIconUnit::UpdateUnitHpBar() {
    engine::Slider* bar = HpBar.Get();
    if (bar == nullptr)
        return;
    const Unit* unit = OwnerUnit.Get();
    if (unit == nullptr) {
        bar->SetValueWithoutNotify(0.0f);
        return;
    }
    // The maximum is refreshed each frame because buffs can change it, and before the value, so
    // that HP above the old maximum fits.
    bar->SetMaxValue(static_cast<float>(unit->myUnitData.hp));
    bar->SetValueWithoutNotify(static_cast<float>(unit->CurrentHP()));
}

void ActiveSkillIconUnit::OnClickSkillIcon() {
    Unit* unit = OwnerUnit.Get();
    // The conditions are tested at the click itself; a click that fails one is dropped, not
    // remembered for later.
    if (unit == nullptr || unit->activeSkillTimer > 0.0f || unit->skillBan ||
        unit->activeSkillChecker)
        return;
    unit->StateController().ChangeState(State_ActiveSkill::Instance());
}
