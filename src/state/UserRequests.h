#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "state/ModePlayCountArray.h"
#include "state/Money.h"
#include "state/RequestDeclaration.h"
#include "state/UserInfo.h"
#include "state/UserLevel.h"
#include "state/UserPetData.h"

/// The requests of the login, the user record, the profile, money and the lobby data: their
/// declarations, run by GameNetwork's starters of the same names, and the readers of the replies
/// these routines read themselves. Each reader is a function of the reply text alone that never
/// throws and answers nothing for a reply of the wrong shape or none.
struct UserRequests {
    static const RequestDeclaration AuthGamebaseToken;
    static const RequestDeclaration GetUserInfo;
    static const RequestDeclaration GetUserLevel;
    static const RequestDeclaration GetMoneyInfo;
    static const RequestDeclaration UpdateCurrency;
    static const RequestDeclaration UpdateIdelChestTime;
    static const RequestDeclaration UpdateGoldChest;
    static const RequestDeclaration GetUserProfileInfo;
    static const RequestDeclaration GetOtherUserProfileInfo;
    static const RequestDeclaration UpdateUserProfile;
    static const RequestDeclaration GetRecievedRewardLevelList;
    static const RequestDeclaration UpdateLevelReward;
    static const RequestDeclaration ChangeUserNickname;
    static const RequestDeclaration VerifyCoupon;
    static const RequestDeclaration GetTutorialHero;
    static const RequestDeclaration GetPetList;
    static const RequestDeclaration GetNotice;
    static const RequestDeclaration GetLobbyIcon;
    static const RequestDeclaration GetBonusEventList;
    static const RequestDeclaration GetCurrentTime;
    static const RequestDeclaration UpdateModePlayCount;
    static const RequestDeclaration GetModePlayCount;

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
};
