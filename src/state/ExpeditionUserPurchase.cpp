/*
 * Defines the JSON conversion of the slot record from its three listed fields.
 */
#include "state/ExpeditionUserPurchase.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(ExpeditionUserPurchase, expedition_idx_1, expedition_idx_2, expedition_idx_3)
