#include "battle_ui/IngameTutorial.h"

#include "battle/BattleManager.h"
#include "battle_ui/StageUIController.h"
#include "engine/Reflection.h"

ENGINE_REGISTER_COMPONENT(IngameTutorial);

void IngameTutorial::InitIngameTutorial(ZUG::eIngameTutorial value, engine::GameObject* canvas) {
    TutorialKind = value;
    if (canvas != nullptr)
        GetGameObject()->SetParent(canvas, false);
    if (StageUIController* screen = BattleManager::GetInstance()->UIController.Get())
        screen->StageTutorial = GetGameObject();
}
