/*
 * Binds the row list to JSON; the member name is the key.
 */
#include "state/MoneyData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(MoneyData, _moneyData)
