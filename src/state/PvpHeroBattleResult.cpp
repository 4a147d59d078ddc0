/*
 * Binds the arena result members to JSON, plus the reward.
 */
#include "state/PvpHeroBattleResult.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(PvpHeroBattleResult, scoreGap, petBonusPoint, eventBonusPoint, reward)
