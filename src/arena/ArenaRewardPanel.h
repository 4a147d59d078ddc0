#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "arena/ArenaLadder.h"
#include "arena/HeroArenaLadder.h"
#include "common_ui/LobbyWindow.h"
#include "common_ui/PressLock.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/RequestCallback.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// A ladder's season reward panel, the arena's (ArenaRewardUI) or the hero arena's
/// (HeroArenaRewardUI): what each rank and tier band earns, the player's score and standing (the
/// arena adds the tier by score, or the top-rank badge), and the claim of the season reward.
/// Each showing asks for the table again; the own record and the claim button are drawn from
/// the ranking the ladder screen handed over when the table arrives. Before the ladder has a
/// ranking the claim button stays hidden and nothing can be claimed. A claim takes no second
/// tap until it and the money re-read it starts have answered; only a claim the server granted
/// marks the reward received, and a refused or failed one shows the failure notice and changes
/// nothing. While it is shown the panel holds the lobby's open-popup flag; only its exit button
/// closes it.
template <class Ladder>
class ArenaRewardPanel : public LobbyWindow {
public:
    using RankData = typename Ladder::RankData;
    using RewardItem = typename Ladder::RewardItem;

    /// The fixed notice of a claim with nothing to claim, and its button.
    static constexpr const char* kNothingToClaim = "현재 수령할 수 있는 보상이 없습니다.";
    static constexpr const char* kNothingToClaimButton = "확인";

    /// The band rows, band 1 first (set on the template).
    std::vector<engine::Ref<RewardItem>> _rewardItemList;
    engine::Ref<engine::Text> _myScore;
    engine::Ref<engine::Text> _myRank;
    /// The tier or top-rank icon (arena only).
    engine::Ref<engine::Image> _myTier;
    engine::Ref<engine::Button> _receiveBtn;
    engine::Ref<engine::Image> _receiveImg;
    engine::Ref<engine::Text> _receiveText;
    engine::Ref<engine::Button> _exitBtn;
    /// The ranking handed over last; absent while the ladder has none.
    std::optional<RankData> _rankData;
    /// Handed over with the ranking; never run.
    std::function<void()> _completeAction;

    /// Takes the ladder's ranking (nullptr: none yet) and an action. Without a ranking the
    /// claim button is hidden; once this showing's table is drawn the button is redrawn from
    /// the ranking at once.
    void SetUIData(const RankData* rankData, std::function<void()> act);
    /// The table's reply: amounts of the bands, the own record and the claim button. A failed
    /// or unreadable reply changes nothing.
    void SetRewardList(const WebRequestPtr& www, bool ok);
    /// Claims the season reward, or tells the player there is nothing to claim.
    void ClickReceiveBtn();
    void GetRewardCallback(const WebRequestPtr& www, bool ok);
    void ClickExitBtn();

    /// The widget fields and their child paths, for the panel type's Reflect.
    static void ReflectPanel(engine::TypeBuilder<typename Ladder::RewardUI>& builder);

protected:
    void OnEnable() override;

private:
    /// The claim state of the ranking held: 1 received, 0 claimable, -1 not eligible; -1
    /// without a ranking or an own entry.
    int ClaimState() const;
    void DrawClaimButton();
    void DrawOwnRecord(int score, int rank);

    PressLock claimLock_;
    /// This showing's table has been drawn.
    bool tableDrawn_ = false;
};

extern template class ArenaRewardPanel<ArenaLadder>;
extern template class ArenaRewardPanel<HeroArenaLadder>;
