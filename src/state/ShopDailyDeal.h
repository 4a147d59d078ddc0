#pragma once

/// One of the two daily deals of the local shop-day record.
class ShopDailyDeal {
public:
    ShopDailyDeal() = default;
    /// A deal of one purchase, none made.
    ShopDailyDeal(int _characterIndex, int _price, int _shopIndex);

    /// The item code on offer.
    int characterIndex = 0;
    int maxPurchaseCount = 1;
    int currentPurchaseCount = 0;
    int price = 0;
    /// The shop row.
    int shopIndex = 0;

    /// Counts one purchase when fewer than the most were made; whether it counted.
    bool AddPurchaseCount();
    bool GetIsPossiblePurchase() const { return currentPurchaseCount < maxPurchaseCount; }
};
