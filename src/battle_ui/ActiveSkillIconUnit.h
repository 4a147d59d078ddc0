#pragma once

#include "engine/Component.h"
#include "engine/EventHandlers.h"
#include "engine/Ref.h"

class Unit;

/// The button of a hero's active skill (least form): bound to its unit, a click casts the skill
/// when it is ready.
class ActiveSkillIconUnit : public engine::Component, public engine::IPointerClickHandler {
    ENGINE_COMPONENT(ActiveSkillIconUnit)
public:
    /// Binds the button to its unit.
    void SetSkillIcon(Unit* SkillOwner);
    /// When the unit's active cooldown has run out, skills are not banned and the skill is not
    /// already ready for the automatic cast, the unit casts its active skill at once.
    void OnClickSkillIcon();
    void OnPointerClick(engine::PointerEventData& eventData) override;

    engine::Ref<Unit> SkillOwnerUnit;
};
