#pragma once

#include <vector>

#include "arena/ArenaLadder.h"
#include "arena/ArenaTicketLine.h"
#include "arena/HeroArenaLadder.h"
#include "common_ui/LobbyScreenFlags.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "state/RequestCallback.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// A ladder's match list, the arena's (ArenaBattleMatch) or the hero arena's
/// (HeroArenaBattleMatch): the tickets against the ticket maximum with badges for the pet and
/// bonus-event parts of that maximum, six fixed opponent rows (rows the server sent no opponent
/// for are hidden), a refresh and an exit. While it is shown it holds the lobby's open-popup
/// flag, so the back key and the ladder screen below wait.
template <class Ladder>
class ArenaMatchList : public engine::Component, public ArenaTicketFields {
public:
    /// The number of opponent rows.
    static constexpr int kRows = 6;

    engine::Ref<engine::Button> _exitBtn;
    engine::Ref<engine::Button> _refreshBtn;
    /// The rows "MatchList/MatchItem_0" to "_5", top to bottom.
    std::vector<engine::Ref<typename Ladder::MatchItem>> _matchItemList;

    /// Writes the plain ticket line and asks for the opponents.
    void OpenMatchList();
    /// The opponents' reply: fills the rows in the reply's order and runs Bonus. A failed
    /// request, or a reply that is not a list of opponents, changes nothing and shows the
    /// failure notice.
    void SetMatchList(const WebRequestPtr& www, bool ok);
    /// The ticket maximum and its badges; the ticket line shows a maximum other than the plain
    /// one in colour.
    void Bonus();
    void OnClickExitBtn();
    /// Refreshes the opponents behind the loading overlay's two seconds.
    void OnClickRefreshBtn();

    /// The widget fields and their child paths, for the panel type's Reflect.
    static void ReflectList(engine::TypeBuilder<typename Ladder::BattleMatch>& builder);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    LobbyScreenFlags flags_;
};

extern template class ArenaMatchList<ArenaLadder>;
extern template class ArenaMatchList<HeroArenaLadder>;
