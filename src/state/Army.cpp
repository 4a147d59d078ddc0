/*
 * Keeps the units and the owned lines in two vectors, each with a map from a number to a position
 * in its vector. Lookups build an absent map, and the methods that change a vector rebuild its
 * map, because stored positions would otherwise go stale. Adding a unit also records its line, and
 * deleting one clears it from the decks first. Code that changes the public vectors directly has
 * to call the matching Indexing method before the next lookup.
 */
#include "state/Army.h"

#include "platform/JsonRecordImpl.h"
#include "state/AllDecks.h"
#include "state/CharacterListSort.h"
#include "state/GameData.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"

#include <algorithm>
#include <cstdint>
#include <utility>

ZUG_JSON_DEFINE(Army, armyDatas, collectionDatas)

namespace {

// Without a loaded character table the answer is -1, which AddCollection takes as "no line to
// add".
int FirstTier(int characterIndex) {
    return GameBalance::characterData
               ? GameBalance::characterData->GetFirstTierCharacterIndex(characterIndex)
               : -1;
}

}  // namespace

ArmyData* Army::GetCharacter(int armyIndex) {
    // as_const picks the const overload; a plain call would recurse into this one.
    return const_cast<ArmyData*>(std::as_const(*this).GetCharacter(armyIndex));
}

const ArmyData* Army::GetCharacter(int armyIndex) const {
    if (!armyList) {
        IndexingArmyData();
    }
    const auto it = armyList->find(armyIndex);
    return it == armyList->end() ? nullptr : &armyDatas[it->second];
}

int Army::GetCharacterIndex(int armyIndex) const {
    const ArmyData* unit = GetCharacter(armyIndex);
    return unit ? unit->characterIndex : -1;
}

int Army::AddNewCharacter(int characterIndex) {
    // Units 0, 1 and 5 give 6, so gaps are not filled; deleting unit 5 makes the next number 2.
    const int armyIndex = GetMaxNo() + 1;
    armyDatas.push_back(ArmyData::Create(armyIndex, characterIndex));
    IndexingArmyData();
    AddCollection(characterIndex);
    return armyIndex;
}

void Army::AddCollection(int characterIndex) {
    const int firstTier = FirstTier(characterIndex);
    // The collection stores first tiers, so a later tier of an owned line adds no second entry.
    if (firstTier < 0 || IsInCollection(characterIndex)) {
        return;
    }
    collectionDatas.push_back(ArmyCollectionData{firstTier});
    IndexingCollectionData();
}

bool Army::DeleteCharacter(int armyIndex) {
    ArmyData* unit = GetCharacter(armyIndex);
    if (!unit) {
        return false;
    }
    if (GameData::myDecks) {
        GameData::myDecks->DeleteFromAllDecks(*unit);
    }
    // The deck removals look units up, so the unit leaves the army only afterwards.
    std::erase_if(armyDatas, [armyIndex](const ArmyData& u) { return u.armyIndex == armyIndex; });
    IndexingArmyData();
    return true;
}

bool Army::DeleteTwoCharacter(int armyIndex1, int armyIndex2) {
    // Both units are checked before either is deleted, so a missing second one cannot leave the
    // first removed.
    if (!GetCharacter(armyIndex1) || !GetCharacter(armyIndex2)) {
        return false;
    }
    DeleteCharacter(armyIndex1);
    DeleteCharacter(armyIndex2);
    return true;
}

bool Army::IsPossibleAddCharacter(int characterCountToAdd) const {
    // The sum is taken in 64 bits, so a large count cannot overflow; reaching the limit exactly
    // still fits.
    return characterCountToAdd + static_cast<std::int64_t>(armyDatas.size()) <=
           GameBalance::MAX_ARMY_COUNT;
}

bool Army::IsInCollection(int characterIndex) const {
    if (!collectionList) {
        IndexingCollectionData();
    }
    return collectionList->contains(FirstTier(characterIndex));
}

int Army::GetMaxNo() const {
    int largest = -1;
    for (const ArmyData& unit : armyDatas) {
        largest = std::max(largest, unit.armyIndex);
    }
    return largest;
}

void Army::SetEmptyArmy() {
    armyDatas.clear();
    collectionDatas.clear();
    IndexingArmyData();
    IndexingCollectionData();
}

void Army::IndexingArmyData() const {
    armyList.emplace();
    for (std::size_t i = 0; i < armyDatas.size(); ++i) {
        // emplace keeps the first entry, so with a repeated army index lookups find the earliest
        // unit.
        armyList->emplace(armyDatas[i].armyIndex, i);
    }
}

void Army::IndexingCollectionData() const {
    collectionList.emplace();
    for (std::size_t i = 0; i < collectionDatas.size(); ++i) {
        collectionList->emplace(collectionDatas[i].characterIndex, i);
    }
}

std::vector<ArmyData> Army::GetArmyDeckData(ArmyListType aType, ArmyListSortType sortOrder,
                                            int deckIndex) const {
    std::vector<ArmyData> listing;
    // AddNewCharacter appends, so walking backwards puts the latest additions first before
    // sorting.
    for (auto it = armyDatas.rbegin(); it != armyDatas.rend(); ++it) {
        bool takes = false;
        switch (aType) {
            case ArmyListType::All:
                takes = true;
                break;
            case ArmyListType::OnlyNotTargetDeck:
                // GetIsDeck is false for a deck outside 0 to 3, so such a deck takes every unit
                // here and none under OnlyInDeck.
                takes = !it->GetIsDeck(deckIndex);
                break;
            case ArmyListType::OnlyNotAllDeck:
                takes = !it->GetIsAnyDeck();
                break;
            case ArmyListType::OnlyInDeck:
                takes = it->GetIsDeck(deckIndex);
                break;
        }
        if (takes) {
            listing.push_back(*it);
        }
    }
    SortByCharacterRow(listing, sortOrder,
                       [](const ArmyData& unit) { return unit.characterIndex; });
    return listing;
}
