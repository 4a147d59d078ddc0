#pragma once

#include <functional>
#include <string>

#include "state/RequestCallback.h"

class PressLock;
class ShopData;
namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

/// What the shop's item views and the package popup share when they sell a row: the money test
/// with its offer of the jewel or gold section, the purchase with its re-read of the shop list
/// and its outcome notice, and the price on a buy button.
struct ShopPurchase {
    /// Too few jewels for a jewel row, or too little gold for a gold row: the confirmation
    /// "20516" (or "20515") whose confirm runs `toJewel` (or `toGold`); true then, and nothing is
    /// to be sent.
    static bool ShortOfMoney(const ShopData& row, std::function<void()> toJewel,
                             std::function<void()> toGold);

    /// Buys one of the row `itemCode` (the lock is taken by the caller): then, whatever the
    /// reply, the shop list is read again and copied into the held list (ReadShopListInto);
    /// `afterList` runs with whether it read; then the notice "20050" shows for a purchase that
    /// went through, the failure notice for one that did not; last the lock is released once
    /// the re-reads have answered.
    static void Ingame(int itemCode, PressLock& lock, std::function<void(bool)> afterList);

    /// Copies the rows, the purchase history and the package contents of a shop-list reply into
    /// GameData's list (its subscriptions, VIP time and daily deal stay); a list is made when
    /// none is held. False, with nothing changed, for a reply that does not read.
    static bool ReadShopListInto(const WebRequestPtr& request);

    /// The price on a buy button: for a jewel ("r") or gold ("g") row the price group is shown
    /// with the currency's icon and the amount ("{0:0,0}"); a free row ("f") hides it and labels
    /// the button "20157"; any other pay type leaves both as they are.
    static void ShowPrice(const std::string& payType, int price, engine::GameObject* priceObj,
                          engine::Image* icon, engine::Text* priceText, engine::Text* freeLabel);

    /// A currency icon of the given size.
    static void SetIcon(engine::Image* icon, const char* path, float width, float height);

    /// The transfer went through (the server's refusal texts are not told apart here).
    static bool Succeeded(const WebRequestPtr& request);
};
