#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common_ui/PressLock.h"
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/DateTime.h"
#include "state/DailyDealItemData.h"
#include "state/RequestCallback.h"
#include "state/ShopData.h"

class ShopItemBase;

/// One section of the shop: its rows as item views copied from the section's template; in the
/// daily-deal section also the countdown to the 03:00 reset of the server clock and the paid
/// refresh of the deals. A section without rows, or whose views all hid themselves, hides.
class ShopCategoryUI : public engine::Component {
    ENGINE_COMPONENT(ShopCategoryUI)
public:
    static void Reflect(engine::TypeBuilder<ShopCategoryUI>& builder);

    enum class Category_Kind : int {
        Category_Limit = 1,
        Category_Recommend = 2,
        Category_Gatcha = 3,
        Category_Daily = 4,
        Category_Subscribe = 5,
        Category_Gem = 6,
        Category_Gold = 7
    };

    Category_Kind CategoryKind = Category_Kind::Category_Limit;
    engine::Ref<engine::GameObject> _itemParent;  ///< "Items"
    /// The hidden row the views are copied from; it carries the view of the section's kind.
    engine::Ref<ShopItemBase> _item;  ///< "Items/Item"
    std::vector<ShopData> _dataList;
    std::vector<engine::Ref<ShopItemBase>> _itemList;

    /// Daily section only: the reset countdown, the refresh button (its child "PriceText" shows
    /// the refresh price) and the next reset on the server clock.
    engine::Ref<engine::Text> _dailyResetTime;     ///< "Header/ResetTime"
    engine::Ref<engine::Button> _dailyRefreshBtn;  ///< "Header/RefreshBtn"
    platform::DateTime _endTime;

    /// Runs after the next fixed-step update once RefreshLayout starts.
    std::function<void()> _scrollAct;

    /// Fills the section; `dData` only for the daily section.
    void SetItems(const std::vector<ShopData>& datas, const DailyDealItemData* dData);
    /// Destroys every view and empties the list.
    void ResetItems();
    /// The next reset: 03:00 of today while the server hour is below 3, else of the next day;
    /// starts the countdown (one per section).
    void LeftDayCal();
    void ClickRefreshBtn();
    void CallbackRefresh(const WebRequestPtr& request);
    engine::Routine RefreshLayout();
    void SetScrollRefresh(std::function<void()> act);

    /// The lock of the section's paid controls: the deal slots and the refresh (the daily
    /// section's views are made anew after a purchase, the section stays).
    PressLock& PurchaseLock() { return purchaseLock_; }

    /// The countdown text for a span: hours, minutes and seconds, two digits each, never below
    /// zero.
    static std::string ResetCountdownText(platform::TimeSpan left);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    ShopItemBase* MakeView();
    /// Hides the section with the height of what it shows now, nothing (the jumps count hidden
    /// sections too).
    void HideSection();
    engine::Routine LeftTImeCalRoutine();
    void ShowCountdown();
    bool IsDaily() const { return CategoryKind == Category_Kind::Category_Daily; }

    PressLock purchaseLock_;
};

ENGINE_ENUM_NAMES(ShopCategoryUI::Category_Kind, Category_Limit, Category_Recommend,
                  Category_Gatcha, Category_Daily, Category_Subscribe, Category_Gem, Category_Gold);
