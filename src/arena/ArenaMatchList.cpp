#include "arena/ArenaMatchList.h"

#include <optional>

#include "arena/ArenaBattleMatch.h"
#include "arena/ArenaMatchItem.h"
#include "arena/ArenaPanelRows.h"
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

}  // namespace

template <class Ladder>
void ArenaMatchList<Ladder>::ReflectList(
    engine::TypeBuilder<typename Ladder::BattleMatch>& builder) {
    using List = ArenaMatchList<Ladder>;
    builder.Child("_exitBtn", &List::_exitBtn, "ExitBtn")
        .Child("_refreshBtn", &List::_refreshBtn, "RefreshButton");
    ArenaTicketFields::ReflectTicketFields(builder);
}

template <class Ladder>
void ArenaMatchList<Ladder>::Awake() {
    engine::LinkChildren(*this);
    HideBadge(_eventBonusTicketObj);
    HideBadge(_vipBonusTicketObj);
    HideBadge(_petBonusTicketObj);
    _matchItemList = ArenaPanelRows<typename Ladder::MatchItem>::Find(*GetGameObject(), kRows);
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
    ArenaPanelRows<typename Ladder::MatchItem>::Fill(_matchItemList, kRows, list->_rivals);
    Bonus();
}

template <class Ladder>
void ArenaMatchList<Ladder>::Bonus() {
    ArenaTicketLine<Ladder>::Bonus(*this);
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
