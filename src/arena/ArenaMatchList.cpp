#include "arena/ArenaMatchList.h"

#include <optional>
#include <string>

#include "arena/ArenaBattleMatch.h"
#include "arena/ArenaMatchItem.h"
#include "arena/ArenaTicketLine.h"
#include "arena/HeroArenaBattleMatch.h"
#include "arena/HeroArenaMatchItem.h"
#include "common_ui/LobbyHub.h"
#include "engine/core/Reflection.h"
#include "platform/WebRequest.h"
#include "state/ArenaRequests.h"
#include "state/GameData.h"

namespace {

constexpr float kMatchRefreshSeconds = 2.0f;

void HideTicketBadge(const engine::Ref<engine::GameObject>& badge) {
    if (badge)
        badge->SetActive(false);
}

}  // namespace

template <class Ladder>
void ArenaMatchList<Ladder>::ReflectList(
    engine::TypeBuilder<typename Ladder::BattleMatch>& builder) {
    using List = ArenaMatchList<Ladder>;
    builder.Child("_exitBtn", &List::_exitBtn, "ExitBtn")
        .Child("_refreshBtn", &List::_refreshBtn, "RefreshButton")
        .Child("_tryCount", &List::_tryCount, "TryCount/CountText")
        .Child("_petBonusTicketObj", &List::_petBonusTicketObj, "TicketPetBonus")
        .Child("_petBonusTicketText", &List::_petBonusTicketText, "TicketPetBonus/Bonus/Text")
        .Child("_vipBonusTicketObj", &List::_vipBonusTicketObj, "TicketVIPBonus")
        .Child("_vipBonusTicketText", &List::_vipBonusTicketText, "TicketVIPBonus/Bonus/Text")
        .Child("_eventBonusTicketObj", &List::_eventBonusTicketObj, "TicketEventBonus")
        .Child("_eventBonusTicketText", &List::_eventBonusTicketText,
               "TicketEventBonus/Bonus/Text");
}

template <class Ladder>
void ArenaMatchList<Ladder>::Awake() {
    engine::LinkChildren(*this);
    HideTicketBadge(_eventBonusTicketObj);
    HideTicketBadge(_vipBonusTicketObj);
    HideTicketBadge(_petBonusTicketObj);
    _matchItemList.clear();
    for (int i = 0; i < kRows; ++i) {
        engine::GameObject* row =
            GetGameObject()->FindChild("MatchList/MatchItem_" + std::to_string(i));
        _matchItemList.emplace_back(row ? row->GetComponent<typename Ladder::MatchItem>()
                                        : nullptr);
    }
}

template <class Ladder>
void ArenaMatchList<Ladder>::OnEnable() {
    if (_exitBtn)
        BindWhileEnabled(_exitBtn->onClick, [this] { OnClickExitBtn(); });
    if (_refreshBtn)
        BindWhileEnabled(_refreshBtn->onClick, [this] { OnClickRefreshBtn(); });
    flags_.RaisePopup();
}

template <class Ladder>
void ArenaMatchList<Ladder>::OnDisable() {
    flags_.Lower();
}

template <class Ladder>
void ArenaMatchList<Ladder>::OpenMatchList() {
    ArenaTicketLine<Ladder>::ShowPlain(_tryCount.Get());
    engine::Ref<ArenaMatchList<Ladder>> self(this);
    Ladder::RequestMatchList([self](const WebRequestPtr& www, bool ok) {
        if (self)
            self->SetMatchList(www, ok);
    });
}

template <class Ladder>
void ArenaMatchList<Ladder>::SetMatchList(const WebRequestPtr& www, bool ok) {
    std::optional<PvpMatchRivalData> list;
    if (ok && www)
        list = ArenaRequests::ReadMatchList(www->Text());
    if (!list) {
        if (LobbyHub* hub = LobbyHub::Find(); hub && GetGameObject()->ActiveInHierarchy())
            hub->OpenRequestFailedNotice();
        return;
    }
    // The reply's order is the rows' order; rows the reply has no opponent for are hidden
    // rather than left showing an earlier opponent.
    for (int i = 0; i < kRows && i < static_cast<int>(_matchItemList.size()); ++i) {
        typename Ladder::MatchItem* row = _matchItemList[i];
        if (!row)
            continue;
        const bool filled = i < static_cast<int>(list->_rivals.size());
        if (filled)
            row->SetItem(list->_rivals[i]);
        row->GetGameObject()->SetActive(filled);
    }
    Bonus();
}

template <class Ladder>
void ArenaMatchList<Ladder>::Bonus() {
    ArenaTicketLine<Ladder>::Bonus({_tryCount, _petBonusTicketObj, _petBonusTicketText,
                                    _eventBonusTicketObj, _eventBonusTicketText});
}

template <class Ladder>
void ArenaMatchList<Ladder>::OnClickExitBtn() {
    GetGameObject()->SetActive(false);
}

template <class Ladder>
void ArenaMatchList<Ladder>::OnClickRefreshBtn() {
    LobbyHub* hub = LobbyHub::Find();
    if (!hub) {
        OpenMatchList();
        return;
    }
    engine::Ref<ArenaMatchList<Ladder>> self(this);
    hub->SetLoadingScreenWithAction(true, kMatchRefreshSeconds, [self] {
        if (self)
            self->OpenMatchList();
    });
}

template class ArenaMatchList<ArenaLadder>;
template class ArenaMatchList<HeroArenaLadder>;
