/*
 * Ties the fields of the pet rows to JSON and finds a pet whose unitGroup equals the given id.
 */
#include "foundation/PetData.h"

#include "foundation/StaticTable.h"
#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(Pet, unitGroup, content, valueType, variation, amount, currency, rarity, modelData,
                stringIndex, abilitystringIndex, thumbnail)
ZUG_JSON_DEFINE(PetData, pet)

const Pet* PetData::GetPetData(int id) const {
    return static_table::ScanLast(pet, [id](const Pet& row) { return row.unitGroup == id; });
}
