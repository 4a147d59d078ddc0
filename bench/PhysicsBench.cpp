// Cost of one fixed step of contacts and of a pointer ray cast with a battle-sized crowd.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/PlayerPrefs.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"
#include "engine/Transform.h"

namespace {

// `count` spheres scattered over a board, every other one with a rigid body.
void Populate(int count) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-100.0f, 100.0f);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Unit");
        go->GetTransform()->SetPosition({pos(rng), 0.0f, pos(rng)});
        go->AddComponent<engine::SphereCollider>()->radius = 5.0f;
        if (i % 2 == 0)
            go->AddComponent<engine::Rigidbody>();
    }
}

void BM_ContactStep(benchmark::State& state) {
    engine::Engine eng(engine::EngineConfig{});
    Populate(static_cast<int>(state.range(0)));
    auto* physics = eng.GetModule<engine::Physics>();
    for (auto _ : state)
        physics->FixedStep();
    state.counters["pairs"] = static_cast<double>(physics->ContactCount());
}
BENCHMARK(BM_ContactStep)->Arg(50)->Arg(200);

void BM_Raycast(benchmark::State& state) {
    engine::Engine eng(engine::EngineConfig{});
    Populate(static_cast<int>(state.range(0)));
    const engine::Ray ray{{0.0f, 50.0f, -150.0f}, glm::normalize(glm::vec3(0.1f, -0.3f, 1.0f))};
    for (auto _ : state) {
        engine::RaycastHit hit;
        benchmark::DoNotOptimize(engine::Physics::Raycast(ray, hit));
    }
}
BENCHMARK(BM_Raycast)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
