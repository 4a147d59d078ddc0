/*
 * Defines the JSON form of a score from its single member.
 */
#include "state/ArenaScore.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(ArenaScore, score)
