#pragma once

#include "platform/JsonRecord.h"

#include "tables/StaticTable.h"

#include <map>
#include <string>
#include <vector>

/// A unit's standing buff with four ability groups (keys ex1Variation ..., unlike the skills).
class SkillBuff {
public:
    int skillBuffId = 0;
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
    int distinguish3 = 0;
    int abilityEx3 = 0;
    int ex3ValueType = 0;
    int ex3Variation = 0;
    float ex3Value = 0;
    float ex3Maxtime = 0;
    int distinguish4 = 0;
    int abilityEx4 = 0;
    int ex4ValueType = 0;
    int ex4Variation = 0;
    float ex4Value = 0;
    float ex4Maxtime = 0;
    std::string PassiveEffect;

    /// A copy of every field, for one unit.
    SkillBuff Clone() const;
};
ZUG_JSON_DECLARE(SkillBuff)

/// The buff table ("json/skillBuffs"), by skillBuffId; a repeated id is a StaticTableError.
class SkillBuffData {
public:
    std::vector<SkillBuff> skillBuffs;

    /// The buff, or nullptr.
    const SkillBuff* GetSkillBuffData(int skillBuffId) const;

private:
    LazyCache<std::map<int, const SkillBuff*>> SkillBuffList;
};
ZUG_JSON_DECLARE(SkillBuffData)
