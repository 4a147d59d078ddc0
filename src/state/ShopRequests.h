#pragma once

// The requests of the shop, the daily deals, the secret shop, the gacha, the reward boxes and the
// unit sale.

#include "state/DailyDealItemData.h"
#include "state/GachaData.h"
#include "state/RequestCallback.h"
#include "state/RequestDeclaration.h"
#include "state/SecretShopData.h"
#include "state/ShopListData.h"
#include "state/UserRewardChest.h"
#include "tables/ShopItemData.h"

#include <cstdint>
#include <optional>
#include <string_view>

/// The shop and gacha requests, one struct each (its arguments, its callback type and its
/// declaration, started with GameData::Send), and the readers of their replies. Purchases
/// that spend or grant re-read the money (with the lobby's top-bar refresh) and then the inventory
/// after a successful transfer, before their callback; the shop gacha takes the balance of its
/// reply, and the reward-box list is stored in GameData::myRewardChest. Other replies are read by
/// the shop screens with the readers below.
struct ShopRequests {
    /// The shop list. GET "shop/list/"{userId}; plain. Reply: ReadShopList.
    struct RequestGetShopList {
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// The daily deals. GET "gacha/dailyDeal/items/"{userId}; plain. Reply: ReadDailyDeal.
    struct RequestGetDailyDeal {
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// The paid refresh of the daily deals. GET "gacha/dailyDeal/refresh/"{userId}; plain; on
    /// success the money is re-read. Reply: the new deals (ReadDailyDeal).
    struct RequestGetDailyDealRefresh {
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// A purchase from the shop. POST "shop/purchase/ingame/"{userId} with the form fields
    /// "itemCode", "itemCount"; plain; on success the money, then the inventory are re-read.
    struct UpdatePurchaseIngame {
        int itemCode = 0;
        int itemCount = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// A daily-deal purchase. PUT "shop/purchase/dailyDeal/"{userId} with itemCode and itemIndex
    /// (the slot), both bare; plain; on success the money, then the inventory are re-read. Reply:
    /// "1" when bought (ReadDailyDealBought).
    struct UpdatePurchaseDailyDeal {
        int itemCode = 0;
        int ItemIndex = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// The secret shop. GET "shop/secret/list/"{userId}; ok. Reply: ReadSecretShop.
    /// Requires a user id: without one GameData::Send answers false and sends nothing.
    struct RequestGetSecretShopList {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// A secret-shop purchase. PUT "shop/secret/purchase/"{userId} with itemCode and uiOrder;
    /// plain. Reply: "1" bought, "2" not enough hero tokens.
    struct UpdatePurchaseSecretShop {
        int itemCode = 0;
        int uiOrder = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// Whether the secret shop is open. GET "shop/secret/isEvent" (no user id); plain. Reply: "1"
    /// while it is (ReadBadgeShown).
    struct RequestGetSecretShopEventCheck {
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// A gacha pull. PUT "gacha/"{userId} with itemCode, isUseCurrency, count, contentsCode, all
    /// bare; plain. On success the reply is read (ReadGacha) and its first currency row, when there
    /// is one, replaces GameData's money record; then the inventory is re-read, whether the reply
    /// read or not.
    struct UpdateGacha {
        int itemCode = 0;
        int isUseCurrency = 0;
        int count = 0;
        int contentsCode = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };
    /// The name GameData's callers give UpdateGacha.
    using UpdateGachaToServer = UpdateGacha;

    /// An event gacha pull. PUT "event/gacha/"{userId} with itemCode, isUseCurrency, count,
    /// eventType, all bare; plain. Reply: ReadGacha.
    struct UpdateEventGacha {
        int itemCode = 0;
        int isUseCurrency = 0;
        int count = 0;
        int eventType = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// The claim of an event gacha ceiling reward. PUT "event/ceiling/"{userId} with gachaCode,
    /// eventType, pickedCount, all bare; plain; the reply is not read.
    struct UpdateEventCeiling {
        int gachaCode = 0;
        int eventType = 0;
        int pickedCount = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// The reward-box list. GET "gacha/box/info/"{userId}. A reply that reads (ReadGachaBoxes)
    /// becomes GameData::myRewardChest and the flag is true; otherwise nothing is stored and the
    /// flag is false.
    struct RequestGetGachaBox {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// The grant of a reward box. PUT "gacha/box/update/"{userId} with pkgCode, slotTimeLong (a
    /// Windows file time), count, all bare; plain; the reply is not read.
    struct UpdateGachaBox {
        int pkgCode = 0;
        std::int64_t slotTimeLong = 0;
        int count = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// The opening of a reward box. PUT "gacha/box/open/"{userId} with pkgCode, slotTimeLong,
    /// currency (the gems paid, 0 when free), all bare; plain; on success the money, then the
    /// inventory are re-read. Reply: ReadOpenedBox.
    struct UpdateOpenGachaBox {
        int pkgCode = 0;
        std::int64_t slotTimeLong = 0;
        int currency = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// A reward box's cool-down shortened by an ad. PUT "gacha/box/time/"{userId} with pkgCode and
    /// slotTimeLong, both bare; plain; the reply is not read.
    struct UpdateCommercialGachaBoxTime {
        int pkgCode = 0;
        std::int64_t slotTimeLong = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// The sale of a unit. POST "shop/sell/"{userId} with the form fields "itemCode" and "armyIdx";
    /// plain; the reply is not read.
    struct UpdateSellUnit {
        int itemcode = 0;
        int armyindex = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// A purchase of a static shop row that no operation sends. POST "shop/purchase/"{userId} with
    /// the form fields "itemCode" (the row's) and "itemCount". On success the row's price,
    /// truncated, is taken from the gems (pay type "r") or the gold ("g") locally; the callback
    /// then receives the request and the row.
    struct UpdatePurchaseItem {
        ShopItem item{};
        int itemCount = 0;
        using Callback = PurchaseItemCallback;
        static const RequestDeclaration declaration;
        /// The routine's plain callback: `callback` with the row bought (nothing for none).
        static RequestCallback RoutineCallback(PurchaseItemCallback callback,
                                               const UpdatePurchaseItem& request);
    };

    // Reply readers: each reads one reply text and gives no value for a text of another shape (not
    // JSON, another JSON type, empty).

    /// The shop list.
    static std::optional<ShopListData> ReadShopList(std::string_view reply);
    /// The daily deals, listed or refreshed.
    static std::optional<DailyDealItemData> ReadDailyDeal(std::string_view reply);
    /// A daily-deal purchase: bought only for exactly "1".
    static bool ReadDailyDealBought(std::string_view reply);
    /// The secret shop.
    static std::optional<SecretShopData> ReadSecretShop(std::string_view reply);
    /// The secret-shop check: open only for exactly "1".
    static bool ReadBadgeShown(std::string_view reply);
    /// A gacha pull of the shop or an event.
    static std::optional<GachaData> ReadGacha(std::string_view reply);
    /// The reward-box list: a bare array of chests.
    static std::optional<UserRewardChest> ReadGachaBoxes(std::string_view reply);
    /// The character won from a reward box: a JSON array holding exactly one 32-bit integer.
    static std::optional<int> ReadOpenedBox(std::string_view reply);
};
