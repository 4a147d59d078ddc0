/*
 * Drives the ranking tabs from one piece of shared state, _rankState, which names the tab on show.
 * Choosing a list tab selects its panel, clears the rows of the three lists and sends a request.
 * The reply handler stores the parsed data, rebuilds the rows, fills the player's own row and
 * restarts that tab's countdown. Scrolling then adds pages from the stored data without another
 * request. Closing the window drops the rows but keeps _rankState, which OnEnable uses to pick the
 * tab again.
 */
#include "arena/RankingUI.h"

#include <algorithm>
#include <string>
#include <utility>

#include "arena/ArenaRankItem.h"
#include "arena/ArenaSeasonRules.h"
#include "arena/BossRaidRankItem.h"
#include "arena/HeroArenaRankItem.h"
#include "arena/RankRowList.h"
#include "common_ui/GeneralTabUI.h"
#include "common_ui/LobbyHub.h"
#include "engine/core/Reflection.h"
#include "platform/WebRequest.h"
#include "state/GameData.h"
#include "state/RankRequests.h"

ENGINE_REGISTER_COMPONENT(RankingUI);

namespace {

// Each name is the key under which a tab's countdown is started and stopped. The three must stay
// different, or a reply for one tab would stop another tab's countdown.
constexpr const char* kRankingArenaCountdown = "LeftTImeCalRoutineArena";
constexpr const char* kRankingHeroArenaCountdown = "LeftTImeCalRoutineHeroArena";
constexpr const char* kRankingRaidCountdown = "LeftTImeCalRoutine";

// An empty reference is skipped, so one unset panel does not stop the others from being switched.
void ShowRankingObject(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

// Adds the rows of page `step` of `all` (every row when there are ten or fewer) under
// `parent`, with the previous season's backgrounds from `top3`; an empty list shows the wait
// panel instead of the list.
template <class Item, class Info>
void AddRankingPage(const std::vector<Info>& all, const std::vector<int>& top3, int step,
                    std::vector<engine::Ref<Item>>& rows, const engine::Ref<Item>& base,
                    const engine::Ref<engine::RectTransform>& parent,
                    const engine::Ref<engine::GameObject>& listObj,
                    const engine::Ref<engine::GameObject>& waitObj) {
    const int n = static_cast<int>(all.size());
    int first = 0;
    int last = n;
    // Pages count from 1. With 23 entries, step 3 gives first = 20 and last = min(30, 23) = 23, so
    // the last page adds three rows; step 4 gives first = 30 and adds nothing. With ten entries or
    // fewer the step is ignored, so a second call without a reset would add the same rows again.
    if (n > RankingUI::kPageRows) {
        first = RankingUI::kPageRows * (step - 1);
        last = std::min(RankingUI::kPageRows * step, n);
    }
    // Testing base and parent in the loop condition means a missing row template or parent adds no
    // rows, while the panel switching below still runs.
    for (int i = first; i < last && base && parent; ++i) {
        // One lambda serves both kinds of row: the compiler picks SetUI where the row type has it
        // and SetItem otherwise. The rank passed is the index plus one, so all[20] gets 21, which
        // relies on the list being in ranking order.
        RankRowList::Add(rows, *base, *parent, top3, all[i].usn, [&](Item& item) {
            if constexpr (requires { item.SetUI(&all[i], 1); })
                item.SetUI(&all[i], i + 1);
            else
                item.SetItem(&all[i], i + 1);
        });
    }
    // Only an empty list is hidden here. The reply handlers turn the list on before they get this
    // far, so the other branch just has to take away a wait panel left by an earlier failed or
    // empty reply.
    if (n == 0) {
        ShowRankingObject(listObj, false);
        ShowRankingObject(waitObj, true);
    } else {
        ShowRankingObject(waitObj, false);
    }
}

}  // namespace

// Child entries give the object path a reference is bound from, so renaming or moving an object
// such as PvpRankScroll/Time/Text means changing its path here too.
void RankingUI::Reflect(engine::TypeBuilder<RankingUI>& builder) {
    builder.Base<LobbyWindow>()
        .Child("_arenaRankTab", &RankingUI::_arenaRankTab, "ArenaRankTab")
        .Child("_heroArenaTab", &RankingUI::_heroArenaTab, "HeroArenaRankTab")
        .Child("_raidRankTab", &RankingUI::_raidRankTab, "RaidRankTab")
        .Child("_guildTab", &RankingUI::_guildTab, "GuildRankTab")
        .Child("_exitBtn", &RankingUI::_exitBtn, "ExitBtn")
        .Child("_arenaRankRootObj", &RankingUI::_arenaRankRootObj, "PvpRankScroll")
        .Child("_arenaTimeText", &RankingUI::_arenaTimeText, "PvpRankScroll/Time/Text")
        .Child("_myArenaRankItem", &RankingUI::_myArenaRankItem, "PvpRankScroll/MyPvpRankItem")
        .Child("_arenaRankObj", &RankingUI::_arenaRankObj, "PvpRankScroll/Viewport")
        .Child("_arenaRankWaitObj", &RankingUI::_arenaRankWaitObj, "PvpRankScroll/RankWait")
        .Field("_arenaScroll", &RankingUI::_arenaScroll)
        .Field("_arenaParent", &RankingUI::_arenaParent)
        .Field("_arenaRankItemBase", &RankingUI::_arenaRankItemBase)
        .Child("_heroArenaRankRootObj", &RankingUI::_heroArenaRankRootObj, "HeroPvpRankScroll")
        .Child("_heroArenaTimeText", &RankingUI::_heroArenaTimeText, "HeroPvpRankScroll/Time/Text")
        .Child("_myHeroArenaRankItem", &RankingUI::_myHeroArenaRankItem,
               "HeroPvpRankScroll/MyPvpRankItem")
        .Child("_heroArenaRankObj", &RankingUI::_heroArenaRankObj, "HeroPvpRankScroll/Viewport")
        .Child("_heroArenaRankWaitObj", &RankingUI::_heroArenaRankWaitObj,
               "HeroPvpRankScroll/RankWait")
        .Field("_heroArenaScroll", &RankingUI::_heroArenaScroll)
        .Field("_heroArenaParent", &RankingUI::_heroArenaParent)
        .Field("_heroArenaRankItemBase", &RankingUI::_heroArenaRankItemBase)
        .Child("_timeText", &RankingUI::_timeText, "PersonalRank/Time/Text", {.replacesLink = true})
        .Child("_myRankItem", &RankingUI::_myRankItem, "PersonalRank/MyRank",
               {.replacesLink = true})
        .Child("_raidRankObj", &RankingUI::_raidRankObj, "PersonalRank/Scroll View",
               {.replacesLink = true})
        .Child("_raidRankWaitObj", &RankingUI::_raidRankWaitObj, "PersonalRank/RankWait",
               {.replacesLink = true})
        .Field("_raidScroll", &RankingUI::_raidScroll)
        .Field("_raidParent", &RankingUI::_raidParent)
        .Field("_raidRankItemBase", &RankingUI::_raidRankItemBase)
        .Field("_bossRankObj", &RankingUI::_bossRankObj)
        .Field("_guildRankUI", &RankingUI::_guildRankUI);
}

void RankingUI::Awake() {
    LobbyWindow::Awake();
    ShowRankingObject(_raidRankWaitObj, false);
}

void RankingUI::OnEnable() {
    LobbyWindow::OnEnable();
    const std::pair<GeneralTabUI*, void (RankingUI::*)()> tabs[] = {
        {_arenaRankTab.Get(), &RankingUI::ClickArenaTab},
        {_heroArenaTab.Get(), &RankingUI::ClickHeroArenaTab},
        {_raidRankTab.Get(), &RankingUI::ClickRaidTab},
        {_guildTab.Get(), &RankingUI::ClickGuildTab},
    };
    // Missing tabs and buttons are skipped. The init capture copies the member pointer, so the
    // callback does not refer to the local array once this method has returned.
    for (const auto& [tab, handler] : tabs) {
        auto* button = tab ? tab->GetComponent<engine::Button>() : nullptr;
        if (button)
            BindWhileEnabled(button->onClick, [this, h = handler] { (this->*h)(); });
    }
    const std::pair<engine::ScrollRect*, void (RankingUI::*)(glm::vec2)> scrolls[] = {
        {_arenaScroll.Get(), &RankingUI::ArenaListLoadMore},
        {_raidScroll.Get(), &RankingUI::RaidListLoadMore},
        {_heroArenaScroll.Get(), &RankingUI::HeroArenaListLoadMore},
    };
    for (const auto& [scroll, handler] : scrolls) {
        if (scroll)
            BindWhileEnabled(scroll->onValueChanged,
                             [this, h = handler](glm::vec2 p) { (this->*h)(p); });
    }
    if (LobbyHub* hub = LobbyHub::Find())
        hub->PauseShipAnim();
    if (_exitBtn)
        BindWhileEnabled(_exitBtn->onClick, [this] { ClickCloseBtn(); });
    // The remembered tab, loaded again in full.
    const RankState remembered = _rankState;
    // The click handlers return at once when _rankState already equals their tab, so it is cleared
    // first. Otherwise a window closed on the arena tab would reopen with the rows removed by
    // OnDisable and no new request.
    _rankState = RankState::None;
    switch (remembered) {
        case RankState::RS_Raid:
            ClickRaidTab();
            break;
        case RankState::RS_GuildRaid:
            ClickGuildTab();
            break;
        case RankState::RS_HeroArena:
            ClickHeroArenaTab();
            break;
        case RankState::None:
        case RankState::RS_Arena:
            ClickArenaTab();
            break;
    }
}

// Undoes OnEnable, with the base class called last. Only the rows go; the data of the last replies
// stays stored.
void RankingUI::OnDisable() {
    ResetAll();
    if (LobbyHub* hub = LobbyHub::Find())
        hub->ResumeShipAnim();
    LobbyWindow::OnDisable();
}

// Panels are switched on two levels: this method picks the tab's root panel, while the reply
// handlers and AddRankingPage choose between the list and the wait panel inside it. Each tab and
// panel present is set on every call, so the result does not depend on the tab shown before.
void RankingUI::ShowTab(RankState chosen) {
    const std::pair<GeneralTabUI*, RankState> tabs[] = {
        {_arenaRankTab.Get(), RankState::RS_Arena},
        {_heroArenaTab.Get(), RankState::RS_HeroArena},
        {_raidRankTab.Get(), RankState::RS_Raid},
        {_guildTab.Get(), RankState::RS_GuildRaid},
    };
    for (const auto& [tab, state] : tabs) {
        if (!tab)
            continue;
        if (state == chosen)
            tab->TabEnable();
        else
            tab->TabDisable();
    }
    ShowRankingObject(_arenaRankRootObj, chosen == RankState::RS_Arena);
    ShowRankingObject(_heroArenaRankRootObj, chosen == RankState::RS_HeroArena);
    ShowRankingObject(_bossRankObj, chosen == RankState::RS_Raid);
    ShowRankingObject(_guildRankUI, chosen == RankState::RS_GuildRaid);
}

void RankingUI::ResetAll() {
    ResetItemArena();
    ResetItemHeroArena();
    ResetItemRaid();
}

// The state is set before the request goes out, so a second tap while the reply is pending sends
// nothing. Going to another tab and back does send again, so two replies for one tab can arrive.
void RankingUI::ClickArenaTab() {
    if (_rankState == RankState::RS_Arena)
        return;
    _rankState = RankState::RS_Arena;
    ShowTab(_rankState);
    ResetAll();
    // The reply may come after the window is gone. The callback therefore holds a Ref and tests it
    // before calling in, where a bare `this` could dangle.
    engine::Ref<RankingUI> self(this);
    GameData::GetInstance()->Send(RankRequests::RequestGetPvpRankList{},
                                  [self](const WebRequestPtr& www, bool ok) {
                                      if (self)
                                          self->GetRankList(www, ok);
                                  });
}

void RankingUI::ClickHeroArenaTab() {
    if (_rankState == RankState::RS_HeroArena)
        return;
    _rankState = RankState::RS_HeroArena;
    ShowTab(_rankState);
    // Clearing before the request is sent means no old rows are shown during the wait, and a
    // failed reply has none to remove.
    ResetAll();
    engine::Ref<RankingUI> self(this);
    GameData::GetInstance()->Send(RankRequests::RequestGetHeroPvpRankList{},
                                  [self](const WebRequestPtr& www, bool ok) {
                                      if (self)
                                          self->GetHeroArenaRankList(www, ok);
                                  });
}

void RankingUI::ClickRaidTab() {
    if (_rankState == RankState::RS_Raid)
        return;
    _rankState = RankState::RS_Raid;
    ShowTab(_rankState);
    ResetAll();
    engine::Ref<RankingUI> self(this);
    GameData::GetInstance()->Send(RankRequests::RequestGetBossRaidRankList{},
                                  [self](const WebRequestPtr& www, bool ok) {
                                      if (self)
                                          self->GetRankListRaid(www, ok);
                                  });
}

// Setting the state matters even without a request: OnEnable finds this tab again by it, and a
// later tap on a list tab gets past that handler's guard.
void RankingUI::ClickGuildTab() {
    if (_rankState == RankState::RS_GuildRaid)
        return;
    _rankState = RankState::RS_GuildRaid;
    // The guild panel loads itself when it is shown; the other lists stay as they are.
    ShowTab(_rankState);
}

void RankingUI::GetRankList(const WebRequestPtr& www, bool success) {
    std::optional<ArenaRankInfoData> data;
    // A failed request, a null one and text that cannot be read all leave `data` empty and share
    // the else branch below.
    if (success && www)
        data = RankRequests::ReadArenaRanking(www->Text());
    if (data) {
        ShowRankingObject(_arenaRankObj, true);
        // The data must be stored before the calls below, which read _arenaRankData instead of
        // taking a parameter.
        _arenaRankData = std::move(data);
        // A reply after another one for this tab replaces its rows rather than adding to them.
        ResetItemArena();
        SetRankListArena();
        MyRankSetArena();
    } else {
        ShowRankingObject(_arenaRankWaitObj, true);
        ShowRankingObject(_arenaRankObj, false);
        if (_myArenaRankItem)
            _myArenaRankItem->SetItem(nullptr, 0);
    }
    // Runs after a failure too: if an earlier good reply is stored, the countdown restarts from
    // its end date; if there is none, the call returns without doing anything.
    LeftDayCalArena();
}

void RankingUI::GetHeroArenaRankList(const WebRequestPtr& www, bool success) {
    std::optional<HeroArenaRankInfoData> data;
    if (success && www)
        data = RankRequests::ReadHeroArenaRanking(www->Text());
    // The reply is used whichever tab is on show by now. The panels it switches lie under the hero
    // arena's root, which stays hidden if ShowTab has turned it off.
    if (data) {
        ShowRankingObject(_heroArenaRankObj, true);
        _heroArenaRankData = std::move(data);
        ResetItemHeroArena();
        SetHeroArenaRankList();
        MyHeroArenaRankSet();
    } else {
        ShowRankingObject(_heroArenaRankWaitObj, true);
        ShowRankingObject(_heroArenaRankObj, false);
        if (_myHeroArenaRankItem)
            _myHeroArenaRankItem->SetItem(nullptr, 0);
    }
    LeftDayCalHeroArena();
}

void RankingUI::GetRankListRaid(const WebRequestPtr& www, bool success) {
    std::optional<BossRankInfoData> data;
    if (success && www)
        data = RankRequests::ReadBossRaidRanking(www->Text());
    if (data) {
        ShowRankingObject(_raidRankObj, true);
        _bossRankData = std::move(data);
        ResetItemRaid();
        SetRankListRaid();
        MyRankSetRaid();
    } else {
        ShowRankingObject(_raidRankWaitObj, true);
        ShowRankingObject(_raidRankObj, false);
        if (_myRankItem)
            _myRankItem->SetUI(nullptr, 0);
    }
    LeftDayCal();
}

// Adds just the page of the current step and removes nothing, so callers reset the list or raise
// the step first.
void RankingUI::SetRankListArena() {
    if (_arenaRankData)
        AddRankingPage(_arenaRankData->all, _arenaRankData->PrevTop3, _currentStepArena,
                       _arenaRankItemList, _arenaRankItemBase, _arenaParent, _arenaRankObj,
                       _arenaRankWaitObj);
}

void RankingUI::SetHeroArenaRankList() {
    if (_heroArenaRankData)
        AddRankingPage(_heroArenaRankData->all, _heroArenaRankData->PrevTop3, _currentStepHeroArena,
                       _heroArenaRankItemList, _heroArenaRankItemBase, _heroArenaParent,
                       _heroArenaRankObj, _heroArenaRankWaitObj);
}

void RankingUI::SetRankListRaid() {
    if (_bossRankData)
        AddRankingPage(_bossRankData->all, _bossRankData->raidPrevTop3, _currentStepRaid,
                       _rankItemList, _raidRankItemBase, _raidParent, _raidRankObj,
                       _raidRankWaitObj);
}

void RankingUI::MyRankSetArena() {
    if (!_arenaRankData || !_myArenaRankItem)
        return;
    const auto& user = _arenaRankData->user;
    // Null is passed on when the reply has no entry for the player, so the row is emptied instead
    // of keeping an earlier entry.
    _myArenaRankItem->SetItem(user ? &*user : nullptr, 0);
    // A reply without the player's entry leaves the score held by GameData as it was.
    if (user)
        GameData::GetInstance()->SetMyPvpScore(user->score);
}

void RankingUI::MyHeroArenaRankSet() {
    if (!_heroArenaRankData || !_myHeroArenaRankItem)
        return;
    const auto& user = _heroArenaRankData->user;
    _myHeroArenaRankItem->SetItem(user ? &*user : nullptr, 0);
    if (user)
        GameData::GetInstance()->SetMyHeroPvpScore(user->score);
}

void RankingUI::MyRankSetRaid() {
    if (!_bossRankData || !_myRankItem)
        return;
    // Unlike the two arena lists, an empty raid ranking empties the own row even when the reply
    // carries an entry for the player.
    if (_bossRankData->all.empty()) {
        ShowRankingObject(_raidRankWaitObj, true);
        ShowRankingObject(_raidRankObj, false);
        _myRankItem->SetUI(nullptr, 0);
        return;
    }
    const auto& user = _bossRankData->user;
    _myRankItem->SetUI(user ? &*user : nullptr, 0);
}

void RankingUI::ArenaListLoadMore(glm::vec2 position) {
    // The vertical position drops below 0 when the list is pulled past its end. The size test ends
    // the paging: with 23 entries the row count goes 10, 20, 23, and further pulls leave the step
    // alone.
    if (_arenaRankData && position.y < 0.0f &&
        _arenaRankItemList.size() < _arenaRankData->all.size()) {
        ++_currentStepArena;
        SetRankListArena();
    }
}

void RankingUI::HeroArenaListLoadMore(glm::vec2 position) {
    if (_heroArenaRankData && position.y < 0.0f &&
        _heroArenaRankItemList.size() < _heroArenaRankData->all.size()) {
        ++_currentStepHeroArena;
        SetHeroArenaRankList();
    }
}

void RankingUI::RaidListLoadMore(glm::vec2 position) {
    if (_bossRankData && position.y < 0.0f && _rankItemList.size() < _bossRankData->all.size()) {
        ++_currentStepRaid;
        SetRankListRaid();
    }
}

// The step is handed over with the rows because each page added raises it by one. Clearing the
// rows with the step left at 3 would make a long list start again at entry 21.
void RankingUI::ResetItemArena() {
    RankRowList::Reset(_arenaRankItemList, _currentStepArena, _arenaParent.Get());
}

void RankingUI::ResetItemHeroArena() {
    RankRowList::Reset(_heroArenaRankItemList, _currentStepHeroArena, _heroArenaParent.Get());
}

void RankingUI::ResetItemRaid() {
    RankRowList::Reset(_rankItemList, _currentStepRaid, _raidParent.Get());
}

void RankingUI::LeftDayCalArena() {
    if (!_arenaRankData)
        return;
    // One countdown per tab: each reply replaces the one running.
    StopCoroutine(kRankingArenaCountdown);
    // Parsing comes after the stop, so an end date that cannot be read leaves no countdown
    // running, rather than one for the old date.
    const auto end = platform::DateTime::Parse(_arenaRankData->endDate);
    if (!end)
        return;
    _arenaEndTime = *end;
    // A reply can arrive after the window was closed. The end time is then stored but no routine
    // starts; choosing the tab again sends a new request, whose reply can start it.
    if (IsActiveAndEnabled())
        StartCoroutine(kRankingArenaCountdown,
                       ArenaSeasonRules::Countdown(_arenaTimeText, _arenaEndTime));
}

void RankingUI::LeftDayCalHeroArena() {
    if (!_heroArenaRankData)
        return;
    StopCoroutine(kRankingHeroArenaCountdown);
    const auto end = platform::DateTime::Parse(_heroArenaRankData->endDate);
    if (!end)
        return;
    _heroArenaEndTime = *end;
    if (IsActiveAndEnabled())
        StartCoroutine(kRankingHeroArenaCountdown,
                       ArenaSeasonRules::Countdown(_heroArenaTimeText, _heroArenaEndTime));
}

void RankingUI::LeftDayCal() {
    if (!_bossRankData)
        return;
    // Stopping goes by name, so this call and StartCoroutine below must use the same constant.
    StopCoroutine(kRankingRaidCountdown);
    const auto end = platform::DateTime::Parse(_bossRankData->endDate);
    if (!end)
        return;
    _endTime = *end;
    if (IsActiveAndEnabled())
        StartCoroutine(kRankingRaidCountdown, ArenaSeasonRules::Countdown(_timeText, _endTime));
}
