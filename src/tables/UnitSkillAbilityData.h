#pragma once

#include "platform/JsonRecord.h"

#include "tables/StaticTable.h"

#include <map>
#include <string>
#include <vector>

/// One ability; no resource fills its table and nothing uses it.
class UnitSkillAbility {
public:
    int abilityIndex = 0;
    int abilityEx = 0;
    int abilityLevel = 0;
    int abilityType = 0;
    int targetType = 0;
    int valueType = 0;
    int value = 0;
    float maxTime = 0;
    float cycleTime = 0;
    int revertType = 0;
    int overlapAbility = 0;
    std::string stringIndex;

    /// A copy of every field.
    UnitSkillAbility Clone() const;
};
ZUG_JSON_DECLARE(UnitSkillAbility)

/// Abilities keyed by abilityEx (not abilityIndex); a repeated abilityEx is a StaticTableError.
class UnitSkillAbilityData {
public:
    std::vector<UnitSkillAbility> abilities;

    /// The ability, or nullptr.
    const UnitSkillAbility* GetSkillAbailable(int SkillAbailableIndex) const;

private:
    LazyCache<std::map<int, const UnitSkillAbility*>> SkillAbailableList;
};
ZUG_JSON_DECLARE(UnitSkillAbilityData)
