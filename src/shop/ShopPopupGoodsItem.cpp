/*
 * Fills one item row of a package and scales its icon. SetUI looks the item up in the balance
 * table, writes picture, name and amount, and then sizes the picture by the sprite it has just
 * set. The text and image references come from LinkChildren in Awake, and each is tested before
 * use.
 */
#include "shop/ShopPopupGoodsItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/io/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "platform/Format.h"
#include "state/LocalManager.h"
#include "tables/GameBalance.h"
#include "tables/GameFunction.h"
#include "tables/ItemDatas.h"

ENGINE_REGISTER_COMPONENT(ShopPopupGoodsItem);

namespace {

constexpr float kGoodsIconBox = 60.0f;

}  // namespace

void ShopPopupGoodsItem::Reflect(engine::TypeBuilder<ShopPopupGoodsItem>& builder) {
    builder.Child("_itemImage", &ShopPopupGoodsItem::_itemImage, "Icon")
        .Child("_count", &ShopPopupGoodsItem::_count, "Count")
        .Child("_itemName", &ShopPopupGoodsItem::_itemName, "Bubble/Name");
}

void ShopPopupGoodsItem::Awake() {
    engine::LinkChildren(*this);
}

void ShopPopupGoodsItem::SetUI(int itemcode, int count) {
    const ItemData* item =
        GameBalance::itemData ? GameBalance::itemData->GetItem(itemcode) : nullptr;
    if (_itemImage)
        _itemImage->sprite = GameFunction::LoadItemImage(item);
    // An item the table does not know gets an empty name, so a refilled row does not keep the
    // previous item's; the amount is written either way.
    if (_itemName)
        _itemName->text = item ? LocalManager::GetStr(item->stringIndex) : std::string();
    if (_count)
        _count->text = platform::Format("{0:#,0}", count);
    ImageSizeSet(_itemImage.Get());
}

void ShopPopupGoodsItem::ImageSizeSet(engine::Image* img) {
    if (!img || !img->sprite)
        return;
    const float w = static_cast<float>(img->sprite->Width());
    const float h = static_cast<float>(img->sprite->Height());
    if (w <= 0.0f || h <= 0.0f)
        return;
    // The longer side becomes 60: 120 by 90 gives 60 by 45, and 50 by 100 gives 30 by 60. Sprites
    // without a positive width and height have returned above, which keeps the divisions valid.
    const glm::vec2 size = w > h ? glm::vec2(kGoodsIconBox, h * kGoodsIconBox / w)
                                 : glm::vec2(w * kGoodsIconBox / h, kGoodsIconBox);
    if (auto* rect = img->GetGameObject()->GetComponent<engine::RectTransform>())
        rect->SetSizeDelta(size);
}
