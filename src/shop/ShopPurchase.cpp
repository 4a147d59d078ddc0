/*
 * Tests whether a row can be paid for, sends its purchase and draws its price. The functions keep
 * no state of their own: money and the shop list live in GameData, and the lock belongs to the
 * calling view. Ingame chains two requests, the purchase and then the shop list, and
 * ReadShopListInto merges the second reply before the caller's callback, the notice and the lock's
 * release follow in that order.
 */
#include "shop/ShopPurchase.h"

#include <memory>
#include <string_view>
#include <utility>

#include "common_ui/LobbyHub.h"
#include "common_ui/PressLock.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/Format.h"
#include "platform/WebRequest.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/ShopData.h"
#include "state/ShopRequests.h"

bool ShopPurchase::Succeeded(const WebRequestPtr& request) {
    return request && request->Result() == platform::WebRequestResult::Success;
}

// Holding exactly the price is enough: with a price of 300, 299 jewels open the popup and 300 do
// not. Pay types other than "r" and "g" return false. Without a lobby hub no popup shows, but the
// result is still true, so the caller still stops.
bool ShopPurchase::ShortOfMoney(const ShopData& row, std::function<void()> toJewel,
                                std::function<void()> toGold) {
    const GameData* data = GameData::GetInstance();
    const char* key = nullptr;
    std::function<void()> jump;
    if (row.pay_type == "r" && data->Cash() < row.price) {
        key = "20516";
        jump = std::move(toJewel);
    } else if (row.pay_type == "g" && data->Coin() < row.price) {
        key = "20515";
        jump = std::move(toGold);
    } else {
        return false;
    }
    if (LobbyHub* hub = LobbyHub::Find()) {
        hub->OpenCheckPopup(LocalManager::GetStr(key), LocalManager::GetStr("20295"),
                            LocalManager::GetStr("20001"), std::move(jump));
    }
    return true;
}

bool ShopPurchase::ReadShopListInto(const WebRequestPtr& request) {
    auto list = ShopRequests::ReadShopList(request ? std::string_view(request->Text()) : "");
    if (!list) {
        return false;
    }
    GameData* data = GameData::GetInstance();
    if (!data->_shopListData) {
        data->SetShopData(std::move(list));
        return true;
    }
    // Three members are moved into the held list in place; replacing the whole object would lose
    // the daily deal and the other fields kept there.
    ShopListData& held = *data->_shopListData;
    held.list = std::move(list->list);
    held.p_history = std::move(list->p_history);
    held.packageInfo = std::move(list->packageInfo);
    return true;
}

void ShopPurchase::Ingame(int itemCode, PressLock& lock, std::function<void(bool)> afterList) {
    // The lock is reached through a copy: the view that holds it may go while the replies come.
    PressLock held = lock;
    GameData::GetInstance()->Send(
        ShopRequests::UpdatePurchaseIngame{.itemCode = itemCode, .itemCount = 1},
        [held, afterList = std::move(afterList)](const WebRequestPtr& purchase) mutable {
            const bool bought = Succeeded(purchase);
            // Sent after a failed purchase too, so the rows and the history are brought up to date
            // in both cases. Moving afterList on is why the lambda is mutable; it also means this
            // handler is good for one call.
            GameData::GetInstance()->Send(
                ShopRequests::RequestGetShopList{},
                [held, bought, afterList = std::move(afterList)](const WebRequestPtr& www) mutable {
                    const bool read = ReadShopListInto(www);
                    if (afterList) {
                        afterList(read);
                    }
                    if (LobbyHub* hub = LobbyHub::Find()) {
                        // The notice depends on the purchase alone: if it went through but the
                        // list did not read, the success text still shows and afterList has
                        // received false.
                        if (bought) {
                            hub->OpenNopticePopup(LocalManager::GetStr("20050"),
                                                  LocalManager::GetStr("20003"), nullptr);
                        } else {
                            hub->OpenRequestFailedNotice();
                        }
                    }
                    held.ReleaseAfterRereads();
                });
        });
}

void ShopPurchase::ShowPrice(const std::string& payType, int price, engine::GameObject* priceObj,
                             engine::Image* icon, engine::Text* priceText,
                             engine::Text* freeLabel) {
    // Jewel icons are set to 20 by 30 and gold ones to 30 by 30, whatever the sprite's
    // proportions. This branch shows the price group again after a free row but leaves freeLabel
    // alone, so that text is the caller's to set.
    if (payType == "r" || payType == "g") {
        if (priceObj)
            priceObj->SetActive(true);
        const bool jewels = payType == "r";
        SetIcon(icon, jewels ? "Sprites/Lobby/IdleBox_Gem" : "Sprites/Lobby/IdleBox_Money",
                jewels ? 20.0f : 30.0f, 30.0f);
        if (priceText)
            priceText->text = platform::Format("{0:0,0}", price);
    } else if (payType == "f") {
        if (freeLabel)
            freeLabel->text = LocalManager::GetStr("20157");
        if (priceObj)
            priceObj->SetActive(false);
    }
}

void ShopPurchase::SetIcon(engine::Image* icon, const char* path, float width, float height) {
    if (!icon) {
        return;
    }
    icon->sprite = engine::Resources::Load<engine::Sprite>(path);
    if (auto* rect = icon->GetGameObject()->GetComponent<engine::RectTransform>()) {
        rect->SetSizeDelta({width, height});
    }
}
