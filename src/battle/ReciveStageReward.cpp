/*
 * Defines the JSON mapping of the reward record's seven integer fields.
 */
#include "battle/ReciveStageReward.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(ReciveStageReward, totalReward, stageRewardBasic, stageRewardSpecial, killReward,
                killRewardHeroSkill, petBonusReward, bonusEventReward)
