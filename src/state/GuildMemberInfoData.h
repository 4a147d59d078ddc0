#pragma once

#include "platform/JsonRecord.h"
#include "state/GuildMemberInfo.h"

#include <vector>

/// A guild's members; the reply is a bare array read under the key "all".
class GuildMemberInfoData {
public:
    std::vector<GuildMemberInfo> all;
};
ZUG_JSON_DECLARE(GuildMemberInfoData)
