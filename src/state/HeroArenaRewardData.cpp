/*
 * Gives both hero-arena reward tables and the player's standing their JSON form.
 */
#include "state/HeroArenaRewardData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(HeroArenaRewardData, reward_rank, reward_tier, user_score, user_rank)
