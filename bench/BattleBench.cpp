// Cost of the battle's unit pass: every unit's frame step (death check, cooldowns, state and
// buffs, animation counter) with both sides walking at each other and searching as they go,
// and the heap allocations that pass makes (it should make none). The fight runs the same with
// both sides in reach: swings, ranged bullets from the pool, skill casts with damage and timed
// buffs, on units too strong to die, once with effects off (the battle's own work and the sound
// manager's) and once with them on (what the effect manager adds).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "BenchSupport.h"
#include "battle/BattleManager.h"
#include "battle/EffectManager.h"
#include "battle/Unit.h"
#include "engine/anim/Animator.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/scene/SphereCollider.h"
#include "enums/SkillEnums.h"
#include "tables/GameBalance.h"
#include "tables/UnitSkillData.h"

namespace {

std::atomic<long long> allocations{0};

}  // namespace

// Every allocation of the program is counted; the replacements pair malloc with free.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

CharacterData Walker() {
    CharacterData row;
    row.unitType = 1;
    row.hp = 1000;
    row.attackSpeed = 1.0f;
    row.movement = 8.0f;
    row.attackType = 2;
    row.attackRange = 30.0f;
    return row;
}

// Unit `i` of a side on a fresh model, in rows of 7 units 12 apart from the side's line `z`.
Unit* PlaceUnit(const std::shared_ptr<engine::RuntimeAnimatorController>& controller,
                const CharacterData& row, ZUG::eUnitTeamType team, int i, float z) {
    engine::GameObject* model = engine::GameObject::Create("Unit");
    model->GetTransform()->SetPosition(
        {static_cast<float>(i % 7) * 12.0f, 0.0f, z + static_cast<float>(i / 7) * 12.0f});
    model->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    model->AddComponent<engine::Animator>()->SetRuntimeController(controller);
    Unit* unit = model->AddComponent<Unit>();
    unit->SetCharacterData(&row, team);
    return unit;
}

// `perSide` units on each side, in rows 12 apart, 200 apart between the sides.
void Populate(int perSide) {
    const auto controller = std::make_shared<engine::RuntimeAnimatorController>(
        std::vector<engine::AnimationClip>{{"Idle", 1.0f, 30.0f, true},
                                           {"Attack", 0.8f, 30.0f, false},
                                           {"Move", 0.8f, 30.0f, true}},
        "Idle");
    const CharacterData row = Walker();
    BattleManager* battle = BattleManager::GetInstance();
    for (const auto team : {ZUG::eUnitTeamType::Friend, ZUG::eUnitTeamType::Enemy}) {
        const float z = team == ZUG::eUnitTeamType::Friend ? -100.0f : 100.0f;
        for (int i = 0; i < perSide; ++i) {
            Unit* unit = PlaceUnit(controller, row, team, i, z);
            battle->TeamList(team)->emplace_back(unit);
        }
    }
    battle->BattleState = ZUG::eBattleState::BattleInProgress;
}

// The unit pass of one frame, as the battle scene runs it.
void UnitPass(BattleManager& battle) {
    battle.BattleUpdate();
    for (const BattleManager::UnitList* list : {&battle.FriendList, &battle.EnemyList})
        for (std::size_t i = 0; i < list->size(); ++i)
            if (Unit* unit = (*list)[i].Get())
                unit->UnitUpdate();
}

void BM_UnitPass(benchmark::State& state) {
    engine::Engine eng(engine::EngineConfig{});
    const int perSide = static_cast<int>(state.range(0));
    Populate(perSide);
    BattleManager& battle = *BattleManager::GetInstance();
    eng.StepFrame(0.025);  // everyone finds a target and walks
    const long long before = allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        UnitPass(battle);
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
    state.counters["ns/unit"] =
        benchmark::Counter(static_cast<double>(frames) * 2.0 * perSide,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UnitPass)->Arg(12)->Arg(26)->Arg(52);

// A whole engine frame of 1/40 s: contacts at the fixed steps, the unit pass, the animators.
void BM_BattleFrame(benchmark::State& state) {
    engine::Engine eng(engine::EngineConfig{});
    Populate(static_cast<int>(state.range(0)));
    eng.StepFrame(0.025);
    for (auto _ : state) {
        // The loop of the scene controller, then the frame's other phases.
        UnitPass(*BattleManager::GetInstance());
        eng.StepFrame(0.025);
    }
}
BENCHMARK(BM_BattleFrame)->Arg(12)->Arg(26)->Arg(52);

// A skill of one ability group on the standard target alone (or on the caster for Self).
UnitSkill FightSkill(int index, float coolTime, int distinguish, int code, float value,
                     float maxTime) {
    UnitSkill skill;
    skill.skillIndex = index;
    skill.coolTime = coolTime;
    skill.skillTarget = static_cast<int>(ZUG::eSkillTargetType::NearEnemy);
    skill.SkillCenter = static_cast<int>(ZUG::eSkillTartgetSeachType::Target);
    skill.distinguish1 = distinguish;
    skill.abilityEx1 = code;
    skill.ex1ValueType = 1;
    skill.ex1Value = value;
    skill.ex1Maxtime = maxTime;
    skill.projectile_type = static_cast<int>(ZUG::SkillProjectileType::SetTargetPos);
    skill.skillEffect = "fx_slash";
    skill.skillsound = "sfx_slash";
    return skill;
}

// `perSide` units a side, rows 12 apart, the sides 30 apart: every unit is in reach at once.
// Odd units are ranged (straight pooled bullets), even ones melee; all cast an active skill
// (damage) and an automatic skill (a 2 s attack buff on its target) every few seconds.
void PopulateFight(int perSide) {
    constexpr int kEnemy = static_cast<int>(ZUG::eSkillApplyDistinguish::Enemy);
    constexpr int kFriend = static_cast<int>(ZUG::eSkillApplyDistinguish::Friend);
    auto skills = std::make_shared<UnitSkillData>();
    skills->skills = {
        FightSkill(1, 1.0f, kEnemy, static_cast<int>(ZUG::eSkillAbilityType::Damage), 0.0f, 0.0f),
        FightSkill(2, 3.0f, kEnemy, static_cast<int>(ZUG::eSkillAbilityType::Damage), 5.0f, 0.0f),
        FightSkill(3, 2.0f, kFriend, static_cast<int>(ZUG::eSkillAbilityType::AddAttackDamage),
                   1.0f, 2.0f),
    };
    skills->skills[2].skillTarget = static_cast<int>(ZUG::eSkillTargetType::Self);
    GameBalance::unitskilldata = skills;
    const auto controller = std::make_shared<engine::RuntimeAnimatorController>(
        std::vector<engine::AnimationClip>{{"Idle", 1.0f, 30.0f, true},
                                           {"Attack", 0.8f, 30.0f, false},
                                           {"Skill", 0.8f, 30.0f, false},
                                           {"Move", 0.8f, 30.0f, true}},
        "Idle");
    BattleManager* battle = BattleManager::GetInstance();
    for (const auto team : {ZUG::eUnitTeamType::Friend, ZUG::eUnitTeamType::Enemy}) {
        const float z = team == ZUG::eUnitTeamType::Friend ? -15.0f : 15.0f;
        for (int i = 0; i < perSide; ++i) {
            CharacterData row = Walker();
            row.hp = 1000000000;
            row.attack = 10;
            row.attackRange = 400.0f;
            row.attackType = i % 2 == 0 ? 1 : 2;
            row.bullet = "Prefabs/Bullets/Sparkarcher_Bullet";
            row.bulletMoveType = 0;
            row.Bulletspeed = 200.0f;
            row.normalSlot = 1;
            row.activeSlot = 2;
            row.autoskillSlot = 3;
            Unit* unit = PlaceUnit(controller, row, team, i, z);
            unit->myUnitData.attackRange = 400.0f;  // melee reach without the collider share
            battle->TeamList(team)->emplace_back(unit);
        }
    }
    battle->BattleState = ZUG::eBattleState::BattleInProgress;
}

engine::EngineConfig GameEngine() {
    engine::EngineConfig config;
    config.resourceFolder = ZUG_GAME_RESOURCES;
    return config;
}

// Whole frames of 1/40 s of the fight: the unit pass (swings, casts, buffs) and the engine's
// frame (the bullets' flights, contacts, animators), after 10 s of warming up so the pools and
// buffers have their size. Arguments: units a side, effects on (1) or off (0).
void BM_Fight(benchmark::State& state) {
    engine::Engine eng(GameEngine());
    engine::Random::InitState(18);
    const int perSide = static_cast<int>(state.range(0));
    const bool effects = state.range(1) != 0;
    EffectManager::GetInstance()->SetIsEffectOff(!effects);
    PopulateFight(perSide);
    BattleManager& battle = *BattleManager::GetInstance();
    for (int i = 0; i < 400; ++i) {
        UnitPass(battle);
        eng.StepFrame(0.025);
    }
    long long unitPassAllocations = 0;
    long long frameAllocations = 0;
    long long frames = 0;
    double unitPassSeconds = 0;
    for (auto _ : state) {
        const long long before = allocations.load();
        const auto start = benchsupport::Clock::now();
        UnitPass(battle);
        unitPassSeconds += benchsupport::Seconds(start);
        const long long afterPass = allocations.load();
        eng.StepFrame(0.025);
        unitPassAllocations += afterPass - before;
        frameAllocations += allocations.load() - afterPass;
        ++frames;
    }
    const double n = static_cast<double>(frames);
    state.counters["pass_allocs/frame"] = static_cast<double>(unitPassAllocations) / n;
    state.counters["engine_allocs/frame"] = static_cast<double>(frameAllocations) / n;
    state.counters["pass_ns/unit"] = unitPassSeconds * 1e9 / (n * 2.0 * perSide);
    state.counters["frame_ns/unit"] = benchmark::Counter(
        n * 2.0 * perSide, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Fight)->Args({12, 0})->Args({26, 0})->Args({52, 0})->Args({52, 1});

}  // namespace

BENCHMARK_MAIN();
