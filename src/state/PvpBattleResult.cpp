/*
 * Binds the score change and both bonuses to JSON by name.
 */
#include "state/PvpBattleResult.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(PvpBattleResult, scoreGap, petBonusPoint, eventBonusPoint)
