#include "battle_ui/ActiveSkillIconUnit.h"

#include "battle/State_ActiveSkill.h"
#include "battle/Unit.h"
#include "engine/Reflection.h"

ENGINE_REGISTER_COMPONENT(ActiveSkillIconUnit);

void ActiveSkillIconUnit::SetSkillIcon(Unit* SkillOwner) {
    SkillOwnerUnit = SkillOwner;
}

void ActiveSkillIconUnit::OnClickSkillIcon() {
    Unit* unit = SkillOwnerUnit.Get();
    if (unit == nullptr || unit->activeSkillTimer > 0.0f || unit->skillBan ||
        unit->activeSkillChecker)
        return;
    unit->StateController().ChangeState(State_ActiveSkill::Instance());
}

void ActiveSkillIconUnit::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    OnClickSkillIcon();
}
