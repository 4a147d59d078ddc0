#pragma once

#include "platform/JsonRecord.h"

#include "tables/StaticTable.h"

#include <map>
#include <string>
#include <vector>

/// One character at one tier: heroes (unitType 2), army units (unitType 1) and enemies share the
/// table. Fields are the JSON keys of a row.
class CharacterData {
public:
    int characterIndex = 0;
    int unitType = 0;
    int unitGroup = 0;
    int tier = 0;
    int level = 0;
    int rarity = 0;
    int specification = 0;
    int unitStory = 0;
    int illustratedbook = 0;
    int hp = 0;
    int defense = 0;
    float critical = 0;
    float criticalDamage = 0;
    float avoid = 0;
    int attack = 0;
    float attackSpeed = 0;
    float movement = 0;
    float weight = 0;
    int attackType = 0;
    int bulletMoveType = 0;
    float Bulletspeed = 0;
    float attackRange = 0;
    int size = 0;
    int normalSlot = 0;
    int activeSlot = 0;
    int autoskillSlot = 0;
    int passiveSlot = 0;
    int buffSlot = 0;
    std::string model;
    std::string bullet;
    std::string thumbnail;
    std::string skilliconbg1;
    std::string skillicon_lv1;
    std::string skilliconbg2;
    std::string skillicon_lv2;
    std::string stringIndex;
    std::string stringIndex2;
    std::string stringIndex3;
    std::string stringIndex4;
    int money = 0;
    int powerRating = 0;
    bool isBoss = false;
    float scale = 0;

    /// The copy a live unit works on: stats, slots, resources and names; the collection-screen
    /// fields (unitStory, illustratedbook, skill icons, stringIndex2 to 4) stay at their defaults.
    CharacterData Clone() const;
};
ZUG_JSON_DECLARE(CharacterData)

/// The character table ("json/characters"). Lookups return rows of the table (nullptr for none);
/// callers must not change them.
class CharacterDatas {
public:
    std::vector<CharacterData> characters;

    /// By characterIndex. A repeated characterIndex is a StaticTableError (at every lookup).
    const CharacterData* GetCharacter(int characterIndex) const;

    /// The characterIndex of the same group one tier up; -1 when the index has no row, when its
    /// tier is at or above the cap (GameBalance::HERO_MAX_LEVEL for heroes,
    /// GameBalance::MAX_UNITMERGE_COUNT otherwise) or when the group has no such tier.
    int GetNextTierCharacterIndex(int characterIndex, bool isHero) const;
    /// The same group one tier down, or -1.
    int GetPrevTierCharacterIndex(int characterIndex) const;
    /// The tier-1 row of the same group, or -1 when the index has no row or the group no tier 1.
    int GetFirstTierCharacterIndex(int characterIndex) const;
    /// The tier-1 row of the group, of any unit type; nullptr when there is none.
    const CharacterData* FindHeroFirstByUnitGroup(int unitGroup) const;
    /// The highest tier among the group's rows; 0 for a group without rows.
    int GetCharacterMaxLevel(int unitGroup) const;

    /// Tier-1 rows with illustratedbook 0, of either type, higher rarity first. Cached.
    const std::vector<const CharacterData*>& GetCollectionList() const;
    /// Tier-1 army-unit rows, higher rarity first, equal grades in file order. Cached.
    const std::vector<const CharacterData*>& GetNormalCollectionList() const;
    /// Tier-1 hero rows, the same order. Cached.
    const std::vector<const CharacterData*>& GetHeroCollectionList() const;

    /// The owned army units, one row per group at its highest owned tier, higher tiers first
    /// (equal tiers in the given order). `ownedCharCodes` are the char_code values of the owned
    /// units as the inventory lists them; codes without a row are skipped, as are rows with
    /// illustratedbook other than 0. Built anew on every call.
    std::vector<const CharacterData*> GetHaveNormalCollectionList(
        const std::vector<int>& ownedCharCodes) const;
    /// The same for heroes.
    std::vector<const CharacterData*> GetHaveHeroCollectionList(
        const std::vector<int>& ownedCharCodes) const;
    /// The row of the group in GetHaveHeroCollectionList, or nullptr.
    const CharacterData* FindHaveCharacter(int unitGroup,
                                           const std::vector<int>& ownedCharCodes) const;
    /// How many of the owned units are army units (every unit counts, several of one group too).
    int GetNormalCount(const std::vector<int>& ownedCharCodes) const;
    /// The same for heroes.
    int GetHeroCount(const std::vector<int>& ownedCharCodes) const;

private:
    using TierMap = std::map<int, const CharacterData*>;

    const std::map<int, const CharacterData*>& BasicList() const;
    const std::map<int, TierMap>& DetailList() const;
    const CharacterData* FindInGroup(int unitGroup, int tier) const;
    std::vector<const CharacterData*> HaveList(const std::vector<int>& ownedCharCodes,
                                               int unitType) const;
    int OwnedCount(const std::vector<int>& ownedCharCodes, int unitType) const;

    LazyCache<std::map<int, const CharacterData*>> basicList;
    LazyCache<std::map<int, TierMap>> detailList;
    LazyCache<std::vector<const CharacterData*>> collectionList;
    LazyCache<std::vector<const CharacterData*>> normalCollectionList;
    LazyCache<std::vector<const CharacterData*>> heroCollectionList;
};
ZUG_JSON_DECLARE(CharacterDatas)

/// A table of the same rows under "heroes"; no resource fills it and nothing uses it.
class HeroDatas {
public:
    std::vector<CharacterData> heroes;
};
ZUG_JSON_DECLARE(HeroDatas)
