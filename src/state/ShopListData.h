#pragma once

#include "platform/JsonRecord.h"
#include "state/DailyDealItemData.h"
#include "state/PackageHistory.h"
#include "state/PackageInfo.h"
#include "state/ShopData.h"
#include "state/SubscribePackage.h"

#include <vector>

/// The shop list reply: every item of every section, the player's package purchases and
/// subscriptions, and the daily deals.
class ShopListData {
public:
    /// Every item of every section.
    std::vector<ShopData> list;
    std::vector<PackageHistory> p_history;
    std::vector<PackageInfo> packageInfo;
    std::vector<SubscribePackage> s_remain;
    /// Remaining time of the VIP package, -1 when not active.
    int v_remain = 0;
    /// The daily deals.
    DailyDealItemData dailyItem;

    /// The first row of `list` whose item_code is `code`; nullptr when there is none.
    const ShopData* GetShopData(int code) const;
};
ZUG_JSON_DECLARE(ShopListData)
