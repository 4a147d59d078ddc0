#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class RewardItem;

/// A reward slot: the item's icon and its amount.
class StageRewardUIUnit : public engine::Component {
    ENGINE_COMPONENT(StageRewardUIUnit)
public:
    static void Reflect(engine::TypeBuilder<StageRewardUIUnit>& builder);

    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Text> itemAmount;

    /// Shows the icon of the reward's item (none for a code without item row), the amount as
    /// "X" with thousands groups ("X1,234,567") and scales the slot to (scale, scale, 1).
    void InitUI(const RewardItem& reward, float scale);
};
