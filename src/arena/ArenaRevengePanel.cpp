#include "arena/ArenaRevengePanel.h"

#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "arena/ArenaRevengeItem.h"
#include "arena/ArenaRevengeUI.h"
#include "arena/ArenaTicketLine.h"
#include "arena/HeroArenaRevengeItem.h"
#include "arena/HeroArenaRevengeUI.h"
#include "common_ui/LobbyHub.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "platform/WebRequest.h"
#include "state/ArenaRequests.h"

namespace {

// Where the panel waits, out of sight, until its record has arrived.
constexpr glm::vec3 kRecordWaitPosition{10000.0f, 10000.0f, 0.0f};

void HideRecordBadge(const engine::Ref<engine::GameObject>& badge) {
    if (badge)
        badge->SetActive(false);
}

}  // namespace

template <class Ladder>
void ArenaRevengePanel<Ladder>::ReflectPanel(
    engine::TypeBuilder<typename Ladder::Revenge>& builder) {
    using Panel = ArenaRevengePanel<Ladder>;
    builder.template Base<LobbyWindow>()
        .Child("_exitBtn", &Panel::_exitBtn, "ExitBtn")
        .Child("_tryCount", &Panel::_tryCount, "TryCount/CountText")
        .Child("_petBonusTicketObj", &Panel::_petBonusTicketObj, "TicketPetBonus")
        .Child("_petBonusTicketText", &Panel::_petBonusTicketText, "TicketPetBonus/Bonus/Text")
        .Child("_vipBonusTicketObj", &Panel::_vipBonusTicketObj, "TicketVIPBonus")
        .Child("_vipBonusTicketText", &Panel::_vipBonusTicketText, "TicketVIPBonus/Bonus/Text")
        .Child("_eventBonusTicketObj", &Panel::_eventBonusTicketObj, "TicketEventBonus")
        .Child("_eventBonusTicketText", &Panel::_eventBonusTicketText,
               "TicketEventBonus/Bonus/Text");
}

template <class Ladder>
void ArenaRevengePanel<Ladder>::Awake() {
    LobbyWindow::Awake();
    HideRecordBadge(_petBonusTicketObj);
    HideRecordBadge(_vipBonusTicketObj);
    HideRecordBadge(_eventBonusTicketObj);
    _revengeItemList.clear();
    for (int i = 0; i < kRows; ++i) {
        engine::GameObject* row =
            GetGameObject()->FindChild("MatchList/MatchItem_" + std::to_string(i));
        _revengeItemList.emplace_back(row ? row->GetComponent<typename Ladder::RevengeItem>()
                                          : nullptr);
    }
}

template <class Ladder>
void ArenaRevengePanel<Ladder>::OnEnable() {
    LobbyWindow::OnEnable();
    if (_exitBtn)
        BindWhileEnabled(_exitBtn->onClick, [this] { OnClickExitBtn(); });
}

template <class Ladder>
void ArenaRevengePanel<Ladder>::OpenRevenge() {
    GetTransform()->SetLocalPosition(kRecordWaitPosition);
    ArenaTicketLine<Ladder>::ShowPlain(_tryCount.Get());
    engine::Ref<ArenaRevengePanel<Ladder>> self(this);
    Ladder::RequestRecordList([self](const WebRequestPtr& www, bool ok) {
        if (self)
            self->SetRevengeList(www, ok);
    });
}

template <class Ladder>
void ArenaRevengePanel<Ladder>::SetRevengeList(const WebRequestPtr& www, bool ok) {
    std::optional<PvpRevengeRivalData> list;
    if (ok && www)
        list = ArenaRequests::ReadRecordList(www->Text());
    if (!list) {
        const bool shown = IsShown();
        GetGameObject()->SetActive(false);
        GetTransform()->SetLocalPosition(glm::vec3(0.0f));
        // The panel would just vanish: the player is told the record could not be read.
        if (LobbyHub* hub = LobbyHub::Find(); hub && shown)
            hub->OpenRequestFailedNotice();
        return;
    }
    // Rows past the end of the list are hidden rather than left showing earlier battles.
    for (int i = 0; i < kRows && i < static_cast<int>(_revengeItemList.size()); ++i) {
        typename Ladder::RevengeItem* row = _revengeItemList[i];
        if (!row)
            continue;
        const bool filled = i < static_cast<int>(list->_rivals.size());
        if (filled)
            row->SetItem(list->_rivals[i]);
        row->GetGameObject()->SetActive(filled);
    }
    Bonus();
    GetTransform()->SetLocalPosition(glm::vec3(0.0f));
}

template <class Ladder>
void ArenaRevengePanel<Ladder>::Bonus() {
    ArenaTicketLine<Ladder>::Bonus({_tryCount, _petBonusTicketObj, _petBonusTicketText,
                                    _eventBonusTicketObj, _eventBonusTicketText});
}

template <class Ladder>
void ArenaRevengePanel<Ladder>::OnClickExitBtn() {
    GetGameObject()->SetActive(false);
}

template class ArenaRevengePanel<ArenaLadder>;
template class ArenaRevengePanel<HeroArenaLadder>;
