/*
 * Shows the season reward table with the player's own score and rank, and lets the player claim
 * the reward. Two inputs arrive independently: OnEnable requests the table, which SetRewardList
 * draws, and SetUIData brings the rank data holding the claim state. The claim button is drawn
 * from that state once the table is there, whichever came first. A claim runs from ClickReceiveBtn
 * through the server's reply in GetRewardCallback to a fresh read of the player's money, and
 * claimLock_ stays held until that ends.
 */
#include "arena/ArenaRewardPanel.h"

#include <string>
#include <utility>

#include "arena/ArenaRewardItem.h"
#include "arena/ArenaRewardUI.h"
#include "arena/ArenaTier.h"
#include "arena/HeroArenaRewardItem.h"
#include "arena/HeroArenaRewardUI.h"
#include "common_ui/LobbyHub.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "platform/Format.h"
#include "platform/WebRequest.h"
#include "state/GameData.h"
#include "state/LocalManager.h"

namespace {

constexpr const char* kRewardClaimedSprite = "Sprites/Common/DisableButton";
constexpr const char* kRewardClaimableSprite = "Sprites/Common/Post_YellowButton";

// The top-rank badge of places 1 to 100, or nullptr for any other rank.
const char* TopRankBadge(int rank) {
    if (rank == 1)
        return "Sprites/Arena/ArenaTier_R1";
    if (rank >= 2 && rank <= 10)
        return "Sprites/Arena/ArenaTier_R10";
    if (rank >= 11 && rank <= 100)
        return "Sprites/Arena/ArenaTier_R100";
    // Rank 0 and rank 101 both end here, and DrawOwnRecord then keeps the tier's text and icon.
    return nullptr;
}

// Writes the amounts of every entry of `entries` that belongs to band `band` into `row`.
template <class Row, class Entries>
void WriteRewardBand(Row& row, const Entries& entries, int band, const char* goldLetter) {
    for (const auto& entry : entries) {
        // The whole list is searched, since a band can have one entry for gold and another for
        // gems. If two entries share band and type, the later one stays; types other than these
        // two are ignored.
        if (entry.rank_tier != band)
            continue;
        const std::string amount = platform::Format("{0:#,##0}", entry.reward_item_count);
        if (entry.reward_item_type == goldLetter)
            row.SetGoldText(amount);
        else if (entry.reward_item_type == "r")
            row.SetGemText(amount);
    }
}

}  // namespace

template <class Ladder>
void ArenaRewardPanel<Ladder>::ReflectPanel(
    engine::TypeBuilder<typename Ladder::RewardUI>& builder) {
    using Panel = ArenaRewardPanel<Ladder>;
    // The claim button and its image are two components on the same child, "MyRecord/Button".
    builder.template Base<LobbyWindow>()
        .Field("_rewardItemList", &Panel::_rewardItemList)
        .Child("_myScore", &Panel::_myScore, "MyRecord/Score")
        .Child("_myRank", &Panel::_myRank, "MyRecord/RankText")
        .Child("_receiveBtn", &Panel::_receiveBtn, "MyRecord/Button")
        .Child("_receiveImg", &Panel::_receiveImg, "MyRecord/Button")
        .Child("_receiveText", &Panel::_receiveText, "MyRecord/Button/Text")
        .Child("_exitBtn", &Panel::_exitBtn, "ExitBtn");
    if constexpr (Ladder::kRewardShowsTier)
        builder.Child("_myTier", &Panel::_myTier, "MyRecord/TierImage");
}

template <class Ladder>
void ArenaRewardPanel<Ladder>::OnEnable() {
    LobbyWindow::OnEnable();
    if (_exitBtn)
        BindWhileEnabled(_exitBtn->onClick, [this] { ClickExitBtn(); });
    if (_receiveBtn)
        BindWhileEnabled(_receiveBtn->onClick, [this] { ClickReceiveBtn(); });
    flags_.RaisePopup();
    // Cleared before the request, so that a SetUIData with rank data arriving during the wait does
    // not draw the button ahead of this opening's table.
    tableDrawn_ = false;
    engine::Ref<ArenaRewardPanel<Ladder>> self(this);
    Ladder::RequestRewardList([self](const WebRequestPtr& www, bool ok) {
        if (self)
            self->SetRewardList(www, ok);
    });
}

template <class Ladder>
void ArenaRewardPanel<Ladder>::SetUIData(const RankData* rankData, std::function<void()> act) {
    // Emptied first, so passing nullptr removes the rank data of an earlier call.
    _rankData.reset();
    if (rankData)
        _rankData = *rankData;
    _completeAction = std::move(act);
    // Without rank data the button is hidden at once. With rank data but no table yet, drawing is
    // left to SetRewardList.
    if (!_rankData || tableDrawn_)
        DrawClaimButton();
}

template <class Ladder>
int ArenaRewardPanel<Ladder>::ClaimState() const {
    // The value -1 stands for missing rank data or a missing user as well as for a -1 in the data
    // itself; 0 is claimable and 1 is claimed.
    return _rankData && _rankData->user ? _rankData->user->isGotReward : -1;
}

template <class Ladder>
void ArenaRewardPanel<Ladder>::SetRewardList(const WebRequestPtr& www, bool ok) {
    std::optional<typename Ladder::RewardData> table;
    if (ok && www)
        table = Ladder::ReadRewardList(www->Text());
    // Without a readable table the rows keep their contents and tableDrawn_ stays false.
    if (!table)
        return;
    for (std::size_t i = 0; i < _rewardItemList.size(); ++i) {
        RewardItem* row = _rewardItemList[i].Get();
        // A missing row is skipped but still uses up its band: the row at index 2 shows band 3
        // even if index 1 is empty.
        if (!row)
            continue;
        // The tier entries come last, so a tier amount wins over a rank amount of its band.
        const int band = static_cast<int>(i) + 1;
        WriteRewardBand(*row, table->reward_rank, band, Ladder::kGoldLetter);
        WriteRewardBand(*row, table->reward_tier, band, Ladder::kGoldLetter);
        if constexpr (!Ladder::kRewardShowsTier)
            row->RewardArrange();
    }
    DrawOwnRecord(table->user_score, table->user_rank);
    // From here on SetUIData draws the button itself. Rank data that came earlier is still
    // waiting, so the button is also drawn right below.
    tableDrawn_ = true;
    DrawClaimButton();
}

template <class Ladder>
void ArenaRewardPanel<Ladder>::DrawOwnRecord(int score, int rank) {
    if (_myScore)
        _myScore->text = std::to_string(score);
    if constexpr (Ladder::kRewardShowsTier) {
        const int tier = ArenaTier::OfScore(score);
        std::string rankText = LocalManager::GetStr(ArenaTier::TextKey(tier));
        const char* icon = ArenaTier::SpritePath(tier);
        // A place in the top 100 replaces both the tier's text and its icon: rank 7 shows "RANK 7"
        // with the top-ten badge, while rank 250 keeps the tier of the score.
        if (const char* badge = TopRankBadge(rank)) {
            rankText = "RANK " + std::to_string(rank);
            icon = badge;
        }
        if (_myRank)
            _myRank->text = rankText;
        if (_myTier) {
            _myTier->sprite = engine::Resources::Load<engine::Sprite>(icon);
            // The native size comes from the sprite, so it is applied only when one was loaded.
            if (_myTier->sprite)
                _myTier->SetNativeSize();
        }
    } else if (_myRank) {
        // This ladder has no tier to fall back on, so rank 0 reads "-" and any other rank is
        // written out, for example "RANK 250".
        _myRank->text = rank == 0 ? "-" : "RANK " + std::to_string(rank);
    }
}

template <class Ladder>
void ArenaRewardPanel<Ladder>::DrawClaimButton() {
    if (!_receiveBtn)
        return;
    if (!_rankData) {
        _receiveBtn->GetGameObject()->SetActive(false);
        return;
    }
    const int state = ClaimState();
    if (state == -1) {
        _receiveBtn->GetGameObject()->SetActive(false);
        return;
    }
    // An unknown state leaves the button exactly as it was last drawn.
    if (state != 0 && state != 1)
        return;
    const bool claimed = state == 1;
    _receiveBtn->GetGameObject()->SetActive(true);
    // A claimed reward keeps its button in view, with the other text and sprite, but no longer
    // pressable.
    _receiveBtn->SetEnabled(!claimed);
    if (_receiveText)
        _receiveText->text = LocalManager::GetStr(claimed ? "20044" : "20043");
    if (_receiveImg)
        _receiveImg->sprite = engine::Resources::Load<engine::Sprite>(
            claimed ? kRewardClaimedSprite : kRewardClaimableSprite);
}

template <class Ladder>
void ArenaRewardPanel<Ladder>::ClickReceiveBtn() {
    // The lock covers the reward request and the money read after it, so a second press in that
    // time sends nothing.
    if (claimLock_.Held() || !_rankData)
        return;
    const int state = ClaimState();
    // Nothing can be claimed in these states, so the player gets a popup and no request is sent.
    if (state == 1 || state == -1) {
        if (LobbyHub* hub = LobbyHub::Find())
            hub->OpenNopticePopup(kNothingToClaim, kNothingToClaimButton, nullptr);
        return;
    }
    if (!claimLock_.Take(_receiveBtn.Get()))
        return;
    engine::Ref<ArenaRewardPanel<Ladder>> self(this);
    const bool sent = Ladder::RequestSeasonReward([self](const WebRequestPtr& www, bool ok) {
        if (self)
            self->GetRewardCallback(www, ok);
    });
    // A request that was not sent must give the lock back here, because GetRewardCallback would
    // otherwise be the one to do it.
    if (!sent)
        claimLock_.Release();
}

template <class Ladder>
void ArenaRewardPanel<Ladder>::GetRewardCallback(const WebRequestPtr& www, bool ok) {
    LobbyHub* hub = LobbyHub::Find();
    if (!ok || !www) {
        // Nothing was granted: the button stays as it was and can be pressed again.
        claimLock_.Release();
        if (hub)
            hub->OpenRequestFailedNotice();
        return;
    }
    if (hub)
        hub->OpenNopticePopup(LocalManager::GetStr("20303"), LocalManager::GetStr("20001"),
                              nullptr);
    // The local copy is marked before DrawClaimButton reads it, so the button turns to claimed
    // without asking for the rank data again.
    if (_rankData && _rankData->user)
        _rankData->user->isGotReward = 1;
    DrawClaimButton();
    Ladder::RewardGot(1);
    engine::Ref<ArenaRewardPanel<Ladder>> self(this);
    const bool reread =
        GameData::GetInstance()->GetMoneyInfoFromServer([self](const WebRequestPtr&, bool) {
            // The lobby's top display is refreshed even if this panel is gone by then; only the
            // lock needs the panel, hence the separate test of self.
            if (LobbyHub* lobby = LobbyHub::Find())
                lobby->ResetLobbyTopUI();
            if (self)
                self->claimLock_.Release();
        });
    // If the money read did not start, its callback cannot be relied on to free the lock, so it is
    // freed here.
    if (!reread)
        claimLock_.Release();
}

template <class Ladder>
void ArenaRewardPanel<Ladder>::ClickExitBtn() {
    GetGameObject()->SetActive(false);
}

// These lines emit the panel's code for both ladders, so the member bodies can stay out of the
// header.
template class ArenaRewardPanel<ArenaLadder>;
template class ArenaRewardPanel<HeroArenaLadder>;
