/*
 * Runs the ladder screen for both the arena and the hero arena, with the Ladder type supplying
 * requests, records and windows. Each showing asks for the ranking anew; GetRankList stores the
 * reply in _arenaRankData, draws the first rows and starts the season countdown, and scrolling
 * adds further pages. _currentStep and _rankItemList must stay in step, since the page to draw is
 * worked out from the step while rows are only appended. The stored ranking outlives a hiding of
 * the screen, so listReady_ tells whether the rows belong to the current showing.
 */
#include "arena/ArenaLadderScreen.h"

#include <algorithm>
#include <string>
#include <utility>

#include "arena/ArenaBattleMatch.h"
#include "arena/ArenaRankItem.h"
#include "arena/ArenaRevengeUI.h"
#include "arena/ArenaRewardUI.h"
#include "arena/ArenaSeasonRules.h"
#include "arena/ArenaUI.h"
#include "arena/HeroArenaBattleMatch.h"
#include "arena/HeroArenaRankItem.h"
#include "arena/HeroArenaRevengeUI.h"
#include "arena/HeroArenaRewardUI.h"
#include "arena/HeroArenaUI.h"
#include "arena/RankRowList.h"
#include "common_ui/LobbyHub.h"
#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "platform/Format.h"
#include "platform/WebRequest.h"
#include "services/SoundManager.h"
#include "state/GameData.h"
#include "state/InventoryDataList.h"
#include "state/LocalManager.h"

namespace {

// Starting and stopping go by this name, so both must use the same one.
constexpr const char* kLadderCountdown = "LeftTimeCalRoutine";

void ShowLadderObject(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

// A missing window counts as closed, and so does one whose parent is hidden.
bool LadderWindowShown(const engine::Component* window) {
    return window && window->GetGameObject()->ActiveInHierarchy();
}

}  // namespace

// Binds the shared fields on behalf of the concrete screen, which is why the builder is typed on
// Ladder::Screen. Child entries depend on the object names below the screen; Field entries carry
// no path.
template <class Ladder>
void ArenaLadderScreen<Ladder>::ReflectLadder(
    engine::TypeBuilder<typename Ladder::Screen>& builder) {
    using S = ArenaLadderScreen<Ladder>;
    builder.Child("_startBtn", &S::_startBtn, "StartBtn")
        .Child("_battleRecordBtn", &S::_battleRecordBtn, "BattleRecord")
        .Child("_rewardBtn", &S::_rewardBtn, "Reward")
        .Child("_backBtn", &S::_backBtn, "BackBtn")
        .Child("_myRankItem", &S::_myRankItem, "MyPvpRankItem")
        .Field("_scroll", &S::_scroll)
        .Field("_parent", &S::_parent)
        .Field("_rankItemBase", &S::_rankItemBase)
        .Child("_timeText", &S::_timeText, "TimeLabel/Text")
        .Child("_seasonText", &S::_seasonText, "Title/TitleArena/SeasonText")
        .Child("_messageText", &S::_messageText, "MessageLabel/Text")
        .Child("_isGotRewardIcon", &S::_isGotRewardIcon, "Reward/IsGot")
        .Child("_rankObj", &S::_rankObj, "PvpRankScroll/Viewport")
        .Child("_rankWaitObj", &S::_rankWaitObj, "PvpRankScroll/RankWait")
        .Child("_rankWaitText", &S::_rankWaitText, "PvpRankScroll/RankWait/Text")
        .Child("_arenaBattleMatch", &S::_arenaBattleMatch, "BattleMatchUI")
        .Child("_arenaRevenge", &S::_arenaRevenge, "BattleRecordUI")
        .Field("_arenaRewardUI", &S::_arenaRewardUI);
}

template <class Ladder>
void ArenaLadderScreen<Ladder>::SaveDefenceDeck() {
    // This is the inventory shared by the whole client, not a copy, so the listings below affect
    // what UpdateAllDeck sends.
    InventoryDataList& inventory = GameData::InvenData;
    // Without the normal deck the inventory has not been loaded: there is nothing to send.
    if (!inventory.GetInvenData(ZUG::eDeckIndex::Normal))
        return;
    // Each listing makes its deck's array the one a save sends.
    const auto placed = inventory.GetInventoryDataList(
        ArmyListType::OnlyInDeck, ArmyListSortType::DefaultRecent, ZUG::eDeckIndex::ArenaDef);
    // With an empty defence deck the normal deck is listed instead, only for its effect on the
    // array to be sent. The save below still goes to the ArenaDef index, so the normal deck's
    // units become the defence.
    if (!placed || placed->empty())
        inventory.GetInventoryDataList(ArmyListType::OnlyInDeck, ArmyListSortType::DefaultRecent,
                                       ZUG::eDeckIndex::Normal);
    GameData::GetInstance()->UpdateAllDeck(nullptr, inventory,
                                           static_cast<int>(ZUG::eDeckIndex::ArenaDef));
}

template <class Ladder>
void ArenaLadderScreen<Ladder>::Awake() {
    engine::LinkChildren(*this);
    SaveDefenceDeck();
}

template <class Ladder>
void ArenaLadderScreen<Ladder>::OnEnable() {
    const std::pair<engine::Button*, void (ArenaLadderScreen::*)()> buttons[] = {
        {_startBtn.Get(), &ArenaLadderScreen::ClickStartBtn},
        {_battleRecordBtn.Get(), &ArenaLadderScreen::ClickBattleRecord},
        {_rewardBtn.Get(), &ArenaLadderScreen::ClickRewardBtn},
        {_backBtn.Get(), &ArenaLadderScreen::ClickBackBtn},
    };
    for (const auto& [button, handler] : buttons) {
        // The handler is copied into h because the array and the loop variable are gone by the
        // time a button is pressed.
        if (button)
            BindWhileEnabled(button->onClick, [this, h = handler] { (this->*h)(); });
    }
    if (_scroll)
        BindWhileEnabled(_scroll->onValueChanged, [this](glm::vec2 p) { ListLoadMore(p); });
    // Both objects stay hidden until a reply decides between the rows and the waiting text.
    ShowLadderObject(_rankWaitObj, false);
    ShowLadderObject(_rankObj, false);
    if (_messageText)
        _messageText->text = LocalManager::GetStr("20179");

    // Numbers each showing. If the screen is closed during showing 3 and opened again as 4, the
    // late reply of 3 finds it active but carries the wrong number and is dropped.
    const std::uint64_t showing = ++showing_;
    // Lowered before the request, as _arenaRankData may still hold the ranking of an earlier
    // showing and ListLoadMore would add rows from it.
    listReady_ = false;
    engine::Ref<ArenaLadderScreen<Ladder>> self(this);
    Ladder::RequestRankList([self, showing](const WebRequestPtr& www, bool ok) {
        // A reply that outlived its showing would add its rows to a list rebuilt since.
        if (self && self->showing_ == showing && self->GetGameObject()->ActiveInHierarchy())
            self->GetRankList(www, ok);
    });
}

template <class Ladder>
void ArenaLadderScreen<Ladder>::OnDisable() {
    if (LadderWindowShown(_arenaBattleMatch.Get()))
        _arenaBattleMatch->GetGameObject()->SetActive(false);
    // Only the rows go; the ranking record itself is kept.
    ResetItem();
    listReady_ = false;
}

template <class Ladder>
void ArenaLadderScreen<Ladder>::ShowRankList(bool shown) {
    ShowLadderObject(_rankObj, shown);
    ShowLadderObject(_rankWaitObj, !shown);
}

template <class Ladder>
void ArenaLadderScreen<Ladder>::GetRankList(const WebRequestPtr& www, bool ok) {
    std::optional<RankData> record;
    if (ok && www)
        record = Ladder::ReadRankList(www->Text());
    if (record) {
        // Comes before SetRankList, which may switch back to the waiting text for an empty ranking
        // or a closed season.
        ShowRankList(true);
        _arenaRankData = std::move(record);
        // SetRankList only appends, so old rows and the old step have to go before it draws.
        ResetItem();
        SetRankList();
        MyRankSet();
        listReady_ = true;
        // A reward panel opened before this ranking draws its claim button from it now.
        if (LadderWindowShown(_arenaRewardUI.Get()))
            _arenaRewardUI->SetUIData(&*_arenaRankData, nullptr);
    } else {
        // The score the player holds stays: the next battle's result counts from it.
        ShowRankList(false);
        if (_myRankItem)
            _myRankItem->SetItem(nullptr, 0);
    }
    // A failed reply still goes on with a ranking from an earlier showing, if there is one, so its
    // countdown runs again. A screen that never received one stops here.
    if (!_arenaRankData)
        return;
    // Stops the earlier countdown in each case, or two would write the same label, or one would go
    // on over the closed-season text.
    StopCoroutine(kLadderCountdown);
    if (_arenaRankData->season == 0) {
        if (_timeText)
            _timeText->text = LocalManager::GetStr(ArenaSeasonRules::kClosedSeasonKey);
    } else if (const auto end = platform::DateTime::Parse(_arenaRankData->endDate)) {
        _endTime = *end;
        StartCoroutine(kLadderCountdown, ArenaSeasonRules::Countdown(_timeText, _endTime));
    } else if (_timeText) {
        // An end the server wrote unreadably has no time left to show.
        _timeText->text.clear();
    }
    AfterRankReply();
}

template <class Ladder>
void ArenaLadderScreen<Ladder>::SetRankList() {
    if (!_arenaRankData)
        return;
    const RankData& data = *_arenaRankData;
    if (data.season != 0) {
        // A list that fits one page is drawn whole whatever the step. Otherwise step k covers one
        // page: with a page of 50 and 120 entries, step 3 draws indexes 100 to 119. Step 4 would
        // give first 150 and last 120, so the loop adds nothing.
        const int n = static_cast<int>(data.all.size());
        const int k = _currentStep;
        int first = 0;
        int last = 0;
        if (n <= kPageRows) {
            last = n;
        } else if (k >= 1) {
            first = kPageRows * (k - 1);
            last = std::min(kPageRows * k, n);
        }
        if (n == 0) {
            ShowRankList(false);
            if (_rankWaitText)
                _rankWaitText->text = LocalManager::GetStr("20258");
        } else {
            // Rows show the index plus one, so index 0 is rank 1. Without a row template or a
            // parent no row is made.
            for (int i = first; i < last && _rankItemBase && _parent; ++i) {
                RankRowList::Add(_rankItemList, *_rankItemBase, *_parent, data.PrevTop3,
                                 data.all[i].usn,
                                 [&](RankItem& item) { item.SetItem(&data.all[i], i + 1); });
            }
            ShowLadderObject(_rankWaitObj, false);
        }
    } else {
        ShowRankList(false);
        if (_myRankItem)
            _myRankItem->SetItem(nullptr, 0);
        if (_rankWaitText)
            _rankWaitText->text = platform::Format(
                LocalManager::GetStr("20629"),
                ArenaSeasonRules::NextOpeningText(GameData::GetInstance()->ServerTime()));
    }
    // Season 7 gives the localized word followed by "_7"; a closed season leaves the label empty.
    if (_seasonText)
        _seasonText->text = data.season != 0
                                ? LocalManager::GetStr("20567") + "_" + std::to_string(data.season)
                                : std::string();
    // Without an own entry no reward is due.
    SetRewardIcon(data.user ? data.user->isGotReward : -1);
}

template <class Ladder>
void ArenaLadderScreen<Ladder>::MyRankSet() {
    if (!_arenaRankData)
        return;
    const auto& user = _arenaRankData->user;
    if (_myRankItem)
        _myRankItem->SetItem(user ? &*user : nullptr, 0);
    // A ranking that arrived without an own entry sets the score to 0, unlike a failed reply,
    // which leaves it alone.
    Ladder::SetScore(user ? user->score : 0);
}

template <class Ladder>
void ArenaLadderScreen<Ladder>::ListLoadMore(glm::vec2 position) {
    // listReady_ is raised only after a record is stored, so _arenaRankData can be read below
    // without a further check.
    if (!listReady_ || !SeasonRunning())
        return;
    // Only a negative y asks for more; exactly 0 does not. The step goes up first because
    // SetRankList draws the page of the current step.
    if (position.y < 0.0f && _rankItemList.size() < _arenaRankData->all.size()) {
        ++_currentStep;
        SetRankList();
    }
}

template <class Ladder>
void ArenaLadderScreen<Ladder>::ResetItem() {
    // Rows and step are handed over together: clearing the rows while keeping the step would make
    // the next drawing begin at a later page.
    RankRowList::Reset(_rankItemList, _currentStep, _parent.Get());
}

template <class Ladder>
void ArenaLadderScreen<Ladder>::SetRewardIcon(int isGot) {
    // The state is also written into the record, so a reward panel opened later from
    // ClickRewardBtn is given the new one.
    if (_arenaRankData && _arenaRankData->user)
        _arenaRankData->user->isGotReward = isGot;
    // The icon is hidden for 1 and for -1, the value used without an own entry; 0 shows it.
    ShowLadderObject(_isGotRewardIcon, isGot != 1 && isGot != -1);
}

template <class Ladder>
void ArenaLadderScreen<Ladder>::OpenRefusedNotice() {
    if (LobbyHub* hub = LobbyHub::Find())
        hub->OpenNopticePopup(LocalManager::GetStr("20383"), LocalManager::GetStr("20001"),
                              nullptr);
}

template <class Ladder>
void ArenaLadderScreen<Ladder>::ClickStartBtn() {
    // Before the first ranking arrives a press does nothing, not even a notice.
    if (!_arenaRankData)
        return;
    // The clock is read at each press: the window may open or close while the screen is shown.
    if (!SeasonRunning() || ArenaSeasonRules::InSettlementWindow(
                                _arenaRankData->season, GameData::GetInstance()->ServerTime())) {
        OpenRefusedNotice();
        return;
    }
    // Opening may wait for the loading screen, and the screen can be gone by then, so the action
    // checks its reference first.
    engine::Ref<ArenaLadderScreen<Ladder>> self(this);
    auto open = [self] {
        if (!self || !self->_arenaBattleMatch)
            return;
        SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
        // The window is switched on before its list is asked for.
        self->_arenaBattleMatch->GetGameObject()->SetActive(true);
        self->_arenaBattleMatch->OpenMatchList();
    };
    if (LobbyHub* hub = LobbyHub::Find())
        hub->SetLoadingScreenWithAction(true, kStartSeconds, std::move(open));
    else
        open();
}

template <class Ladder>
void ArenaLadderScreen<Ladder>::ClickBattleRecord() {
    if (!_arenaRankData)
        return;
    // Only a running season is needed here; unlike ClickStartBtn, the settlement window does not
    // close the battle record.
    if (!SeasonRunning()) {
        OpenRefusedNotice();
        return;
    }
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    if (_arenaRevenge) {
        _arenaRevenge->Open(false, true);
        _arenaRevenge->OpenRevenge();
    }
}

template <class Ladder>
void ArenaLadderScreen<Ladder>::ClickRewardBtn() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    if (!_arenaRewardUI)
        return;
    _arenaRewardUI->Open(false);
    // The panel opens even without a ranking and is then given null. GetRankList hands it the
    // record if one arrives while it is shown.
    _arenaRewardUI->SetUIData(_arenaRankData ? &*_arenaRankData : nullptr, nullptr);
}

template <class Ladder>
void ArenaLadderScreen<Ladder>::ClickBackBtn() {
    // The lobby's bars and the arena selection are brought back before this screen hides. Without
    // a lobby it just hides.
    if (LobbyHub* hub = LobbyHub::Find()) {
        hub->OnOffLobbyTopUI(true);
        hub->OpenArenaSelectUI();
        hub->OnOffLobbyBottomUI(true);
    }
    GetGameObject()->SetActive(false);
}

template <class Ladder>
bool ArenaLadderScreen<Ladder>::WindowOpen() const {
    return LadderWindowShown(_arenaBattleMatch.Get()) || LadderWindowShown(_arenaRevenge.Get()) ||
           LadderWindowShown(_arenaRewardUI.Get());
}

template <class Ladder>
void ArenaLadderScreen<Ladder>::Update() {
    // While a window of the ladder is open, the key is not used to leave the screen.
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape) || WindowOpen())
        return;
    // A popup over the screen (the profile, a notice) takes the key first, also in the frame
    // in which it closes.
    LobbyHub* hub = LobbyHub::Find();
    if (hub && !hub->BackKeyFree())
        return;
    ClickBackBtn();
}

// The member templates are defined in this source file, so other files can link only against the
// ladders instantiated here. A further ladder needs its own line, and its window headers included
// above, since the bodies call into those types.
template class ArenaLadderScreen<ArenaLadder>;
template class ArenaLadderScreen<HeroArenaLadder>;
