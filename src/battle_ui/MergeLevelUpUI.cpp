#include "battle_ui/MergeLevelUpUI.h"

#include "battle/BattleManager.h"
#include "battle/Unit.h"
#include "battle_ui/StageUIController.h"
#include "engine/Reflection.h"
#include "engine/Transform.h"

ENGINE_REGISTER_COMPONENT(MergeLevelUpUI);

void MergeLevelUpUI::SetParentUnitdata(Unit* obj) {
    if (obj == nullptr)
        return;
    ParentUnit = obj;
    if (const StageUIController* screen = BattleManager::GetInstance()->UIController.Get()) {
        if (engine::GameObject* canvas = screen->FieldUnitUICanvas.Get())
            GetGameObject()->SetParent(canvas);
    }
    GetTransform()->SetLocalScale(glm::vec3(0.8f));
    GetTransform()->SetPosition(obj->Position() + glm::vec3(-7.5f, 20.0f, 0.0f));
    Destroy(GetGameObject(), kFadeSeconds);
}
