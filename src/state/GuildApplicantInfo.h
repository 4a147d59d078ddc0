/*
 * Carries one guild application as plain values.
 */
#pragma once

#include "platform/JsonRecord.h"

#include <string>

/// One application to join a guild.
class GuildApplicantInfo {
public:
    int idx = 0;
    int applied_guild_num = 0;
    // The applicant's user number; the grant and reject requests take one as appliedUsn.
    int applied_usn = 0;
    std::string appliy_date;
    std::string nickname;
    int profile_icon = 0;
    int profile_borderline = 0;
    int profile_mark = 0;
};
ZUG_JSON_DECLARE(GuildApplicantInfo)
