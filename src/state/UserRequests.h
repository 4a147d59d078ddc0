#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "state/ModePlayCountArray.h"
#include "state/Money.h"
#include "state/ProfileUserInfo.h"
#include "state/RecievedLevel.h"
#include "state/RequestCallback.h"
#include "state/RequestDeclaration.h"
#include "state/UserInfo.h"
#include "state/UserLevel.h"
#include "state/UserPetData.h"

/// The requests of the login, the user record, the profile, money and the lobby data, one struct
/// each (its arguments, its callback type and its declaration, started with GameData::Send; the
/// login with GamebaseManager::AuthGamebaseToken), and the readers of the replies these routines
/// read themselves. Each reader is a function of the reply text alone that never throws and
/// answers nothing for a reply of the wrong shape or none.
struct UserRequests {
    /// POST "login/" with the form fields "userid" and "authToken". On success GameData's
    /// gamebaseId and authToken take the two texts and userId the reply's positive integer as
    /// decimal text (null for any other reply). Plain completion.
    struct RequestAuthGamebaseToken {
        std::optional<std::string> _gamebaseId{};
        std::optional<std::string> _authToken{};
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// GET "users/getuser/"{userId}; parsed: true when the reply held exactly one user record,
    /// which went to GameData::LoadUserInfoFromServer.
    /// Requires a user id: without one GameData::Send answers false and sends nothing.
    struct RequestGetUserInfo {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };
    /// The name GameData's callers give RequestGetUserInfo.
    using GetUserInfoFromServer = RequestGetUserInfo;

    /// GET "users/profile/level/"{userId}; parsed: true when the level record was read and went
    /// to GameData::SetUserLevel.
    struct RequestGetUserLevel {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };
    /// The name GameData's callers give RequestGetUserLevel.
    using GetUserLevel = RequestGetUserLevel;

    /// GET "users/currency/all/"{userId}; parsed: true when the reply held exactly one money row,
    /// which replaced GameData's money record.
    /// Requires a user id: without one GameData::Send answers false and sends nothing.
    struct RequestGetMoneyInfo {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// PUT "users/money/"{userId} {"gold":text,"cash":text}: a change of gold and gems, positive
    /// for a grant, negative for a spend. Plain.
    struct UpdateCurrency {
        std::int64_t _coin = 0;
        int _cash = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// PUT "users/collectTime/"{userId} {"gold":text,"cash":text,"isSawAD":text}; note the
    /// argument order (gems first). Plain.
    struct UpdateIdelChestTime {
        int _cash = 0;
        std::int64_t _coin = 0;
        int isSawAD = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// PUT "users/goldChest/"{userId} {"gold":text,"cash":text}. Plain.
    struct UpdateGoldChest {
        std::int64_t _coin = 0;
        int _cash = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// GET "users/profile/"{userId}: the player's profile card. Plain.
    struct RequestGetUserProfileInfo {
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };
    /// The name GameData's callers give RequestGetUserProfileInfo.
    using GetUserProfileInfo = RequestGetUserProfileInfo;

    /// GET "users/profile/"{targetUsn}: another player's profile card. Plain.
    struct RequestGetOtherUserProfileInfo {
        int targetUsn = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };
    /// The name GameData's callers give RequestGetOtherUserProfileInfo.
    using GetOtherUserProfileInfo = RequestGetOtherUserProfileInfo;

    /// PUT "users/profile/update/"{userId} {"itemType":text,"itemCode":text}; reply "1".
    struct UpdateUserProfile {
        int itemType = 0;
        int itemCode = 0;
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// GET "users/level/reward/list/"{userId}. Plain. Reply: ReadRecievedLevel.
    struct RequestGetRecievedRewardLevelList {
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };
    /// The name GameData's callers give RequestGetRecievedRewardLevelList.
    using GetRecievedRewardLevelList = RequestGetRecievedRewardLevelList;

    /// PUT "users/level/reward/"{userId} {"level":text,"slotTimeLong":text}; reply "1". On
    /// success a money re-read refreshing the top bar, then a full inventory re-read.
    struct UpdateLevelReward {
        int level = 0;
        std::int64_t slotTimeLong = 0;
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// PUT "users/changeNick/"{userId} {"newNick":text,"cash":text}, the nickname JSON-escaped.
    /// On success a money re-read. Plain.
    struct ChangeUserNickname {
        std::string newNick{};
        int _cash = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// POST "coupon/get/"{userId} with the form fields "couponCode" and "storeCode". Plain.
    struct RequestVerifyCoupon {
        std::string coupon{};
        std::string storeCode{};
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// GET "users/tutorial/hero/"{userId}. On success a full inventory re-read. Plain.
    struct RequestGetTutorialHero {
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// GET "users/pet/list/"{userId}. On success a pet list that reads goes to
    /// GameData::SetUserPet. Plain.
    struct RequestGetPetList {
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// GET "noti": the urgent notice; ok.
    struct RequestGetNotice {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// GET "lobby/icon". Plain.
    struct RequestGetLobbyIcon {
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// GET "lobby/bonusEvent"; ok.
    struct RequestGetBonusEventList {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// GET "gacha/time/now". Plain.
    struct RequestGetCurrentTime {
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };
    /// The name GameData's callers give RequestGetCurrentTime.
    using GetCurrentTimeFromServer = RequestGetCurrentTime;

    /// PUT "users/updateMode/"{userId} {"modeNum":text}. Plain.
    struct UpdateModePlayCount {
        int modeNum = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// GET "users/getMode/"{userId}; parsed: a non-empty reply that reads sets GameData's
    /// myModePlayCount to its first row, if any; true when myModePlayCount is then set.
    struct RequestGetModePlayCount {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// The login reply: the user number, a positive integer.
    static std::optional<std::int64_t> ReadUserNumber(std::string_view reply);
    /// The user-record reply (a bare array): its record when it holds exactly one.
    static std::optional<UserInfo> ReadUserInfo(std::string_view reply);
    /// The level reply.
    static std::optional<::UserLevel> ReadUserLevel(std::string_view reply);
    /// The money reply (a bare array): its row when it holds exactly one.
    static std::optional<Money> ReadMoney(std::string_view reply);
    /// The pet list (a bare array).
    static std::optional<UserPetData> ReadPetList(std::string_view reply);
    /// The mode play counts (a bare array); nothing for an empty reply.
    static std::optional<ModePlayCountArray> ReadModePlayCounts(std::string_view reply);
    /// The level pass's claim lists: one object with both lists.
    static std::optional<RecievedLevel> ReadRecievedLevel(std::string_view reply);
    /// A profile card, the player's own or another player's: one object.
    static std::optional<ProfileUserInfo> ReadProfile(std::string_view reply);
};
