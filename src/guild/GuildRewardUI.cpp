/*
 * Shows the season's guild reward table with the player's guild standing and lets the reward be
 * claimed. Each showing sends two requests in sequence: the claim check sets the button's look,
 * and its callback then asks for the reward list, whose standing can still disable the button. A
 * claim is a separate path from the button through claimLock_ to ReceiveCallback, which marks the
 * reward as received and reads the money again. Callbacks hold a Ref to the panel and skip it when
 * it is gone.
 */
#include "guild/GuildRewardUI.h"

#include <string>

#include "common_ui/LobbyHub.h"
#include "engine/core/Reflection.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "guild/GuildRewardItem.h"
#include "platform/Format.h"
#include "platform/WebRequest.h"
#include "state/GameData.h"
#include "state/GuildRequests.h"
#include "state/LocalManager.h"

ENGINE_REGISTER_COMPONENT(GuildRewardUI);

void GuildRewardUI::Reflect(engine::TypeBuilder<GuildRewardUI>& builder) {
    // _receiveBtn and _receiveImg link two components of the same object, "MyRecord/Button".
    builder.Child("_scoreTxt", &GuildRewardUI::_scoreTxt, "MyRecord/Score")
        .Child("_tierTxt", &GuildRewardUI::_tierTxt, "MyRecord/Tier")
        .Child("_receiveBtn", &GuildRewardUI::_receiveBtn, "MyRecord/Button")
        .Child("_receiveImg", &GuildRewardUI::_receiveImg, "MyRecord/Button")
        .Child("_receiveTxt", &GuildRewardUI::_receiveTxt, "MyRecord/Button/Text")
        .Child("_exitBtn", &GuildRewardUI::_exitBtn, "ExitBtn")
        .Field("_rewardItemList", &GuildRewardUI::_rewardItemList);
}

namespace {

void OpenGuildRewardFailedNotice() {
    if (LobbyHub* hub = LobbyHub::Find())
        hub->OpenRequestFailedNotice("");
}

}  // namespace

void GuildRewardUI::Awake() {
    engine::LinkChildren(*this);
}

void GuildRewardUI::OnEnable() {
    if (_exitBtn)
        BindWhileEnabled(_exitBtn->onClick, [this] { ClickExitBtn(); });
    if (_receiveBtn)
        BindWhileEnabled(_receiveBtn->onClick, [this] { ClickReceiveBtn(); });
    engine::Ref<GuildRewardUI> self(this);
    GameData::GetInstance()->Send(GuildRequests::RequestGetGuildRewardCheck{},
                                  [self](const WebRequestPtr& r, bool ok) {
                                      if (self)
                                          self->CheckCallback(r, ok);
                                  });
}

// Claimable and NotClaimable share the text "20043" and differ in the sprite and in whether the
// button can be pressed; Received looks disabled too but has the text "20044".
void GuildRewardUI::SetClaimLook(ClaimLook look) {
    const bool claimable = look == ClaimLook::Claimable;
    if (_receiveBtn)
        _receiveBtn->SetEnabled(claimable);
    if (_receiveImg)
        _receiveImg->sprite =
            engine::Resources::Load<engine::Sprite>(claimable ? kClaimableSprite : kDisabledSprite);
    if (_receiveTxt)
        _receiveTxt->text = LocalManager::GetStr(look == ClaimLook::Received ? "20044" : "20043");
}

// Starts from the claimable look and narrows it: code 2 means received, code 0 not claimable. Any
// other code, or a check that failed, leaves the button enabled, and the server's answer to the
// claim then decides.
void GuildRewardUI::CheckCallback(const WebRequestPtr& www, bool isSuccess) {
    SetClaimLook(ClaimLook::Claimable);
    std::optional<RetCodeData> code;
    if (isSuccess && www)
        code = GuildRequests::ReadRewardCheck(www->Text());
    if (!code) {
        OpenGuildRewardFailedNotice();
    } else if (code->resultCode == 2) {
        SetClaimLook(ClaimLook::Received);
    } else if (code->resultCode == 0) {
        SetClaimLook(ClaimLook::NotClaimable);
    }
    // Sent whatever the check gave, and after the look is set, because SetRewardList may override
    // that look and so has to come later.
    engine::Ref<GuildRewardUI> self(this);
    GameData::GetInstance()->Send(GuildRequests::RequestGetGuildRewardList{},
                                  [self](const WebRequestPtr& r, bool ok) {
                                      if (self)
                                          self->SetRewardList(r, ok);
                                  });
}

// Both limits are exclusive and thousands are cut, not rounded: 1000 stays "1000", 1999 gives
// "1K", 1,000,000 gives "1000K" and 2,500,000 gives "2.5M". The guild ranking rows use it as well.
std::string GuildRewardUI::ScoreText(int score) {
    if (score > 1'000'000)
        return platform::Format("{0:0.0}", static_cast<float>(score) / 1'000'000.0f) + "M";
    if (score > 1000)
        return std::to_string(score / 1000) + "K";
    return std::to_string(score);
}

void GuildRewardUI::SetRewardList(const WebRequestPtr& www, bool isSuccess) {
    std::optional<GuildRewardData> table;
    if (isSuccess && www)
        table = GuildRequests::ReadRewardList(www->Text());
    if (!table) {
        // The rows, score and standing keep what they showed.
        OpenGuildRewardFailedNotice();
        return;
    }
    // The row's position is its tier: row 0 takes the bands with raid_tier 1, row 1 those with 2.
    // The order in _rewardItemList therefore matters.
    for (std::size_t i = 0; i < _rewardItemList.size(); ++i) {
        GuildRewardItem* row = _rewardItemList[i].Get();
        if (!row)
            continue;
        row->ResetTexts();
        // The whole table is searched without stopping at the first match, since a tier can have
        // one band for gold ("g") and another for gems ("r"), each filling its own label. Of two
        // bands with the same type the later one stays.
        for (const GuildReward& band : table->reward) {
            if (band.raid_tier != static_cast<int>(i) + 1)
                continue;
            const std::string amount = platform::Format("{0:#,##0}", band.reward_item_count);
            if (band.reward_item_type == "g")
                row->SetGoldText(amount);
            else if (band.reward_item_type == "r")
                row->SetGemText(amount);
            // A band without a lower percentage is told by its rank, and one without a lower rank
            // by its percentages: 10 and 20 give "10% ~ 20%". A band with both leaves the label as
            // it is.
            if (band.min_percent == 0)
                row->SetGuildRate(platform::Format(LocalManager::GetStr("20733"), band.min_rank));
            else if (band.min_rank == 0)
                row->SetGuildRate(std::to_string(band.min_percent) + "% ~ " +
                                  std::to_string(band.max_percent) + "%");
        }
    }
    if (_scoreTxt)
        _scoreTxt->text = ScoreText(table->guild_score);
    // The first two places are shown as a rank, any other standing as a percentage with one
    // decimal, so a rate of 12.34 reads "12.3%".
    if (_tierTxt) {
        if (table->guild_rank == 1 || table->guild_rank == 2)
            _tierTxt->text = platform::Format(LocalManager::GetStr("20733"), table->guild_rank);
        else
            _tierTxt->text = platform::Format("{0:0.0}", table->guild_rate) + "%";
    }
    // Has to come after the standing is written, as it replaces the "0.0%" that a guild without a
    // rank would show. The button's text stays as the check set it.
    if (table->guild_rate == 0.0f && table->guild_rank == 0) {
        // Neither rank nor standing: nothing to claim, whatever the check said.
        if (_receiveBtn)
            _receiveBtn->SetEnabled(false);
        if (_receiveImg)
            _receiveImg->sprite = engine::Resources::Load<engine::Sprite>(kDisabledSprite);
        if (_tierTxt)
            _tierTxt->text = "-";
    }
}

// Take fails while an earlier claim still holds the lock, so a second press sends nothing.
void GuildRewardUI::ClickReceiveBtn() {
    if (!claimLock_.Take(_receiveBtn.Get()))
        return;
    engine::Ref<GuildRewardUI> self(this);
    const bool sent = GameData::GetInstance()->Send(GuildRequests::RequestGetGuildReward{},
                                                    [self](const WebRequestPtr& r, bool ok) {
                                                        if (self)
                                                            self->ReceiveCallback(r, ok);
                                                    });
    // Without a request there is no callback to release the lock.
    if (!sent)
        claimLock_.Release();
}

void GuildRewardUI::ReceiveCallback(const WebRequestPtr& www, bool isSuccess) {
    std::optional<ReceivedRewardData> rewards;
    if (isSuccess && www)
        rewards = GuildRequests::ReadRewardClaim(www->Text());
    if (!rewards) {
        // Nothing was received: the button stays as it was and can be pressed again.
        claimLock_.Release();
        OpenGuildRewardFailedNotice();
        return;
    }
    if (LobbyHub* hub = LobbyHub::Find())
        hub->OpenNopticePopup(LocalManager::GetStr("20303"), LocalManager::GetStr("20001"),
                              nullptr);
    // Set before the money is read, so the panel shows the claim as received without waiting for
    // that second answer.
    SetClaimLook(ClaimLook::Received);
    engine::Ref<GuildRewardUI> self(this);
    // The lock is held on until the money read answers. The top bar is redrawn whether or not that
    // read succeeded or the panel still exists.
    const bool reread =
        GameData::GetInstance()->GetMoneyInfoFromServer([self](const WebRequestPtr&, bool) {
            if (LobbyHub* hub = LobbyHub::Find())
                hub->ResetLobbyTopUI();
            if (self)
                self->claimLock_.Release();
        });
    if (!reread)
        claimLock_.Release();
}

// Hides the panel without dropping what it shows; the next showing runs the check and the list
// again through OnEnable.
void GuildRewardUI::ClickExitBtn() {
    GetGameObject()->SetActive(false);
}
