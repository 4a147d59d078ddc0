#pragma once

#include "platform/JsonRecord.h"

/// The server's reward record of a normal-stage report, read by the stage result.
class ReciveStageReward {
public:
    int totalReward = 0;
    int stageRewardBasic = 0;
    int stageRewardSpecial = 0;
    int killReward = 0;
    int killRewardHeroSkill = 0;
    int petBonusReward = 0;
    int bonusEventReward = 0;
};
ZUG_JSON_DECLARE(ReciveStageReward)
