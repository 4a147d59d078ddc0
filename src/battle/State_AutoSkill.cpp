#include "battle/State_AutoSkill.h"

#include "enums/UnitEnums.h"

State_AutoSkill* State_AutoSkill::Instance() {
    static State_AutoSkill instance;
    return &instance;
}

void State_AutoSkill::EnterState(Unit* /*Owner*/) {
    eState = static_cast<int>(ZUG::eUnitStateType::AutoSkill);
}
