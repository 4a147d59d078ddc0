#include "events/DailyBattleUI.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(DailyBattleUI);

void DailyBattleUI::Reflect(engine::TypeBuilder<DailyBattleUI>& builder) {
    builder.Base<LobbyWindow>();
}

void DailyBattleUI::SetDailyBattle(bool isDailyEvent) {
    isEvent = isDailyEvent;
}
