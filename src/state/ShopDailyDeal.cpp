/*
 * Holds a daily deal to its purchase limit: with a limit of 1, the first AddPurchaseCount counts
 * and the second returns false, changing nothing.
 */
#include "state/ShopDailyDeal.h"

ShopDailyDeal::ShopDailyDeal(int _characterIndex, int _price, int _shopIndex)
    : characterIndex(_characterIndex), price(_price), shopIndex(_shopIndex) {}

bool ShopDailyDeal::AddPurchaseCount() {
    if (!GetIsPossiblePurchase())
        return false;
    ++currentPurchaseCount;
    return true;
}
