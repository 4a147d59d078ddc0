/*
 * Loads the shop list, spreads its rows over the sections and scrolls between them. A load is two
 * requests in a row, the list and then the daily deal, and GameData receives the result only when
 * both have read. SetShopUI builds from GameData's copy, so a screen that is shown again needs no
 * request. Jumps depend on the sections' laid-out heights, so one asked for before a build is kept
 * in a flag and carried out after it, past the reset to the top.
 */
#include "shop/ShopUI.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "common_ui/LobbyHub.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/ui/LayoutRebuilder.h"
#include "platform/WebRequest.h"
#include "shop/ShopBuyPopup.h"
#include "shop/ShopCategoryUI.h"
#include "state/GameData.h"
#include "state/ShopRequests.h"

ENGINE_REGISTER_COMPONENT(ShopUI);

namespace {

// The sections the jumps go to: the jewel packs and the gold packs.
constexpr int kJewelSection = 5;
constexpr int kGoldSection = 6;
constexpr int kDailySection = 3;
constexpr double kFirstJumpSeconds = 0.1;

// Gives an index into _categoryList, one less than the item_category shown there: Jewel gives 5,
// which holds category 6. None, or a number outside the enum passed through SetShopGoTo, gives -1,
// which callers test for.
int ShopSectionOf(ShopUI::ShopGoTo to) {
    switch (to) {
        case ShopUI::ShopGoTo::Jewel:
            return kJewelSection;
        case ShopUI::ShopGoTo::Gold:
            return kGoldSection;
        case ShopUI::ShopGoTo::None:
            break;
    }
    return -1;
}

void ShopLoadFailed() {
    if (LobbyHub* hub = LobbyHub::Find())
        hub->OpenRequestFailedNotice();
}

void RunShopLoadDone(const std::function<void()>& done) {
    if (done)
        done();
}

}  // namespace

void ShopUI::Reflect(engine::TypeBuilder<ShopUI>& builder) {
    builder.Base<LobbyWindow>()
        .Child("_scroll", &ShopUI::_scroll, "Scroll")
        .Child("_contentTrans", &ShopUI::_contentTrans, "Scroll/Viewport/Content")
        .Child("_buyPopup", &ShopUI::_buyPopup, "ShopBuyPopup")
        .Field("_categoryList", &ShopUI::_categoryList);
}

void ShopUI::OnEnable() {
    LobbyWindow::OnEnable();
    if (!GameData::GetInstance()->ShopData()) {
        // Nothing to build yet: a jump asked for waits for the first build.
        if (isShortcut) {
            isShortcut = false;
            // Moving the request to the other flag makes the first build use the timed
            // ShortcutFirstStep instead of the last section's layout callback. The build itself
            // happens later, in CallbackDailyDeal.
            isShortcutFirst = true;
        }
        LoadShopList(false);
        return;
    }
    SetShopUI();
    SetScroll();
}

void ShopUI::OnDisable() {
    LobbyWindow::OnDisable();
    _shopData.reset();
    // A popup left active would be open again the next time the screen is shown.
    if (ShopBuyPopup* popup = _buyPopup.Get(); popup && popup->GetGameObject()->ActiveSelf())
        popup->GetGameObject()->SetActive(false);
}

void ShopUI::Update() {
    LobbyWindow::Update();
    if (engine::Input::GetKeyDown(engine::KeyCode::T))
        LoadShopList(true);
}

void ShopUI::LoadShopList(bool reload, std::function<void()> done) {
    // Read only when the daily deal's reply arrives, so the value held at that moment decides
    // whether the scroll position is kept.
    _reload = reload;
    engine::Ref<ShopUI> self(this);
    GameData::GetInstance()->Send(ShopRequests::RequestGetShopList{},
                                  [self, done = std::move(done)](const WebRequestPtr& www) mutable {
                                      // If the screen is gone, the load ends here, but `done`
                                      // still runs so that whoever waits for it can go on.
                                      if (ShopUI* shop = self.Get())
                                          shop->CallbackLoadShopList(www, std::move(done));
                                      else
                                          RunShopLoadDone(done);
                                  });
}

void ShopUI::CallbackLoadShopList(const WebRequestPtr& www, std::function<void()> done) {
    auto list = ShopRequests::ReadShopList(www ? std::string_view(www->Text()) : "");
    if (!list) {
        // The sections stay as they were.
        ShopLoadFailed();
        RunShopLoadDone(done);
        return;
    }
    // Kept here until the deal arrives; if that request fails, GameData's list is still the
    // earlier one.
    _shopData = std::move(list);
    engine::Ref<ShopUI> self(this);
    GameData::GetInstance()->Send(
        ShopRequests::RequestGetDailyDeal{},
        [self, done = std::move(done)](const WebRequestPtr& deal) mutable {
            if (ShopUI* shop = self.Get())
                shop->CallbackDailyDeal(deal, std::move(done));
            else
                RunShopLoadDone(done);
        });
}

void ShopUI::CallbackDailyDeal(const WebRequestPtr& www, std::function<void()> done) {
    auto deal = ShopRequests::ReadDailyDeal(www ? std::string_view(www->Text()) : "");
    // OnDisable clears _shopData, so the list can be gone by the time the deal answers. The deal
    // then has nothing to go into, and the load ends like a failed read.
    if (!deal || !_shopData) {
        ShopLoadFailed();
        RunShopLoadDone(done);
        return;
    }
    _shopData->dailyItem = std::move(*deal);
    GameData::GetInstance()->SetShopData(_shopData);
    // A screen hidden meanwhile builds from the stored list when it is shown again.
    if (IsShown()) {
        SetShopUI();
        if (!_reload)
            MoveContentTo(0.0f);
    }
    RunShopLoadDone(done);
}

void ShopUI::SetShopUI() {
    _shopData = GameData::GetInstance()->ShopData();
    if (!_shopData)
        return;
    const int sections = std::min<int>(MAX_CATEGORY, static_cast<int>(_categoryList.size()));
    for (int i = 0; i < sections; ++i) {
        ShopCategoryUI* section = _categoryList[static_cast<std::size_t>(i)].Get();
        if (!section)
            continue;
        section->ResetItems();
        std::vector<ShopData> rows;
        for (const ShopData& row : _shopData->list) {
            // Order 0 keeps a row out of the shop unless it is free. Section index 2 collects
            // category 3; orders 2, 1, 1 come out as 1, 1, 2.
            if (row.item_category == i + 1 && (row.ui_order != 0 || row.pay_type == "f"))
                rows.push_back(row);
        }
        // Equal orders keep the server's order.
        std::stable_sort(rows.begin(), rows.end(), [](const ShopData& a, const ShopData& b) {
            return a.ui_order < b.ui_order;
        });
        section->GetGameObject()->SetActive(true);
        section->SetItems(rows, i == kDailySection ? &_shopData->dailyItem : nullptr);
        // Tested at the last section because the jump adds up the heights of the ones before it,
        // which are filled by then. Clearing the flag below keeps later rebuilds from jumping
        // again.
        if (isShortcut && i == MAX_CATEGORY - 1) {
            engine::Ref<ShopUI> self(this);
            auto jump = [self] {
                if (ShopUI* shop = self.Get())
                    shop->MoveInShop();
            };
            // The jump waits for the layout; a last section that hid itself cannot wait for it,
            // so the screen waits in its place.
            if (section->GetGameObject()->ActiveInHierarchy())
                section->SetScrollRefresh(jump);
            else
                StartCoroutine("JumpAfterFixedStep", JumpAfterFixedStep());
            isShortcut = false;
        }
    }
    if (isShortcutFirst)
        StartCoroutine("ShortcutFirstStep", ShortcutFirstStep());
    ContentSizeFitterRefresh();
}

engine::Routine ShopUI::ShortcutFirstStep() {
    co_await engine::WaitForSeconds(kFirstJumpSeconds);
    // The target is read after the wait, so a change of _shopGoto during the 0.1 s still counts.
    const int target = ShopSectionOf(_shopGoto);
    if (target >= 0)
        MoveContentTo(CalScrollY(target));
    isShortcutFirst = false;
}

engine::Routine ShopUI::JumpAfterFixedStep() {
    co_await engine::WaitForFixedUpdate();
    MoveInShop();
}

void ShopUI::ContentSizeFitterRefresh() {
    // The sections come before the content, whose layout is built from their sizes. Index 0 gets
    // no rebuild of its own.
    for (std::size_t i = 1; i < _categoryList.size(); ++i) {
        if (ShopCategoryUI* section = _categoryList[i].Get())
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(
                section->GetGameObject()->GetComponent<engine::RectTransform>());
    }
    if (_contentTrans)
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(_contentTrans.Get());
}

void ShopUI::MoveInShop() {
    const int target = ShopSectionOf(_shopGoto);
    if (target < 0)
        return;
    MoveContentTo(CalScrollY(target));
}

// For catNum 5 the heights at indexes 0 to 4 are added: 400, 300, 500, 200 and 100 give 1500.
// Section 0 gives 0, and missing sections add nothing.
float ShopUI::CalScrollY(int catNum) const {
    float y = 0.0f;
    for (int i = 0; i < catNum && i < static_cast<int>(_categoryList.size()); ++i) {
        if (ShopCategoryUI* section = _categoryList[static_cast<std::size_t>(i)].Get()) {
            if (auto* rect = section->GetGameObject()->GetComponent<engine::RectTransform>())
                y += rect->SizeDelta().y;
        }
    }
    return y;
}

void ShopUI::SetShopGoTo(int gt) {
    _shopGoto = static_cast<ShopGoTo>(gt);
    isShortcut = true;
}

void ShopUI::SetScroll() {
    MoveContentTo(0.0f);
    _reload = false;
}

void ShopUI::MoveContentTo(float y) {
    if (_contentTrans)
        _contentTrans->SetLocalPosition(glm::vec3(0.0f, y, 0.0f));
}

void ShopUI::JumpTo(ShopGoTo to) {
    _shopGoto = to;
    // MoveInShop does not clear this, so the next build that reaches the last section makes the
    // jump again with the new heights.
    isShortcut = true;
    MoveInShop();
}

void ShopUI::OpenBuyPopup(const ShopData& data, std::function<void()> act) {
    ShopBuyPopup* popup = _buyPopup.Get();
    // Without a linked popup nothing opens and `act` is dropped without being run.
    if (!popup)
        return;
    popup->GetGameObject()->SetActive(true);
    popup->SetUI(data, std::move(act));
}
