#pragma once

#include "battle/SkillIconMarker.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class Unit;

/// The button of a friendly unit's active skill: the unit's portrait, its HP and the skill's
/// cooldown; a tap casts the skill when it is ready. Once its unit is gone it stays greyed.
class ActiveSkillIconUnit : public engine::Component, public SkillIconMarker {
    ENGINE_COMPONENT(ActiveSkillIconUnit)
public:
    static void Reflect(engine::TypeBuilder<ActiveSkillIconUnit>& builder);

    static constexpr const char* kPortraitFolder = "UITexture/Character/";

    /// Binds the button to its unit: portrait, full HP bar and the tap.
    void SetSkillIcon(Unit* SkillOwner) override;
    /// The cooldown count ("{0:0}" from 10 s, "{0:0.0}" below) and the mask (time left over the
    /// full cooldown; 0 for a skill without cooldown).
    void SetCoolTimeCount();
    void UpdateUnitHpBar();
    /// When the cooldown has run out, skills are not banned and no automatic cast is pending,
    /// the unit casts its active skill at once.
    void OnClickSkillIcon();

    engine::Ref<Unit> OwnerUnit;
    engine::Ref<engine::Button> SkillBtn;
    engine::Ref<engine::Image> BGImage;
    engine::Ref<engine::Image> SkillImage;
    engine::Ref<engine::Image> SkillCoolTimeMaskImage;
    engine::Ref<engine::Text> CoolTimeCount;
    engine::Ref<engine::Slider> HpBar;

protected:
    void Update() override;
};
