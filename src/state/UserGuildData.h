#pragma once

#include "platform/JsonRecord.h"

#include <string>

/// The player's guild membership, part of the user record.
class UserGuildData {
public:
    /// The guild number; 0 when the player is in no guild.
    int guild_num = 0;
    /// The short name shown before the nickname in chat.
    std::string guild_short_name;
    /// 1 when the player leads the guild.
    int is_master = 0;
};
ZUG_JSON_DECLARE(UserGuildData)
