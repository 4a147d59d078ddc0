#pragma once

#include <array>

#include "common_ui/PressLock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/ShopItemBase.h"

/// A limited package row: its name and picture and up to four of the package's contents, each
/// with its icon and count. It buys without a confirmation; a package opens the package popup.
class ShopItem_Limit : public ShopItemBase {
    ENGINE_COMPONENT(ShopItem_Limit)
public:
    static void Reflect(engine::TypeBuilder<ShopItem_Limit>& builder);

    engine::Ref<engine::Text> _titleText;    ///< "Title"
    engine::Ref<engine::Image> _titleImage;  ///< "TitleImage"
    engine::Ref<engine::Button> _buyBtn;     ///< "BuyBtn"
    /// The content slots "Item_1" to "Item_4", each with its "Text" (count) and "Icon".
    std::array<engine::Ref<engine::GameObject>, 4> _itemObj;
    std::array<engine::Ref<engine::Text>, 4> _itemTxt;
    std::array<engine::Ref<engine::Image>, 4> _itemImg;
    ShopData _shopData;

    void SetUI(const ShopData& data) override;
    void ResetUI() override;
    void ClickBuyBtn();
    /// Fits a content icon into 40 by 40, keeping its proportions.
    static void ImageSizeSet(engine::Image* img);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    PressLock lock_;
};
