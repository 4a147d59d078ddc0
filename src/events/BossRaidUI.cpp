#include "events/BossRaidUI.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(BossRaidUI);

void BossRaidUI::Reflect(engine::TypeBuilder<BossRaidUI>& builder) {
    builder.Base<LobbyWindow>();
}

void BossRaidUI::SetUI(const std::string& info) {
    shownInfo = info;
}
