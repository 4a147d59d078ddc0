/*
 * Flies a unit to a landing point picked on entry, then sends it to search for a target. The base
 * class supplies the parabola, while the end point and timer are kept in the unit because the
 * state object is shared.
 */
#include "battle/State_AirMove.h"

#include "battle/PickingManager.h"
#include "battle/State_SeachTarget.h"
#include "battle/Unit.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "state/ModeManager.h"

State_AirMove* State_AirMove::Instance() {
    static State_AirMove instance;
    return &instance;
}

void State_AirMove::EnterState(Unit* Owner) {
    BeginFlight(Owner);
    glm::vec3 end(0.0f);
    if (ModeManager::GetInstance()->ModeType != ZUG::eIngameModeType::HeroBattle) {
        const ZUG::eTileType kind = Owner->teamtype == ZUG::eUnitTeamType::Friend
                                        ? ZUG::eTileType::EnemyHero
                                        : ZUG::eTileType::PlayerHero;
        // The upper bound of the integer range is left out, so 100, 101 or 102 comes up.
        end = PickingManager::GetInstance()->GetTilePos(kind, engine::Random::Range(100, 103));
    } else if (const Unit* target = Owner->targetUnit.Get()) {
        end = target->GetTransform()->Position();
    } else {
        Owner->ChangeState(State_SeachTarget::Instance());
        Owner->AirMoveEacapeTime = 0.0f;
        return;
    }
    Owner->AirMoveEndPos = end;
    Owner->AirMoveEacapeTime = 0.0f;
}

void State_AirMove::UpdateState(Unit* Owner) {
    // A true result marks the end of the flight; until then the state stays current.
    if (ParabolaMovement(Owner))
        Owner->ChangeState(State_SeachTarget::Instance());
}
