#include "state/ShopRequests.h"

#include "platform/JsonRecordImpl.h"
#include "state/GameData.h"
#include "state/GameNetwork.h"
#include "state/ReplyText.h"
#include "state/RequestActions.h"
#include "state/RequestRoutine.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"
#include "tables/ShopItemData.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

namespace {

// The shop row's item code (the row is the first argument).
RequestSource ItemCode() {
    return [](const RequestContext& context) {
        return RequestValue(context.Argument(0).As<ShopItem>().itemCode);
    };
}

// Takes the price of the shop row in the first argument from the local money by its pay type.
bool PayForItem(RequestContext& context) {
    const ShopItem& item = context.Argument(0).As<ShopItem>();
    const double price = std::trunc(static_cast<double>(item.price));
    if (!(price >= std::numeric_limits<int>::min() && price <= std::numeric_limits<int>::max())) {
        return false;
    }
    GameData& data = *GameData::GetInstance();
    if (item.payType == "r") {
        data.SpendCash(static_cast<int>(price), "PurchaseItem");
    } else if (item.payType == "g") {
        data.SpendCoin(static_cast<int>(price));
    }
    return true;
}

}  // namespace

// --- Reply readers ---------------------------------------------------------------------------

std::optional<ShopListData> ShopRequests::ReadShopList(std::string_view reply) {
    return ReadRecord<ShopListData>("", reply);
}

std::optional<DailyDealItemData> ShopRequests::ReadDailyDeal(std::string_view reply) {
    return ReadRecord<DailyDealItemData>("", reply);
}

bool ShopRequests::ReadDailyDealBought(std::string_view reply) {
    return ReplyIsOne(reply);
}

std::optional<SecretShopData> ShopRequests::ReadSecretShop(std::string_view reply) {
    return ReadRecord<SecretShopData>("", reply);
}

bool ShopRequests::ReadBadgeShown(std::string_view reply) {
    return ReplyIsOne(reply);
}

std::optional<GachaData> ShopRequests::ReadGacha(std::string_view reply) {
    return ReadRecord<GachaData>("", reply);
}

std::optional<UserRewardChest> ShopRequests::ReadGachaBoxes(std::string_view reply) {
    return ReadRecord<UserRewardChest>("rewardChests", reply);
}

std::optional<int> ShopRequests::ReadOpenedBox(std::string_view reply) {
    try {
        const auto json = platform::ParseJson(reply);
        if (json.is_array() && json.size() == 1 && json[0].is_number_integer()) {
            const auto code = json[0].get<std::int64_t>();
            if (std::in_range<int>(code)) {
                return static_cast<int>(code);
            }
        }
    } catch (const platform::JsonError&) {
    }
    return std::nullopt;
}

// --- Declarations ----------------------------------------------------------------------------

const RequestDeclaration ShopRequests::GetShopList{
    .name = "RequestGetShopList",
    .path = {"shop/list/", UserId()},
};

const RequestDeclaration ShopRequests::GetDailyDeal{
    .name = "RequestGetDailyDeal",
    .path = {"gacha/dailyDeal/items/", UserId()},
};

const RequestDeclaration ShopRequests::GetDailyDealRefresh{
    .name = "RequestGetDailyDealRefresh",
    .path = {"gacha/dailyDeal/refresh/", UserId()},
    .followUps = {MoneyRereadWithTopBar()},
};

const RequestDeclaration ShopRequests::UpdatePurchaseIngame{
    .name = "UpdatePurchaseIngame",
    .method = RequestMethod::Post,
    .path = {"shop/purchase/ingame/", UserId()},
    .body = {{"itemCode", Arg(0)}, {"itemCount", Arg(1)}},
    .followUps = {MoneyRereadWithTopBar(), InventoryReread()},
};

const RequestDeclaration ShopRequests::UpdatePurchaseDailyDeal{
    .name = "UpdatePurchaseDailyDeal",
    .method = RequestMethod::Put,
    .path = {"shop/purchase/dailyDeal/", UserId()},
    .body = {{"itemCode", Arg(0), BodyValue::Number}, {"itemIndex", Arg(1), BodyValue::Number}},
    .followUps = {MoneyRereadWithTopBar(), InventoryReread()},
};

const RequestDeclaration ShopRequests::GetSecretShopList{
    .name = "RequestGetSecretShopList",
    .path = {"shop/secret/list/", UserId()},
    .completion = Completion::Ok,
};

const RequestDeclaration ShopRequests::UpdatePurchaseSecretShop{
    .name = "UpdatePurchaseSecretShop",
    .method = RequestMethod::Put,
    .path = {"shop/secret/purchase/", UserId()},
    .body = {{"itemCode", Arg(0)}, {"uiOrder", Arg(1)}},
};

const RequestDeclaration ShopRequests::GetSecretShopEventCheck{
    .name = "RequestGetSecretShopEventCheck",
    .path = {"shop/secret/isEvent"},
};

const RequestDeclaration ShopRequests::UpdateGacha{
    .name = "UpdateGacha",
    .method = RequestMethod::Put,
    .path = {"gacha/", UserId()},
    .body = {{"itemCode", Arg(0), BodyValue::Number},
             {"isUseCurrency", Arg(1), BodyValue::Number},
             {"count", Arg(2), BodyValue::Number},
             {"contentsCode", Arg(3), BodyValue::Number}},
    .onSuccess = {ReadReply<GachaData>("",
                                       [](GameData& data, GachaData& gacha) {
                                           if (!gacha.currency.empty()) {
                                               data.LoadMoneyFromServer(gacha.currency.front());
                                           }
                                           return true;
                                       })},
    .followUps = {InventoryReread()},
};

const RequestDeclaration ShopRequests::UpdateEventGacha{
    .name = "UpdateEventGacha",
    .method = RequestMethod::Put,
    .path = {"event/gacha/", UserId()},
    .body = {{"itemCode", Arg(0), BodyValue::Number},
             {"isUseCurrency", Arg(1), BodyValue::Number},
             {"count", Arg(2), BodyValue::Number},
             {"eventType", Arg(3), BodyValue::Number}},
};

const RequestDeclaration ShopRequests::UpdateEventCeiling{
    .name = "UpdateEventCeiling",
    .method = RequestMethod::Put,
    .path = {"event/ceiling/", UserId()},
    .body = {{"gachaCode", Arg(0), BodyValue::Number},
             {"eventType", Arg(1), BodyValue::Number},
             {"pickedCount", Arg(2), BodyValue::Number}},
};

const RequestDeclaration ShopRequests::GetGachaBox{
    .name = "RequestGetGachaBox",
    .path = {"gacha/box/info/", UserId()},
    .completion = Completion::Parsed,
    .onSuccess = {ReadReply<UserRewardChest>(
        "rewardChests",
        [](GameData&, UserRewardChest& chests) {
            GameData::myRewardChest = std::make_unique<UserRewardChest>(std::move(chests));
            return true;
        })},
};

const RequestDeclaration ShopRequests::UpdateGachaBox{
    .name = "UpdateGachaBox",
    .method = RequestMethod::Put,
    .path = {"gacha/box/update/", UserId()},
    .body = {{"pkgCode", Arg(0), BodyValue::Number},
             {"slotTimeLong", Arg(1), BodyValue::Number},
             {"count", Arg(2), BodyValue::Number}},
};

const RequestDeclaration ShopRequests::UpdateOpenGachaBox{
    .name = "UpdateOpenGachaBox",
    .method = RequestMethod::Put,
    .path = {"gacha/box/open/", UserId()},
    .body = {{"pkgCode", Arg(0), BodyValue::Number},
             {"slotTimeLong", Arg(1), BodyValue::Number},
             {"currency", Arg(2), BodyValue::Number}},
    .followUps = {MoneyRereadWithTopBar(), InventoryReread()},
};

const RequestDeclaration ShopRequests::UpdateCommercialGachaBoxTime{
    .name = "UpdateCommercialGachaBoxTime",
    .method = RequestMethod::Put,
    .path = {"gacha/box/time/", UserId()},
    .body = {{"pkgCode", Arg(0), BodyValue::Number}, {"slotTimeLong", Arg(1), BodyValue::Number}},
};

const RequestDeclaration ShopRequests::UpdateSellUnit{
    .name = "UpdateSellUnit",
    .method = RequestMethod::Post,
    .path = {"shop/sell/", UserId()},
    .body = {{"itemCode", Arg(0)}, {"armyIdx", Arg(1)}},
};

const RequestDeclaration ShopRequests::UpdatePurchaseItem{
    .name = "UpdatePurchaseItem",
    .method = RequestMethod::Post,
    .path = {"shop/purchase/", UserId()},
    .body = {{"itemCode", ItemCode()}, {"itemCount", Arg(1)}},
    .onSuccess = {PayForItem},
};

// --- Starters --------------------------------------------------------------------------------

RequestRoutine GameNetwork::RequestGetShopList(PlainCallback callback) {
    return RequestRoutine::Create(ShopRequests::GetShopList, {}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetDailyDeal(PlainCallback callback) {
    return RequestRoutine::Create(ShopRequests::GetDailyDeal, {}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetDailyDealRefresh(PlainCallback callback) {
    return RequestRoutine::Create(ShopRequests::GetDailyDealRefresh, {}, std::move(callback));
}

RequestRoutine GameNetwork::UpdatePurchaseIngame(PlainCallback callback, int itemCode,
                                                 int itemCount) {
    return RequestRoutine::Create(ShopRequests::UpdatePurchaseIngame, {itemCode, itemCount},
                                  std::move(callback));
}

RequestRoutine GameNetwork::UpdatePurchaseDailyDeal(PlainCallback callback, int itemCode,
                                                    int ItemIndex) {
    return RequestRoutine::Create(ShopRequests::UpdatePurchaseDailyDeal, {itemCode, ItemIndex},
                                  std::move(callback));
}

RequestRoutine GameNetwork::RequestGetSecretShopList(FlagCallback callback) {
    return RequestRoutine::Create(ShopRequests::GetSecretShopList, {}, std::move(callback));
}

RequestRoutine GameNetwork::UpdatePurchaseSecretShop(PlainCallback callback, int itemCode,
                                                     int uiOrder) {
    return RequestRoutine::Create(ShopRequests::UpdatePurchaseSecretShop, {itemCode, uiOrder},
                                  std::move(callback));
}

RequestRoutine GameNetwork::RequestGetSecretShopEventCheck(PlainCallback callback) {
    return RequestRoutine::Create(ShopRequests::GetSecretShopEventCheck, {}, std::move(callback));
}

RequestRoutine GameNetwork::UpdateGacha(PlainCallback callback, int itemCode, int isUseCurrency,
                                        int count, int contentsCode) {
    return RequestRoutine::Create(ShopRequests::UpdateGacha,
                                  {itemCode, isUseCurrency, count, contentsCode},
                                  std::move(callback));
}

RequestRoutine GameNetwork::UpdateEventGacha(PlainCallback callback, int itemCode,
                                             int isUseCurrency, int count, int eventType) {
    return RequestRoutine::Create(ShopRequests::UpdateEventGacha,
                                  {itemCode, isUseCurrency, count, eventType}, std::move(callback));
}

RequestRoutine GameNetwork::UpdateEventCeiling(PlainCallback callback, int gachaCode, int eventType,
                                               int pickedCount) {
    return RequestRoutine::Create(ShopRequests::UpdateEventCeiling,
                                  {gachaCode, eventType, pickedCount}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetGachaBox(FlagCallback callback) {
    return RequestRoutine::Create(ShopRequests::GetGachaBox, {}, std::move(callback));
}

RequestRoutine GameNetwork::UpdateGachaBox(PlainCallback callback, int pkgCode,
                                           std::int64_t slotTimeLong, int count) {
    return RequestRoutine::Create(ShopRequests::UpdateGachaBox, {pkgCode, slotTimeLong, count},
                                  std::move(callback));
}

RequestRoutine GameNetwork::UpdateOpenGachaBox(PlainCallback callback, int pkgCode,
                                               std::int64_t slotTimeLong, int currency) {
    return RequestRoutine::Create(ShopRequests::UpdateOpenGachaBox,
                                  {pkgCode, slotTimeLong, currency}, std::move(callback));
}

RequestRoutine GameNetwork::UpdateCommercialGachaBoxTime(PlainCallback callback, int pkgCode,
                                                         std::int64_t slotTimeLong) {
    return RequestRoutine::Create(ShopRequests::UpdateCommercialGachaBoxTime,
                                  {pkgCode, slotTimeLong}, std::move(callback));
}

RequestRoutine GameNetwork::UpdateSellUnit(PlainCallback callback, int itemcode, int armyindex) {
    return RequestRoutine::Create(ShopRequests::UpdateSellUnit, {itemcode, armyindex},
                                  std::move(callback));
}

RequestRoutine GameNetwork::UpdatePurchaseItem(PurchaseItemCallback callback, const ShopItem& item,
                                               int itemCount) {
    return RequestRoutine::Create(
        ShopRequests::UpdatePurchaseItem, {RequestValue::Object(item), itemCount},
        callback ? PlainCallback(
                       [callback, item](const WebRequestPtr& request) { callback(request, item); })
                 : PlainCallback());
}

// --- GameData's wrappers ---------------------------------------------------------------------

void GameData::RequestGetShopList(PlainCallback callback) {
    GameNetwork::RequestGetShopList(std::move(callback)).StartOn(*this);
}

void GameData::RequestGetDailyDeal(PlainCallback callback) {
    GameNetwork::RequestGetDailyDeal(std::move(callback)).StartOn(*this);
}

void GameData::RequestGetDailyDealRefresh(PlainCallback callback) {
    GameNetwork::RequestGetDailyDealRefresh(std::move(callback)).StartOn(*this);
}

void GameData::UpdatePurchaseIngame(PlainCallback callback, int itemCode, int itemCount) {
    GameNetwork::UpdatePurchaseIngame(std::move(callback), itemCode, itemCount).StartOn(*this);
}

void GameData::UpdatePurchaseDailyDeal(PlainCallback callback, int itemCode, int ItemIndex) {
    GameNetwork::UpdatePurchaseDailyDeal(std::move(callback), itemCode, ItemIndex).StartOn(*this);
}

bool GameData::RequestGetSecretShopList(FlagCallback callback) {
    if (!userId) {
        return false;
    }
    GameNetwork::RequestGetSecretShopList(std::move(callback)).StartOn(*this);
    return true;
}

void GameData::UpdatePurchaseSecretShop(PlainCallback callback, int itemCode, int uiOrder) {
    GameNetwork::UpdatePurchaseSecretShop(std::move(callback), itemCode, uiOrder).StartOn(*this);
}

void GameData::RequestGetSecretShopEventCheck(PlainCallback callback) {
    GameNetwork::RequestGetSecretShopEventCheck(std::move(callback)).StartOn(*this);
}

void GameData::UpdateGachaToServer(PlainCallback callback, int itemCode, int isUseCurrency,
                                   int count, int contentsCode) {
    GameNetwork::UpdateGacha(std::move(callback), itemCode, isUseCurrency, count, contentsCode)
        .StartOn(*this);
}

void GameData::UpdateEventGacha(PlainCallback callback, int itemCode, int isUseCurrency, int count,
                                int eventType) {
    GameNetwork::UpdateEventGacha(std::move(callback), itemCode, isUseCurrency, count, eventType)
        .StartOn(*this);
}

void GameData::UpdateEventCeiling(PlainCallback callback, int gachaCode, int eventType,
                                  int pickedCount) {
    GameNetwork::UpdateEventCeiling(std::move(callback), gachaCode, eventType, pickedCount)
        .StartOn(*this);
}

void GameData::RequestGetGachaBox(FlagCallback callback) {
    GameNetwork::RequestGetGachaBox(std::move(callback)).StartOn(*this);
}

void GameData::UpdateGachaBox(PlainCallback callback, int pkgCode, std::int64_t slotTimeLong,
                              int count) {
    GameNetwork::UpdateGachaBox(std::move(callback), pkgCode, slotTimeLong, count).StartOn(*this);
}

void GameData::UpdateOpenGachaBox(PlainCallback callback, int pkgCode, std::int64_t slotTimeLong,
                                  int currency) {
    GameNetwork::UpdateOpenGachaBox(std::move(callback), pkgCode, slotTimeLong, currency)
        .StartOn(*this);
}

void GameData::UpdateCommercialGachaBoxTime(PlainCallback callback, int pkgCode,
                                            std::int64_t slotTimeLong) {
    GameNetwork::UpdateCommercialGachaBoxTime(std::move(callback), pkgCode, slotTimeLong)
        .StartOn(*this);
}

void GameData::UpdateSellUnit(PlainCallback callback, int itemcode, int armyindex) {
    GameNetwork::UpdateSellUnit(std::move(callback), itemcode, armyindex).StartOn(*this);
}
