/*
 * Moves a unit behind the farthest opponent and hands it to the search state, all within
 * EnterState, so no update step is needed.
 */
#include "battle/State_Teleport.h"

#include <glm/geometric.hpp>

#include "battle/BattleManager.h"
#include "battle/State_SeachTarget.h"
#include "battle/Unit.h"
#include "engine/core/Transform.h"
#include "engine/scene/Rigidbody.h"

State_Teleport* State_Teleport::Instance() {
    static State_Teleport instance;
    return &instance;
}

void State_Teleport::EnterState(Unit* Owner) {
    if (Owner == nullptr)
        return;
    if (!Owner->targetUnit)
        Owner->ChangeState(State_SeachTarget::Instance());
    if (const BattleManager::UnitList* opponents =
            BattleManager::GetInstance()->OtherTeamList(Owner->teamtype)) {
        // Starting from 0 with a strict comparison means an opponent at exactly the unit's own
        // position is not picked.
        float best = 0.0f;
        const glm::vec3 from = Owner->Position();
        for (std::size_t i = opponents->size(); i-- > 0;) {
            Unit* candidate = (*opponents)[i].Get();
            if (candidate == nullptr)
                continue;
            const float d = glm::distance(candidate->Position(), from);
            if (d > best) {
                Owner->SetTarget(candidate);
                best = d;
            }
        }
    }
    if (const Unit* target = Owner->targetUnit.Get()) {
        // Forward is the way the target faces, so subtracting it lands at its back: a target at z
        // = 20 facing +Z gives z = 17.
        const glm::vec3 behind = target->Position() - 3.0f * target->GetTransform()->Forward();
        if (engine::Rigidbody* body = Owner->myRigidBody.Get())
            body->SetPosition(behind);
    }
    Owner->ChangeState(State_SeachTarget::Instance());
}
