/*
 * Looks up buff rows by skillBuffId through a map that is built on the first lookup and then kept
 * in the table.
 */
#include "tables/SkillBuffData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(SkillBuff, skillBuffId, distinguish1, abilityEx1, ex1ValueType, ex1Variation,
                ex1Value, ex1Maxtime, distinguish2, abilityEx2, ex2ValueType, ex2Variation,
                ex2Value, ex2Maxtime, distinguish3, abilityEx3, ex3ValueType, ex3Variation,
                ex3Value, ex3Maxtime, distinguish4, abilityEx4, ex4ValueType, ex4Variation,
                ex4Value, ex4Maxtime, PassiveEffect)
ZUG_JSON_DEFINE(SkillBuffData, skillBuffs)

SkillBuff SkillBuff::Clone() const {
    return *this;
}

const SkillBuff* SkillBuffData::GetSkillBuffData(int skillBuffId) const {
    // The map holds pointers into skillBuffs, so that vector must not grow or be replaced once a
    // lookup has been made.
    const auto& index = SkillBuffList.Get([this] {
        return static_table::IndexAdd<int>(
            skillBuffs, [](const SkillBuff& row) { return row.skillBuffId; }, "skillBuffs",
            "skillBuffId");
    });
    return static_table::Find(index, skillBuffId);
}
