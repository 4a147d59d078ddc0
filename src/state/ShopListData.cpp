#include "state/ShopListData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(ShopListData, list, p_history, packageInfo, s_remain, v_remain, dailyItem)
