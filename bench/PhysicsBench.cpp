// A fixed step of contacts and a pointer ray cast with a battle-sized crowd, beside the same
// work on plain arrays of spheres.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "BenchSupport.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Transform.h"
#include "engine/scene/Physics.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/SphereCollider.h"

namespace {

// Times ray casts and contact steps of the physics module against simple versions over an array of
// plain spheres. Populate fills the engine's world and returns the same spheres as values, so both
// sides work on equal geometry. The floor's contact search remembers the pairs of its last step,
// which lets it tell new contacts from lasting ones. The physics step is called directly, without
// a whole frame, so that other engine work stays out of the figure. The engine must exist before
// Populate runs.
struct Sphere {
    glm::vec3 center;
    float radius;
    bool body;
};

// `count` spheres scattered over a board, every other one with a rigid body; the same spheres
// as plain values for the floor.
std::vector<Sphere> Populate(int count, std::vector<engine::Transform*>* transforms = nullptr) {
    // The fixed seed gives the same crowd on every run, so figures from different runs can be
    // compared. Braces evaluate from left to right, so x is drawn before z.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-100.0f, 100.0f);
    std::vector<Sphere> plain;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Unit");
        const glm::vec3 p{pos(rng), 0.0f, pos(rng)};
        go->GetTransform()->SetPosition(p);
        go->AddComponent<engine::SphereCollider>()->radius = 5.0f;
        if (i % 2 == 0)
            go->AddComponent<engine::Rigidbody>();
        if (transforms)
            transforms->push_back(go->GetTransform());
        // The radius and the body rule repeat what the game object was given above, and must
        // change with it. Entry i describes the same unit as `transforms[i]`.
        plain.push_back({p, 5.0f, i % 2 == 0});
    }
    return plain;
}

// The ray starts above and in front of the board and slopes down, crossing the plane of the
// centres near x = 16.7, z = 16.7, well inside the crowd. The direction has to be of unit length,
// as PlainRaycast leaves out the division by its square.
const engine::Ray kRay{{0.0f, 50.0f, -150.0f}, glm::normalize(glm::vec3(0.1f, -0.3f, 1.0f))};

// The nearest ray-sphere entry over a plain array.
float PlainRaycast(const std::vector<Sphere>& spheres, const engine::Ray& ray) {
    // The start value doubles as the answer for no hit.
    float best = 1e30f;
    for (const Sphere& s : spheres) {
        const glm::vec3 oc = ray.origin - s.center;
        const float b = glm::dot(oc, ray.direction);
        const float cc = glm::dot(oc, oc) - s.radius * s.radius;
        // A negative value means that the ray starts inside the sphere, which is not counted as a
        // hit.
        if (cc < 0.0f)
            continue;
        const float disc = b * b - cc;
        if (disc < 0.0f)
            continue;
        // The smaller root is the entry point. Head on from 10 away with radius 5, b = -10 and cc
        // = 75, so disc = 25 and t = 10 - 5 = 5. A sphere behind the ray gives a negative t and is
        // dropped.
        const float t = -b - std::sqrt(disc);
        if (t >= 0.0f && t < best)
            best = t;
    }
    return best;
}

// Sweep and prune over plain spheres, keeping the sorted pairs and counting the new ones.
struct PlainContacts {
    std::vector<std::pair<int, int>> previous;
    std::size_t Step(const std::vector<Sphere>& spheres) {
        std::vector<int> order(spheres.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<int>(i);
        std::sort(order.begin(), order.end(), [&](int l, int r) {
            return spheres[l].center.x - spheres[l].radius <
                   spheres[r].center.x - spheres[r].radius;
        });
        std::vector<std::pair<int, int>> now;
        std::size_t fresh = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            const Sphere& a = spheres[order[i]];
            for (std::size_t j = i + 1; j < order.size(); ++j) {
                const Sphere& b = spheres[order[j]];
                // The order is by left edge, so once one sphere starts beyond the right edge of
                // `a`, all later ones do too. With radius 5 and `a` at x = 0, a sphere at 8 starts
                // at 3 and is tested, while one at 12 starts at 7 and ends the sweep.
                if (b.center.x - b.radius > a.center.x + a.radius)
                    break;
                if (!a.body && !b.body)
                    continue;
                const glm::vec3 d = a.center - b.center;
                const float r = a.radius + b.radius;
                if (glm::dot(d, d) > r * r)
                    continue;
                // Putting the smaller index first gives a pair the same key whichever sphere the
                // sweep meets first, so it can be found again in the next step.
                const std::pair<int, int> key = std::minmax(order[i], order[j]);
                now.push_back(key);
                fresh += !std::binary_search(previous.begin(), previous.end(), key);
            }
        }
        // The binary search of the next step needs sorted pairs. On the first step `previous` is
        // empty and every pair is new; if nothing moves, later steps return 0.
        std::sort(now.begin(), now.end());
        previous = std::move(now);
        return fresh;
    }
};

void BM_Raycast(benchmark::State& state) {
    engine::Engine eng(engine::EngineConfig{});
    const auto plain = Populate(static_cast<int>(state.range(0)));
    const double floor =
        benchsupport::NsPerCall([&] { benchmark::DoNotOptimize(PlainRaycast(plain, kRay)); });
    const double project = benchsupport::TimeLoop(state, [&] {
        engine::RaycastHit hit;
        benchmark::DoNotOptimize(engine::Physics::Raycast(kRay, hit));
    });
    benchsupport::Report(state, project, floor);
}
BENCHMARK(BM_Raycast)->Arg(200)->Arg(2000);

void BM_ContactStep(benchmark::State& state) {
    engine::Engine eng(engine::EngineConfig{});
    const auto plain = Populate(static_cast<int>(state.range(0)));
    auto* physics = eng.GetModule<engine::Physics>();
    PlainContacts contacts;
    const double floor =
        benchsupport::NsPerCall([&] { benchmark::DoNotOptimize(contacts.Step(plain)); });
    const double project = benchsupport::TimeLoop(state, [&] { physics->FixedStep(); });
    benchsupport::Report(state, project, floor);
    state.counters["pairs"] = static_cast<double>(physics->ContactCount());
}
BENCHMARK(BM_ContactStep)->Arg(200)->Arg(2000);

// Every unit moves before each step (as in a battle), so every cached pose is made again.
void BM_ContactStepAllMoving(benchmark::State& state) {
    engine::Engine eng(engine::EngineConfig{});
    std::vector<engine::Transform*> transforms;
    auto plain = Populate(static_cast<int>(state.range(0)), &transforms);
    auto* physics = eng.GetModule<engine::Physics>();
    PlainContacts contacts;
    float wobble = 0.0f;
    const double floor = benchsupport::NsPerCall([&] {
        // The height alternates between 0.01 and 0, so each call really moves the spheres. All
        // share the same height, which leaves their distances, and so the set of contacts,
        // unchanged.
        wobble = -wobble + 0.01f;
        for (Sphere& s : plain)
            s.center.y = wobble;
        benchmark::DoNotOptimize(contacts.Step(plain));
    });
    const double project = benchsupport::TimeLoop(state, [&] {
        wobble = -wobble + 0.01f;
        for (engine::Transform* t : transforms) {
            // Only y is replaced, so the units keep their places on the board and the engine faces
            // the same contacts as the floor. Setting the positions is part of the timed work on
            // both sides.
            glm::vec3 p = t->LocalPosition();
            p.y = wobble;
            t->SetLocalPosition(p);
        }
        physics->FixedStep();
    });
    benchsupport::Report(state, project, floor);
}
BENCHMARK(BM_ContactStepAllMoving)->Arg(200)->Arg(2000);

}  // namespace

BENCHMARK_MAIN();
