#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/io/Sprite.h"
#include "state/ExpeditionInfo.h"

class GeneralRewardItem;
class ItemData;

/// What an expedition's slot (`ExpeditionItem`) and its start popup (`ExpeditionStartPopup`)
/// show alike: the hero range, the element icon and the reward cells.
class ExpeditionLook {
public:
    ExpeditionLook() = delete;

    /// A reward that has something to show: its cell and its item row.
    struct RewardCell {
        GeneralRewardItem* cell = nullptr;
        const ItemData* item = nullptr;
    };

    /// "min ~ max" heroes.
    static std::string HeroCountText(const ExpeditionInfo& info);
    /// The icon of the wanted element (`hero_specificity` 1 fire, 2 water, 3 wood); `fallback`,
    /// the icon's own sprite, for any other value.
    static std::shared_ptr<engine::Sprite> ElementSprite(
        int element, const std::shared_ptr<engine::Sprite>& fallback);
    /// The cell of reward `rewardNum` (1 to 4) among `cells` with the row of `itemCode`; none
    /// for a number out of range, a missing cell or an item the table lacks.
    static std::optional<RewardCell> FindRewardCell(const std::array<GeneralRewardItem*, 4>& cells,
                                                    int rewardNum, int itemCode);
};
