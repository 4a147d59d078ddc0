/*
 * Fills one section of a shop screen with item views and, for the daily section, runs the reset
 * countdown and the paid refresh of the deals. SetItems copies the template through MakeView for
 * each thing to show, and hides the section when nothing is visible. It adds to _itemList without
 * clearing it, so ResetItems has to run before a section is filled again. A refresh goes from
 * ClickRefreshBtn through the request to CallbackRefresh, which stores the new deals in the shared
 * shop data and fills the section anew from _dataList.
 */
#include "shop/ShopCategoryUI.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "common_ui/LobbyHub.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "platform/Format.h"
#include "platform/WebRequest.h"
#include "shop/ShopItemBase.h"
#include "shop/ShopItem_Daily.h"
#include "shop/ShopItem_Highend.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/ShopRequests.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"
#include "tables/ItemDatas.h"

ENGINE_REGISTER_COMPONENT(ShopCategoryUI);

namespace {

// The free daily item and the two gacha rows of the premium section.
constexpr int kSectionFreeItem = 2010101;
constexpr int kPremiumSingle = 3300011;
constexpr int kPremiumTen = 3300013;
// The hour of server time at which the daily deals turn over.
constexpr int kResetHour = 3;

const ItemData* SectionItemRow(int code) {
    return GameBalance::itemData ? GameBalance::itemData->GetItem(code) : nullptr;
}

// A daily slot's row: the code, the "daily" look, and the price of the item table.
std::optional<ShopData> DailyRow(int code, bool isCharacter) {
    const ItemData* item = SectionItemRow(code);
    if (!item) {
        return std::nullopt;
    }
    // A deal must be known as a character as well as an item; the free item passes false and needs
    // only its item row.
    if (isCharacter &&
        !(GameBalance::characterData && GameBalance::characterData->GetCharacter(code))) {
        return std::nullopt;
    }
    ShopData row;
    row.item_code = code;
    row.thumbnail = "daily";
    row.pay_type = item->payType;
    row.price = item->sellPrice;
    return row;
}

}  // namespace

void ShopCategoryUI::Reflect(engine::TypeBuilder<ShopCategoryUI>& builder) {
    // Sections without a reset time or refresh button can still link their children, which is why
    // both are checked for null before use.
    constexpr engine::ChildRule optional{.optional = true};
    builder.Field("CategoryKind", &ShopCategoryUI::CategoryKind)
        .Child("_itemParent", &ShopCategoryUI::_itemParent, "Items")
        .Child("_item", &ShopCategoryUI::_item, "Items/Item")
        .Child("_dailyResetTime", &ShopCategoryUI::_dailyResetTime, "Header/ResetTime", optional)
        .Child("_dailyRefreshBtn", &ShopCategoryUI::_dailyRefreshBtn, "Header/RefreshBtn",
               optional);
}

void ShopCategoryUI::Awake() {
    engine::LinkChildren(*this);
}

void ShopCategoryUI::OnEnable() {
    // The refresh button works only in the daily section.
    if (IsDaily() && _dailyRefreshBtn)
        BindWhileEnabled(_dailyRefreshBtn->onClick, [this] { ClickRefreshBtn(); });
}

void ShopCategoryUI::OnDisable() {
    // The countdown stops with the section's routines.
    ResetItems();
}

// Returns null when the template, the parent or the view component is missing, so callers check
// the result. A view that is returned is already in _itemList and will be removed by ResetItems.
ShopItemBase* ShopCategoryUI::MakeView() {
    ShopItemBase* templ = _item.Get();
    engine::GameObject* parent = _itemParent.Get();
    if (!templ || !parent)
        return nullptr;
    engine::GameObject* copy = engine::Object::Instantiate(templ->GetGameObject(), parent);
    if (!copy)
        return nullptr;
    copy->SetActive(true);
    copy->GetTransform()->SetLocalScale(glm::vec3(1.0f));
    ShopItemBase* view = copy->GetComponent<ShopItemBase>();
    if (view)
        _itemList.emplace_back(view);
    return view;
}

void ShopCategoryUI::ResetItems() {
    for (const auto& view : _itemList) {
        if (ShopItemBase* v = view.Get()) {
            // Hidden first: a view on its way out is no longer laid out.
            v->GetGameObject()->SetActive(false);
            engine::Object::Destroy(v->GetGameObject());
        }
    }
    _itemList.clear();
}

void ShopCategoryUI::HideSection() {
    // The height is worked out here rather than by the layout pass: a section filled while the
    // screen is being shown has not been enabled yet, and a hidden one is never laid out.
    auto fitHeight = [](engine::GameObject* object) {
        auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
        auto* group = object ? object->GetComponent<engine::LayoutGroup>() : nullptr;
        // The width stays as it is; only the height is taken from the group's preferred size on
        // axis 1, the vertical one.
        if (rect && group)
            rect->SetSizeDelta({rect->SizeDelta().x, group->PreferredSize(1)});
    };
    // The inner list comes first, so that its new height is in place when the section around it is
    // measured.
    fitHeight(_itemParent.Get());
    fitHeight(GetGameObject());
    GetGameObject()->SetActive(false);
}

void ShopCategoryUI::SetItems(const std::vector<ShopData>& datas, const DailyDealItemData* dData) {
    // The screen fills its sections as it is shown, before a section's own wake-up has run.
    engine::LinkChildren(*this);
    if (datas.empty()) {
        HideSection();
        return;
    }
    // Kept so that CallbackRefresh can fill the section again without the caller's list.
    _dataList = datas;
    if (CategoryKind == Category_Kind::Category_Gatcha) {
        // The gacha section has one view for both rows: the single draw and the ten draw are set
        // on it side by side. Rows with other codes are passed over.
        auto* gacha = dynamic_cast<ShopItem_Highend*>(MakeView());
        for (const ShopData& row : datas) {
            if (!gacha)
                break;
            if (row.item_code == kPremiumSingle)
                gacha->SetOne(row);
            else if (row.item_code == kPremiumTen)
                gacha->SetTen(row);
        }
    } else {
        for (const ShopData& row : datas) {
            if (!IsDaily()) {
                if (ShopItemBase* view = MakeView())
                    view->SetUI(row);
                continue;
            }
            // Every row of the daily section is the free daily item, whatever it holds; an item
            // table without that item offers nothing.
            const auto free = DailyRow(kSectionFreeItem, false);
            if (!free)
                continue;
            if (auto* daily = dynamic_cast<ShopItem_Daily*>(MakeView())) {
                // Slot 0 is the free item, and 1 and 2 are the two deals. The number is set before
                // CountSetting runs.
                daily->_itemNum = 0;
                daily->SetUI(*free);
                daily->CountSetting();
            }
        }
    }
    if (IsDaily() && dData) {
        // The slot number follows the deal and not the position on screen: if item1 is left out,
        // item2 is still slot 2.
        for (int slot = 1; slot <= 2; ++slot) {
            // A deal whose code has no item or character row is left out.
            const auto deal = DailyRow(slot == 1 ? dData->item1 : dData->item2, true);
            if (!deal)
                continue;
            if (auto* daily = dynamic_cast<ShopItem_Daily*>(MakeView())) {
                daily->SetUI(*deal);
                daily->_itemNum = slot;
                daily->CountSetting();
            }
        }
        if (_dailyRefreshBtn) {
            if (engine::GameObject* price =
                    _dailyRefreshBtn->GetGameObject()->FindChild("PriceText"))
                if (auto* text = price->GetComponent<engine::Text>())
                    text->text = std::to_string(dData->refreshPrice);
        }
        LeftDayCal();
    }
    // Views are counted by their own active state, so a list whose views are all switched off
    // hides the section just as an empty list does. ActiveSelf is used because the section's
    // parents may not be active yet during filling.
    bool anyShown = false;
    for (const auto& view : _itemList) {
        if (ShopItemBase* v = view.Get(); v && v->GetGameObject()->ActiveSelf())
            anyShown = true;
    }
    if (!anyShown)
        HideSection();
}

void ShopCategoryUI::LeftDayCal() {
    const platform::DateTime now = GameData::GetInstance()->ServerTime();
    const platform::DateTime today = now.Date().AddHours(kResetHour);
    // At 02:15 the next reset is 03:00 today; at 14:00 it is 03:00 tomorrow. At exactly 03:00 the
    // hour is no longer below 3, so a full day is counted.
    _endTime = now.Hour() < kResetHour ? today : today.AddDays(1);
    // One countdown per section: it reads `_endTime` each second.
    StopCoroutine("LeftTImeCalRoutine");
    // The routine is started only on a section that is active in the scene; _endTime is set in
    // either case.
    if (GetGameObject()->ActiveInHierarchy())
        StartCoroutine("LeftTImeCalRoutine", LeftTImeCalRoutine());
}

std::string ShopCategoryUI::ResetCountdownText(platform::TimeSpan left) {
    // Fractions of a second are cut off. For 3725 seconds the parts are 3725 / 3600 = 1, 62 % 60 =
    // 2 and 3725 % 60 = 5, which gives "01:02:05".
    std::int64_t seconds = static_cast<std::int64_t>(left.TotalSeconds());
    // Past the reset the text rests at "00:00:00".
    if (seconds < 0)
        seconds = 0;
    // Hours are not wrapped at 24, so a full day left reads "24:00:00".
    const std::int64_t hours = seconds / 3600;
    const std::int64_t minutes = seconds / 60 % 60;
    return platform::Format("{0:D2}", hours) + ":" + platform::Format("{0:D2}", minutes) + ":" +
           platform::Format("{0:D2}", seconds % 60);
}

void ShopCategoryUI::ShowCountdown() {
    if (!_dailyResetTime)
        return;
    const platform::TimeSpan left = _endTime - GameData::GetInstance()->ServerTime();
    _dailyResetTime->text =
        platform::Format(LocalManager::GetStr("20574"), ResetCountdownText(left));
}

engine::Routine ShopCategoryUI::LeftTImeCalRoutine() {
    for (;;) {
        // The text is written before the first wait, so the section does not show an old time for
        // a second.
        ShowCountdown();
        co_await engine::WaitForSeconds(1.0);
    }
}

void ShopCategoryUI::ClickRefreshBtn() {
    const auto& shop = GameData::GetInstance()->ShopData();
    // Without shop data there is no refresh price to check, and while the lock is held another
    // press is ignored.
    if (!shop || purchaseLock_.Held())
        return;
    // A balance equal to the price is enough. This check comes before the lock is taken, so the
    // shortage notice has nothing to release.
    if (GameData::GetInstance()->Cash() < shop->dailyItem.refreshPrice) {
        if (LobbyHub* hub = LobbyHub::Find())
            hub->OpenNopticePopup(LocalManager::GetStr("20460"), LocalManager::GetStr("20001"),
                                  nullptr);
        return;
    }
    purchaseLock_.Take();
    engine::Ref<ShopCategoryUI> self(this);
    // The reply carries its own copy of the lock, so the release below runs even if the section
    // has been destroyed by then.
    PressLock lock = purchaseLock_;
    GameData::GetInstance()->Send(ShopRequests::RequestGetDailyDealRefresh{},
                                  [self, lock](const WebRequestPtr& www) mutable {
                                      if (ShopCategoryUI* section = self.Get())
                                          section->CallbackRefresh(www);
                                      // Released after the new deals are in place, so a press
                                      // cannot start a second refresh while the first is being
                                      // handled.
                                      lock.ReleaseAfterRereads();
                                  });
}

void ShopCategoryUI::CallbackRefresh(const WebRequestPtr& request) {
    const bool transferred = request && request->Result() == platform::WebRequestResult::Success;
    // The text is parsed only after a completed transfer; a failed transfer and an unreadable
    // reply both end in the same notice.
    auto deal = transferred ? ShopRequests::ReadDailyDeal(request->Text()) : std::nullopt;
    if (!deal) {
        // The deals stay as they were.
        if (LobbyHub* hub = LobbyHub::Find())
            hub->OpenRequestFailedNotice();
        return;
    }
    GameData* data = GameData::GetInstance();
    // If no shop list is held yet, an empty one is stored first, so that the new deal has a place
    // to go.
    if (!data->_shopListData)
        data->SetShopData(ShopListData{});
    // A reference into the shared data: the changes below are seen by everything that reads the
    // shop list, not just by this section.
    DailyDealItemData& held = data->_shopListData->dailyItem;
    held = std::move(*deal);
    // SetItems only adds views, so the old ones must go first or the old and new deals would stand
    // side by side.
    ResetItems();
    // The new deals are not bought yet, whatever the reply's history says; the free item keeps
    // its state. An empty history already reads as nothing bought.
    if (!held.d_history.empty()) {
        held.d_history.front().is_purchased_item_1 = 0;
        held.d_history.front().is_purchased_item_2 = 0;
    }
    // A copy, because SetItems writes _dataList from its argument and would otherwise be reading
    // the list it assigns to.
    const std::vector<ShopData> rows = _dataList;
    SetItems(rows, &held);
}

engine::Routine ShopCategoryUI::RefreshLayout() {
    // The action waits for the next fixed update instead of running inside the call that asked for
    // it.
    co_await engine::WaitForFixedUpdate();
    if (_scrollAct)
        _scrollAct();
}

void ShopCategoryUI::SetScrollRefresh(std::function<void()> act) {
    // Stored before the routine starts, since the routine reads it after its wait. If it is
    // replaced in the meantime, the newer action runs; an empty one is skipped.
    _scrollAct = std::move(act);
    StartCoroutine("RefreshLayout", RefreshLayout());
}
