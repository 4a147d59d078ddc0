#pragma once

#include "platform/JsonRecord.h"
#include "state/PvpMatchRival.h"

#include <vector>

/// An arena or hero-arena match list; the reply is a bare array read under the key "_rivals".
class PvpMatchRivalData {
public:
    /// The opponents offered, the first one first.
    std::vector<PvpMatchRival> _rivals;
};
ZUG_JSON_DECLARE(PvpMatchRivalData)
