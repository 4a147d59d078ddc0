#include "battle/NormalStageControl.h"

#include "battle/BattleManager.h"
#include "battle/PickingManager.h"
#include "battle/Unit.h"
#include "battle_ui/StageUIController.h"
#include "engine/GameObject.h"
#include "engine/Reflection.h"

ENGINE_REGISTER_COMPONENT(NormalStageControl);

namespace {

// Each unit of the list, by index, re-reading the length before every step.
template <class Step>
void ForEachUnit(const BattleManager::UnitList& list, Step step) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (Unit* unit = list[i].Get())
            step(*unit);
    }
}

template <class Step>
void ForEachFriendThenEnemy(BattleManager& battle, Step step) {
    ForEachUnit(battle.FriendList, step);
    ForEachUnit(battle.EnemyList, step);
}

}  // namespace

void NormalStageControl::Awake() {
    PickingManager* picking = PickingManager::GetInstance();
    BattleManager* battle = BattleManager::GetInstance();
    picking->friendUnitParent = engine::GameObject::Find("FriendList");
    picking->enemyUnitParent = engine::GameObject::Find("EnemyList");
    engine::GameObject* screen = engine::GameObject::Find("StageUIController");
    StageUIController* controller = screen ? screen->GetComponent<StageUIController>() : nullptr;
    picking->UIController = controller;
    battle->UIController = controller;
    battle->BattleState = ZUG::eBattleState::BeforeBattle;
}

void NormalStageControl::Update() {
    BattleManager* battle = BattleManager::GetInstance();
    if (!battle->IngameBattlePause) {
        battle->BattleUpdate();
        ForEachFriendThenEnemy(*battle, [](Unit& unit) { unit.UnitUpdate(); });
    }
    if (battle->BattleState == ZUG::eBattleState::BeforeBattle)
        PickingManager::GetInstance()->PickingUpdate();
}

void NormalStageControl::LateUpdate() {
    BattleManager* battle = BattleManager::GetInstance();
    if (!battle->IngameBattlePause)
        ForEachFriendThenEnemy(*battle, [](Unit& unit) { unit.UnitLateUpdate(); });
}

void NormalStageControl::FixedUpdate() {
    BattleManager* battle = BattleManager::GetInstance();
    if (!battle->IngameBattlePause)
        ForEachFriendThenEnemy(*battle, [](Unit& unit) { unit.UnitFixedUpdate(); });
}
