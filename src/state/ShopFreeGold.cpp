/*
 * Keeps the last renewal of the free gold claim as a file time; a time that has none leaves the
 * stored value.
 */
#include "state/ShopFreeGold.h"

ShopFreeGold::ShopFreeGold() {
    SetLastRenewTime(platform::DateTime::Now());
}

platform::DateTime ShopFreeGold::GetLastRenewTime() const {
    return platform::DateTime::FromFileTime(lastRenewTime);
}

void ShopFreeGold::SetLastRenewTime(platform::DateTime _time) {
    if (const auto fileTime = _time.ToFileTime())
        lastRenewTime = *fileTime;
}
