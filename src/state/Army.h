#pragma once

#include "platform/JsonRecord.h"
#include "state/ArmyCollectionData.h"
#include "state/ArmyData.h"

#include <vector>

/// The legacy army model: the player's units in one list. GameData::myArmy is never assigned,
/// so no screen reaches it; the army report embeds it.
class Army {
public:
    std::vector<ArmyData> armyDatas;
    std::vector<ArmyCollectionData> collectionDatas;
};
ZUG_JSON_DECLARE(Army)
