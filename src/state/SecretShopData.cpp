/*
 * Defines the JSON support that joins offers, purchases and closing time.
 */
#include "state/SecretShopData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(SecretShopData, item, history, endDate)
