#pragma once

#include <vector>

#include "arena/ArenaLadder.h"
#include "arena/ArenaTicketLine.h"
#include "arena/HeroArenaLadder.h"
#include "common_ui/LobbyWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "state/RequestCallback.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// A ladder's battle record, the arena's (ArenaRevengeUI) or the hero arena's
/// (HeroArenaRevengeUI): the ticket line with its badges and six fixed rows of the latest
/// battles, attacks and defences alike, in the server's order (rows the server sent no battle
/// for are hidden). Every opening asks for the record again and keeps the panel out of sight
/// until it has arrived. The ladder screen shows it holding the lobby's open-popup flag, which
/// is given back however the panel goes away; only its exit button closes it.
template <class Ladder>
class ArenaRevengePanel : public LobbyWindow, public ArenaTicketFields {
public:
    /// The number of record rows.
    static constexpr int kRows = 6;

    engine::Ref<engine::Button> _exitBtn;
    /// The rows "MatchList/MatchItem_0" to "_5", top to bottom.
    std::vector<engine::Ref<typename Ladder::RevengeItem>> _revengeItemList;

    /// Moves the panel out of sight, writes the plain ticket line and asks for the record.
    void OpenRevenge();
    /// The record's reply: fills the rows in the reply's order, runs Bonus and brings the panel
    /// back into sight. A failed request, or a reply that is not a record, hides the panel and,
    /// when it was shown, says so with the failure notice.
    void SetRevengeList(const WebRequestPtr& www, bool ok);
    /// The ticket maximum and its badges (as the match list's).
    void Bonus();
    void OnClickExitBtn();

    /// The widget fields and their child paths, for the panel type's Reflect.
    static void ReflectPanel(engine::TypeBuilder<typename Ladder::Revenge>& builder);

protected:
    void Awake() override;
    void OnEnable() override;
};

extern template class ArenaRevengePanel<ArenaLadder>;
extern template class ArenaRevengePanel<HeroArenaLadder>;
