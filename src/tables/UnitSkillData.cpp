/*
 * Looks up skill rows by skillIndex through a map that is built once and points into the skills
 * vector.
 */
#include "tables/UnitSkillData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(UnitSkill, skillIndex, skillType, skillTarget, coolTime, rangRadius, passiveReq,
                reqValue, SkillCenter, skillRange, angleValue, distinguish1, targetCount,
                projectile_type, abilityEx1, ex1ValueType, ex1variation, ex1Value, ex1Maxtime,
                Distinguish2, abilityEx2, ex2ValueType, ex2variation, ex2Value, ex2Maxtime,
                Distinguish3, abilityEx3, ex3ValueType, ex3variation, ex3Value, ex3Maxtime,
                Distinguish4, abilityEx4, ex4ValueType, ex4variation, ex4Value, ex4Maxtime,
                skillsound, skillEffect)
ZUG_JSON_DEFINE(UnitSkillData, skills)

UnitSkill UnitSkill::Clone() const {
    // A memberwise copy is enough: the fields are numbers and strings, so changing the copy leaves
    // the table's row as it was.
    return *this;
}

const UnitSkill* UnitSkillData::GetSkillData(int skillIndex) const {
    // The build checks the whole table, so one repeated skillIndex makes lookups of other skills
    // throw too.
    const auto& index = SkillList.Get([this] {
        return static_table::IndexAdd<int>(
            skills, [](const UnitSkill& row) { return row.skillIndex; }, "skills", "skillIndex");
    });
    return static_table::Find(index, skillIndex);
}
