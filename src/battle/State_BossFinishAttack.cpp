/*
 * Plays a raid boss's finishing clip and, while it runs, sends the units of the friendly list into
 * State_Die. EnterState stores the boss in the shared instance and UpdateState reads it back each
 * frame, so the boss's own FinishAttackFrameEvent decides whether the blow is still due.
 */
#include "battle/State_BossFinishAttack.h"

#include "battle/AnimationController.h"
#include "battle/BattleManager.h"
#include "battle/RaidBossUnit.h"
#include "battle/State_Die.h"
#include "battle/Unit.h"
#include "engine/core/TeardownHook.h"

namespace {

// The shared instance remembers the last boss; that handle lives as long as the engine.
const engine::TeardownHook kForgetBoss([] {
    State_BossFinishAttack::Instance()->OwnerBossUnit = nullptr;
});

}  // namespace

State_BossFinishAttack* State_BossFinishAttack::Instance() {
    static State_BossFinishAttack instance;
    return &instance;
}

void State_BossFinishAttack::EnterState(Unit* Owner) {
    OwnerBossUnit = Owner->AsRaidBoss();
    if (OwnerBossUnit)
        Owner->ChangeAnimation("Finish", 0.0f, true);
}

void State_BossFinishAttack::UpdateState(Unit* Owner) {
    const AnimationController* animation = Owner->AniController();
    if (animation == nullptr)
        return;
    // Tested before the blow, so a clip that has already ended goes to "Idle" and cannot land it
    // in that frame.
    if (animation->AnimationEnd()) {
        Owner->ChangeAnimation("Idle", 0.0f, true);
        return;
    }
    RaidBossUnit* boss = OwnerBossUnit.Get();
    const float t = animation->NormalizedTime();
    if (boss == nullptr || !boss->FinishAttackFrameEvent || t < 0.4f || t > 0.6f)
        return;
    BattleManager::UnitList& friends = BattleManager::GetInstance()->FriendList;
    // State_Die erases the unit from this same list during ChangeState; walking down from the end
    // keeps the indexes still to visit unshifted.
    for (std::size_t i = friends.size(); i-- > 0;) {
        if (i >= friends.size())
            continue;  // a death took more than its own entry
        if (Unit* unit = friends[i].Get())
            unit->ChangeState(State_Die::Instance());
    }
    boss->FinishAttackFrameEvent = false;
}
