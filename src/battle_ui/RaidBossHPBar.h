#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class RaidBossUnit;

/// The raid boss's fixed gauge: HP with colour stages that only move forward (yellow at 70 %,
/// red at 30 %), the boss level and a gauge of the boss's active-skill casts.
class RaidBossHPBar : public engine::Component {
    ENGINE_COMPONENT(RaidBossHPBar)
public:
    static void Reflect(engine::TypeBuilder<RaidBossHPBar>& builder);

    static constexpr const char* kYellowSprite =
        "Sprites/IngameUI/BossRaid/BossRaidIngame_YellowGauge";
    static constexpr const char* kRedSprite = "Sprites/IngameUI/BossRaid/BossRaidIngame_RedGauge";

    /// Binds the bar to the boss (when present) and shows its HP and level, gauge full.
    void SetBossHPBarTarget(RaidBossUnit* raidBossUnit, int level);

    engine::Ref<RaidBossUnit> UITarget;
    engine::Ref<engine::Text> BossLevel;
    engine::Ref<engine::Text> BossHp;
    engine::Ref<engine::Slider> TargetUnitHpbar;
    engine::Ref<engine::Image> ActiveSkillCount;
    engine::Ref<engine::Image> HPBarFillImage;
    int UseActiveSkillCount = 0;
    int BossMaxHp = 0;
    int ActiveSkillMaxCount = 0;
    /// 0 normal, 1 yellow, 2 red.
    int HpBarState = 0;

protected:
    void Awake() override;
    void Update() override;

private:
    // The maximum HP of the boss's row, kept from the last frame the boss was there.
    int maxHp_ = 0;
};
