/*
 * Lists a deck's entries from an InventoryDataList and sends its current array as a deck save.
 * Both work through invendatas: listing sets it, and saving passes the inventory on with the deck
 * number. List the deck to be saved last, so that the array and the number belong together.
 */
#include "state/InventoryStandIn.h"

#include <utility>

#include "state/GameData.h"
#include "state/GameNetwork.h"

std::optional<InventoryArray> InventoryStandIn::GetInventoryDataList(
    InventoryDataList& inventory, ArmyListType aType, ArmyListSortType /*sortOrder*/,
    ZUG::eDeckIndex deckIndex) {
    const InventoryArray* stored = inventory.GetInvenData(deckIndex);
    inventory.invendatas = stored ? std::optional<InventoryArray>(*stored) : std::nullopt;
    if (stored == nullptr)
        return std::nullopt;
    InventoryArray list;
    // Testing before the decrement keeps the unsigned index from wrapping: three entries are
    // visited as 2, 1, 0, and an empty array not at all.
    for (std::size_t i = stored->size(); i-- > 0;) {
        const auto& entry = (*stored)[i];
        const bool take = (aType == ArmyListType::OnlyNotTargetDeck && entry->char_pos == -1) ||
                          aType == ArmyListType::OnlyNotAllDeck ||
                          (aType == ArmyListType::OnlyInDeck && entry->char_pos >= 0);
        if (take)
            list.push_back(entry);
    }
    return list;
}

void InventoryStandIn::UpdateAllDeck(PlainCallback callback, const InventoryDataList& inventory,
                                     ZUG::eDeckIndex deckIndex) {
    GameNetwork::UpdateDeckAll(std::move(callback), inventory, static_cast<int>(deckIndex))
        .StartOn(*GameData::GetInstance());
}
