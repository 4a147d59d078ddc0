/*
 * Maps the event list to JSON and searches it by mode.
 */
#include "state/BonusEventData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(BonusEventData, _bonusEvent)

const BonusEvent* BonusEventData::GetEventBonusData(int id) const {
    const BonusEvent* found = nullptr;
    if (_bonusEvent) {
        for (const BonusEvent& bonus : *_bonusEvent) {
            if (bonus.bonus_mode_type == id) {
                found = &bonus;
            }
        }
    }
    // Points into `_bonusEvent`, so it holds only until that list changes.
    return found;
}
