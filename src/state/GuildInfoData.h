#pragma once

#include "platform/JsonRecord.h"
#include "state/GuildInfo.h"

#include <vector>

/// A guild list or search result; the reply is a bare array read under the key "guildInfo".
class GuildInfoData {
public:
    std::vector<GuildInfo> guildInfo;
};
ZUG_JSON_DECLARE(GuildInfoData)
