/*
 * Carries a skill from its table row to the units it touches. Both SkillStart overloads ask
 * BattleManager for one target list per ability group and pass each target to ApplySkillAbility,
 * which branches on the ability code into a hit, a buff, a state change or a new unit. CalcValue
 * scales fractions from table stats, and the hero and formation bonuses use it too without going
 * through target lists. Applications can nest, so each SkillStart holds the target buffer of its
 * own level, counted by the shared depth_. Hits lower the HP first and count statistics
 * afterwards, because the kill test reads the remaining HP.
 */
#include "battle/UnitSkillManager.h"

#include <array>
#include <memory>
#include <string>

#include "battle/BattleManager.h"
#include "battle/BuffAbilityChange.h"
#include "battle/BuffAllocator.h"
#include "battle/BuffState_HeroBuff.h"
#include "battle/BuffState_SkillAbility.h"
#include "battle/BuffState_SkillAbilityCycle.h"
#include "battle/HeroUnit.h"
#include "battle/PickingManager.h"
#include "battle/Projectile.h"
#include "battle/SkillAbilityGroup.h"
#include "battle/State_AirMove.h"
#include "battle/State_Idle.h"
#include "battle/State_SeachTarget.h"
#include "battle/State_TargetJump.h"
#include "battle/Unit.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "enums/SkillEnums.h"
#include "services/ResourceManager.h"
#include "state/ModeManager.h"
#include "tables/CharacterDatas.h"
#include "tables/FormationData.h"
#include "tables/GameBalance.h"
#include "tables/SkillBuffData.h"
#include "tables/UnitSkillData.h"

ENGINE_REGISTER_COMPONENT(UnitSkillManager);

namespace {

using Ability = ZUG::eSkillAbilityType;

// Room for the target lists of a few nested applications over a full board.
constexpr std::size_t kNestingLevels = 4;
// Neither number is a limit: a deeper level adds a list of its own and a list grows past this
// room, at the cost of an allocation.
constexpr std::size_t kTargetRoom = 128;

// The row a unit was set up from (buffs do not change it), or its own copy without one.
const CharacterData& TableRow(const Unit& unit) {
    return unit.defaultUnitData ? *unit.defaultUnitData : unit.myUnitData;
}

bool InBossRaid() {
    return ModeManager::GetInstance()->ModeType == ZUG::eIngameModeType::BossRaid;
}

std::unique_ptr<std::vector<Unit*>> MakeTargetList() {
    auto list = std::make_unique<std::vector<Unit*>>();
    list->reserve(kTargetRoom);
    return list;
}

// allocate_shared normally puts the buff and its reference counts in one block taken from
// BuffAllocator. A weak_ptr to the buff therefore keeps that block occupied after the buff itself
// has been destroyed.
template <class Buff, class... Args>
std::shared_ptr<Buff> MakeBuff(Args&&... args) {
    return std::allocate_shared<Buff>(BuffAllocator<Buff>(), std::forward<Args>(args)...);
}

}  // namespace

// Takes the current depth as its level, then raises the depth: the outermost application gets
// level 0, and one started while it runs gets level 1. The level stays fixed for the buffer's
// lifetime.
UnitSkillManager::TargetBuffer::TargetBuffer(UnitSkillManager& owner)
    : owner_(owner), level_(owner.depth_++) {
    // One push is enough, since levels are entered one at a time and a new level is at most one
    // past the last list.
    if (level_ >= owner_.targetBuffers_.size())
        owner_.targetBuffers_.push_back(MakeTargetList());
}

// Buffers are local objects and so end in reverse order of creation, which keeps the depth equal
// to the number still in use.
UnitSkillManager::TargetBuffer::~TargetBuffer() {
    --owner_.depth_;
}

UnitSkillManager::UnitSkillManager() {
    targetBuffers_.reserve(kNestingLevels);
    for (std::size_t i = 0; i < kNestingLevels; ++i)
        targetBuffers_.push_back(MakeTargetList());
}

void UnitSkillManager::SkillStart(Unit* Owner, int skillSlotType, Unit* standardTarget) {
    if (Owner == nullptr || standardTarget == nullptr)
        return;
    const UnitSkill* skill = Owner->Skill(static_cast<ZUG::eSkillSlotType>(skillSlotType));
    if (skill == nullptr)
        return;
    BattleManager* battle = BattleManager::GetInstance();
    TargetBuffer buffer(*this);
    // One buffer serves all groups of this skill, so each group's list replaces the previous one.
    // A group is applied completely before the next one's targets are asked for, so those targets
    // reflect any deaths or moves it caused.
    for (const SkillAbilityGroup& group : SkillAbilityGroup::Of(*skill)) {
        std::vector<Unit*>& targets = buffer.List();
        battle->GetSkillTargetList(targets, Owner, standardTarget, skill->skillRange,
                                   skill->angleValue, static_cast<float>(group.distinguish),
                                   skill->targetCount, skill->SkillCenter, skill->skillTarget);
        // Applying an ability can start another skill, which fills a list of a deeper level. This
        // reference stays valid even if targetBuffers_ reallocates then, because only the pointers
        // to the lists move.
        for (std::size_t i = 0; i < targets.size(); ++i)
            ApplySkillAbility(Owner, targets[i], skillSlotType, group.valueType, group.maxTime,
                              group.value, group.variation, group.ability);
    }
}

void UnitSkillManager::SkillStart(Projectile* bullet, int skillSlotType, Unit* standardTarget,
                                  const UnitSkill& skilldata) {
    if (bullet == nullptr || standardTarget == nullptr)
        return;
    BattleManager* battle = BattleManager::GetInstance();
    TargetBuffer buffer(*this);
    for (const SkillAbilityGroup& group : SkillAbilityGroup::Of(skilldata)) {
        // Read again for each group, because the effects of an earlier group may outlast the
        // owner. Once it is gone, the remaining groups are dropped.
        Unit* owner = bullet->Owner.Get();
        if (owner == nullptr)
            return;
        std::vector<Unit*>& targets = buffer.List();
        battle->GetBulletSkillTargetList(
            targets, bullet, standardTarget, skilldata.skillRange, skilldata.angleValue,
            static_cast<float>(group.distinguish), skilldata.targetCount, skilldata.SkillCenter,
            skilldata.skillTarget);
        for (std::size_t i = 0; i < targets.size(); ++i)
            ApplySkillAbility(owner, targets[i], skillSlotType, group.valueType, group.maxTime,
                              group.value, group.variation, group.ability);
    }
}

void UnitSkillManager::ApplySkillAbility(Unit* Attacker, Unit* TargetUnit, int skillType,
                                         int ValueType, float Maxtime, float Value, int variation,
                                         int AbilityIndex) {
    // Several cases below dereference the attacker unchecked, among them the summon, the flight
    // and the jump. The target may still be null here; the helpers and the buff lambdas test it
    // themselves.
    if (Attacker == nullptr)
        return;
    // The buff number is drawn inside the null test, so a missing target uses up none.
    const auto timed = [&](float applied) {
        if (TargetUnit != nullptr)
            TargetUnit->StateController().AddBuffState(MakeBuff<BuffState_SkillAbility>(
                Attacker, AbilityIndex, Maxtime, BuffGUID++, applied));
    };
    const auto cycle = [&](float applied) {
        if (TargetUnit != nullptr)
            TargetUnit->StateController().AddBuffState(MakeBuff<BuffState_SkillAbilityCycle>(
                Attacker, AbilityIndex, applied, Maxtime, BuffGUID++));
    };
    // The value is worked out before the buff lambda tests the target, so CalcValue has to cope
    // with a null one.
    const auto withTarget = [&] {
        return CalcValue(ValueType, Attacker, Value, AbilityIndex, variation, TargetUnit);
    };
    const auto withoutTarget = [&] {
        return CalcValue(ValueType, Attacker, Value, AbilityIndex, variation, nullptr);
    };
    const int none = static_cast<int>(ZUG::eSKillValueVariation::Non);
    switch (static_cast<Ability>(AbilityIndex)) {
        case Ability::Damage:
            if (skillType == static_cast<int>(ZUG::eSkillSlotType::NormalSlot))
                TargetNormalAttackDamage(Attacker, TargetUnit);
            else
                TargetSkillAttackDamage(Attacker, TargetUnit, ValueType, Value);
            break;
        case Ability::Teleport:
            SkillTeleport(Attacker, TargetUnit);
            break;
        case Ability::Vampire:
        case Ability::SkillBan:
        case Ability::HealBan:
            timed(0.0f);
            break;
        case Ability::Heal:
            // Passing Non ignores the row's variation, so a heal marked Remove does not turn
            // negative. With a table attack of 200 and a fractional value of 0.5 the buff carries
            // 100.
            timed(CalcValue(ValueType, Attacker, Value, AbilityIndex, none, nullptr));
            break;
        case Ability::DotHeal:
            cycle(CalcValue(ValueType, Attacker, Value, AbilityIndex, none, nullptr));
            break;
        case Ability::DotDamage:
            // The row's value goes in as it stands, so neither its value type nor its variation
            // has an effect here.
            cycle(Value);
            break;
        case Ability::CreateObject:
            // The value column holds a character code for this ability. It travels as a float,
            // which represents every whole number exactly only up to 16,777,216.
            CreateObjectSkill(static_cast<int>(Value), static_cast<int>(Attacker->teamtype),
                              Attacker->Position());
            break;
        case Ability::Stun:
            timed(Value);
            break;
        case Ability::AttackSpeed:
        case Ability::AddAttackDamage:
        case Ability::AddAvoid:
        case Ability::AddMaxHp:
        case Ability::AddDefense:
        case Ability::AddCritical:
        case Ability::AddCriticalDamage:
        case Ability::MoveSpeed:
            timed(withTarget());
            break;
        case Ability::AirMove:
            Attacker->ChangeState(State_AirMove::Instance());
            break;
        case Ability::DamageDecrease:
        case Ability::AddProperty:
        case Ability::Fascination:
        case Ability::WaterPrison:
        case Ability::DamageImmune:
            // These codes have no base in CalcValue, so only the sign can change: 0.3 marked
            // Remove arrives as -0.3.
            timed(withoutTarget());
            break;
        case Ability::TargetJump:
            // The target is stored before the state change, so the jump state already finds it
            // when it is entered.
            Attacker->SetTarget(TargetUnit);
            Attacker->ChangeState(State_TargetJump::Instance());
            break;
        case Ability::Changeweapon:
            ChangeWeapon(Attacker, static_cast<int>(Value));
            break;
        default:
            // Push, Resurrection, AddGold, MesmerizeImmune and codes without a case.
            break;
    }
}

float UnitSkillManager::CalcValue(int valuetype, const Unit* Attacker, float value, int AbilityType,
                                  int ValueVari, const Unit* Target) const {
    const bool remove = ValueVari == static_cast<int>(ZUG::eSKillValueVariation::Remove);
    // Flat values leave here, so Remove negates a flat AttackSpeed value as well; the exception at
    // the end concerns scaled values only.
    if (valuetype == static_cast<int>(ZUG::eSkillAbilityValueType::Integer))
        return remove ? -value : value;
    // Without the unit whose stat is needed, the bare fraction stays the result, as for a
    // formation bonus with a Heal code, which has no attacker.
    float result = value;
    switch (static_cast<Ability>(AbilityType)) {
        case Ability::Heal:
        case Ability::DotHeal:
            if (Attacker != nullptr)
                result = static_cast<float>(TableRow(*Attacker).attack) * value;
            break;
        case Ability::AttackSpeed:
            if (Target != nullptr)
                result = TableRow(*Target).attackSpeed * value;
            break;
        case Ability::AddAttackDamage:
            // Scaling from the table row keeps repeated bonuses from compounding: two bonuses of
            // 0.1 on a table attack of 200 give 20 each, not 20 and then 22.
            if (Target != nullptr)
                result = static_cast<float>(TableRow(*Target).attack) * value;
            break;
        case Ability::AddMaxHp:
            if (Target != nullptr)
                result = static_cast<float>(TableRow(*Target).hp) * value;
            break;
        case Ability::AddDefense:
            if (Target != nullptr)
                result = static_cast<float>(TableRow(*Target).defense) * value;
            break;
        default:
            break;
    }
    if (remove && AbilityType != static_cast<int>(Ability::AttackSpeed))
        result = -result;
    return result;
}

void UnitSkillManager::SkillTeleport(Unit* Attacker, Unit* Target) {
    if (Attacker == nullptr || Target == nullptr)
        return;
    // Only one of the two is written: the body when the unit has one, otherwise the transform.
    if (engine::Rigidbody* body = Attacker->myRigidBody.Get())
        body->SetPosition(Target->Position());
    else
        Attacker->GetTransform()->SetPosition(Target->Position());
    Attacker->ChangeState(State_SeachTarget::Instance());
}

// Does the work for both summons and weapon changes. All checks on the row come before
// instantiation, so a refused code leaves nothing in the scene.
Unit* UnitSkillManager::SpawnUnit(int CharCode, int teamtype, const glm::vec3& position,
                                  bool summoned) {
    const CharacterData* row =
        GameBalance::characterData ? GameBalance::characterData->GetCharacter(CharCode) : nullptr;
    // Only heroes and army units become units; anything else is not even instantiated.
    if (row == nullptr || (row->unitType != 1 && row->unitType != 2) || row->model.empty())
        return nullptr;
    const auto team = static_cast<ZUG::eUnitTeamType>(teamtype);
    // Works on a copy, since the row is shared table data. For the enemy side the last character
    // is swapped, so a path ending in B would be loaded ending in R; the check for an empty path
    // above makes back() valid.
    std::string path = row->model;
    if (team == ZUG::eUnitTeamType::Enemy)
        path.back() = 'R';
    engine::GameObject* model = ResourceManager::GetInstance()->Instantiate(path);
    if (model == nullptr)
        return nullptr;
    // The same unitType test guards the cast to HeroUnit below, so the two must change together.
    Unit* unit = row->unitType == 2 ? model->AddComponent<HeroUnit>() : model->AddComponent<Unit>();
    // Set before the unit joins a list, because CountHit uses the flag to leave summoned targets
    // out of the boss raid's statistics.
    unit->isSkillCreateUnit = summoned;
    unit->SetCharacterData(row, team);
    if (row->unitType == 2) {
        if (engine::GameObject* bar = static_cast<HeroUnit*>(unit)->HeroUnithpbarUI.GetGameObject())
            bar->SetActive(false);
    }
    BattleManager* battle = BattleManager::GetInstance();
    PickingManager* board = PickingManager::GetInstance();
    if (teamtype != static_cast<int>(ZUG::eUnitTeamType::Friend)) {
        model->SetTag("Enemy");
        if (engine::GameObject* parent = board->enemyUnitParent.Get())
            model->SetParent(parent);
        // A side's list can grow while a skill is being applied. SkillStart walks its own target
        // buffer, so that walk is not disturbed.
        battle->EnemyList.emplace_back(unit);
    } else {
        model->SetTag("Player");
        if (engine::GameObject* parent = board->friendUnitParent.Get())
            model->SetParent(parent);
        battle->SetBattleInfo(row->characterIndex);
        battle->FriendList.emplace_back(unit);
    }
    model->GetTransform()->SetPosition(position);
    // The state is entered last, when the row, the side's list and the position are already in
    // place.
    unit->ChangeState(State_Idle::Instance());
    return unit;
}

void UnitSkillManager::CreateObjectSkill(int CharCode, int teamtype, const glm::vec3& Createpos) {
    SpawnUnit(CharCode, teamtype, Createpos, true);
}

void UnitSkillManager::ChangeWeapon(Unit* Attacker, int CharCode) {
    if (Attacker == nullptr)
        return;
    const glm::vec3 position = Attacker->Position();
    const int team = static_cast<int>(Attacker->teamtype);
    // The replacement is made before the caster is touched, so a failure needs no undoing. It is
    // not marked as summoned, so hits on it still count in the boss raid.
    Unit* replacement = SpawnUnit(CharCode, team, position, false);
    if (replacement == nullptr)
        return;  // the caster stays as it was
    // The HP must be copied before it is cleared: a caster at 340 leaves a replacement at 340 and
    // drops to 0 itself.
    replacement->SetCurrentHP(Attacker->CurrentHP());
    Attacker->SetCurrentHP(0);
}

void UnitSkillManager::ApplyHeroBuffAbility(Unit* Attacker, const SkillBuff* AttackerSkillData,
                                            Unit* TargetUnit, int abilityEx, float exValueType,
                                            float value, int exVariation, int heroBuffNumber) {
    if (AttackerSkillData == nullptr || Attacker == nullptr || TargetUnit == nullptr)
        return;
    const float applied = CalcValue(static_cast<int>(exValueType), Attacker, value, abilityEx,
                                    exVariation, TargetUnit);
    Attacker->HeroBuffID = heroBuffNumber;
    auto buff = MakeBuff<BuffState_HeroBuff>(Attacker, abilityEx, AttackerSkillData->skillBuffId,
                                             heroBuffNumber, applied);
    TargetUnit->StateController().AddBuffState(buff);
    // Each call adds one death action. It holds the buff weakly, so it does not prolong the buff's
    // life and does nothing if the buff has already gone; the target is held as a Ref, which reads
    // as null once destroyed.
    Attacker->AddDieAct(
        [weak = std::weak_ptr<BuffState_HeroBuff>(buff), target = engine::Ref<Unit>(TargetUnit)] {
            if (const auto held = weak.lock())
                held->DeleteBuff(target.Get());
        });
}

void UnitSkillManager::ApplyFormationBuffAbility(const Formation* formationdata, Unit* TargetUnit) {
    if (formationdata == nullptr || TargetUnit == nullptr)
        return;
    struct Bonus {
        int ability;
        int valueType;
        int variation;
        float value;
    };
    const Formation& f = *formationdata;
    const std::array<Bonus, 2> bonuses{{
        {f.abilityEx1, f.ex1ValueType, f.ex1Variation, f.ex1Value},
        {f.abilityEx2, f.ex2ValueType, f.ex2Variation, f.ex2Value},
    }};
    for (const Bonus& bonus : bonuses) {
        // Both bonuses are scaled from the table row when the unit has one, so the first does not
        // feed the second. The result goes straight into the stats instead of into a buff, so
        // nothing here times it or takes it back.
        const float v = CalcValue(bonus.valueType, nullptr, bonus.value, bonus.ability,
                                  bonus.variation, TargetUnit);
        BuffAbilityChange::AddToStat(*TargetUnit, bonus.ability, v, nullptr);
    }
}

// Must run after the HP was lowered, since HP of 0 or less is what makes a kill. Both callers skip
// targets below 1 HP, so a felled unit is not counted as killed again.
void UnitSkillManager::CountHit(const Unit& attacker, const Unit& target, int damage) const {
    if (attacker.teamtype == target.teamtype || (InBossRaid() && target.isSkillCreateUnit))
        return;
    BattleManager* battle = BattleManager::GetInstance();
    battle->AddDamageCount(attacker.myUnitData.characterIndex, damage);
    if (target.CurrentHP() <= 0)
        battle->AddKillCount(attacker.myUnitData.characterIndex, 1);
}

void UnitSkillManager::TargetNormalAttackDamage(Unit* Attacker, Unit* Target) {
    if (Attacker == nullptr || Target == nullptr)
        return;
    if (!Target->damageimmune && Target->CurrentHP() >= 1) {
        const float d = BattleManager::GetInstance()->NormalAttackDamage(*Attacker, *Target);
        // Truncates for the HP loss while healBase keeps the fraction: 57.9 takes 57 HP. If the
        // target has only 30 HP, both become 30, so neither the statistics nor the heal see the
        // excess.
        int damage = static_cast<int>(d);
        float healBase = d;
        if (Target->CurrentHP() - damage <= 0) {
            damage = Target->CurrentHP();
            healBase = static_cast<float>(Target->CurrentHP());
        }
        Target->SetCurrentHP(Target->CurrentHP() - damage);
        CountHit(*Attacker, *Target, damage);
        if (Attacker->vampireattack) {
            // The flag alone does not heal; the Vampire buff must also be found, since its value
            // enters the amount.
            if (const BuffState<Unit>* vampire =
                    Attacker->StateController().GetBuffState(static_cast<int>(Ability::Vampire)))
                Attacker->AddCurrentHP(static_cast<int>(healBase * (vampire->ApplyValue * 100.0f)));
        }
        Target->normalhitcount += 1;
    }
    // Outside the block above, so a swing at an immune or felled target still advances the
    // attacker's count.
    Attacker->normalattackcount += 1;
}

void UnitSkillManager::TargetSkillAttackDamage(Unit* Owner, Unit* ApplyTarget, int Skillvaluetype,
                                               float Skillvalue) {
    if (Owner == nullptr || ApplyTarget == nullptr || ApplyTarget->damageimmune)
        return;
    const float amount =
        BattleManager::GetInstance()->SkillAttackDamage(*Owner, Skillvaluetype, Skillvalue);
    if (ApplyTarget->CurrentHP() < 1)
        return;
    int damage = static_cast<int>(amount);
    // Also taken when the damage equals the HP exactly. A hit of 80 on 30 HP becomes 30, and that
    // capped number feeds both the statistics and the vampire gain below.
    if (ApplyTarget->CurrentHP() - damage <= 0)
        damage = ApplyTarget->CurrentHP();
    ApplyTarget->SetCurrentHP(ApplyTarget->CurrentHP() - damage);
    CountHit(*Owner, *ApplyTarget, damage);
    if (Owner->vampireattack)
        Owner->SetCurrentHP(Owner->CurrentHP() + damage);
}
