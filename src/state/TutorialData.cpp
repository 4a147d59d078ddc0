/*
 * Names the fourteen flags of TutorialData for JSON; a new flag has to be named here as well.
 */
#include "state/TutorialData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(TutorialData, adventureNotice, arenaNotice, shopNotice, dailyNotice, guildNotice,
                expeditionNotice, bossNotice, dailyTutorialClear, arenaTutorialClear,
                guildTutorialClear, expeditionTutorialClear, bossTutorialClear, invenNotice,
                attendenceNotice)
