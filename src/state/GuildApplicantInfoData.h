#pragma once

#include "platform/JsonRecord.h"
#include "state/GuildApplicantInfo.h"

#include <vector>

/// A guild's applications; the reply is a bare array read under the key "all".
class GuildApplicantInfoData {
public:
    std::vector<GuildApplicantInfo> all;
};
ZUG_JSON_DECLARE(GuildApplicantInfoData)
