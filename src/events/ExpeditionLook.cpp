/*
 * Turns expedition values into the text, sprite or reward cell that a view shows; the functions
 * keep no state, and a value without a match gives the caller's own fallback or an empty result.
 */
#include "events/ExpeditionLook.h"

#include "engine/io/Resources.h"
#include "tables/GameBalance.h"
#include "tables/ItemDatas.h"

std::string ExpeditionLook::HeroCountText(const ExpeditionInfo& info) {
    return std::to_string(info.hero_min) + " ~ " + std::to_string(info.hero_max);
}

std::shared_ptr<engine::Sprite> ExpeditionLook::ElementSprite(
    int element, const std::shared_ptr<engine::Sprite>& fallback) {
    static constexpr const char* kElements[] = {"Sprites/CharacterInfo/Elemental_Fire",
                                                "Sprites/CharacterInfo/Elemental_Water",
                                                "Sprites/CharacterInfo/Elemental_Wood"};
    // Elements count from 1 and the array from 0, so element 2 loads index 1, the water icon; the
    // range test must grow with the array.
    return element >= 1 && element <= 3
               ? engine::Resources::Load<engine::Sprite>(kElements[element - 1])
               : fallback;
}

std::optional<ExpeditionLook::RewardCell> ExpeditionLook::FindRewardCell(
    const std::array<GeneralRewardItem*, 4>& cells, int rewardNum, int itemCode) {
    if (rewardNum < 1 || rewardNum > 4)
        return std::nullopt;
    // Reward 4 sits at index 3, and the range check above has to run before this lookup.
    GeneralRewardItem* cell = cells[static_cast<std::size_t>(rewardNum - 1)];
    const ItemData* item =
        GameBalance::itemData ? GameBalance::itemData->GetItem(itemCode) : nullptr;
    // An item the table lacks has nothing to show.
    if (!cell || !item)
        return std::nullopt;
    return RewardCell{cell, item};
}
