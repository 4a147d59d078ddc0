#pragma once

#include <functional>
#include <optional>

#include "common_ui/LobbyWindow.h"
#include "state/HeroArenaRankInfoData.h"

/// The hero-arena season reward window, in its least form: it keeps the ranking it was handed (none
/// before the hero-arena screen's first rank reply) and the action to run after a claim; the reward
/// tables and the claim are the reward screens' to add.
class HeroArenaRewardUI : public LobbyWindow {
    ENGINE_COMPONENT(HeroArenaRewardUI)
public:
    static void Reflect(engine::TypeBuilder<HeroArenaRewardUI>& builder);

    /// The ranking handed over last; absent when none was there yet.
    std::optional<HeroArenaRankInfoData> _rankData;
    std::function<void()> _completeAction;

    /// Takes the ladder's ranking (nullptr: none yet) and the action to run after a claim.
    void SetUIData(const HeroArenaRankInfoData* rankData, std::function<void()> act);
};
