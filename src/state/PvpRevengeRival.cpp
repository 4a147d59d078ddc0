/*
 * Binds a battle record to JSON; battleResult is fractional for draws.
 */
#include "state/PvpRevengeRival.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(PvpRevengeRival, idx, rivalUsn, rivalNick, rivalScore, battleResult, scoreGap,
                isAttack, isAbleRevenge, icon, borderline)
