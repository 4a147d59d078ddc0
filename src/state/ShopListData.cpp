/*
 * Defines the shop list reply's JSON fields and finds a row by walking the list.
 */
#include "state/ShopListData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(ShopListData, list, p_history, packageInfo, s_remain, v_remain, dailyItem)

const ShopData* ShopListData::GetShopData(int code) const {
    // The result points into list, so changing list can leave it dangling.
    for (const ShopData& row : list) {
        if (row.item_code == code) {
            return &row;
        }
    }
    return nullptr;
}
