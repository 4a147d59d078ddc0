/*
 * Brings a fallen unit back: entry makes it immune, adds HP, ends its buffs and starts a coroutine
 * that later changes to the search state. Leaving the state is what ends the immunity, so it lasts
 * as long as the state does.
 */
#include "battle/State_Resurrection.h"

#include "battle/EffectManager.h"
#include "battle/State_SeachTarget.h"
#include "battle/Unit.h"
#include "engine/core/Transform.h"

State_Resurrection* State_Resurrection::Instance() {
    static State_Resurrection instance;
    return &instance;
}

void State_Resurrection::EnterState(Unit* Owner) {
    eState = static_cast<int>(ZUG::eUnitStateType::IsResurrected);
    Owner->ChangeAnimation("Idle", 0.1f, false);
    Owner->damageimmune = true;
    // A unit without a default row gets 0 added.
    Owner->AddCurrentHP(Owner->defaultUnitData ? Owner->defaultUnitData->hp : 0);
    EffectManager::GetInstance()->CreateEffect("000FX_LightningStrike_02",
                                               Owner->GetTransform()->Position(), 10.0f);
    Owner->StateController().ClearBuffState();
    Owner->StartCoroutine("ResurrectionDelay", ResurrectionDelay(Owner));
}

void State_Resurrection::ExitState(Unit* Owner) {
    Owner->isresurrection = false;
    Owner->damageimmune = false;
}

engine::Routine State_Resurrection::ResurrectionDelay(Unit* Owner) {
    co_await engine::WaitForSeconds(kRiseSeconds);
    Owner->ChangeState(State_SeachTarget::Instance());
}
