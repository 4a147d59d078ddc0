/*
 * Copies ability sets and finds them by skillid through a map built on the first lookup. The map
 * points into abilityset, so the rows must be loaded before that lookup and stay in place
 * afterwards.
 */
#include "tables/SkillAbilibySetData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(SkillAbilibySet, skillid, abilitycount, precedetime, ex1cooltime, abilityex1,
                ex1valuetype, ex1value, ex1maxtime, abilityex2, ex2valuetype, ex2value, ex2maxtime,
                abilityex3, ex3valuetype, ex3value, ex3maxtime, abilityex4, ex4valuetype, ex4value,
                ex4maxtime, stringIndex)
ZUG_JSON_DEFINE(SkillAbilibySetData, abilityset)

SkillAbilibySet SkillAbilibySet::Clone() const {
    // Copying the whole object first means a newly added field is carried over without a change
    // here.
    SkillAbilibySet copy = *this;
    copy.stringIndex.clear();
    return copy;
}

const SkillAbilibySet* SkillAbilibySetData::GetSkillAbailitySet(int abilitysetIndex) const {
    const auto& index = SkillAbailablesetList.Get([this] {
        return static_table::IndexAdd<int>(
            abilityset, [](const SkillAbilibySet& row) { return row.skillid; }, "abilityset",
            "skillid");
    });
    return static_table::Find(index, abilitysetIndex);
}
