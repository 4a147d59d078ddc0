/*
 * Describes the requests for login, user record, money, profile and lobby data as constant
 * declarations, and connects their replies to GameData. A declaration joins the path, the body
 * fields taken from the request struct and the kind of completion; where GameData keeps the reply,
 * onSuccess pairs a reader with a function that stores the value. The readers turn reply text into
 * an optional record and do not touch GameData. The last part holds the GameData operations that
 * start some of these requests or take in what was read.
 */
#include "state/UserRequests.h"

#include "platform/WebRequest.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "state/MoneyData.h"
#include "state/PushManager.h"
#include "state/RequestActions.h"
#include "state/UserInfoList.h"

// --- Reply readers ----------------------------------------------------------------------------

std::optional<std::int64_t> UserRequests::ReadUserNumber(std::string_view reply) {
    return ReadPositiveInteger(reply);
}

std::optional<UserInfo> UserRequests::ReadUserInfo(std::string_view reply) {
    auto list = ReadRecord<UserInfoList>("userList", reply);
    // An array of no or several records is refused like a malformed reply, so a caller is not
    // handed an arbitrary one of several users.
    if (!list || list->userList.size() != 1) {
        return std::nullopt;
    }
    return std::move(list->userList.front());
}

std::optional<::UserLevel> UserRequests::ReadUserLevel(std::string_view reply) {
    return ReadRecord<::UserLevel>("", reply);
}

std::optional<Money> UserRequests::ReadMoney(std::string_view reply) {
    auto data = ReadRecord<MoneyData>("_moneyData", reply);
    // An empty array gives no value instead of a default Money, so it cannot pass for a balance of
    // zero.
    if (!data || data->_moneyData.size() != 1) {
        return std::nullopt;
    }
    return std::move(data->_moneyData.front());
}

std::optional<UserPetData> UserRequests::ReadPetList(std::string_view reply) {
    return ReadRecord<UserPetData>("userPetList", reply);
}

std::optional<ModePlayCountArray> UserRequests::ReadModePlayCounts(std::string_view reply) {
    // An empty text ends here, before the parser. A reply that reads but has no rows is a separate
    // case, handled where the counts are stored.
    if (reply.empty()) {
        return std::nullopt;
    }
    return ReadRecord<ModePlayCountArray>("array", reply);
}

std::optional<RecievedLevel> UserRequests::ReadRecievedLevel(std::string_view reply) {
    return ReadRecord<RecievedLevel>("", reply);
}

std::optional<ProfileUserInfo> UserRequests::ReadProfile(std::string_view reply) {
    return ReadRecord<ProfileUserInfo>("", reply);
}

// --- Declarations -----------------------------------------------------------------------------

const RequestDeclaration UserRequests::RequestAuthGamebaseToken::declaration{
    .name = "RequestAuthGamebaseToken",
    .method = RequestMethod::Post,
    .path = {"login/"},
    .body = {{"userid", Field(&RequestAuthGamebaseToken::_gamebaseId)},
             {"authToken", Field(&RequestAuthGamebaseToken::_authToken)}},
    .completion = Completion::Plain,
    .onSuccess = {StoreArgument(&GameData::gamebaseId, &RequestAuthGamebaseToken::_gamebaseId),
                  StoreArgument(&GameData::authToken, &RequestAuthGamebaseToken::_authToken),
                  StoreReplyId(&GameData::userId)},
};

// The storing function hands on LoadUserInfoFromServer's own answer. Among the declarations here,
// this one and the money request set requiresUserId.
const RequestDeclaration UserRequests::RequestGetUserInfo::declaration{
    .name = "RequestGetUserInfo",
    .path = {"users/getuser/", UserId()},
    .completion = Completion::Parsed,
    .onSuccess = {ApplyReply<UserInfo>(
        &UserRequests::ReadUserInfo,
        [](GameData& data, UserInfo& user) { return data.LoadUserInfoFromServer(user); })},
    .requiresUserId = true,
};

const RequestDeclaration UserRequests::RequestGetUserLevel::declaration{
    .name = "RequestGetUserLevel",
    .path = {"users/profile/level/", UserId()},
    .completion = Completion::Parsed,
    .onSuccess = {ApplyReply<::UserLevel>(&UserRequests::ReadUserLevel,
                                          [](GameData& data, ::UserLevel& level) {
                                              // SetUserLevel returns nothing, so the function
                                              // answers true itself once the values are stored.
                                              data.SetUserLevel(level);
                                              return true;
                                          })},
};

// Fetches the server's balance whole instead of applying a difference. GetMoneyInfoFromServer
// starts it and passes the waiting callbacks along.
const RequestDeclaration UserRequests::RequestGetMoneyInfo::declaration{
    .name = "RequestGetMoneyInfo",
    .path = {"users/currency/all/", UserId()},
    .completion = Completion::Parsed,
    .onSuccess = {ApplyReply<Money>(
        &UserRequests::ReadMoney,
        [](GameData& data, Money& money) { return data.LoadMoneyFromServer(money); })},
    .requiresUserId = true,
};

// Carries a difference, not a balance: spending 300 gold sends -300, earning 300 sends 300. No
// success step is declared, so this declaration does not change the local money record.
const RequestDeclaration UserRequests::UpdateCurrency::declaration{
    .name = "UpdateCurrency",
    .method = RequestMethod::Put,
    .path = {"users/money/", UserId()},
    .body = {{"gold", Field(&UpdateCurrency::_coin)}, {"cash", Field(&UpdateCurrency::_cash)}},
};

// Has no success step because CollectIdleChest credits the money in its own callback. The struct
// declares _cash before _coin, and designated initializers have to keep that order.
const RequestDeclaration UserRequests::UpdateIdelChestTime::declaration{
    .name = "UpdateIdelChestTime",
    .method = RequestMethod::Put,
    .path = {"users/collectTime/", UserId()},
    .body = {{"gold", Field(&UpdateIdelChestTime::_coin)},
             {"cash", Field(&UpdateIdelChestTime::_cash)},
             {"isSawAD", Field(&UpdateIdelChestTime::isSawAD)}},
};

const RequestDeclaration UserRequests::UpdateGoldChest::declaration{
    .name = "UpdateGoldChest",
    .method = RequestMethod::Put,
    .path = {"users/goldChest/", UserId()},
    .body = {{"gold", Field(&UpdateGoldChest::_coin)}, {"cash", Field(&UpdateGoldChest::_cash)}},
};

// Stores nothing in GameData: the callback gets the request, and ReadProfile can read the card
// from its reply text.
const RequestDeclaration UserRequests::RequestGetUserProfileInfo::declaration{
    .name = "RequestGetUserProfileInfo",
    .path = {"users/profile/", UserId()},
};

// Shares the path prefix of the own card but ends it with the targetUsn argument, which starts at
// 0 and has to be set by the caller.
const RequestDeclaration UserRequests::RequestGetOtherUserProfileInfo::declaration{
    .name = "RequestGetOtherUserProfileInfo",
    .path = {"users/profile/", Field(&RequestGetOtherUserProfileInfo::targetUsn)},
};

// Declares no success step, so changing the locally held profile is left to whoever gets the
// callback.
const RequestDeclaration UserRequests::UpdateUserProfile::declaration{
    .name = "UpdateUserProfile",
    .method = RequestMethod::Put,
    .path = {"users/profile/update/", UserId()},
    .body = {{"itemType", Field(&UpdateUserProfile::itemType)},
             {"itemCode", Field(&UpdateUserProfile::itemCode)}},
    .completion = Completion::ReplyOne,
};

const RequestDeclaration UserRequests::RequestGetRecievedRewardLevelList::declaration{
    .name = "RequestGetRecievedRewardLevelList",
    .path = {"users/level/reward/list/", UserId()},
};

// Nothing here adds the reward locally; the two follow-ups fetch the money and the items as the
// server now has them.
const RequestDeclaration UserRequests::UpdateLevelReward::declaration{
    .name = "UpdateLevelReward",
    .method = RequestMethod::Put,
    .path = {"users/level/reward/", UserId()},
    .body = {{"level", Field(&UpdateLevelReward::level)},
             {"slotTimeLong", Field(&UpdateLevelReward::slotTimeLong)}},
    .completion = Completion::ReplyOne,
    .followUps = {MoneyRereadWithTopBar(), InventoryReread()},
};

// The follow-up renews the money alone. The new nickname is not stored by this declaration.
const RequestDeclaration UserRequests::ChangeUserNickname::declaration{
    .name = "ChangeUserNickname",
    .method = RequestMethod::Put,
    .path = {"users/changeNick/", UserId()},
    .body = {{"newNick", Field(&ChangeUserNickname::newNick)},
             {"cash", Field(&ChangeUserNickname::_cash)}},
    .followUps = {MoneyReread()},
};

const RequestDeclaration UserRequests::RequestVerifyCoupon::declaration{
    .name = "RequestVerifyCoupon",
    .method = RequestMethod::Post,
    .path = {"coupon/get/", UserId()},
    .body = {{"couponCode", Field(&RequestVerifyCoupon::coupon)},
             {"storeCode", Field(&RequestVerifyCoupon::storeCode)}},
};

// No step here reads the reply itself; the inventory re-read brings in what the request changed.
const RequestDeclaration UserRequests::RequestGetTutorialHero::declaration{
    .name = "RequestGetTutorialHero",
    .path = {"users/tutorial/hero/", UserId()},
    .followUps = {InventoryReread()},
};

// Keeps the default completion although it applies a reply: the callback takes the request itself,
// so its argument does not say whether the list could be read.
const RequestDeclaration UserRequests::RequestGetPetList::declaration{
    .name = "RequestGetPetList",
    .path = {"users/pet/list/", UserId()},
    .onSuccess = {ApplyReply<UserPetData>(&UserRequests::ReadPetList,
                                          [](GameData& data, UserPetData& pets) {
                                              data.SetUserPet(std::move(pets));
                                              return true;
                                          })},
};

const RequestDeclaration UserRequests::RequestGetNotice::declaration{
    .name = "RequestGetNotice",
    .path = {"noti"},
    .completion = Completion::Ok,
};

const RequestDeclaration UserRequests::RequestGetLobbyIcon::declaration{
    .name = "RequestGetLobbyIcon",
    .path = {"lobby/icon"},
};

const RequestDeclaration UserRequests::RequestGetBonusEventList::declaration{
    .name = "RequestGetBonusEventList",
    .path = {"lobby/bonusEvent"},
    .completion = Completion::Ok,
};

const RequestDeclaration UserRequests::RequestGetCurrentTime::declaration{
    .name = "RequestGetCurrentTime",
    .path = {"gacha/time/now"},
};

// Leaves myModePlayCount as it is; RequestGetModePlayCount is the request that reads the counts
// back.
const RequestDeclaration UserRequests::UpdateModePlayCount::declaration{
    .name = "UpdateModePlayCount",
    .method = RequestMethod::Put,
    .path = {"users/updateMode/", UserId()},
    .body = {{"modeNum", Field(&UpdateModePlayCount::modeNum)}},
};

const RequestDeclaration UserRequests::RequestGetModePlayCount::declaration{
    .name = "RequestGetModePlayCount",
    .path = {"users/getMode/", UserId()},
    .completion = Completion::Parsed,
    .onSuccess = {ApplyReply<ModePlayCountArray>(&UserRequests::ReadModePlayCounts,
                                                 [](GameData& data, ModePlayCountArray& counts) {
                                                     // Calling front() needs at least one row. With none,
                                                     // an earlier count stays in place and the answer is
                                                     // still true, so true means that a count is
                                                     // available, not that this reply brought it.
                                                     if (!counts.array.empty()) {
                                                         data.myModePlayCount =
                                                             counts.array.front();
                                                     }
                                                     return data.myModePlayCount.has_value();
                                                 })},
};

// --- GameData's operations ----------------------------------------------------------------------

bool GameData::GetMoneyInfoFromServer(FlagCallback callback) {
    // Without a user id the callback is dropped without being called; the returned false is the
    // caller's one sign.
    if (!userId) {
        return false;
    }
    // The request takes the callers present now; the caller's own callback leaves the standing
    // list again at once, so only this request calls it.
    const auto token = moneyRefreshCallback.Add(std::move(callback));
    // The snapshot has to lie between Add and Remove, or the caller's own callback would miss this
    // reply.
    Send(UserRequests::RequestGetMoneyInfo{}, moneyRefreshCallback.Snapshot());
    moneyRefreshCallback.Remove(token);
    // True says that a user id was there and the request went to Send; whether the money arrived
    // is told through the callback.
    return true;
}

void GameData::SetUserLevel(const ::UserLevel& lv) {
    // Both values are absolute, so applying the same reply twice changes nothing more.
    level = lv.user_level;
    exp = lv.user_exp;
}

void GameData::SetUserPet(UserPetData data) {
    _userPetData = std::move(data);
    // Needed after each replacement: the incoming data may carry no index or one built for another
    // list. Pointers got earlier from GetUserPet no longer hold.
    _userPetData->RefreshUserPetData();
}

void GameData::UpdateSpendCurrency(int _coin, int _cash) {
    // One positive amount is enough to go on, and the other is then sent unchecked, so callers
    // have to pass 0 for an amount they do not use.
    if (_coin <= 0 && _cash <= 0) {
        return;
    }
    // A spend goes out negated; the one amount whose negation does not fit stays at the limit.
    const int cash =
        _cash == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -_cash;
    // The coin is widened to 64 bits before the minus, so even the smallest int negates without
    // overflow; _cash is an int field and needs the limit above. Spending 300 coins and 5 gems
    // sends -300 and -5.
    Send(UserRequests::UpdateCurrency{._coin = -static_cast<std::int64_t>(_coin), ._cash = cash},
         &GameData::EmptyCallback);
}

// Does not report the outcome to its caller; the overload with a callback does. Neither adds to
// the local balance itself.
void GameData::UpdateEarnCurrency(int _coin, int _cash) {
    if (_coin <= 0 && _cash <= 0) {
        return;
    }
    Send(UserRequests::UpdateCurrency{._coin = _coin, ._cash = _cash}, &GameData::EmptyCallback);
}

void GameData::UpdateEarnCurrency(PlainCallback callback, int _coin, int _cash) {
    if (_coin <= 0 && _cash <= 0) {
        if (callback) {
            // With nothing to send the callback still runs, at once and with a null request, so a
            // waiting caller can go on. Callbacks given here have to accept null.
            callback(nullptr);
        }
        return;
    }
    Send(UserRequests::UpdateCurrency{._coin = _coin, ._cash = _cash}, std::move(callback));
}

void GameData::CollectIdleChest(PlainCallback callback, bool isAdWatched) {
    // The amounts are fixed before the request leaves and captured by value. If 500 gold is
    // reported and the chest has grown to 520 when the reply comes, 500 is credited.
    const int gold = GetIdleChestCoin(isAdWatched, true, true);
    const int gems = GetIdleChestCash(isAdWatched, true, true);
    const platform::DateTime collectedAt = ServerTime();
    // The chest empties and the money grows only once the server took the collection: a
    // failed report leaves both as they were, so nothing is credited that the server lacks.
    Send(
        UserRequests::UpdateIdelChestTime{
            ._cash = gems, ._coin = gold, .isSawAD = isAdWatched ? 1 : 0},
        [gold, gems, collectedAt, callback = std::move(callback)](const WebRequestPtr& request) {
            // A null request counts as a failure, and the test has to come before Succeeded() is
            // called on it.
            if (request && request->Succeeded()) {
                // The instance is fetched when the reply comes, so the stored callback does not
                // hold a pointer to the object that sent the request.
                GameData* data = GameData::GetInstance();
                data->EarnCoin(gold);
                data->EarnCash(gems);
                // Takes the time of the report, not of the reply, so the wait for the server is
                // not lost from the next collection.
                data->chestCollectTime = collectedAt;
                // Comes after the new collection time is set, so whatever it reads from GameData
                // is up to date.
                PushManager::RenewLocalPush();
            }
            // Runs after success and failure alike, once any credit is booked, so the caller
            // already sees the new balance.
            if (callback)
                callback(request);
        });
}
