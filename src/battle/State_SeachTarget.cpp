/*
 * Chooses a unit's next target by distance and passes the unit on. Entry scans the other team and
 * changes to State_Move as soon as a target is held; otherwise the next update changes to
 * State_Idle.
 */
#include "battle/State_SeachTarget.h"

#include <glm/geometric.hpp>

#include "battle/BattleManager.h"
#include "battle/State_Idle.h"
#include "battle/State_Move.h"
#include "battle/Unit.h"

State_SeachTarget* State_SeachTarget::Instance() {
    static State_SeachTarget instance;
    return &instance;
}

void State_SeachTarget::EnterState(Unit* Owner) {
    eState = static_cast<int>(ZUG::eUnitStateType::SeachAttackTarget);
    const glm::vec3 position = Owner->Position();
    Owner->Attackstartpos = position;
    if (const BattleManager::UnitList* candidates =
            BattleManager::GetInstance()->OtherTeamList(Owner->teamtype)) {
        // Each accepted distance becomes the new bound: 30, 12 and 20 met in that order leave the
        // unit at 12 as target. On a tie the candidate met first stays, which is the one later in
        // the list.
        float best = 9999.0f;
        for (std::size_t i = candidates->size(); i-- > 0;) {
            Unit* candidate = (*candidates)[i].Get();
            if (candidate == nullptr)
                continue;
            const float d = glm::distance(candidate->Position(), position);
            const int state = candidate->StateController().GetCurrentState();
            if (d < best && state != static_cast<int>(ZUG::eUnitStateType::IsResurrected) &&
                state != static_cast<int>(ZUG::eUnitStateType::AirMove)) {
                Owner->SetTarget(candidate);
                best = d;
            }
        }
    }
    if (Owner->targetUnit)
        Owner->ChangeState(State_Move::Instance());
}

void State_SeachTarget::UpdateState(Unit* Owner) {
    if (!Owner->targetUnit)
        Owner->ChangeState(State_Idle::Instance());
}
