/*
 * Describes one guild and flattens its master's profile into the same record; unlike GuildInfo it
 * has no guild_order, so it does not tell whether the player has joined.
 */
#pragma once

#include "platform/JsonRecord.h"

#include <string>

/// One guild's information with its master.
class GuildInfromation {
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
    std::string master_nickname;
    int master_profile_icon = 0;
    int master_profile_borderline = 0;
    int master_profile_mark = 0;
};
ZUG_JSON_DECLARE(GuildInfromation)
