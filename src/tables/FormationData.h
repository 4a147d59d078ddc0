#pragma once

#include "platform/JsonRecord.h"

#include "tables/StaticTable.h"

#include <map>
#include <string>
#include <vector>

/// One hero-battle formation: two bonus groups and the board position of each hero slot.
class Formation {
public:
    int idx = 0;
    int distinguish1 = 0;
    int abilityEx1 = 0;
    int ex1ValueType = 0;
    int ex1Variation = 0;
    float ex1Value = 0;
    float ex1Maxtime = 0;
    int distinguish2 = 0;
    int abilityEx2 = 0;
    int ex2ValueType = 0;
    int ex2Variation = 0;
    float ex2Value = 0;
    float ex2Maxtime = 0;
    int formationG1 = 0;
    int formationG2 = 0;
    int formationG3 = 0;
    int formationG4 = 0;
    int formationG5 = 0;
    std::string stringIndex;
    std::string stringIndexDetail;
};
ZUG_JSON_DECLARE(Formation)

/// The formations ("json/formation"), by idx; a repeated idx is a StaticTableError.
class FormationData {
public:
    std::vector<Formation> formation;

    /// The formation, or nullptr.
    const Formation* GetFormationData(int formationIndex) const;
    /// idx -> formation, in idx order; built when not yet built.
    const std::map<int, const Formation*>& GetFormationDataList() const;

private:
    LazyCache<std::map<int, const Formation*>> FormationList;
};
ZUG_JSON_DECLARE(FormationData)
