/*
 * Wraps the granted rewards as a list under one JSON key.
 */
#include "state/ExpeditionCompleteRewardData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(ExpeditionCompleteRewardData, rewards)
