#pragma once

#include "engine/core/Component.h"
#include "state/ShopData.h"

class ShopUI;

/// The base of the shop's item views (common, limited, daily deal, premium gacha): a section
/// copies its template, shows the copy and fills it from a shop row.
class ShopItemBase : public engine::Component {
    ENGINE_COMPONENT(ShopItemBase)
public:
    static void Reflect(engine::TypeBuilder<ShopItemBase>& builder);

    /// Redraws the view from the row it holds; nothing in the base.
    virtual void ResetUI() {}
    /// Fills the view from a row; nothing in the base.
    virtual void SetUI(const ShopData& data) { (void)data; }

protected:
    /// The shop screen the view lies in; nullptr outside one.
    ShopUI* Shop() const;
    /// The confirmations of a row the player cannot pay, whose confirm jumps to the jewel or
    /// gold section of the shop; true when shown (nothing is to be sent then).
    bool ShortOfMoney(const ShopData& row) const;
};
