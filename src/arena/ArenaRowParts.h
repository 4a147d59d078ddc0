#pragma once

#include <memory>

#include "arena/ArenaLadder.h"
#include "arena/HeroArenaLadder.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Image.h"
#include "state/RequestCallback.h"

/// The template pictures of a ladder row (the match and the battle-record rows): the portrait and
/// frame the row's template shows, kept when it wakes, for an opponent without pictures of its own.
struct ArenaRowPictures {
    std::shared_ptr<engine::Sprite> portrait;
    std::shared_ptr<engine::Sprite> frame;

    /// Keeps the sprites the images show now (nothing for a missing image).
    void Keep(const engine::Image* portraitImage, const engine::Image* frameImage);
};

/// A ladder row's fight around its ticket check: the refusal notice, the reading of the check's
/// reply and the start of the ladder's battle.
template <class Ladder>
class ArenaRowFight {
public:
    /// The notice "20382": no ticket, or the server did not grant one.
    static void OpenNoTicketNotice();
    /// Whether the ticket check's reply grants a ticket: a request that succeeded and reads "1".
    static bool Granted(const WebRequestPtr& www);
    /// Sets the ladder's battle mode and then its deck, and loads "StageScene"; the caller sets
    /// the rival before.
    static void StartBattle();
};

extern template class ArenaRowFight<ArenaLadder>;
extern template class ArenaRowFight<HeroArenaLadder>;
