/*
 * Drives the boss gauge, its HP text and the skill-cast gauge. SetBossHPBarTarget binds the boss
 * and sets the starting values, then Update reads the boss every frame and eases both gauges
 * towards its current numbers. maxHp_ is shared by the two, so the text can still show the maximum
 * after the boss is gone.
 */
#include "battle_ui/RaidBossHPBar.h"

#include "battle_ui/WidgetRefs.h"

#include <algorithm>

#include "battle/BattleManager.h"
#include "battle/RaidBossUnit.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "platform/Format.h"

ENGINE_REGISTER_COMPONENT(RaidBossHPBar);

using widgetrefs::Grouped;

void RaidBossHPBar::Reflect(engine::TypeBuilder<RaidBossHPBar>& b) {
    b.Child("BossLevel", &RaidBossHPBar::BossLevel, "SkillCoolTimeBG/BossLevel")
        .Child("BossHp", &RaidBossHPBar::BossHp, "SkillCoolTimeBG/CurHp")
        .Child("TargetUnitHpbar", &RaidBossHPBar::TargetUnitHpbar, "GageBarBG/GageBar")
        .Child("ActiveSkillCount", &RaidBossHPBar::ActiveSkillCount, "SkillCoolTimeBG/CoolTimeMask")
        .Child("HPBarFillImage", &RaidBossHPBar::HPBarFillImage,
               "GageBarBG/GageBar/Fill Area/Fill");
}

void RaidBossHPBar::Awake() {
    engine::LinkChildren(*this);
    ActiveSkillMaxCount = BattleManager::RAIDBOSS_ACTIVESKILLCOUNT;
}

void RaidBossHPBar::SetBossHPBarTarget(RaidBossUnit* raidBossUnit, int level) {
    // A null argument keeps the boss bound earlier, and the texts and gauge are then refreshed for
    // that one.
    if (raidBossUnit != nullptr)
        UITarget = raidBossUnit;
    const RaidBossUnit* boss = UITarget.Get();
    if (boss == nullptr)
        return;
    maxHp_ = boss->myUnitData.hp;
    if (engine::Text* hp = BossHp.Get())
        hp->text = Grouped(static_cast<int>(boss->CurrentHP())) + "/" + Grouped(maxHp_);
    if (engine::Text* text = BossLevel.Get())
        text->text = "Lv." + std::to_string(level);
    if (engine::Slider* slider = TargetUnitHpbar.Get()) {
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(static_cast<float>(maxHp_));
        // The gauge starts full whatever the current HP is; Update then eases it down to the real
        // value.
        slider->SetValueWithoutNotify(static_cast<float>(maxHp_));
    }
}

void RaidBossHPBar::Update() {
    // The share of the remaining gap closed in this frame: 0.02 s gives 0.04, and frames of half a
    // second or longer close it fully. The clamp prevents overshooting.
    const float t = std::clamp(engine::Time::DeltaTime() * 2.0f, 0.0f, 1.0f);
    engine::Slider* slider = TargetUnitHpbar.Get();
    const RaidBossUnit* boss = UITarget.Get();
    if (boss == nullptr) {
        if (slider)
            slider->SetValueWithoutNotify(0.0f);
        if (engine::Text* hp = BossHp.Get())
            hp->text = "0/" + Grouped(maxHp_);
        return;
    }
    const float max = static_cast<float>(boss->myUnitData.hp);
    maxHp_ = boss->myUnitData.hp;
    const float current = static_cast<float>(boss->CurrentHP());
    engine::Text* hp = BossHp.Get();
    // HP below 1 counts as empty, and the gauge jumps to 0 instead of easing.
    if (current < 1.0f) {
        if (slider)
            slider->SetValueWithoutNotify(0.0f);
        if (hp)
            hp->text = "0/" + Grouped(maxHp_);
    } else {
        if (slider) {
            slider->SetMaxValue(max);
            // With the gauge at 1000, current HP 500 and t 0.04, the new value is 980.
            const float value = slider->Value();
            slider->SetValueWithoutNotify(value + (current - value) * t);
        }
        if (hp)
            hp->text = Grouped(static_cast<int>(current)) + "/" + Grouped(maxHp_);
    }
    // The count check avoids a division by zero. With a maximum of 5, two casts ease the fill
    // towards 0.4.
    if (engine::Image* casts = ActiveSkillCount.Get(); casts && ActiveSkillMaxCount > 0) {
        const float goal =
            static_cast<float>(boss->useActiveSkillCount) / static_cast<float>(ActiveSkillMaxCount);
        casts->SetFillAmount(casts->FillAmount() + (goal - casts->FillAmount()) * t);
    }
    // Stages follow the real HP, not the eased gauge, and advance at most one per frame: a fall
    // from 80 % to 20 % turns yellow now and red in the next frame. Healing does not turn the
    // colour back.
    if (HpBarState == 0 && current <= max * 0.7f) {
        if (engine::Image* fill = HPBarFillImage.Get())
            fill->sprite = engine::Resources::Load<engine::Sprite>(kYellowSprite);
        HpBarState = 1;
    } else if (HpBarState == 1 && current <= max * 0.3f) {
        if (engine::Image* fill = HPBarFillImage.Get())
            fill->sprite = engine::Resources::Load<engine::Sprite>(kRedSprite);
        HpBarState = 2;
    }
}
