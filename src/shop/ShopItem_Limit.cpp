/*
 * Draws one package row of the shop and starts its purchase. Awake finds the content slots by name
 * and hides them; SetUI then keeps the row and fills the slots from the package contents held in
 * GameData, so Awake has to run first. A tap goes either to the shop's package popup or straight
 * to ShopPurchase::Ingame, and both are handed a callback that redraws from the kept row.
 */
#include "shop/ShopItem_Limit.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "shop/ShopPurchase.h"
#include "shop/ShopUI.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "tables/GameBalance.h"
#include "tables/GameFunction.h"
#include "tables/ItemDatas.h"

ENGINE_REGISTER_COMPONENT(ShopItem_Limit);

namespace {

constexpr float kContentIconBox = 40.0f;

}  // namespace

void ShopItem_Limit::Reflect(engine::TypeBuilder<ShopItem_Limit>& builder) {
    builder.Base<ShopItemBase>()
        .Child("_titleText", &ShopItem_Limit::_titleText, "Title")
        .Child("_titleImage", &ShopItem_Limit::_titleImage, "TitleImage")
        .Child("_buyBtn", &ShopItem_Limit::_buyBtn, "BuyBtn");
}

// The slots are looked up by name because Reflect links only the title, the picture and the
// button. Index 0 takes "Item_1" and index 3 "Item_4"; a slot the template lacks stays null, which
// SetUI tests for.
void ShopItem_Limit::Awake() {
    engine::LinkChildren(*this);
    for (std::size_t i = 0; i < _itemObj.size(); ++i) {
        engine::GameObject* slot = GetGameObject()->FindChild("Item_" + std::to_string(i + 1));
        _itemObj[i] = slot;
        if (!slot)
            continue;
        engine::GameObject* text = slot->FindChild("Text");
        engine::GameObject* icon = slot->FindChild("Icon");
        _itemTxt[i] = text ? text->GetComponent<engine::Text>() : nullptr;
        _itemImg[i] = icon ? icon->GetComponent<engine::Image>() : nullptr;
        slot->SetActive(false);
    }
}

void ShopItem_Limit::OnEnable() {
    if (_buyBtn)
        BindWhileEnabled(_buyBtn->onClick, [this] { ClickBuyBtn(); });
}

void ShopItem_Limit::SetUI(const ShopData& data) {
    _shopData = data;
    if (_titleText)
        _titleText->text = LocalManager::GetStr(std::to_string(data.string_title));
    if (_titleImage)
        _titleImage->sprite =
            engine::Resources::Load<engine::Sprite>("Sprites/Shop/" + data.thumbnail);
    std::size_t filled = 0;
    if (const auto& shop = GameData::GetInstance()->ShopData()) {
        for (const auto& content : shop->packageInfo) {
            // Contents belong to the row by package code, and once four are placed the rest are
            // passed over. With two matches, slots 0 and 1 fill and the last loop hides 2 and 3.
            if (content.package_code != data.item_code || filled >= _itemObj.size())
                continue;
            if (engine::GameObject* slot = _itemObj[filled].Get())
                slot->SetActive(true);
            if (engine::Text* count = _itemTxt[filled].Get())
                count->text = std::to_string(content.item_count);
            if (engine::Image* icon = _itemImg[filled].Get()) {
                const ItemData* item = GameBalance::itemData
                                           ? GameBalance::itemData->GetItem(content.item_code)
                                           : nullptr;
                icon->sprite = GameFunction::LoadItemImage(item);
                ImageSizeSet(icon);
            }
            // Advances even when the slot object is absent, so a content is not moved on to the
            // next slot.
            ++filled;
        }
    }
    // A redraw with fewer contents leaves no slot of the longer list behind.
    for (std::size_t i = filled; i < _itemObj.size(); ++i) {
        if (engine::GameObject* slot = _itemObj[i].Get())
            slot->SetActive(false);
    }
}

void ShopItem_Limit::ResetUI() {
    SetUI(_shopData);
}

void ShopItem_Limit::ImageSizeSet(engine::Image* img) {
    if (!img || !img->sprite)
        return;
    const float w = static_cast<float>(img->sprite->Width());
    const float h = static_cast<float>(img->sprite->Height());
    if (w <= 0.0f || h <= 0.0f)
        return;
    // The longer side becomes 40: an 80 by 60 sprite gives 40 by 30, a 30 by 60 one gives 20 by
    // 40. A square takes the second form and fills the box; smaller sprites are enlarged the same
    // way.
    glm::vec2 size = w > h ? glm::vec2(kContentIconBox, h * kContentIconBox / w)
                           : glm::vec2(w * kContentIconBox / h, kContentIconBox);
    if (auto* rect = img->GetGameObject()->GetComponent<engine::RectTransform>())
        rect->SetSizeDelta(size);
}

void ShopItem_Limit::ClickBuyBtn() {
    if (lock_.Held())
        return;
    if (_shopData.item_type == "p") {
        engine::Ref<ShopItem_Limit> self(this);
        if (ShopUI* shop = Shop())
            shop->OpenBuyPopup(_shopData, [self] {
                if (ShopItem_Limit* view = self.Get())
                    view->ResetUI();
            });
        return;
    }
    if (ShortOfMoney(_shopData))
        return;
    // No confirmation: a jewel row is bought at once, like a gold or free one.
    if (_shopData.pay_type != "r" && _shopData.pay_type != "g" && _shopData.pay_type != "f")
        return;
    // Taken after the early returns, so a tap that sends nothing leaves no lock held. Ingame
    // releases it once the replies are in.
    if (!lock_.Take())
        return;
    engine::Ref<ShopItem_Limit> self(this);
    ShopPurchase::Ingame(_shopData.item_code, lock_, [self](bool read) {
        if (ShopItem_Limit* view = self.Get(); view && read)
            view->SetUI(view->_shopData);
    });
}
