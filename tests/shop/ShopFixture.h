#pragma once

// The Shop tab as a player meets it: the lobby scene with the shop list and the daily deal the
// hub asks for at its start answered from `list_` and `deal_`, the server clock at kNow, and
// helpers that read the sections, the item views and what a request sent.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "lobby/LobbyFixture.h"
#include "platform/JsonRecord.h"
#include "services/SoundManager.h"
#include "shop/ShopCategoryUI.h"
#include "shop/ShopItemBase.h"
#include "shop/ShopUI.h"
#include "state/InventoryData.h"
#include "state/Money.h"
#include "state/ShopListData.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"

class ShopFixture : public LobbyFixture {
protected:
    enum Section { kLimit, kRecommend, kGatcha, kDaily, kSubscribe, kGem, kGold };

    void SetUp() override {
        LobbyFixture::SetUp();
        data_->SetServerTime(kNow);
        SetMoney(0, 0);
    }

    /// A shop row: its code, section, pay type, price and order; the rest as a test sets it.
    static ShopData Row(int code, int category, const char* pay, int price, int order = 1) {
        ShopData row;
        row.item_code = code;
        row.item_type = "x";
        row.pay_type = pay;
        row.price = price;
        row.item_category = category;
        row.ui_order = order;
        row.string_title = 31048;
        row.thumbnail = "Shop_Gem_Chest";
        return row;
    }

    void SetMoney(int cash, long long gold, int royal = 0, int event = 0) {
        Money money;
        money.cash = cash;
        money.gold = gold;
        money.royal_gacha_ticket = royal;
        money.event_gacha_ticket = event;
        data_->_moneyData = money;
    }
    static std::string MoneyReply(int cash, long long gold, int royal = 0, int event = 0) {
        return "[{\"gold\":" + std::to_string(gold) + ",\"cash\":" + std::to_string(cash) +
               ",\"royal_gacha_ticket\":" + std::to_string(royal) +
               ",\"event_gacha_ticket\":" + std::to_string(event) + "}]";
    }

    /// `count` army units owned.
    static void OwnUnits(int count) {
        InventoryArray units;
        for (int i = 0; i < count; ++i) {
            auto unit = std::make_shared<InventoryData>();
            unit->char_code = 100101;
            unit->army_idx = i + 1;
            units.push_back(unit);
        }
        GameData::InvenData.RefreshInvenData(ZUG::eDeckIndex::Normal, units);
    }

    std::string ListReply() const { return platform::RecordToJson(list_); }
    std::string DealReply() const { return platform::RecordToJson(deal_); }

    /// Enters the lobby with the hub's first money read and shop load answered (the money as
    /// set), then opens the Shop tab.
    void OpenShop() {
        EnterLobby();
        TapPath("BottomUI/Buttons/ShopButton");
        H().StepFrames(2);
    }
    void EnterLobby() {
        const Money& money = *data_->_moneyData;
        transport_->Script({.urlContains = "users/currency/all/",
                            .body = MoneyReply(money.cash, money.gold, money.royal_gacha_ticket,
                                               money.event_gacha_ticket)});
        // The entry reads the inventory twice (the hub's read and the after-battle one).
        transport_->Script({.urlContains = "users/inventoryall/", .body = "[]"});
        transport_->Script({.urlContains = "users/inventoryall/", .body = "[]"});
        transport_->Script({.urlContains = "shop/list/", .body = ListReply()});
        transport_->Script({.urlContains = "gacha/dailyDeal/items/", .body = DealReply()});
        Enter();
        H().StepFrames(3);
    }

    ShopUI* Shop() { return Obj("ShopUI")->GetComponent<ShopUI>(); }
    ShopCategoryUI* SectionAt(int i) {
        return Shop()->_categoryList[static_cast<std::size_t>(i)].Get();
    }
    bool SectionShown(int i) { return SectionAt(i)->GetGameObject()->ActiveInHierarchy(); }
    /// The views of a section, in display order.
    template <class View>
    std::vector<View*> Views(int section) {
        std::vector<View*> out;
        for (const auto& view : SectionAt(section)->_itemList)
            out.push_back(dynamic_cast<View*>(view.Get()));
        return out;
    }
    /// The section's distance from the top of the list as laid out (hidden sections take no
    /// room there).
    float LaidOutTop(int i) {
        float y = 0;
        for (int s = 0; s < i; ++s) {
            if (SectionShown(s))
                y += Height(SectionAt(s));
        }
        return y;
    }
    /// The player scrolls the list until section `i` is at its top.
    void ScrollTo(int i) {
        Shop()->_contentTrans->SetLocalPosition(glm::vec3(0.0f, LaidOutTop(i), 0.0f));
        H().StepFrames(1);
    }
    float ContentY() { return Shop()->_contentTrans->LocalPosition().y; }
    static float Height(const engine::Component* c) {
        return c->GetGameObject()->GetComponent<engine::RectTransform>()->SizeDelta().y;
    }

    /// Answers every request to `prefix` sent from request `from` on, oldest first.
    void AnswerEach(const std::string& prefix, std::size_t from, const std::string& reply) {
        int n = 0;
        for (const std::string& request : Sent(from))
            n += request.find(" " + prefix) != std::string::npos ? 1 : 0;
        for (int i = 0; i < n; ++i)
            AnswerHeld(prefix, reply);
    }
    /// What was sent from request `from` on to paths starting with `prefix`.
    std::vector<std::string> SentTo(std::size_t from, const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& request : Sent(from)) {
            if (request.compare(request.find(' ') + 1, prefix.size(), prefix) == 0)
                out.push_back(request);
        }
        return out;
    }
    /// What was sent from request `from` on, as "METHOD path".
    std::vector<std::string> SentFrom(std::size_t from) const { return Sent(from); }
    std::size_t SentSoFar() const { return transport_->Requests().size(); }
    std::string LastBody() const {
        return transport_->Requests().empty() ? ""
                                              : transport_->Requests().back()->Body().value_or("");
    }

    /// Closes the notice or the confirmation that shows.
    void TapNoticeOk() { TapPath("PopupUI/NoticePopup/CheckBtn"); }
    void TapConfirm() { TapPath("PopupUI/CheckPopup/CheckBtn"); }
    void TapCancel() { TapPath("PopupUI/CheckPopup/CancleBtn"); }

    /// How often an effect clip was started on the effect channels.
    static int EffectPlays(const std::string& clip) {
        int n = 0;
        for (const auto& channel : SoundManager::GetInstance()->Effect_Source_List) {
            if (!channel)
                continue;
            for (const auto& play : channel->History())
                n += play.clip == clip ? 1 : 0;
        }
        return n;
    }
    static std::string SpriteName(const engine::Image* image) {
        return image && image->sprite ? image->sprite->Path() : "<none>";
    }

    ShopListData list_;
    DailyDealItemData deal_;
};
