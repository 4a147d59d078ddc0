#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tables/ItemDatas.h"

/// The reward slot of event, mission and mail lists: icon, count and an optional name bubble.
/// Finds its widgets under the children "Image", "Count" and "Bubble/Text" when created.
class GeneralRewardItem : public engine::Component {
    ENGINE_COMPONENT(GeneralRewardItem)
public:
    static void Reflect(engine::TypeBuilder<GeneralRewardItem>& builder);

    static constexpr float kIconSide = 65.0f;

    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Text> _count;
    ItemData _itemData;
    engine::Ref<engine::Text> _bubbleText;  // absent without a "Bubble" child

    void SetItem(const ItemData& d, const std::string& count);
    /// Sizes the image so that its sprite's longer side is 65 and the other keeps the sprite's
    /// proportion; small sprites are enlarged too. Nothing without a sprite.
    void ImageSizeSet(engine::Image* img);

protected:
    void Awake() override;
};
