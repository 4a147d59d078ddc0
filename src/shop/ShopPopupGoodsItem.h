#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

/// One row of the package popup's contents: the item's icon, its amount and its name.
class ShopPopupGoodsItem : public engine::Component {
    ENGINE_COMPONENT(ShopPopupGoodsItem)
public:
    static void Reflect(engine::TypeBuilder<ShopPopupGoodsItem>& builder);

    engine::Ref<engine::Image> _itemImage;  ///< "Icon"
    engine::Ref<engine::Text> _count;       ///< "Count"
    engine::Ref<engine::Text> _itemName;    ///< "Bubble/Name"

    /// Fills the row from the item table's row of `itemcode`; the amount with thousands
    /// separators.
    void SetUI(int itemcode, int count);
    /// Fits the icon into 60 by 60, keeping its proportions.
    static void ImageSizeSet(engine::Image* img);

protected:
    void Awake() override;
};
