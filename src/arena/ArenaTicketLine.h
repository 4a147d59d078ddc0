#pragma once

#include "arena/ArenaLadder.h"
#include "arena/HeroArenaLadder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

/// The widgets of a ladder's ticket line: the tickets against their maximum and the badges of
/// the pet and bonus-event parts of that maximum. The match list and the battle record show it.
struct ArenaTicketWidgets {
    engine::Ref<engine::Text> tryCount;
    engine::Ref<engine::GameObject> petObj;
    engine::Ref<engine::Text> petText;
    engine::Ref<engine::GameObject> eventObj;
    engine::Ref<engine::Text> eventText;
};

/// A ladder's ticket line: the plain form (tickets "/" the plain maximum) and the full form,
/// whose maximum adds the colosseum purchase, the last owned ticket pet (arena only) and the last
/// running ticket event, with a badge for each part and the maximum in colour when it is not the
/// plain one.
template <class Ladder>
class ArenaTicketLine {
public:
    /// Writes the plain form into `tryCount` (nothing without one).
    static void ShowPlain(engine::Text* tryCount);
    /// Works out the maximum and shows the badges and the line.
    static void Bonus(const ArenaTicketWidgets& widgets);
};

extern template class ArenaTicketLine<ArenaLadder>;
extern template class ArenaTicketLine<HeroArenaLadder>;
