#include "battle/State_ActiveSkill.h"

#include "enums/UnitEnums.h"

State_ActiveSkill* State_ActiveSkill::Instance() {
    static State_ActiveSkill instance;
    return &instance;
}

void State_ActiveSkill::EnterState(Unit* /*Owner*/) {
    eState = static_cast<int>(ZUG::eUnitStateType::ActiveSkill);
}
