/*
 * Defines the JSON conversion of the expedition record from its three listed fields.
 */
#include "state/ExpeditionUserInfo.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(ExpeditionUserInfo, expedition_idx, success_rate, expire_date)
