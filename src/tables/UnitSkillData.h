#pragma once

#include "platform/JsonRecord.h"

#include "tables/StaticTable.h"

#include <map>
#include <string>
#include <vector>

/// One skill with four ability groups. The keys' letter case is the table's own (distinguish1 but
/// Distinguish2, ex1variation).
class UnitSkill {
public:
    int skillIndex = 0;
    int skillType = 0;
    int skillTarget = 0;
    float coolTime = 0;
    float rangRadius = 0;
    int passiveReq = 0;
    float reqValue = 0;
    int SkillCenter = 0;
    float skillRange = 0;
    float angleValue = 0;
    int distinguish1 = 0;
    int targetCount = 0;
    int projectile_type = 0;
    int abilityEx1 = 0;
    int ex1ValueType = 0;
    int ex1variation = 0;
    float ex1Value = 0;
    float ex1Maxtime = 0;
    int Distinguish2 = 0;
    int abilityEx2 = 0;
    int ex2ValueType = 0;
    int ex2variation = 0;
    float ex2Value = 0;
    float ex2Maxtime = 0;
    int Distinguish3 = 0;
    int abilityEx3 = 0;
    int ex3ValueType = 0;
    int ex3variation = 0;
    float ex3Value = 0;
    float ex3Maxtime = 0;
    int Distinguish4 = 0;
    int abilityEx4 = 0;
    int ex4ValueType = 0;
    int ex4variation = 0;
    float ex4Value = 0;
    float ex4Maxtime = 0;
    std::string skillsound;
    std::string skillEffect;

    /// A copy of every field, for one unit.
    UnitSkill Clone() const;
};
ZUG_JSON_DECLARE(UnitSkill)

/// The skill table ("json/skills"), by skillIndex; a repeated skillIndex is a StaticTableError.
class UnitSkillData {
public:
    std::vector<UnitSkill> skills;

    /// The skill, or nullptr.
    const UnitSkill* GetSkillData(int skillIndex) const;

private:
    LazyCache<std::map<int, const UnitSkill*>> SkillList;
};
ZUG_JSON_DECLARE(UnitSkillData)
