#include "battle_ui/StageUIController.h"

#include "battle/BattleManager.h"
#include "engine/Reflection.h"

ENGINE_REGISTER_COMPONENT(StageUIController);

void StageUIController::Reflect(engine::TypeBuilder<StageUIController>& b) {
    b.Field("mainCanvas", &StageUIController::mainCanvas)
        .Field("FieldUnitUICanvas", &StageUIController::FieldUnitUICanvas);
}

void StageUIController::UpdateBattleStation(int teamType) {
    const BattleManager* battle = BattleManager::GetInstance();
    if (teamType == 0 || teamType == 2)
        FriendStationCount = static_cast<int>(battle->FriendList.size());
    if (teamType == 1 || teamType == 2)
        EnemyStationCount = static_cast<int>(battle->EnemyList.size());
}
