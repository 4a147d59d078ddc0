#pragma once

#include "platform/JsonRecord.h"

#include "tables/StaticTable.h"

#include <map>
#include <string>
#include <vector>

/// A set of abilities of a skill; no resource fills its table and nothing uses it.
class SkillAbilibySet {
public:
    int skillid = 0;
    int abilitycount = 0;
    int precedetime = 0;
    int ex1cooltime = 0;
    int abilityex1 = 0;
    int ex1valuetype = 0;
    int ex1value = 0;
    int ex1maxtime = 0;
    int abilityex2 = 0;
    int ex2valuetype = 0;
    int ex2value = 0;
    int ex2maxtime = 0;
    int abilityex3 = 0;
    int ex3valuetype = 0;
    int ex3value = 0;
    int ex3maxtime = 0;
    int abilityex4 = 0;
    int ex4valuetype = 0;
    int ex4value = 0;
    int ex4maxtime = 0;
    std::string stringIndex;

    /// A copy of every field but stringIndex.
    SkillAbilibySet Clone() const;
};
ZUG_JSON_DECLARE(SkillAbilibySet)

/// Ability sets by skillid; a repeated skillid is a StaticTableError.
class SkillAbilibySetData {
public:
    std::vector<SkillAbilibySet> abilityset;

    /// The set, or nullptr.
    const SkillAbilibySet* GetSkillAbailitySet(int abilitysetIndex) const;

private:
    LazyCache<std::map<int, const SkillAbilibySet*>> SkillAbailablesetList;
};
ZUG_JSON_DECLARE(SkillAbilibySetData)
