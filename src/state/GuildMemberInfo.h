#pragma once

#include "platform/JsonRecord.h"

#include <cstdint>
#include <string>

/// One member of a guild.
class GuildMemberInfo {
public:
    int usn = 0;
    /// Accumulated boss-raid damage.
    std::int64_t totalDamage = 0;
    /// 1 guild master.
    int isMaster = 0;
    std::string lastLoginDate;
    std::string nickname;
    int icon = 0;
    int borderline = 0;
};
ZUG_JSON_DECLARE(GuildMemberInfo)
