/*
 * Finds abilities through a map that is built on the first lookup and points into the abilities
 * vector.
 */
#include "tables/UnitSkillAbilityData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(UnitSkillAbility, abilityIndex, abilityEx, abilityLevel, abilityType, targetType,
                valueType, value, maxTime, cycleTime, revertType, overlapAbility, stringIndex)
ZUG_JSON_DEFINE(UnitSkillAbilityData, abilities)

UnitSkillAbility UnitSkillAbility::Clone() const {
    return *this;
}

const UnitSkillAbility* UnitSkillAbilityData::GetSkillAbailable(int SkillAbailableIndex) const {
    // The argument is compared with abilityEx. Two rows that differ in abilityIndex but share an
    // abilityEx make the build, and so every lookup, throw.
    const auto& index = SkillAbailableList.Get([this] {
        return static_table::IndexAdd<int>(
            abilities, [](const UnitSkillAbility& row) { return row.abilityEx; }, "abilities",
            "abilityEx");
    });
    return static_table::Find(index, SkillAbailableIndex);
}
