/*
 * Describes the shop, daily-deal, secret-shop, gacha and chest-box requests as data: each
 * declaration gives a path and, where needed, a method, body fields, a completion rule, success
 * actions and follow-ups. The Read functions turn reply text into records, codes or flags and
 * leave the game state alone. Local money is brought up to date in one of three ways: a re-read as
 * a follow-up, the currency inside the gacha reply, or PayForItem taking off the price. Combining
 * PayForItem with a balance from the server could take the same price off twice.
 */
#include "state/ShopRequests.h"

#include "platform/JsonRecordImpl.h"
#include "state/GameData.h"
#include "state/ReplyText.h"
#include "state/RequestActions.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

namespace {

using PurchaseItem = ShopRequests::UpdatePurchaseItem;

// The shop row's item code.
RequestSource ItemCode() {
    // The code sits inside the nested shop row rather than directly in the request, so it is
    // fetched by a function of its own instead of Field.
    return [](const RequestContext& context) {
        return RequestValue(context.Arguments<PurchaseItem>().item.itemCode);
    };
}

// Takes the price of the shop row from the local money by its pay type.
bool PayForItem(RequestContext& context) {
    const ShopItem& item = context.Arguments<PurchaseItem>().item;
    // A fraction is dropped toward zero, so a price of 99.9 takes 99.
    const double price = std::trunc(static_cast<double>(item.price));
    // The range is checked before the casts below, because converting a double that does not fit
    // an int is undefined. The test is written as a negated "in range" so that NaN, which fails
    // both comparisons, is refused too. Nothing has been spent when this returns false.
    if (!(price >= std::numeric_limits<int>::min() && price <= std::numeric_limits<int>::max())) {
        return false;
    }
    GameData& data = *GameData::GetInstance();
    // A row with another pay type, such as a free one, takes nothing from the local money and
    // still returns true.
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
    // The reply is a bare flag rather than a record: ReplyIsOne decides, and the result does not
    // tell a refusal from an unreadable reply.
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
    // The name must stay the same as in RequestGetGachaBox, which reads the same record from its
    // reply.
    return ReadRecord<UserRewardChest>("rewardChests", reply);
}

// Accepts just an array holding a single whole number: [12] gives 12, while [], [1, 2], [1.5] and
// a bare 12 give an empty result.
std::optional<int> ShopRequests::ReadOpenedBox(std::string_view reply) {
    try {
        const auto json = platform::ParseJson(reply);
        if (json.is_array() && json.size() == 1 && json[0].is_number_integer()) {
            const auto code = json[0].get<std::int64_t>();
            // Checked before the cast, so a code such as 3000000000 gives an empty result instead
            // of a wrapped number.
            if (std::in_range<int>(code)) {
                return static_cast<int>(code);
            }
        }
    } catch (const platform::JsonError&) {
    }
    // Reached for text that fails to parse as well as for a reply of another shape, so callers
    // have one failure case to handle.
    return std::nullopt;
}

// --- Declarations ----------------------------------------------------------------------------

const RequestDeclaration ShopRequests::RequestGetShopList::declaration{
    .name = "RequestGetShopList",
    .path = {"shop/list/", UserId()},
};

const RequestDeclaration ShopRequests::RequestGetDailyDeal::declaration{
    .name = "RequestGetDailyDeal",
    .path = {"gacha/dailyDeal/items/", UserId()},
};

// Unlike the plain daily-deal request, a refresh is followed by a money re-read, so the local
// balance follows the server's.
const RequestDeclaration ShopRequests::RequestGetDailyDealRefresh::declaration{
    .name = "RequestGetDailyDealRefresh",
    .path = {"gacha/dailyDeal/refresh/", UserId()},
    .followUps = {MoneyRereadWithTopBar()},
};

// The reply itself is not read here: the new balance and the bought items reach the client through
// the two re-reads.
const RequestDeclaration ShopRequests::UpdatePurchaseIngame::declaration{
    .name = "UpdatePurchaseIngame",
    .method = RequestMethod::Post,
    .path = {"shop/purchase/ingame/", UserId()},
    .body = {{"itemCode", Field(&UpdatePurchaseIngame::itemCode)},
             {"itemCount", Field(&UpdatePurchaseIngame::itemCount)}},
    .followUps = {MoneyRereadWithTopBar(), InventoryReread()},
};

// The index goes along with the code, so the body names the deal as well as the item.
const RequestDeclaration ShopRequests::UpdatePurchaseDailyDeal::declaration{
    .name = "UpdatePurchaseDailyDeal",
    .method = RequestMethod::Put,
    .path = {"shop/purchase/dailyDeal/", UserId()},
    .body = {{"itemCode", Field(&UpdatePurchaseDailyDeal::itemCode), BodyValue::Number},
             {"itemIndex", Field(&UpdatePurchaseDailyDeal::ItemIndex), BodyValue::Number}},
    .followUps = {MoneyRereadWithTopBar(), InventoryReread()},
};

// The one declaration here that sets requiresUserId; the others that put the user id in their path
// leave that setting at its default.
const RequestDeclaration ShopRequests::RequestGetSecretShopList::declaration{
    .name = "RequestGetSecretShopList",
    .path = {"shop/secret/list/", UserId()},
    .completion = Completion::Ok,
    .requiresUserId = true,
};

// Lists no success action or re-read, so a caller that needs the new balance or items has to ask
// for them separately.
const RequestDeclaration ShopRequests::UpdatePurchaseSecretShop::declaration{
    .name = "UpdatePurchaseSecretShop",
    .method = RequestMethod::Put,
    .path = {"shop/secret/purchase/", UserId()},
    .body = {{"itemCode", Field(&UpdatePurchaseSecretShop::itemCode)},
             {"uiOrder", Field(&UpdatePurchaseSecretShop::uiOrder)}},
};

// The path carries no user id, so the request is the same for all players.
const RequestDeclaration ShopRequests::RequestGetSecretShopEventCheck::declaration{
    .name = "RequestGetSecretShopEventCheck",
    .path = {"shop/secret/isEvent"},
};

// Money and items are updated by different routes: the balance comes from the reply's currency
// rows, the inventory from a re-read afterwards. That is why no money re-read is listed.
const RequestDeclaration ShopRequests::UpdateGacha::declaration{
    .name = "UpdateGacha",
    .method = RequestMethod::Put,
    .path = {"gacha/", UserId()},
    .body = {{"itemCode", Field(&UpdateGacha::itemCode), BodyValue::Number},
             {"isUseCurrency", Field(&UpdateGacha::isUseCurrency), BodyValue::Number},
             {"count", Field(&UpdateGacha::count), BodyValue::Number},
             {"contentsCode", Field(&UpdateGacha::contentsCode), BodyValue::Number}},
    .onSuccess = {ReadReply<GachaData>("",
                                       [](GameData& data, GachaData& gacha) {
                                           // Calling front on an empty list is undefined, so a
                                           // reply without currency leaves the local money as it
                                           // is. Further rows are ignored.
                                           if (!gacha.currency.empty()) {
                                               data.LoadMoneyFromServer(gacha.currency.front());
                                           }
                                           // Returned with or without currency, so a missing
                                           // balance is not reported as a failure.
                                           return true;
                                       })},
    .followUps = {InventoryReread()},
};

// Differs from UpdateGacha in sending eventType in place of contentsCode, and in neither reading
// the reply's currency nor re-reading the inventory.
const RequestDeclaration ShopRequests::UpdateEventGacha::declaration{
    .name = "UpdateEventGacha",
    .method = RequestMethod::Put,
    .path = {"event/gacha/", UserId()},
    .body = {{"itemCode", Field(&UpdateEventGacha::itemCode), BodyValue::Number},
             {"isUseCurrency", Field(&UpdateEventGacha::isUseCurrency), BodyValue::Number},
             {"count", Field(&UpdateEventGacha::count), BodyValue::Number},
             {"eventType", Field(&UpdateEventGacha::eventType), BodyValue::Number}},
};

const RequestDeclaration ShopRequests::UpdateEventCeiling::declaration{
    .name = "UpdateEventCeiling",
    .method = RequestMethod::Put,
    .path = {"event/ceiling/", UserId()},
    .body = {{"gachaCode", Field(&UpdateEventCeiling::gachaCode), BodyValue::Number},
             {"eventType", Field(&UpdateEventCeiling::eventType), BodyValue::Number},
             {"pickedCount", Field(&UpdateEventCeiling::pickedCount), BodyValue::Number}},
};

// Uses the Parsed completion because the chests are stored from the reply by the success action
// below.
const RequestDeclaration ShopRequests::RequestGetGachaBox::declaration{
    .name = "RequestGetGachaBox",
    .path = {"gacha/box/info/", UserId()},
    .completion = Completion::Parsed,
    .onSuccess = {ReadReply<UserRewardChest>(
        "rewardChests",
        [](GameData&, UserRewardChest& chests) {
            // Replaces the whole stored record, so a pointer or reference into the earlier chests
            // must not be kept across this reply.
            GameData::myRewardChest = std::make_unique<UserRewardChest>(std::move(chests));
            return true;
        })},
};

// Sends the three fields a RewardChest holds; slotTimeLong there is a Windows file time, not
// seconds.
const RequestDeclaration ShopRequests::UpdateGachaBox::declaration{
    .name = "UpdateGachaBox",
    .method = RequestMethod::Put,
    .path = {"gacha/box/update/", UserId()},
    .body = {{"pkgCode", Field(&UpdateGachaBox::pkgCode), BodyValue::Number},
             {"slotTimeLong", Field(&UpdateGachaBox::slotTimeLong), BodyValue::Number},
             {"count", Field(&UpdateGachaBox::count), BodyValue::Number}},
};

// Opening a box can change both balance and items, so both are read again afterwards.
const RequestDeclaration ShopRequests::UpdateOpenGachaBox::declaration{
    .name = "UpdateOpenGachaBox",
    .method = RequestMethod::Put,
    .path = {"gacha/box/open/", UserId()},
    .body = {{"pkgCode", Field(&UpdateOpenGachaBox::pkgCode), BodyValue::Number},
             {"slotTimeLong", Field(&UpdateOpenGachaBox::slotTimeLong), BodyValue::Number},
             {"currency", Field(&UpdateOpenGachaBox::currency), BodyValue::Number}},
    .followUps = {MoneyRereadWithTopBar(), InventoryReread()},
};

// Sends the chest's code and slot time without its count, and stores nothing locally.
const RequestDeclaration ShopRequests::UpdateCommercialGachaBoxTime::declaration{
    .name = "UpdateCommercialGachaBoxTime",
    .method = RequestMethod::Put,
    .path = {"gacha/box/time/", UserId()},
    .body = {{"pkgCode", Field(&UpdateCommercialGachaBoxTime::pkgCode), BodyValue::Number},
             {"slotTimeLong", Field(&UpdateCommercialGachaBoxTime::slotTimeLong),
              BodyValue::Number}},
};

// The body keys are spelled differently from the members they come from: itemcode goes out as
// itemCode and armyindex as armyIdx.
const RequestDeclaration ShopRequests::UpdateSellUnit::declaration{
    .name = "UpdateSellUnit",
    .method = RequestMethod::Post,
    .path = {"shop/sell/", UserId()},
    .body = {{"itemCode", Field(&UpdateSellUnit::itemcode)},
             {"armyIdx", Field(&UpdateSellUnit::armyindex)}},
};

// The local money is charged by PayForItem as a success action, with no re-read listed, so the
// price comes from the row the caller passed in.
const RequestDeclaration ShopRequests::UpdatePurchaseItem::declaration{
    .name = "UpdatePurchaseItem",
    .method = RequestMethod::Post,
    .path = {"shop/purchase/", UserId()},
    .body = {{"itemCode", ItemCode()}, {"itemCount", Field(&UpdatePurchaseItem::itemCount)}},
    .onSuccess = {PayForItem},
};

RequestCallback ShopRequests::UpdatePurchaseItem::RoutineCallback(
    PurchaseItemCallback callback, const UpdatePurchaseItem& request) {
    // An empty callback must not be wrapped: the wrapper below would call it when the answer
    // comes.
    if (!callback) {
        return PlainCallback();
    }
    // The row is copied into the wrapper because the answer comes later, when the request passed
    // in by reference may be gone. The callback then gets the answered request together with the
    // row it was for.
    return PlainCallback([callback = std::move(callback), row = request.item](
                             const WebRequestPtr& answered) { callback(answered, row); });
}
