#include "guild/ChatUI.h"

#include "battle/BattleManager.h"
#include "battle_ui/StageUIController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(ChatUI);

void ChatUI::Reflect(engine::TypeBuilder<ChatUI>& builder) {
    builder.Base<LobbyWindow>()
        .Field("isIngame", &ChatUI::isIngame)
        .Child("_exitBtn", &ChatUI::_exitBtn, "ExitBtn", {.optional = true});
}

void ChatUI::OnEnable() {
    LobbyWindow::OnEnable();
    if (_exitBtn)
        BindWhileEnabled(_exitBtn->onClick, [this] { ClickExitBtn(); });
}

void ChatUI::ClickExitBtn() {
    GetGameObject()->SetActive(false);
    if (!isIngame)
        return;
    if (StageUIController* screen =
            StageUIController::Of(BattleManager::GetInstance()->UIController))
        if (engine::GameObject* canvas = screen->FieldUnitUICanvas.Get())
            canvas->SetActive(true);
}
