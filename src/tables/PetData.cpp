/*
 * Defines the JSON mapping of the pet table and finds a pet by scanning its rows, with no index
 * kept.
 */
#include "tables/PetData.h"

#include "platform/JsonRecordImpl.h"
#include "tables/StaticTable.h"

ZUG_JSON_DEFINE(Pet, unitGroup, content, valueType, variation, amount, currency, rarity, modelData,
                stringIndex, abilitystringIndex, thumbnail)
ZUG_JSON_DEFINE(PetData, pet)

const Pet* PetData::GetPetData(int id) const {
    return static_table::ScanLast(pet, [id](const Pet& row) { return row.unitGroup == id; });
}
