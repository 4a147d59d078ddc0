/*
 * Serves formations from an idx-ordered map that is built on first use and shared by the single
 * lookup and the full listing.
 */
#include "tables/FormationData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(Formation, idx, distinguish1, abilityEx1, ex1ValueType, ex1Variation, ex1Value,
                ex1Maxtime, distinguish2, abilityEx2, ex2ValueType, ex2Variation, ex2Value,
                ex2Maxtime, formationG1, formationG2, formationG3, formationG4, formationG5,
                stringIndex, stringIndexDetail)
ZUG_JSON_DEFINE(FormationData, formation)

const std::map<int, const Formation*>& FormationData::GetFormationDataList() const {
    // The map's values point into the formation vector, so the rows must be final before either
    // method is called.
    return FormationList.Get([this] {
        return static_table::IndexAdd<int>(
            formation, [](const Formation& row) { return row.idx; }, "formation", "idx");
    });
}

const Formation* FormationData::GetFormationData(int formationIndex) const {
    return static_table::Find(GetFormationDataList(), formationIndex);
}
