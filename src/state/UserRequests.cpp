#include "state/UserRequests.h"

#include "platform/WebRequest.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "state/GameNetwork.h"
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
    if (!data || data->_moneyData.size() != 1) {
        return std::nullopt;
    }
    return std::move(data->_moneyData.front());
}

std::optional<UserPetData> UserRequests::ReadPetList(std::string_view reply) {
    return ReadRecord<UserPetData>("userPetList", reply);
}

std::optional<ModePlayCountArray> UserRequests::ReadModePlayCounts(std::string_view reply) {
    if (reply.empty()) {
        return std::nullopt;
    }
    return ReadRecord<ModePlayCountArray>("array", reply);
}

// --- Declarations -----------------------------------------------------------------------------

const RequestDeclaration UserRequests::AuthGamebaseToken{
    .name = "RequestAuthGamebaseToken",
    .method = RequestMethod::Post,
    .path = {"login/"},
    .body = {{"userid", Arg(0)}, {"authToken", Arg(1)}},
    .completion = Completion::Plain,
    .onSuccess = {StoreArgument(&GameData::gamebaseId, 0), StoreArgument(&GameData::authToken, 1),
                  StoreReplyId(&GameData::userId)},
};

const RequestDeclaration UserRequests::GetUserInfo{
    .name = "RequestGetUserInfo",
    .path = {"users/getuser/", UserId()},
    .completion = Completion::Parsed,
    .onSuccess = {ApplyReply<UserInfo>(
        &UserRequests::ReadUserInfo,
        [](GameData& data, UserInfo& user) { return data.LoadUserInfoFromServer(user); })},
};

const RequestDeclaration UserRequests::GetUserLevel{
    .name = "RequestGetUserLevel",
    .path = {"users/profile/level/", UserId()},
    .completion = Completion::Parsed,
    .onSuccess = {ApplyReply<::UserLevel>(&UserRequests::ReadUserLevel,
                                          [](GameData& data, ::UserLevel& level) {
                                              data.SetUserLevel(level);
                                              return true;
                                          })},
};

const RequestDeclaration UserRequests::GetMoneyInfo{
    .name = "RequestGetMoneyInfo",
    .path = {"users/currency/all/", UserId()},
    .completion = Completion::Parsed,
    .onSuccess = {ApplyReply<Money>(
        &UserRequests::ReadMoney,
        [](GameData& data, Money& money) { return data.LoadMoneyFromServer(money); })},
};

const RequestDeclaration UserRequests::UpdateCurrency{
    .name = "UpdateCurrency",
    .method = RequestMethod::Put,
    .path = {"users/money/", UserId()},
    .body = {{"gold", Arg(0)}, {"cash", Arg(1)}},
};

const RequestDeclaration UserRequests::UpdateIdelChestTime{
    .name = "UpdateIdelChestTime",
    .method = RequestMethod::Put,
    .path = {"users/collectTime/", UserId()},
    .body = {{"gold", Arg(1)}, {"cash", Arg(0)}, {"isSawAD", Arg(2)}},
};

const RequestDeclaration UserRequests::UpdateGoldChest{
    .name = "UpdateGoldChest",
    .method = RequestMethod::Put,
    .path = {"users/goldChest/", UserId()},
    .body = {{"gold", Arg(0)}, {"cash", Arg(1)}},
};

const RequestDeclaration UserRequests::GetUserProfileInfo{
    .name = "RequestGetUserProfileInfo",
    .path = {"users/profile/", UserId()},
};

const RequestDeclaration UserRequests::GetOtherUserProfileInfo{
    .name = "RequestGetOtherUserProfileInfo",
    .path = {"users/profile/", Arg(0)},
};

const RequestDeclaration UserRequests::UpdateUserProfile{
    .name = "UpdateUserProfile",
    .method = RequestMethod::Put,
    .path = {"users/profile/update/", UserId()},
    .body = {{"itemType", Arg(0)}, {"itemCode", Arg(1)}},
    .completion = Completion::ReplyOne,
};

const RequestDeclaration UserRequests::GetRecievedRewardLevelList{
    .name = "RequestGetRecievedRewardLevelList",
    .path = {"users/level/reward/list/", UserId()},
};

const RequestDeclaration UserRequests::UpdateLevelReward{
    .name = "UpdateLevelReward",
    .method = RequestMethod::Put,
    .path = {"users/level/reward/", UserId()},
    .body = {{"level", Arg(0)}, {"slotTimeLong", Arg(1)}},
    .completion = Completion::ReplyOne,
    .followUps = {MoneyRereadWithTopBar(), InventoryReread()},
};

const RequestDeclaration UserRequests::ChangeUserNickname{
    .name = "ChangeUserNickname",
    .method = RequestMethod::Put,
    .path = {"users/changeNick/", UserId()},
    .body = {{"newNick", Arg(0)}, {"cash", Arg(1)}},
    .followUps = {MoneyReread()},
};

const RequestDeclaration UserRequests::VerifyCoupon{
    .name = "RequestVerifyCoupon",
    .method = RequestMethod::Post,
    .path = {"coupon/get/", UserId()},
    .body = {{"couponCode", Arg(0)}, {"storeCode", Arg(1)}},
};

const RequestDeclaration UserRequests::GetTutorialHero{
    .name = "RequestGetTutorialHero",
    .path = {"users/tutorial/hero/", UserId()},
    .followUps = {InventoryReread()},
};

const RequestDeclaration UserRequests::GetPetList{
    .name = "RequestGetPetList",
    .path = {"users/pet/list/", UserId()},
    .onSuccess = {ApplyReply<UserPetData>(&UserRequests::ReadPetList,
                                          [](GameData& data, UserPetData& pets) {
                                              data.SetUserPet(std::move(pets));
                                              return true;
                                          })},
};

const RequestDeclaration UserRequests::GetNotice{
    .name = "RequestGetNotice",
    .path = {"noti"},
    .completion = Completion::Ok,
};

const RequestDeclaration UserRequests::GetLobbyIcon{
    .name = "RequestGetLobbyIcon",
    .path = {"lobby/icon"},
};

const RequestDeclaration UserRequests::GetBonusEventList{
    .name = "RequestGetBonusEventList",
    .path = {"lobby/bonusEvent"},
    .completion = Completion::Ok,
};

const RequestDeclaration UserRequests::GetCurrentTime{
    .name = "RequestGetCurrentTime",
    .path = {"gacha/time/now"},
};

const RequestDeclaration UserRequests::UpdateModePlayCount{
    .name = "UpdateModePlayCount",
    .method = RequestMethod::Put,
    .path = {"users/updateMode/", UserId()},
    .body = {{"modeNum", Arg(0)}},
};

const RequestDeclaration UserRequests::GetModePlayCount{
    .name = "RequestGetModePlayCount",
    .path = {"users/getMode/", UserId()},
    .completion = Completion::Parsed,
    .onSuccess = {ApplyReply<ModePlayCountArray>(&UserRequests::ReadModePlayCounts,
                                                 [](GameData& data, ModePlayCountArray& counts) {
                                                     if (!counts.array.empty()) {
                                                         data.myModePlayCount =
                                                             counts.array.front();
                                                     }
                                                     return data.myModePlayCount.has_value();
                                                 })},
};

// --- Starters ---------------------------------------------------------------------------------

RequestRoutine GameNetwork::RequestAuthGamebaseToken(std::optional<std::string> _gamebaseId,
                                                     std::optional<std::string> _authToken,
                                                     PlainCallback callback) {
    return RequestRoutine::Create(UserRequests::AuthGamebaseToken,
                                  {std::move(_gamebaseId), std::move(_authToken)},
                                  std::move(callback));
}

RequestRoutine GameNetwork::RequestGetUserInfo(FlagCallback callback) {
    return RequestRoutine::Create(UserRequests::GetUserInfo, {}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetUserLevel(FlagCallback callback) {
    return RequestRoutine::Create(UserRequests::GetUserLevel, {}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetMoneyInfo(FlagCallback callback) {
    return RequestRoutine::Create(UserRequests::GetMoneyInfo, {}, std::move(callback));
}

RequestRoutine GameNetwork::UpdateCurrency(PlainCallback callback, std::int64_t _coin, int _cash) {
    return RequestRoutine::Create(UserRequests::UpdateCurrency, {_coin, _cash},
                                  std::move(callback));
}

RequestRoutine GameNetwork::UpdateIdelChestTime(PlainCallback callback, int _cash,
                                                std::int64_t _coin, int isSawAD) {
    return RequestRoutine::Create(UserRequests::UpdateIdelChestTime, {_cash, _coin, isSawAD},
                                  std::move(callback));
}

RequestRoutine GameNetwork::UpdateGoldChest(PlainCallback callback, std::int64_t _coin, int _cash) {
    return RequestRoutine::Create(UserRequests::UpdateGoldChest, {_coin, _cash},
                                  std::move(callback));
}

RequestRoutine GameNetwork::RequestGetUserProfileInfo(PlainCallback callback) {
    return RequestRoutine::Create(UserRequests::GetUserProfileInfo, {}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetOtherUserProfileInfo(PlainCallback callback, int targetUsn) {
    return RequestRoutine::Create(UserRequests::GetOtherUserProfileInfo, {targetUsn},
                                  std::move(callback));
}

RequestRoutine GameNetwork::UpdateUserProfile(FlagCallback callback, int itemType, int itemCode) {
    return RequestRoutine::Create(UserRequests::UpdateUserProfile, {itemType, itemCode},
                                  std::move(callback));
}

RequestRoutine GameNetwork::RequestGetRecievedRewardLevelList(PlainCallback callback) {
    return RequestRoutine::Create(UserRequests::GetRecievedRewardLevelList, {},
                                  std::move(callback));
}

RequestRoutine GameNetwork::UpdateLevelReward(FlagCallback callback, int level,
                                              std::int64_t slotTimeLong) {
    return RequestRoutine::Create(UserRequests::UpdateLevelReward, {level, slotTimeLong},
                                  std::move(callback));
}

RequestRoutine GameNetwork::ChangeUserNickname(PlainCallback callback, std::string newNick,
                                               int _cash) {
    return RequestRoutine::Create(UserRequests::ChangeUserNickname, {std::move(newNick), _cash},
                                  std::move(callback));
}

RequestRoutine GameNetwork::RequestVerifyCoupon(PlainCallback callback, std::string coupon,
                                                std::string storeCode) {
    return RequestRoutine::Create(UserRequests::VerifyCoupon,
                                  {std::move(coupon), std::move(storeCode)}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetTutorialHero(PlainCallback callback) {
    return RequestRoutine::Create(UserRequests::GetTutorialHero, {}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetPetList(PlainCallback callback) {
    return RequestRoutine::Create(UserRequests::GetPetList, {}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetNotice(FlagCallback callback) {
    return RequestRoutine::Create(UserRequests::GetNotice, {}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetLobbyIcon(PlainCallback callback) {
    return RequestRoutine::Create(UserRequests::GetLobbyIcon, {}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetBonusEventList(FlagCallback callback) {
    return RequestRoutine::Create(UserRequests::GetBonusEventList, {}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetCurrentTime(PlainCallback callback) {
    return RequestRoutine::Create(UserRequests::GetCurrentTime, {}, std::move(callback));
}

RequestRoutine GameNetwork::UpdateModePlayCount(PlainCallback callback, int modeNum) {
    return RequestRoutine::Create(UserRequests::UpdateModePlayCount, {modeNum},
                                  std::move(callback));
}

RequestRoutine GameNetwork::RequestGetModePlayCount(FlagCallback callback) {
    return RequestRoutine::Create(UserRequests::GetModePlayCount, {}, std::move(callback));
}

// --- GameData's wrappers ----------------------------------------------------------------------

bool GameData::GetUserInfoFromServer(FlagCallback callback) {
    if (!userId) {
        return false;
    }
    GameNetwork::RequestGetUserInfo(std::move(callback)).StartOn(*this);
    return true;
}

bool GameData::GetMoneyInfoFromServer(FlagCallback callback) {
    if (!userId) {
        return false;
    }
    // The request takes the callers present now; the caller's own callback leaves the standing
    // list again at once, so only this request calls it.
    const auto token = moneyRefreshCallback.Add(std::move(callback));
    GameNetwork::RequestGetMoneyInfo(moneyRefreshCallback.Snapshot()).StartOn(*this);
    moneyRefreshCallback.Remove(token);
    return true;
}

void GameData::GetUserLevel(FlagCallback callback) {
    GameNetwork::RequestGetUserLevel(std::move(callback)).StartOn(*this);
}

void GameData::SetUserLevel(const ::UserLevel& lv) {
    level = lv.user_level;
    exp = lv.user_exp;
}

void GameData::RequestGetTutorialHero(PlainCallback callback) {
    GameNetwork::RequestGetTutorialHero(std::move(callback)).StartOn(*this);
}

void GameData::RequestGetPetList(PlainCallback callback) {
    GameNetwork::RequestGetPetList(std::move(callback)).StartOn(*this);
}

void GameData::SetUserPet(UserPetData data) {
    _userPetData = std::move(data);
    _userPetData->RefreshUserPetData();
}

void GameData::GetCurrentTimeFromServer(PlainCallback callback) {
    GameNetwork::RequestGetCurrentTime(std::move(callback)).StartOn(*this);
}

void GameData::RequestGetLobbyIcon(PlainCallback callback) {
    GameNetwork::RequestGetLobbyIcon(std::move(callback)).StartOn(*this);
}

void GameData::GetUserProfileInfo(PlainCallback callback) {
    GameNetwork::RequestGetUserProfileInfo(std::move(callback)).StartOn(*this);
}

void GameData::GetOtherUserProfileInfo(PlainCallback callback, int targetUsn) {
    GameNetwork::RequestGetOtherUserProfileInfo(std::move(callback), targetUsn).StartOn(*this);
}

void GameData::GetRecievedRewardLevelList(PlainCallback callback) {
    GameNetwork::RequestGetRecievedRewardLevelList(std::move(callback)).StartOn(*this);
}

void GameData::RequestGetBonusEventList(FlagCallback callback) {
    GameNetwork::RequestGetBonusEventList(std::move(callback)).StartOn(*this);
}

void GameData::RequestGetNotice(FlagCallback callback) {
    GameNetwork::RequestGetNotice(std::move(callback)).StartOn(*this);
}

void GameData::UpdateLevelReward(FlagCallback callback, int claimLevel, std::int64_t slotTimeLong) {
    GameNetwork::UpdateLevelReward(std::move(callback), claimLevel, slotTimeLong).StartOn(*this);
}

void GameData::UpdateUserProfile(FlagCallback callback, int itemType, int itemCode) {
    GameNetwork::UpdateUserProfile(std::move(callback), itemType, itemCode).StartOn(*this);
}

void GameData::ChangeUserNickname(PlainCallback callback, std::string newNick, int _cash) {
    GameNetwork::ChangeUserNickname(std::move(callback), std::move(newNick), _cash).StartOn(*this);
}

bool GameData::RequestVerifyCoupon(PlainCallback callback, std::string coupon,
                                   std::string storeCode) {
    GameNetwork::RequestVerifyCoupon(std::move(callback), std::move(coupon), std::move(storeCode))
        .StartOn(*this);
    return true;
}

bool GameData::UpdateModePlayCount(int modeNum, PlainCallback callback) {
    GameNetwork::UpdateModePlayCount(std::move(callback), modeNum).StartOn(*this);
    return true;
}

void GameData::UpdateSpendCurrency(int _coin, int _cash) {
    if (_coin <= 0 && _cash <= 0) {
        return;
    }
    // A spend goes out negated; the one amount whose negation does not fit stays at the limit.
    const int cash =
        _cash == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -_cash;
    GameNetwork::UpdateCurrency(&GameData::EmptyCallback, -static_cast<std::int64_t>(_coin), cash)
        .StartOn(*this);
}

void GameData::UpdateEarnCurrency(int _coin, int _cash) {
    if (_coin <= 0 && _cash <= 0) {
        return;
    }
    GameNetwork::UpdateCurrency(&GameData::EmptyCallback, _coin, _cash).StartOn(*this);
}

void GameData::UpdateEarnCurrency(PlainCallback callback, int _coin, int _cash) {
    if (_coin <= 0 && _cash <= 0) {
        if (callback) {
            callback(nullptr);
        }
        return;
    }
    GameNetwork::UpdateCurrency(std::move(callback), _coin, _cash).StartOn(*this);
}

void GameData::CollectIdleChest(PlainCallback callback, bool isAdWatched) {
    const int gold = GetIdleChestCoin(isAdWatched, true, true);
    const int gems = GetIdleChestCash(isAdWatched, true, true);
    const platform::DateTime collectedAt = ServerTime();
    // The chest empties and the money grows only once the server took the collection: a
    // failed report leaves both as they were, so nothing is credited that the server lacks.
    GameNetwork::UpdateIdelChestTime(
        [gold, gems, collectedAt, callback = std::move(callback)](const WebRequestPtr& request) {
            if (request && request->Succeeded()) {
                GameData* data = GameData::GetInstance();
                data->EarnCoin(gold);
                data->EarnCash(gems);
                data->chestCollectTime = collectedAt;
                PushManager::RenewLocalPush();
            }
            if (callback)
                callback(request);
        },
        gems, gold, isAdWatched ? 1 : 0)
        .StartOn(*this);
}
