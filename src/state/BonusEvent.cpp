/*
 * Maps BonusEvent to JSON and parses its two date texts on every IsActiveAt call, so nothing
 * parsed is kept.
 */
#include "state/BonusEvent.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(BonusEvent, idx, bonus_mode_type, bonus_type, bonus_value, start_date, end_date,
                order)

bool BonusEvent::IsActiveAt(platform::DateTime now) const {
    const auto start = platform::DateTime::Parse(start_date);
    const auto end = platform::DateTime::Parse(end_date);
    return start && end && *start <= now && now <= *end;
}
