#pragma once

#include "platform/JsonRecord.h"

/// A unit line of the legacy army model the player has owned: its first-tier character.
class ArmyCollectionData {
public:
    int characterIndex = 0;
};
ZUG_JSON_DECLARE(ArmyCollectionData)
