#pragma once

#include "arena/ArenaLadder.h"
#include "arena/HeroArenaLadder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// The widgets of a ladder's ticket line, as fields of the panels that show it (the match list
/// and the battle record, under the same child paths): the tickets against their maximum and the
/// badges of the pet and bonus-event parts of that maximum.
struct ArenaTicketFields {
    /// The ticket line.
    engine::Ref<engine::Text> _tryCount;
    engine::Ref<engine::GameObject> _petBonusTicketObj;
    engine::Ref<engine::Text> _petBonusTicketText;
    /// Never shown: the purchase shows only in the maximum.
    engine::Ref<engine::GameObject> _vipBonusTicketObj;
    engine::Ref<engine::Text> _vipBonusTicketText;
    engine::Ref<engine::GameObject> _eventBonusTicketObj;
    engine::Ref<engine::Text> _eventBonusTicketText;

    /// Hides one badge (nothing without one); a panel hides them when it wakes.
    static void HideBadge(const engine::Ref<engine::GameObject>& badge) {
        if (badge)
            badge->SetActive(false);
    }

    /// Adds the fields and their child paths to a panel type's Reflect, after what the panel
    /// registered before.
    template <class Panel>
    static void ReflectTicketFields(engine::TypeBuilder<Panel>& builder) {
        builder.Child("_tryCount", &ArenaTicketFields::_tryCount, "TryCount/CountText")
            .Child("_petBonusTicketObj", &ArenaTicketFields::_petBonusTicketObj, "TicketPetBonus")
            .Child("_petBonusTicketText", &ArenaTicketFields::_petBonusTicketText,
                   "TicketPetBonus/Bonus/Text")
            .Child("_vipBonusTicketObj", &ArenaTicketFields::_vipBonusTicketObj, "TicketVIPBonus")
            .Child("_vipBonusTicketText", &ArenaTicketFields::_vipBonusTicketText,
                   "TicketVIPBonus/Bonus/Text")
            .Child("_eventBonusTicketObj", &ArenaTicketFields::_eventBonusTicketObj,
                   "TicketEventBonus")
            .Child("_eventBonusTicketText", &ArenaTicketFields::_eventBonusTicketText,
                   "TicketEventBonus/Bonus/Text");
    }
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
    static void Bonus(const ArenaTicketFields& widgets);
};

extern template class ArenaTicketLine<ArenaLadder>;
extern template class ArenaTicketLine<HeroArenaLadder>;
