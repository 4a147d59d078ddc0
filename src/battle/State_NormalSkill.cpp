#include "battle/State_NormalSkill.h"

#include "enums/UnitEnums.h"

State_NormalSkill* State_NormalSkill::Instance() {
    static State_NormalSkill instance;
    return &instance;
}

void State_NormalSkill::EnterState(Unit* /*Owner*/) {
    eState = static_cast<int>(ZUG::eUnitStateType::NormalSkill);
}
