#include "battle_ui/IngameUnitStar.h"

#include "battle/BattleManager.h"
#include "battle/Unit.h"
#include "battle_ui/StageUIController.h"
#include "engine/Reflection.h"
#include "engine/Transform.h"

ENGINE_REGISTER_COMPONENT(IngameUnitStar);

void IngameUnitStar::Reflect(engine::TypeBuilder<IngameUnitStar>& b) {
    b.Field("StarCount", &IngameUnitStar::StarCount);
}

void IngameUnitStar::SetParentUnit(Unit* unit) {
    ParentUnit = unit;
    StarCount = unit ? unit->myUnitData.tier : 0;
    if (const StageUIController* screen = BattleManager::GetInstance()->UIController.Get()) {
        if (engine::GameObject* canvas = screen->FieldUnitUICanvas.Get())
            GetGameObject()->SetParent(canvas);
    }
    GetTransform()->SetLocalScale(glm::vec3(1.0f));
    GetGameObject()->SetActive(false);
}
