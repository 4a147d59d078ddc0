#include "arena/HeroArenaRewardUI.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(HeroArenaRewardUI);

void HeroArenaRewardUI::Reflect(engine::TypeBuilder<HeroArenaRewardUI>& builder) {
    builder.Base<LobbyWindow>();
}

void HeroArenaRewardUI::SetUIData(const HeroArenaRankInfoData* rankData,
                                  std::function<void()> act) {
    _rankData.reset();
    if (rankData)
        _rankData = *rankData;
    _completeAction = std::move(act);
}
