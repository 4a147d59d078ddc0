/*
 * Gives the item views access to the enclosing shop screen and to the cannot-pay confirmations
 * that jump within it.
 */
#include "shop/ShopItemBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "shop/ShopPurchase.h"
#include "shop/ShopUI.h"

ENGINE_REGISTER_BASE_COMPONENT(ShopItemBase);

void ShopItemBase::Reflect(engine::TypeBuilder<ShopItemBase>&) {}

ShopUI* ShopItemBase::Shop() const {
    return GetComponentInParent<ShopUI>(true);
}

bool ShopItemBase::ShortOfMoney(const ShopData& row) const {
    // Held as a Ref because the confirm may run after the screen is gone.
    engine::Ref<ShopUI> shop(Shop());
    auto jump = [shop](ShopUI::ShopGoTo to) {
        if (ShopUI* screen = shop.Get())
            screen->JumpTo(to);
    };
    return ShopPurchase::ShortOfMoney(
        row, [jump] { jump(ShopUI::ShopGoTo::Jewel); }, [jump] { jump(ShopUI::ShopGoTo::Gold); });
}
