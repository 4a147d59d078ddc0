#pragma once

#include <optional>

#include "arena/ArenaLadder.h"
#include "arena/ArenaRowParts.h"
#include "arena/HeroArenaLadder.h"
#include "common_ui/PressLock.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/PvpRevengeRival.h"
#include "state/RequestCallback.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// One battle of a ladder's battle record, the arena's (ArenaRevengeItem) or the hero arena's
/// (HeroArenaRevengeItem): the opponent's portrait, frame, nickname and score, a result icon and
/// the score change (signed, in the win or lose colour), and a revenge button for a lost defence
/// that may still be avenged. The background opens the opponent's profile. A revenge asks the
/// server whether a ticket may be spent; on "1" the battle scene is loaded against the opponent,
/// marked as a revenge. The button takes no second tap until that check answered.
template <class Ladder>
class ArenaRevengeRow : public engine::Component {
public:
    engine::Ref<engine::Image> _portrait;
    engine::Ref<engine::Image> _frame;
    engine::Ref<engine::Image> _resultImage;
    engine::Ref<engine::Text> _name;
    engine::Ref<engine::Text> _gapScore;
    engine::Ref<engine::Text> _score;
    engine::Ref<engine::Button> _revengeBtn;
    /// The row background: opens the opponent's profile.
    engine::Ref<engine::Button> _infoBtn;
    engine::Ref<engine::Text> _revengeBtnText;
    /// Colours of the score change: a win or draw, and a loss.
    engine::Color _winColor{0.2f, 0.85f, 0.35f, 1.0f};
    engine::Color _loseColor{0.9f, 0.25f, 0.25f, 1.0f};
    /// The battle shown; none before the first filling.
    std::optional<PvpRevengeRival> _rival;

    /// Shows one battle.
    void SetItem(const PvpRevengeRival& rival);
    /// The revenge: refused with the notice "20382" without a ticket or when the server does not
    /// answer exactly "1"; otherwise the rival (power 0, no pictures), the revenge mark, the
    /// battle's index, the current rival, the battle mode and the deck are set, in that order,
    /// and "StageScene" is loaded. A late "1" still starts the battle: the server may already
    /// have spent the ticket.
    void ClickRevengeBtn();
    /// Opens the opponent's profile.
    void ClickInfoBtn();
    /// A ticket check sent by this row has not answered yet.
    bool TicketCheckPending() const { return lock_.Held(); }

    /// The widget fields and their child paths, for the row type's Reflect.
    static void ReflectRow(engine::TypeBuilder<typename Ladder::RevengeItem>& builder);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void TicketChecked(const WebRequestPtr& www);

    PressLock lock_;
    ArenaRowPictures templates_;
};

extern template class ArenaRevengeRow<ArenaLadder>;
extern template class ArenaRevengeRow<HeroArenaLadder>;
