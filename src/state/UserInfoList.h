#pragma once

#include "platform/JsonRecord.h"
#include "state/UserInfo.h"

#include <vector>

/// The user-record reply: a bare array read under the key "userList"; a reply names one user.
class UserInfoList {
public:
    std::vector<UserInfo> userList;
};
ZUG_JSON_DECLARE(UserInfoList)
