#include "battle/BattleManager.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "battle/ColliderProjectile.h"
#include "battle/CollisionManager.h"
#include "battle/HeroUnit.h"
#include "battle/Projectile.h"
#include "battle/State_Idle.h"
#include "battle/Unit.h"
#include "battle_ui/StageUIController.h"
#include "engine/Random.h"
#include "engine/Reflection.h"
#include "engine/Transform.h"
#include "enums/SkillEnums.h"
#include "foundation/SoundManager.h"

ENGINE_REGISTER_COMPONENT(BattleManager);

namespace {

constexpr float kNoNearest = 9999.0f;

// The best unit of a list by distance to `from`, walking from the last unit to the first; only
// a strictly better distance replaces the best, so of two equal ones the later unit wins.
// `accept` filters the candidates.
template <class Better, class Accept>
Unit* BestByDistance(const BattleManager::UnitList& list, const glm::vec3& from, float start,
                     Better better, Accept accept) {
    Unit* best = nullptr;
    float bestDistance = start;
    for (std::size_t i = list.size(); i-- > 0;) {
        Unit* unit = list[i].Get();
        if (unit == nullptr || !accept(*unit))
            continue;
        const float d = glm::distance(unit->Position(), from);
        if (better(d, bestDistance)) {
            best = unit;
            bestDistance = d;
        }
    }
    return best;
}

Unit* Nearest(const BattleManager::UnitList& list, const glm::vec3& from) {
    return BestByDistance(
        list, from, kNoNearest, [](float d, float best) { return d < best; },
        [](const Unit&) { return true; });
}

bool IsHero(const Unit& unit) {
    return unit.myUnitData.unitType == 2;
}

// One roll at `rate` (1.0 = 100 %) with the chance capped at `capPercent`.
bool Roll(float rate, int capPercent) {
    const int r = static_cast<int>(std::ceil(rate * 100.0f));
    if (r < 1)
        return false;
    return engine::Random::Range(1, 101) <= std::min(r, capPercent);
}

}  // namespace

void BattleManager::BattleUpdate() {}

void BattleManager::BattleResultCheck() {
    if (FriendList.empty()) {
        BattleResult = ZUG::eBattleResult::Defeated;
        BattleState = ZUG::eBattleState::BattleEnd;
        SoundManager::GetInstance()->StopSubBGM();
    } else if (EnemyList.empty()) {
        BattleResult = ZUG::eBattleResult::Victory;
        BattleState = ZUG::eBattleState::BattleEnd;
        SoundManager::GetInstance()->StopSubBGM();
    }
    if (ArenaIngameTimer <= 0.0f) {
        BattleState = ZUG::eBattleState::BattleEnd;
        if (FriendList.size() == EnemyList.size())
            BattleResult = ZUG::eBattleResult::Draw;
        else if (FriendList.size() > EnemyList.size())
            BattleResult = ZUG::eBattleResult::Victory;
        else
            BattleResult = ZUG::eBattleResult::Defeated;
        for (UnitList* list : {&FriendList, &EnemyList}) {
            for (std::size_t i = 0; i < list->size(); ++i)
                if (Unit* unit = (*list)[i].Get())
                    unit->ChangeState(State_Idle::Instance());
        }
    }
}

BattleManager::UnitList* BattleManager::TeamList(ZUG::eUnitTeamType team) {
    switch (team) {
        case ZUG::eUnitTeamType::Friend:
            return &FriendList;
        case ZUG::eUnitTeamType::Enemy:
            return &EnemyList;
        default:
            return nullptr;
    }
}

BattleManager::UnitList* BattleManager::OtherTeamList(ZUG::eUnitTeamType team) {
    switch (team) {
        case ZUG::eUnitTeamType::Friend:
            return &EnemyList;
        case ZUG::eUnitTeamType::Enemy:
            return &FriendList;
        default:
            return nullptr;
    }
}

std::vector<Unit*> BattleManager::GetSkillTargetList(Unit* Attacker, Unit* standardTarget,
                                                     float SkillRange, float AngleValue,
                                                     float Distinguish, int TargetCount,
                                                     int SkillTargetSeachType, int skillTarget) {
    std::vector<Unit*> result;
    GetSkillTargetList(result, Attacker, standardTarget, SkillRange, AngleValue, Distinguish,
                       TargetCount, SkillTargetSeachType, skillTarget);
    return result;
}

void BattleManager::GetSkillTargetList(std::vector<Unit*>& result, Unit* Attacker,
                                       Unit* standardTarget, float SkillRange, float AngleValue,
                                       float Distinguish, int TargetCount, int SkillTargetSeachType,
                                       int skillTarget) {
    result.clear();
    if (Attacker == nullptr)
        return;
    CollectSkillTargets(result, Attacker->teamtype, Attacker, Attacker->GetTransform(),
                        standardTarget, SkillRange, AngleValue, Distinguish, TargetCount,
                        SkillTargetSeachType, skillTarget);
}

std::vector<Unit*> BattleManager::GetBulletSkillTargetList(
    Projectile* Attacker, Unit* standardTarget, float SkillRange, float AngleValue,
    float Distinguish, int TargetCount, int SkillTargetSeachType, int skillTarget) {
    std::vector<Unit*> result;
    GetBulletSkillTargetList(result, Attacker, standardTarget, SkillRange, AngleValue, Distinguish,
                             TargetCount, SkillTargetSeachType, skillTarget);
    return result;
}

void BattleManager::GetBulletSkillTargetList(std::vector<Unit*>& result, Projectile* Attacker,
                                             Unit* standardTarget, float SkillRange,
                                             float AngleValue, float Distinguish, int TargetCount,
                                             int SkillTargetSeachType, int skillTarget) {
    result.clear();
    if (Attacker == nullptr)
        return;
    CollectSkillTargets(result, Attacker->Teamtype, nullptr, Attacker->GetTransform(),
                        standardTarget, SkillRange, AngleValue, Distinguish, TargetCount,
                        SkillTargetSeachType, skillTarget);
}

void BattleManager::CollectSkillTargets(std::vector<Unit*>& result, ZUG::eUnitTeamType side,
                                        Unit* self, const engine::Transform* centreOfCaster,
                                        Unit* standardTarget, float SkillRange, float AngleValue,
                                        float Distinguish, int TargetCount,
                                        int SkillTargetSeachType, int skillTarget) {
    const auto D = static_cast<ZUG::eSkillApplyDistinguish>(static_cast<int>(Distinguish));
    const UnitList* candidates = nullptr;
    switch (D) {
        case ZUG::eSkillApplyDistinguish::Friend:
            candidates = TeamList(side);
            break;
        case ZUG::eSkillApplyDistinguish::Enemy:
            candidates = OtherTeamList(side);
            break;
        case ZUG::eSkillApplyDistinguish::All:
            for (const UnitList* list : {&FriendList, &EnemyList})
                for (const engine::Ref<Unit>& unit : *list)
                    if (Unit* live = unit.Get())
                        result.push_back(live);
            break;
        case ZUG::eSkillApplyDistinguish::Self:
            if (self != nullptr) {
                result.push_back(self);
                return;
            }
            break;
        default:
            break;
    }

    const engine::Transform* centre = nullptr;
    const auto centreType = static_cast<ZUG::eSkillTartgetSeachType>(SkillTargetSeachType);
    if (centreType == ZUG::eSkillTartgetSeachType::Non ||
        centreType == ZUG::eSkillTartgetSeachType::Target) {
        if (standardTarget != nullptr) {
            centre = standardTarget->GetTransform();
            if (D == ZUG::eSkillApplyDistinguish::Enemy &&
                skillTarget != static_cast<int>(ZUG::eSkillTargetType::Self))
                result.push_back(standardTarget);
        }
    } else if (centreType == ZUG::eSkillTartgetSeachType::My) {
        centre = centreOfCaster;
    }

    if (candidates != nullptr) {
        if (centre != nullptr) {
            const glm::vec3 point = centre->Position();
            for (const engine::Ref<Unit>& entry : *candidates) {
                const Unit* candidate = entry.Get();
                if (candidate == nullptr)
                    continue;
                const engine::Transform* at = candidate->GetTransform();
                if (!CollisionManager::SectorContains(at->Position(), at->Forward(), point,
                                                      SkillRange, AngleValue))
                    continue;
                result.push_back(entry.Get());
                if (TargetCount != 0 && result.size() >= static_cast<std::size_t>(TargetCount))
                    break;
            }
        }
        if (centreType == ZUG::eSkillTartgetSeachType::My && centreOfCaster != nullptr &&
            standardTarget != nullptr) {
            const bool listed = std::any_of(result.begin(), result.end(), [&](const Unit* u) {
                return u->UnitGUID() == standardTarget->UnitGUID();
            });
            if (!listed)
                result.push_back(standardTarget);
        }
    }

    if (result.empty() && standardTarget != nullptr && (SkillRange == 0.0f || AngleValue == 0.0f))
        result.push_back(standardTarget);
}

Unit* BattleManager::GetSkillTarget(int skillTargetType, Unit* Attacker) {
    if (Attacker == nullptr)
        return nullptr;
    const glm::vec3 from = Attacker->Position();
    const UnitList* own = TeamList(Attacker->teamtype);
    const UnitList* other = OtherTeamList(Attacker->teamtype);
    switch (static_cast<ZUG::eSkillTargetType>(skillTargetType)) {
        case ZUG::eSkillTargetType::Self:
            return Attacker;
        case ZUG::eSkillTargetType::NearEnemy:
            return other ? Nearest(*other, from) : nullptr;
        case ZUG::eSkillTargetType::FarEnemy:
            return other ? BestByDistance(
                               *other, from, 0.0f, [](float d, float best) { return d > best; },
                               [](const Unit&) { return true; })
                         : nullptr;
        case ZUG::eSkillTargetType::NearFriend:
            return own ? Nearest(*own, from) : nullptr;
        case ZUG::eSkillTargetType::Hero: {
            if (other == nullptr)
                return nullptr;
            Unit* hero = BestByDistance(
                *other, from, kNoNearest, [](float d, float best) { return d < best; }, IsHero);
            return hero ? hero : Nearest(*other, from);
        }
        default:
            return nullptr;
    }
}

bool BattleManager::CheckColliderBulletTarget(const ColliderProjectile* Attacker,
                                              const Unit* standardTarget, float Distinguish) const {
    if (Attacker == nullptr || standardTarget == nullptr)
        return false;
    switch (static_cast<ZUG::eSkillApplyDistinguish>(static_cast<int>(Distinguish))) {
        case ZUG::eSkillApplyDistinguish::Friend:
            return Attacker->Teamtype == standardTarget->teamtype;
        case ZUG::eSkillApplyDistinguish::Enemy:
            return Attacker->Teamtype != standardTarget->teamtype;
        case ZUG::eSkillApplyDistinguish::All:
            return true;
        default:
            return false;
    }
}

std::optional<std::vector<Unit*>> BattleManager::GetSkillTargetSort(std::vector<Unit*>& TargetList,
                                                                    Unit* Attacker, int Sorttype) {
    if (TargetList.empty() || Attacker == nullptr)
        return std::nullopt;
    std::vector<Unit*> sorted;
    auto byHp = [](const Unit* a, const Unit* b) { return a->cuurrentHP < b->cuurrentHP; };
    auto byAttack = [](const Unit* a, const Unit* b) {
        return a->myUnitData.attack < b->myUnitData.attack;
    };
    // One unit by distance, scanning from the last entry to the first; null entries are
    // skipped, and the result holds a null entry when none qualifies.
    auto oneByDistance = [&](float start, auto better) {
        Unit* best = nullptr;
        float bestDistance = start;
        const glm::vec3 from = Attacker->Position();
        for (std::size_t i = TargetList.size(); i-- > 0;) {
            Unit* unit = TargetList[i];
            if (unit == nullptr)
                continue;
            const float d = glm::distance(unit->Position(), from);
            if (better(d, bestDistance)) {
                best = unit;
                bestDistance = d;
            }
        }
        return std::vector<Unit*>{best};
    };
    switch (static_cast<ZUG::eSkillTargetSortType>(Sorttype)) {
        case ZUG::eSkillTargetSortType::Self:
            sorted = {Attacker};
            break;
        case ZUG::eSkillTargetSortType::HightHp:
            sorted = TargetList;
            std::stable_sort(sorted.begin(), sorted.end(),
                             [&](const Unit* a, const Unit* b) { return byHp(b, a); });
            break;
        case ZUG::eSkillTargetSortType::LowHp:
            sorted = TargetList;
            std::stable_sort(sorted.begin(), sorted.end(), byHp);
            break;
        case ZUG::eSkillTargetSortType::HightAttackDamage:
            sorted = TargetList;
            std::stable_sort(sorted.begin(), sorted.end(),
                             [&](const Unit* a, const Unit* b) { return byAttack(b, a); });
            break;
        case ZUG::eSkillTargetSortType::LowAttackDamage:
            sorted = TargetList;
            std::stable_sort(sorted.begin(), sorted.end(), byAttack);
            break;
        case ZUG::eSkillTargetSortType::HighDistance:
            sorted = oneByDistance(0.0f, [](float d, float best) { return d > best; });
            break;
        case ZUG::eSkillTargetSortType::LowDistance:
            sorted = oneByDistance(kNoNearest, [](float d, float best) { return d < best; });
            break;
        default:
            break;
    }
    TargetList.clear();
    return sorted;
}

std::array<float, 3> BattleManager::CalcProperty(int MyProperty, int TargetProperty) const {
    constexpr std::array<float, 3> kNone{0.0f, 0.0f, 0.0f};
    constexpr std::array<float, 3> kStrong{0.2f, 0.2f, 0.2f};
    constexpr std::array<float, 3> kReverse{-0.1f, -0.15f, -0.1f};
    auto known = [](int element) { return element >= 1 && element <= 3; };
    if (!known(MyProperty) || !known(TargetProperty) || MyProperty == TargetProperty)
        return kNone;
    // flame 1 beats Earth 3, Earth 3 beats Water 2, Water 2 beats flame 1.
    const int beaten = MyProperty == 1 ? 3 : MyProperty == 3 ? 2 : 1;
    return TargetProperty == beaten ? kStrong : kReverse;
}

bool BattleManager::CalcAviodRate(float AvoidRate) const {
    return Roll(AvoidRate, 100);
}

bool BattleManager::CalcCriticalRate(float CriticalRate) const {
    return Roll(CriticalRate, 85);
}

float BattleManager::NormalAttackDamage(const Unit& Attacker, const Unit& Target) const {
    using V = ZUG::eUnitPropertyValueType;
    const std::array<float, 3> p =
        CalcProperty(Attacker.myUnitData.specification, Target.myUnitData.specification);
    const auto at = [&](V entry) { return p[static_cast<std::size_t>(entry)]; };
    const int base = static_cast<int>(
        std::ceil(static_cast<float>(Attacker.myUnitData.attack) * (1.0f + at(V::DamageVariable))));
    float d = static_cast<float>(base - Target.myUnitData.defense);
    if (CalcAviodRate(Target.myUnitData.avoid + at(V::AvoidRate)))
        d = d * 0.8f;
    else if (CalcCriticalRate(Target.myUnitData.critical + at(V::CriticalRate)))
        d = d * Attacker.myUnitData.criticalDamage;
    if (const BuffState<Unit>* decrease = Target.StateController().GetBuffState(
            static_cast<int>(ZUG::eSkillAbilityType::DamageDecrease)))
        d = d - d * decrease->ApplyValue;
    return std::max(d, 1.0f);
}

int BattleManager::CalcNormalAttackDamage(const Unit& Attacker, const Unit& Target) const {
    return static_cast<int>(std::ceil(NormalAttackDamage(Attacker, Target)));
}

int BattleManager::CalcSkillAttackDamage(const Unit& Attacker, const Unit& /*Target*/,
                                         int SkillvalueType, float value, int /*skillType*/) const {
    const float attack = static_cast<float>(Attacker.myUnitData.attack);
    const float amount = SkillvalueType == static_cast<int>(ZUG::eSkillAbilityValueType::Integer)
                             ? value
                             : attack + attack * value;
    return static_cast<int>(std::ceil(amount));
}

void BattleManager::SetBattleInfo(int UnitIndex) {
    BattleInfoList[UnitIndex].unitCount += 1;
}

void BattleManager::AddKillCount(int UnitIndex, int killcount) {
    if (const auto row = BattleInfoList.find(UnitIndex); row != BattleInfoList.end())
        row->second.killcount += killcount;
}

void BattleManager::AddDamageCount(int UnitIndex, int damagecount) {
    if (BattleState != ZUG::eBattleState::BattleInProgress)
        return;
    if (const auto row = BattleInfoList.find(UnitIndex); row != BattleInfoList.end()) {
        row->second.damagecount += damagecount;
        BattleTotalDamage += damagecount;
    }
}

const BattleInfo* BattleManager::GetUnitBattleInfo(int UnitIndex) const {
    const auto row = BattleInfoList.find(UnitIndex);
    return row != BattleInfoList.end() ? &row->second : nullptr;
}

int BattleManager::EnemyNormalUnitKillCount() const {
    return std::min(enemyNormalUnitKillCount, MAX_STAGE_NORMALUNIT_KILLCOUNT);
}

int BattleManager::EnemyHeroUnitKillCount() const {
    return std::min(enemyHeroUnitKillCount, MAX_STAGE_HEROUNIT_KILLCOUNT);
}

int BattleManager::EnemyUnitKillCount() const {
    return std::min(EnemyNormalUnitKillCount() + enemyHeroUnitKillCount, 52);
}
