/*
 * Writes a ladder's ticket count and the maximum it is measured against. ShowPlain gives the
 * simple line; Bonus gathers the pet and event parts, adds them to the plain or purchased maximum,
 * then shows a badge for each part found. Bonus rewrites the line only if the maximum differs from
 * the plain one, so ShowPlain has to come first. Bonus only turns badges on; hiding them is left
 * to the panel through HideBadge.
 */
#include "arena/ArenaTicketLine.h"

#include <string>

#include <glm/vec2.hpp>

#include "engine/ui/RectTransform.h"
#include "platform/DateTime.h"
#include "state/GameData.h"
#include "tables/GameBalance.h"
#include "tables/PetData.h"

namespace {

// Places the child `name` of a badge at an anchored position.
void PlaceTicketBadgePart(const engine::Ref<engine::GameObject>& badge, const char* name,
                          glm::vec2 position) {
    // A missing badge, child or rect transform leaves the layout as it is.
    engine::GameObject* part = badge ? badge->FindChild(name) : nullptr;
    if (auto* rect = part ? part->GetComponent<engine::RectTransform>() : nullptr)
        rect->SetAnchoredPosition(position);
}

}  // namespace

template <class Ladder>
void ArenaTicketLine<Ladder>::ShowPlain(engine::Text* tryCount) {
    if (tryCount)
        tryCount->text =
            std::to_string(Ladder::Tickets()) + "/" + std::to_string(Ladder::kPlainMax);
}

template <class Ladder>
void ArenaTicketLine<Ladder>::Bonus(const ArenaTicketFields& widgets) {
    GameData* data = GameData::GetInstance();
    bool hasPet = false;
    int petPart = 0;
    // For a ladder without ticket pets this block is not compiled in, and hasPet stays false.
    if constexpr (Ladder::kTicketPets) {
        const PetData* pets = GameBalance::petData.get();
        if (pets && data->UserPet()) {
            // The last ticket pet of the owned list is the one that counts.
            for (const ::UserPet& owned : data->UserPet()->userPetList) {
                const Pet* row = pets->GetPetData(owned.pet_unit_group);
                if (row && row->content == "arenaticket") {
                    // Assigned, not summed: owned ticket pets worth 1 and then 2 give 2.
                    hasPet = true;
                    petPart = row->amount;
                }
            }
        }
    }
    bool hasEvent = false;
    int eventPart = 0;
    const auto& bonus = data->CurrentBonusEventData();
    if (bonus && bonus->_bonusEvent) {
        const platform::DateTime now = data->ServerTime();
        // The last running ticket event counts; its start is not looked at.
        for (const ::BonusEvent& row : *bonus->_bonusEvent) {
            if (row.bonus_mode_type != Ladder::kTicketEventMode)
                continue;
            const auto end = platform::DateTime::Parse(row.end_date);
            // An event still counts in the very second it ends. A row whose end cannot be parsed
            // is passed over, and a later match replaces an earlier one.
            if (end && (*end - now).TotalSeconds() >= 0) {
                hasEvent = true;
                eventPart = row.bonus_value;
            }
        }
    }
    // The purchase swaps the base and the other parts add to it: a pet of 2 and an event of 3
    // raise either base by 5.
    int maximum = data->IsPurchasedColloseum() ? Ladder::kPurchasedMax : Ladder::kPlainMax;
    if (hasPet)
        maximum += petPart;
    if (hasEvent)
        maximum += eventPart;

    if (hasPet && widgets._petBonusTicketObj) {
        widgets._petBonusTicketObj->SetActive(true);
        if (widgets._petBonusTicketText)
            widgets._petBonusTicketText->text = "MAX+" + std::to_string(petPart);
        PlaceTicketBadgePart(widgets._petBonusTicketObj, "Image", {-300.0f, 26.8f});
        // The offsets depend on the other badge: alone each label sits at height 0, together the
        // pet's moves up to 14 and the event's down to -26.
        PlaceTicketBadgePart(widgets._petBonusTicketObj, "Bonus", {0.0f, hasEvent ? 14.0f : 0.0f});
    }
    if (hasEvent && widgets._eventBonusTicketObj) {
        widgets._eventBonusTicketObj->SetActive(true);
        if (widgets._eventBonusTicketText)
            widgets._eventBonusTicketText->text = "MAX+" + std::to_string(eventPart);
        PlaceTicketBadgePart(widgets._eventBonusTicketObj, "Bonus",
                             {-3.0f, hasPet ? -26.0f : 0.0f});
    }
    // With 4 tickets and a maximum of 15 the player sees "4/15", with only the 15 coloured; the
    // zero-width space after the slash does not show.
    if (maximum != Ladder::kPlainMax && widgets._tryCount) {
        widgets._tryCount->text = std::to_string(Ladder::Tickets()) + "/\u200B<color=#35DAFB>" +
                                  std::to_string(maximum) + "</color>";
    }
}

template class ArenaTicketLine<ArenaLadder>;
template class ArenaTicketLine<HeroArenaLadder>;
