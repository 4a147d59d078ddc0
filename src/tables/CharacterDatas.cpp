/*
 * Answers questions about the character table: one row by its index, the neighbouring tiers of a
 * unit, the collection lists and what a player owns. Two lazily built maps carry the lookups, one
 * from characterIndex to row and one from unitGroup to tier to row; tier steps go through the
 * first to learn the group, then through the second to find the neighbour. The cached maps and
 * lists hold pointers into the characters vector, so it must be complete before the first lookup
 * and stay unchanged afterwards. Owned-unit queries take the player's codes as an argument and
 * cache nothing of their own.
 */
#include "tables/CharacterDatas.h"

#include "platform/JsonRecordImpl.h"
#include "tables/GameBalance.h"

#include <algorithm>
#include <limits>
#include <set>

ZUG_JSON_DEFINE(CharacterData, characterIndex, unitType, unitGroup, tier, level, rarity,
                specification, unitStory, illustratedbook, hp, defense, critical, criticalDamage,
                avoid, attack, attackSpeed, movement, weight, attackType, bulletMoveType,
                Bulletspeed, attackRange, size, normalSlot, activeSlot, autoskillSlot, passiveSlot,
                buffSlot, model, bullet, thumbnail, skilliconbg1, skillicon_lv1, skilliconbg2,
                skillicon_lv2, stringIndex, stringIndex2, stringIndex3, stringIndex4, money,
                powerRating, isBoss, scale)
ZUG_JSON_DEFINE(CharacterDatas, characters)
ZUG_JSON_DEFINE(HeroDatas, heroes)

namespace {

// These values are compared with unitType; rows with another unitType appear in neither the army
// nor the hero lists.
constexpr int kArmyUnit = 1;
constexpr int kHero = 2;

// Higher rarity first; equal grades keep the order they came in.
void SortByRarity(std::vector<const CharacterData*>& rows) {
    // The sort must be stable to keep table order among equals: rarities 2, 3a, 2b, 3c come out as
    // 3a, 3c, 2, 2b. The comparison must stay strict, because >= would break the ordering
    // std::stable_sort requires.
    std::stable_sort(rows.begin(), rows.end(), [](const CharacterData* a, const CharacterData* b) {
        return a->rarity > b->rarity;
    });
}

}  // namespace

CharacterData CharacterData::Clone() const {
    // Copies field by field into a default row, so a field added to CharacterData stays at its
    // default in clones until it is added here too.
    CharacterData copy;
    copy.characterIndex = characterIndex;
    copy.unitType = unitType;
    copy.unitGroup = unitGroup;
    copy.tier = tier;
    copy.level = level;
    copy.rarity = rarity;
    copy.hp = hp;
    copy.defense = defense;
    copy.critical = critical;
    copy.criticalDamage = criticalDamage;
    copy.avoid = avoid;
    copy.attack = attack;
    copy.attackSpeed = attackSpeed;
    copy.movement = movement;
    copy.weight = weight;
    copy.attackType = attackType;
    copy.bulletMoveType = bulletMoveType;
    copy.Bulletspeed = Bulletspeed;
    copy.attackRange = attackRange;
    copy.size = size;
    copy.normalSlot = normalSlot;
    copy.activeSlot = activeSlot;
    copy.autoskillSlot = autoskillSlot;
    copy.passiveSlot = passiveSlot;
    copy.buffSlot = buffSlot;
    copy.model = model;
    copy.bullet = bullet;
    copy.thumbnail = thumbnail;
    copy.stringIndex = stringIndex;
    copy.money = money;
    copy.powerRating = powerRating;
    copy.isBoss = isBoss;
    copy.scale = scale;
    copy.specification = specification;
    return copy;
}

const std::map<int, const CharacterData*>& CharacterDatas::BasicList() const {
    return basicList.Get([this] {
        // IndexAdd refuses a repeated key, and the two names passed with the rows are the table
        // and column it concerns.
        return static_table::IndexAdd<int>(
            characters, [](const CharacterData& row) { return row.characterIndex; }, "characters",
            "characterIndex");
    });
}

const std::map<int, CharacterDatas::TierMap>& CharacterDatas::DetailList() const {
    return detailList.Get([this] {
        std::map<int, TierMap> groups;
        for (const CharacterData& row : characters) {
            // Plain assignment lets the later row win when two share a group and tier, unlike
            // BasicList, which rejects a repeated characterIndex.
            groups[row.unitGroup][row.tier] = &row;
        }
        return groups;
    });
}

const CharacterData* CharacterDatas::FindInGroup(int unitGroup, int tier) const {
    const auto& groups = DetailList();
    // Uses find rather than operator[], since the cached map is const and an unknown group must
    // not create an entry.
    const auto group = groups.find(unitGroup);
    if (group == groups.end()) {
        return nullptr;
    }
    return static_table::Find(group->second, tier);
}

const CharacterData* CharacterDatas::GetCharacter(int characterIndex) const {
    return static_table::Find(BasicList(), characterIndex);
}

int CharacterDatas::GetNextTierCharacterIndex(int characterIndex, bool isHero) const {
    const CharacterData* row = GetCharacter(characterIndex);
    if (row == nullptr) {
        return -1;
    }
    // The caller decides which cap applies; isHero is not compared with the row's unitType. With
    // the army cap of 9, a tier 8 unit can still reach tier 9, while a tier 9 unit gets -1 even if
    // the table has a tier 10 row.
    const int cap = isHero ? GameBalance::HERO_MAX_LEVEL : GameBalance::MAX_UNITMERGE_COUNT;
    if (row->tier >= cap) {
        return -1;  // so the tier below the cap is below INT_MAX and one up cannot overflow
    }
    // Only the directly following tier counts: in a group with tiers 1, 2 and 4, the tier 2 row
    // has no next one.
    const CharacterData* next = FindInGroup(row->unitGroup, row->tier + 1);
    return next == nullptr ? -1 : next->characterIndex;
}

int CharacterDatas::GetPrevTierCharacterIndex(int characterIndex) const {
    // The null test must come first, as the second half of the condition reads the row.
    // Subtracting one from the smallest int would be signed overflow, which is undefined.
    const CharacterData* row = GetCharacter(characterIndex);
    // The lowest tier a table can hold has none below it.
    if (row == nullptr || row->tier == std::numeric_limits<int>::min()) {
        return -1;
    }
    // No lower bound of 1 is applied: a tier 1 row looks for tier 0 and gets -1 only because the
    // group has none.
    const CharacterData* prev = FindInGroup(row->unitGroup, row->tier - 1);
    return prev == nullptr ? -1 : prev->characterIndex;
}

int CharacterDatas::GetFirstTierCharacterIndex(int characterIndex) const {
    const CharacterData* row = GetCharacter(characterIndex);
    if (row == nullptr) {
        return -1;
    }
    // The row's own tier does not matter, so a tier 1 index returns the index stored for its
    // group's tier 1.
    const CharacterData* first = FindInGroup(row->unitGroup, 1);
    return first == nullptr ? -1 : first->characterIndex;
}

const CharacterData* CharacterDatas::FindHeroFirstByUnitGroup(int unitGroup) const {
    return FindInGroup(unitGroup, 1);
}

int CharacterDatas::GetCharacterMaxLevel(int unitGroup) const {
    const CharacterData* best = nullptr;
    for (const CharacterData& row : characters) {
        // Scans all rows instead of using DetailList, so a repeated characterIndex or a gap in the
        // tiers has no effect. Tiers 1, 2 and 5 give 5. The null pointer marks that no row matched
        // yet, which keeps the first match right whatever its tier.
        if (row.unitGroup == unitGroup && (best == nullptr || row.tier >= best->tier)) {
            best = &row;
        }
    }
    return best == nullptr ? 0 : best->tier;
}

const std::vector<const CharacterData*>& CharacterDatas::GetCollectionList() const {
    return collectionList.Get([this] {
        std::vector<const CharacterData*> rows;
        for (const CharacterData& row : characters) {
            // This list alone filters on illustratedbook and ignores unitType; the army and hero
            // lists below do the reverse, so they are not simply its two halves.
            if (row.tier == 1 && row.illustratedbook == 0) {
                rows.push_back(&row);
            }
        }
        SortByRarity(rows);
        return rows;
    });
}

const std::vector<const CharacterData*>& CharacterDatas::GetNormalCollectionList() const {
    return normalCollectionList.Get([this] {
        std::vector<const CharacterData*> rows;
        for (const CharacterData& row : characters) {
            if (row.tier == 1 && row.unitType == kArmyUnit) {
                rows.push_back(&row);
            }
        }
        SortByRarity(rows);
        return rows;
    });
}

const std::vector<const CharacterData*>& CharacterDatas::GetHeroCollectionList() const {
    return heroCollectionList.Get([this] {
        std::vector<const CharacterData*> rows;
        for (const CharacterData& row : characters) {
            if (row.tier == 1 && row.unitType == kHero) {
                rows.push_back(&row);
            }
        }
        SortByRarity(rows);
        return rows;
    });
}

std::vector<const CharacterData*> CharacterDatas::HaveList(const std::vector<int>& ownedCharCodes,
                                                           int unitType) const {
    std::vector<const CharacterData*> rows;
    for (const int code : ownedCharCodes) {
        // Repeated codes are looked up again each time; the duplicates disappear in the group pass
        // below.
        const CharacterData* row = GetCharacter(code);
        if (row != nullptr && row->unitType == unitType && row->illustratedbook == 0) {
            rows.push_back(row);
        }
    }
    // Sorting by tier before the group pass is what makes the first row met for a group its
    // highest owned one.
    std::stable_sort(rows.begin(), rows.end(), [](const CharacterData* a, const CharacterData* b) {
        return a->tier > b->tier;
    });
    std::vector<const CharacterData*> result;
    std::set<int> groups;
    for (const CharacterData* row : rows) {
        // insert reports true only for a group not seen before. Owning group 7 at tiers 2 and 4
        // and group 4 at tier 5 sorts to 5, 4, 2; the result is group 4 at tier 5, then group 7 at
        // tier 4.
        if (groups.insert(row->unitGroup).second) {
            result.push_back(row);
        }
    }
    return result;
}

int CharacterDatas::OwnedCount(const std::vector<int>& ownedCharCodes, int unitType) const {
    int count = 0;
    for (const int code : ownedCharCodes) {
        const CharacterData* row = GetCharacter(code);
        // There is no illustratedbook test here, so the count can exceed the matching HaveList
        // even when each group is owned once.
        if (row != nullptr && row->unitType == unitType) {
            ++count;
        }
    }
    return count;
}

std::vector<const CharacterData*> CharacterDatas::GetHaveNormalCollectionList(
    const std::vector<int>& ownedCharCodes) const {
    return HaveList(ownedCharCodes, kArmyUnit);
}

std::vector<const CharacterData*> CharacterDatas::GetHaveHeroCollectionList(
    const std::vector<int>& ownedCharCodes) const {
    return HaveList(ownedCharCodes, kHero);
}

const CharacterData* CharacterDatas::FindHaveCharacter(
    int unitGroup, const std::vector<int>& ownedCharCodes) const {
    // The list is rebuilt for each call, so avoid calling this in a loop over groups. The returned
    // pointer refers to a table row, not to the temporary list, and outlives it.
    for (const CharacterData* row : GetHaveHeroCollectionList(ownedCharCodes)) {
        if (row->unitGroup == unitGroup) {
            return row;
        }
    }
    return nullptr;
}

int CharacterDatas::GetNormalCount(const std::vector<int>& ownedCharCodes) const {
    return OwnedCount(ownedCharCodes, kArmyUnit);
}

int CharacterDatas::GetHeroCount(const std::vector<int>& ownedCharCodes) const {
    return OwnedCount(ownedCharCodes, kHero);
}
