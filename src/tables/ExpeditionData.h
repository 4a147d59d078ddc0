/*
 * Describes expedition rows as read from JSON and the table that owns them, which is searched by
 * idx rather than through a cached map.
 */
#pragma once

#include "platform/JsonRecord.h"

#include <string>
#include <vector>

/// One expedition with up to four rewards.
class Expedition {
public:
    int idx = 0;
    int heroMin = 0;
    int heroMax = 0;
    int duration = 0;
    int priceGem = 0;
    int priceGold = 0;
    std::string stringTitle;
    int specificity = 0;
    int successMax = 0;
    // Each reward takes four fields of the same pattern, so a loop over rewards must name them one
    // by one.
    int reward1 = 0;
    int reward1Percent = 0;
    int reward1Min = 0;
    int reward1Max = 0;
    int reward2 = 0;
    int reward2Percent = 0;
    int reward2Min = 0;
    int reward2Max = 0;
    int reward3 = 0;
    int reward3Percent = 0;
    int reward3Min = 0;
    int reward3Max = 0;
    int reward4 = 0;
    int reward4Percent = 0;
    int reward4Min = 0;
    int reward4Max = 0;
};
ZUG_JSON_DECLARE(Expedition)

/// The expeditions ("json/expedition").
class ExpeditionData {
public:
    // Owns the rows; pointers from GetExpeditionData dangle once this vector reallocates or is
    // destroyed.
    std::vector<Expedition> expedition;

    /// The last row with that idx, or nullptr.
    const Expedition* GetExpeditionData(int id) const;
};
ZUG_JSON_DECLARE(ExpeditionData)
