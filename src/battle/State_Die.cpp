/*
 * Carries out a unit's whole death inside EnterState, with no per-frame step. A unit flagged for
 * resurrection is handed on before anything is undone. Otherwise its ties are cut first (buffs
 * given out, team list, own buffs, coroutines, tile), then the kill count and the battle result
 * are brought up to date. The unit object is destroyed last, because the earlier steps still read
 * it.
 */
#include "battle/State_Die.h"

#include <algorithm>

#include "battle/BattleManager.h"
#include "battle/BattleView.h"
#include "battle/EffectManager.h"
#include "battle/PickingManager.h"
#include "battle/State_PassiveSkill.h"
#include "battle/State_Resurrection.h"
#include "battle/Tile.h"
#include "battle/Unit.h"
#include "engine/core/Transform.h"
#include "state/InventoryData.h"

namespace {

// Takes the unit's entry out of its team list (the first that is the unit).
void LeaveList(BattleManager::UnitList* list, const Unit* unit) {
    if (list == nullptr)
        return;
    const auto at = std::find_if(list->begin(), list->end(),
                                 [&](const engine::Ref<Unit>& entry) { return entry == unit; });
    if (at != list->end())
        list->erase(at);
}

// An opposing army unit or hero counts as a kill; the stored count is the capped reading + 1.
void CountKill(BattleManager& battle, const Unit& unit) {
    if (unit.teamtype != ZUG::eUnitTeamType::Enemy)
        return;
    // Only unit types 1 and 2 are counted; another type leaves both counts as they are.
    if (unit.myUnitData.unitType == 1)
        battle.enemyNormalUnitKillCount = battle.EnemyNormalUnitKillCount() + 1;
    else if (unit.myUnitData.unitType == 2)
        battle.enemyHeroUnitKillCount = battle.EnemyHeroUnitKillCount() + 1;
}

}  // namespace

State_Die* State_Die::Instance() {
    static State_Die instance;
    return &instance;
}

void State_Die::EnterState(Unit* Owner) {
    eState = static_cast<int>(ZUG::eUnitStateType::Die);
    // Returning here leaves the unit in its team list with its buffs and its tile, and no kill is
    // counted.
    if (Owner->isresurrection) {
        Owner->ChangeState(State_Resurrection::Instance());
        return;
    }
    BattleManager* battle = BattleManager::GetInstance();
    if (battle->BattleState == ZUG::eBattleState::BattleInProgress) {
        const UnitSkill* passive = Owner->Skill(ZUG::eSkillSlotType::PassiveSlot);
        // A skillIndex of 0 counts as no skill. The passive's state is entered without a return,
        // so the removal below still runs in the same call.
        if (passive != nullptr && passive->skillIndex != 0 &&
            passive->passiveReq == static_cast<int>(ZUG::eSkillPassiveRequirement::Die))
            Owner->StateController().ChangeState(State_PassiveSkill::Instance());
    }
    if (Owner->myBuffskillData) {
        // Each action takes a hero buff this unit handed out back from its receiver.
        for (std::size_t i = 0; i < Owner->DeleteHeroBuffAction.size(); ++i)
            Owner->DeleteHeroBuffAction[i]();
    }
    // Has to come before BattleResultCheck, so that the team list no longer holds the dead unit
    // when the result is judged.
    LeaveList(battle->TeamList(Owner->teamtype), Owner);
    // Dropped without their exits: nothing they changed is reverted.
    Owner->StateController().GetUnitCurBuffList().clear();
    Owner->StopAllCoroutines();
    if (Tile* tile = Owner->targetTile.Get())
        tile->ResetTile();
    if (battle->BattleState == ZUG::eBattleState::BattleInProgress) {
        CountKill(*battle, *Owner);
        if (BattleView* screen = PickingManager::GetInstance()->UIController.Get())
            screen->UpdateBattleStation(2);
        battle->BattleResultCheck();
    } else if (battle->BattleState == ZUG::eBattleState::BeforeBattle) {
        // Before the battle nothing is counted or judged; -1 records that the character has no
        // board position any more.
        if (Owner->myInvenData)
            Owner->myInvenData->char_pos = -1;
    }
    EffectManager::GetInstance()->CreateEffect("Explosion_Body_A",
                                               Owner->GetTransform()->Position(), 1.0f);
    if (Owner->activeSkillEffect)
        engine::Object::Destroy(Owner->activeSkillEffect.Get());
    if (Owner->autoSkillEffect)
        engine::Object::Destroy(Owner->autoSkillEffect.Get());
    // The object lasts until the end of the frame, so a caller further up, such as the skill that
    // killed the unit, can still read it after this returns.
    engine::Object::Destroy(Owner->GetGameObject());
}

void State_Die::DeleteHeroBuff(Unit* /*Owner*/) {}

void State_Die::CheckHeroBuffApplyDistinguish(int /*distinguish*/) {}
