#pragma once

#include "platform/JsonRecord.h"

/// The lobby's notice badges and first-visit tutorial flags, kept in the per-user notice file;
/// every flag is false in a new record.
class TutorialData {
public:
    bool adventureNotice = false;
    bool arenaNotice = false;
    bool shopNotice = false;
    bool dailyNotice = false;
    bool guildNotice = false;
    bool expeditionNotice = false;
    bool bossNotice = false;
    bool dailyTutorialClear = false;
    bool arenaTutorialClear = false;
    bool guildTutorialClear = false;
    bool expeditionTutorialClear = false;
    bool bossTutorialClear = false;
    bool invenNotice = false;
    bool attendenceNotice = false;
};
ZUG_JSON_DECLARE(TutorialData)
