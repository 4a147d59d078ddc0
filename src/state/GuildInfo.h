#pragma once

#include "platform/JsonRecord.h"

#include <string>

/// One guild of a guild list.
class GuildInfo {
public:
    int guild_num = 0;
    std::string guild_name;
    std::string guild_short_name;
    int guild_master_usn = 0;
    /// 0 automatic join, 1 by application.
    int guild_join_terms = 0;
    std::string guild_created_date;
    int guild_member_count = 0;
    int guild_member_max = 0;
    std::string guild_notice;
    /// 2 marks the guild the player has joined.
    int guild_order = 0;
};
ZUG_JSON_DECLARE(GuildInfo)
