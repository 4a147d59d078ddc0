/*
 * Looks up an expedition by idx with a fresh scan of the rows on each call, returning a pointer
 * into the table.
 */
#include "tables/ExpeditionData.h"

#include "platform/JsonRecordImpl.h"
#include "tables/StaticTable.h"

ZUG_JSON_DEFINE(Expedition, idx, heroMin, heroMax, duration, priceGem, priceGold, stringTitle,
                specificity, successMax, reward1, reward1Percent, reward1Min, reward1Max, reward2,
                reward2Percent, reward2Min, reward2Max, reward3, reward3Percent, reward3Min,
                reward3Max, reward4, reward4Percent, reward4Min, reward4Max)
ZUG_JSON_DEFINE(ExpeditionData, expedition)

const Expedition* ExpeditionData::GetExpeditionData(int id) const {
    // A repeated idx is no error here: with two rows of idx 3, the later one is returned.
    return static_table::ScanLast(expedition,
                                  [id](const Expedition& row) { return row.idx == id; });
}
