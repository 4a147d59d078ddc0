#pragma once

#include <optional>

#include "arena/ArenaLadder.h"
#include "arena/ArenaRowParts.h"
#include "arena/HeroArenaLadder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/PvpMatchRival.h"
#include "state/RequestCallback.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// One opponent of a ladder's match list, the arena's (ArenaMatchItem) or the hero arena's
/// (HeroArenaMatchItem): portrait, frame, nickname, battle power and score, and the fight
/// button. A fight asks the server whether a ticket may be spent; on "1" the battle scene is
/// loaded against this opponent. While that check is under way the button takes no second tap.
template <class Ladder>
class ArenaMatchRow : public engine::Component {
public:
    engine::Ref<engine::Image> _portrait;
    engine::Ref<engine::Image> _frame;
    engine::Ref<engine::Text> _name;
    engine::Ref<engine::Text> _battlePower;
    engine::Ref<engine::Text> _score;
    engine::Ref<engine::Text> _matchBtnText;
    /// The fight button.
    engine::Ref<engine::Button> _matchBtn;
    /// The row background; kept out of use while the row is shown, so a tap on the row opens
    /// nothing.
    engine::Ref<engine::Button> _infoBtn;
    /// The opponent shown; none before the first filling.
    std::optional<PvpMatchRival> _rival;

    /// Shows one opponent.
    void SetItem(const PvpMatchRival& rival);
    /// The fight: refused with the notice "20382" without a ticket or when the server does not
    /// answer exactly "1"; otherwise the chosen opponent, the battle mode and the deck are set,
    /// in that order, and "StageScene" is loaded.
    void ClickMatchBtn();
    /// Opens the opponent's profile (no control of the row is bound to it).
    void ClickInfoBtn();
    /// A ticket check sent by this row has not answered yet.
    bool TicketCheckPending() const { return checking_; }

    /// The widget fields and their child paths, for the row type's Reflect.
    static void ReflectRow(engine::TypeBuilder<typename Ladder::MatchItem>& builder);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void TicketChecked(const WebRequestPtr& www);

    bool checking_ = false;
    ArenaRowPictures templates_;
};

extern template class ArenaMatchRow<ArenaLadder>;
extern template class ArenaMatchRow<HeroArenaLadder>;
