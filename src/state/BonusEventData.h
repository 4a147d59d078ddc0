#pragma once

#include "platform/JsonRecord.h"
#include "state/BonusEvent.h"

#include <optional>
#include <vector>

/// The running bonus events; the reply is a bare array read under the key "_bonusEvent". The list
/// is absent when the reply held none.
class BonusEventData {
public:
    std::optional<std::vector<BonusEvent>> _bonusEvent;

    /// The last bonus whose bonus_mode_type is `id`; nullptr when there is none or no list.
    const BonusEvent* GetEventBonusData(int id) const;
};
ZUG_JSON_DECLARE(BonusEventData)
