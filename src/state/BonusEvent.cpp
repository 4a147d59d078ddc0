#include "state/BonusEvent.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(BonusEvent, idx, bonus_mode_type, bonus_type, bonus_value, start_date, end_date,
                order)
