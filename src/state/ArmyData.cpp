/*
 * Creates units and keeps their deck flags, which IndexIsDeck pads to four before SetIsDeck writes
 * one.
 */
#include "state/ArmyData.h"

#include "platform/JsonRecordImpl.h"

#include <cstddef>

ZUG_JSON_DEFINE(ArmyData, armyIndex, characterIndex, heroPiece, isDeck, isDead)

ArmyData ArmyData::Create(int armyIndex, int characterIndex) {
    ArmyData unit;
    unit.armyIndex = armyIndex;
    unit.characterIndex = characterIndex;
    unit.IndexIsDeck();
    return unit;
}

ArmyData ArmyData::CopyOf(const ArmyData& other) {
    // Only the two indexes carry over; heroPiece, isDead and the deck flags start at their
    // defaults.
    return Create(other.armyIndex, other.characterIndex);
}

void ArmyData::SetIsDeck(int deckIndex, bool placed) {
    IndexIsDeck();
    if (deckIndex >= 0 && deckIndex < DECKFLAGCOUNT) {
        isDeck[static_cast<std::size_t>(deckIndex)] = placed;
    }
}

bool ArmyData::GetIsDeck(int deckIndex) const {
    // The size check lets a unit with a short flag list answer false without being padded.
    return deckIndex >= 0 && static_cast<std::size_t>(deckIndex) < isDeck.size() &&
           isDeck[static_cast<std::size_t>(deckIndex)];
}

bool ArmyData::GetIsAnyDeck() const {
    for (int deck = 0; deck < DECKFLAGCOUNT; ++deck) {
        if (GetIsDeck(deck)) {
            return true;
        }
    }
    return false;
}

void ArmyData::IndexIsDeck() {
    if (isDeck.size() < static_cast<std::size_t>(DECKFLAGCOUNT)) {
        // Existing flags survive: a list of true, false becomes true, false, false, false.
        isDeck.resize(DECKFLAGCOUNT, false);
    }
}
