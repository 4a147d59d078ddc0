/*
 * Decides what a resting unit does from the manager's BattleState, read again at every step. The
 * fixed step handles placement before the battle, and the frame step handles leaving for the fight
 * and the celebration afterwards. Entering also records the unit's position in Attackstartpos.
 */
#include "battle/State_Idle.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "battle/AnimationController.h"
#include "battle/BattleManager.h"
#include "battle/State_Move.h"
#include "battle/State_SeachTarget.h"
#include "battle/Tile.h"
#include "battle/Unit.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

bool ClipEnded(const Unit& unit) {
    // A unit without an animation controller counts as not ended, so it never gets "Victory".
    const AnimationController* animation = unit.AniController();
    return animation != nullptr && animation->AnimationEnd();
}

}  // namespace

State_Idle* State_Idle::Instance() {
    static State_Idle instance;
    return &instance;
}

void State_Idle::EnterState(Unit* Owner) {
    eState = static_cast<int>(ZUG::eUnitStateType::Idle);
    Owner->Attackstartpos = Owner->Position();
    // Waiting for the clip to end lets a unit that is still in the middle of another animation
    // finish it; UpdateState starts "Victory" later.
    const bool victory =
        BattleManager::GetInstance()->BattleState == ZUG::eBattleState::BattleEnd &&
        ClipEnded(*Owner);
    Owner->ChangeAnimation(victory ? "Victory" : "Idle", 0.1f, false);
}

void State_Idle::UpdateState(Unit* Owner) {
    const BattleManager* battle = BattleManager::GetInstance();
    if (battle->BattleState == ZUG::eBattleState::BattleInProgress) {
        if (Owner->targetUnit)
            Owner->ChangeState(State_Move::Instance());
        else
            Owner->ChangeState(State_SeachTarget::Instance());
    }
    if (battle->BattleState == ZUG::eBattleState::BattleEnd && ClipEnded(*Owner))
        Owner->ChangeAnimation("Victory", 0.1f, true);
}

void State_Idle::FixedUpdateState(Unit* Owner) {
    const Tile* tile = Owner->targetTile.Get();
    if (BattleManager::GetInstance()->BattleState != ZUG::eBattleState::BeforeBattle ||
        tile == nullptr)
        return;
    engine::Transform* body = Owner->GetTransform();
    const glm::vec3 position = body->Position();
    const glm::vec3 cell = tile->GetTilePosition();
    // Without this snap the glide would only approach the tile, since each step covers just a
    // fraction of what is left.
    if (glm::distance(position, cell) < 5.0f) {
        body->SetPosition(glm::vec3(cell.x, 1.0f, cell.z));
        return;
    }
    // A step of 0.02 gives 0.16, so a unit 50 away closes 8 and is 42 away afterwards; the clamp
    // keeps a long step from overshooting.
    const float t = std::clamp(engine::Time::DeltaTime() * 8.0f, 0.0f, 1.0f);
    body->SetPosition(position + (cell - position) * t);
}
