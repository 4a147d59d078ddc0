/*
 * Keeps one array of shared unit entries per deck and answers questions about them by listing a
 * deck, filtering its entries and looking up their character rows. The per-deck arrays live in
 * invenList, while invendatas holds a second vector of the same entry pointers for the deck listed
 * last. Listing therefore changes state: the power rating and the ownership query also switch the
 * current array. The save check reads only invendatas, so the deck to be saved has to be listed or
 * made current first.
 */
#include "state/InventoryDataList.h"

#include "platform/JsonRecordImpl.h"
#include "state/BattleLink.h"
#include "state/CharacterListSort.h"
#include "state/GameData.h"
#include "state/ModeManager.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"

#include <algorithm>
#include <utility>

ZUG_JSON_DEFINE(InventoryDataList, invendatas)

namespace {

constexpr int kArmyUnitType = 1;
constexpr int kHeroUnitType = 2;

// The result is nullptr as long as GameBalance::characterData is not set, so every caller tests it
// before reading the row.
const CharacterData* RowOf(const InventoryData& entry) {
    return GameBalance::characterData ? GameBalance::characterData->GetCharacter(entry.char_code)
                                      : nullptr;
}

// Position 0 counts as placed. A type that no case names takes nothing, which gives an empty
// listing rather than an absent one.
bool Takes(ArmyListType aType, const InventoryData& entry) {
    switch (aType) {
        case ArmyListType::OnlyNotTargetDeck:
            return entry.char_pos == GameData::NONE_FILEDPOS;
        case ArmyListType::OnlyNotAllDeck:
            return true;
        case ArmyListType::OnlyInDeck:
            return entry.char_pos >= 0;
        default:
            return false;
    }
}

// The array without the last stored entry of that army index; the others in stored order.
InventoryArray Without(const InventoryArray& entries, int armyIdx) {
    // Copies the pointers only, so the caller's array stays whole while both still share the
    // entries. Without a match the copy is returned unchanged.
    InventoryArray kept = entries;
    const auto last = std::find_if(kept.rbegin(), kept.rend(), [armyIdx](const auto& entry) {
        return entry && entry->army_idx == armyIdx;
    });
    // A reverse iterator's base lies one element past the one it refers to, hence the step before
    // base(). In A, B, C with a match on B, last.base() is C and std::next(last).base() is B, the
    // one to erase.
    if (last != kept.rend()) {
        kept.erase(std::next(last).base());
    }
    return kept;
}

}  // namespace

const InventoryArray* InventoryDataList::GetInvenData(ZUG::eDeckIndex InvenIndex) const {
    const auto it = invenList.find(InvenIndex);
    return it == invenList.end() ? nullptr : &it->second;
}

void InventoryDataList::RefreshInvenData(ZUG::eDeckIndex InvenIndex, InventoryArray invendata) {
    // The link step gets the array that now sits in the map, since the parameter has been moved
    // from. The current array is not touched here; it takes the new entries once this deck is
    // listed or made current.
    const InventoryArray& stored = invenList[InvenIndex] = std::move(invendata);
    BattleLink::RefreshFriendInvenData(stored);
}

std::optional<InventoryArray> InventoryDataList::GetInventoryDataList(ArmyListType aType,
                                                                      ArmyListSortType sortOrder,
                                                                      ZUG::eDeckIndex deckIndex) {
    // Comes before the test, so that asking for a deck without an array also drops the array of
    // the deck listed earlier.
    SetCurrentInven(deckIndex);
    if (!invendatas) {
        return std::nullopt;
    }
    InventoryArray listing;
    // Stored A, B, C is collected as C, B, A before sorting. Null entries are left out, which lets
    // the sort key below and the callers dereference each listed entry unchecked.
    for (auto it = invendatas->rbegin(); it != invendatas->rend(); ++it) {
        if (*it && Takes(aType, **it)) {
            listing.push_back(*it);
        }
    }
    SortByCharacterRow(listing, sortOrder, [](const auto& entry) { return entry->char_code; });
    return listing;
}

void InventoryDataList::SetCurrentInven(ZUG::eDeckIndex InvenIndex) {
    const InventoryArray* stored = GetInvenData(InvenIndex);
    // Copies the vector, not the entries: a position written through an entry shows in both
    // arrays, but adding or erasing elements in one leaves the other as it was.
    invendatas = stored ? std::optional<InventoryArray>(*stored) : std::nullopt;
}

void InventoryDataList::CurrnetInvenDataToArray(ZUG::eDeckIndex InvenIndex,
                                                const InventoryArray& CopyInvenList) {
    invenList[InvenIndex] = CopyInvenList;
}

void InventoryDataList::DeleteInvenUnit(const InventoryData& invendata, ZUG::eDeckIndex) {
    // Taken before the loop because each listing below overwrites invendatas.
    const std::optional<InventoryArray> current = invendatas;
    for (int deck = static_cast<int>(ZUG::eDeckIndex::Normal);
         deck < static_cast<int>(ZUG::eDeckIndex::MAX); ++deck) {
        const auto index = static_cast<ZUG::eDeckIndex>(deck);
        // Listed as every deck is, so each becomes current in turn; the stored order is kept.
        if (GetInventoryDataList(ArmyListType::OnlyNotAllDeck, ArmyListSortType::DefaultRecent,
                                 index)) {
            // Starts from invendatas, just set to this deck's stored array, and not from the
            // returned listing, which runs in reverse.
            CurrnetInvenDataToArray(index, Without(*invendatas, invendata.army_idx));
        }
    }
    // The listings above left the last deck's old array current; a deck save that follows must
    // not send the sold unit back.
    invendatas = current ? std::optional<InventoryArray>(Without(*current, invendata.army_idx))
                         : std::nullopt;
}

bool InventoryDataList::IsPossibleAddCharacter(int characterCountToAdd,
                                               ZUG::eDeckIndex deckIndex) const {
    const InventoryArray* stored = GetInvenData(deckIndex);
    // Widened to 64 bits so that the sum below is formed in 64 bits and a large count cannot
    // overflow int.
    const std::int64_t owned = stored ? static_cast<std::int64_t>(stored->size()) : 0;
    return characterCountToAdd + owned <= GameBalance::MAX_ARMY_COUNT;
}

bool InventoryDataList::IsPossibleAddCharacter(int characterCountToAdd) const {
    return IsPossibleAddCharacter(characterCountToAdd, ZUG::eDeckIndex::Normal);
}

std::int64_t InventoryDataList::GetDeckPowerRating(ZUG::eDeckIndex idx) {
    const auto placed =
        GetInventoryDataList(ArmyListType::OnlyInDeck, ArmyListSortType::DefaultRecent, idx);
    std::int64_t power = 0;
    if (placed) {
        // The listing has already dropped null and unplaced entries, so only the character row can
        // still be absent.
        for (const auto& entry : *placed) {
            if (const CharacterData* row = RowOf(*entry)) {
                power += row->powerRating;
            }
        }
    }
    return power;
}

bool InventoryDataList::InvenSaveCheck() const {
    if (!invendatas) {
        return false;
    }
    const ModeManager* mode = ModeManager::GetInstance();
    const int heroLimit = mode->GetModeHeroPickingCount();
    const int normalLimit = mode->GetModeNormalPickingCount();
    int heroes = 0;
    int normals = 0;
    const bool heroBattle = mode->ModeType == ZUG::eIngameModeType::HeroBattle;
    // For example, outside a hero battle an army unit on 12 adds one to normals, on 60 adds
    // nothing, and on 100 ends the check with false.
    for (const auto& entry : *invendatas) {
        if (!entry || entry->char_pos == GameData::NONE_FILEDPOS) {
            continue;
        }
        const CharacterData* row = RowOf(*entry);
        if (!row) {
            continue;
        }
        const int pos = entry->char_pos;
        if (heroBattle) {
            heroes += row->unitType == kHeroUnitType ? 1 : 0;
        } else if (row->unitType == kArmyUnitType) {
            if (pos > 99) {
                return false;
            }
            normals += pos >= 1 && pos <= 49 ? 1 : 0;
        } else if (row->unitType == kHeroUnitType) {
            if (pos < GameData::HEROUNIT_MIN_FIELDPOS) {
                return false;
            }
            heroes += pos <= 102 ? 1 : 0;
        }
    }
    // Each kind must keep its own limit, so spare hero places cannot be used for army units. With
    // limits of 5 army units and 3 heroes, 6 army units and 1 hero pass the sum (7 of 8) but fail
    // on 6 over 5. In a hero battle normals stays 0.
    return heroes + normals <= heroLimit + normalLimit && normals <= normalLimit &&
           heroes <= heroLimit;
}

bool InventoryDataList::IsHaveCharacter(int unit_gourp, bool heroOnly) {
    // OnlyNotAllDeck takes placed and unplaced units alike, so ownership does not depend on the
    // deck's positions.
    const auto owned = GetInventoryDataList(
        ArmyListType::OnlyNotAllDeck, ArmyListSortType::DefaultRecent, ZUG::eDeckIndex::Normal);
    if (!owned) {
        return false;
    }
    return std::any_of(owned->begin(), owned->end(), [&](const auto& entry) {
        const CharacterData* row = RowOf(*entry);
        return row && row->unitGroup == unit_gourp && (!heroOnly || row->unitType == kHeroUnitType);
    });
}
