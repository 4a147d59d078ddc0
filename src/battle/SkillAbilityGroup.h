#pragma once

#include <array>

#include "tables/UnitSkillData.h"

/// One of the four ability groups of a skill row: whom it reaches, what it does and how its
/// number is read.
struct SkillAbilityGroup {
    int distinguish = 0;
    int ability = 0;
    int valueType = 0;
    int variation = 0;
    float value = 0.0f;
    float maxTime = 0.0f;

    /// The four groups of a skill row, in order.
    static std::array<SkillAbilityGroup, 4> Of(const UnitSkill& s) {
        return {{
            {s.distinguish1, s.abilityEx1, s.ex1ValueType, s.ex1variation, s.ex1Value,
             s.ex1Maxtime},
            {s.Distinguish2, s.abilityEx2, s.ex2ValueType, s.ex2variation, s.ex2Value,
             s.ex2Maxtime},
            {s.Distinguish3, s.abilityEx3, s.ex3ValueType, s.ex3variation, s.ex3Value,
             s.ex3Maxtime},
            {s.Distinguish4, s.abilityEx4, s.ex4ValueType, s.ex4variation, s.ex4Value,
             s.ex4Maxtime},
        }};
    }
};
