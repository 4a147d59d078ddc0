#include "state/BonusEventData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(BonusEventData, _bonusEvent)
