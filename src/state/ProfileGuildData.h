#pragma once

#include "platform/JsonRecord.h"

#include <string>

/// The guild on a profile card.
class ProfileGuildData {
public:
    std::string guild_name;
    std::string guild_short_name;
};
ZUG_JSON_DECLARE(ProfileGuildData)
