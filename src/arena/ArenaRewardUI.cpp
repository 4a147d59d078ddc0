#include "arena/ArenaRewardUI.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(ArenaRewardUI);

void ArenaRewardUI::Reflect(engine::TypeBuilder<ArenaRewardUI>& builder) {
    builder.Base<LobbyWindow>();
}

void ArenaRewardUI::SetUIData(const ArenaRankInfoData* rankData, std::function<void()> act) {
    _rankData.reset();
    if (rankData)
        _rankData = *rankData;
    _completeAction = std::move(act);
}
