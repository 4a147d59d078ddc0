/*
 * Takes the battle record panel from its opening to the filled rows. OpenRevenge parks the panel
 * far away, writes the ticket line and sends the request; the reply reaches SetRevengeList, which
 * either fills the rows, runs Bonus and moves the panel back, or deactivates it. While waiting,
 * the panel is hidden by its position and not by its active state.
 */
#include "arena/ArenaRevengePanel.h"

#include <optional>

#include <glm/vec3.hpp>

#include "arena/ArenaPanelRows.h"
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

}  // namespace

template <class Ladder>
void ArenaRevengePanel<Ladder>::ReflectPanel(
    engine::TypeBuilder<typename Ladder::Revenge>& builder) {
    using Panel = ArenaRevengePanel<Ladder>;
    builder.template Base<LobbyWindow>().Child("_exitBtn", &Panel::_exitBtn, "ExitBtn");
    ArenaTicketFields::ReflectTicketFields(builder);
}

template <class Ladder>
void ArenaRevengePanel<Ladder>::Awake() {
    LobbyWindow::Awake();
    HideBadge(_petBonusTicketObj);
    HideBadge(_vipBonusTicketObj);
    HideBadge(_eventBonusTicketObj);
    _revengeItemList = ArenaPanelRows<typename Ladder::RevengeItem>::Find(*GetGameObject(), kRows);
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
    // The reply may come after the panel is gone, so the callback holds a Ref and tests it instead
    // of using a bare this.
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
    // The list is empty for a failed request, a missing reply and a text that does not read as a
    // record; all three end here.
    if (!list) {
        // Taken before SetActive(false), because the notice depends on whether the panel was still
        // shown when the reply came.
        const bool shown = IsShown();
        GetGameObject()->SetActive(false);
        GetTransform()->SetLocalPosition(glm::vec3(0.0f));
        // The panel would just vanish: the player is told the record could not be read.
        if (LobbyHub* hub = LobbyHub::Find(); hub && shown)
            hub->OpenRequestFailedNotice();
        return;
    }
    // Rows and badges are finished before the panel returns to the origin, so the player does not
    // see the previous record first.
    ArenaPanelRows<typename Ladder::RevengeItem>::Fill(_revengeItemList, kRows, list->_rivals);
    Bonus();
    GetTransform()->SetLocalPosition(glm::vec3(0.0f));
}

template <class Ladder>
void ArenaRevengePanel<Ladder>::Bonus() {
    ArenaTicketLine<Ladder>::Bonus(*this);
}

template <class Ladder>
void ArenaRevengePanel<Ladder>::OnClickExitBtn() {
    GetGameObject()->SetActive(false);
}

template class ArenaRevengePanel<ArenaLadder>;
template class ArenaRevengePanel<HeroArenaLadder>;
