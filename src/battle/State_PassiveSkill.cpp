#include "battle/State_PassiveSkill.h"

#include "enums/UnitEnums.h"

State_PassiveSkill* State_PassiveSkill::Instance() {
    static State_PassiveSkill instance;
    return &instance;
}

void State_PassiveSkill::EnterState(Unit* /*Owner*/) {
    eState = static_cast<int>(ZUG::eUnitStateType::PassiveSkill);
}
