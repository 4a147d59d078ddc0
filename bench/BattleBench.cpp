// Cost of the battle's unit pass: every unit's frame step (death check, cooldowns, state and
// buffs, animation counter) with both sides walking at each other and searching as they go,
// and the heap allocations that pass makes (it should make none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/Unit.h"
#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/RuntimeAnimatorController.h"
#include "engine/SphereCollider.h"
#include "engine/Transform.h"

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
            engine::GameObject* model = engine::GameObject::Create("Unit");
            model->GetTransform()->SetPosition(
                {static_cast<float>(i % 7) * 12.0f, 0.0f, z + static_cast<float>(i / 7) * 12.0f});
            model->AddComponent<engine::SphereCollider>()->radius = 0.5f;
            model->AddComponent<engine::Animator>()->SetRuntimeController(controller);
            Unit* unit = model->AddComponent<Unit>();
            unit->SetCharacterData(&row, team);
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

}  // namespace

BENCHMARK_MAIN();
