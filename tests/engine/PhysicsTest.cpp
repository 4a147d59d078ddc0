#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/scene/BoxCollider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ContactListener.h"
#include "engine/scene/Physics.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/SphereCollider.h"
#include "support/EngineHarness.h"

using engine::BoxCollider;
using engine::Collider;
using engine::GameObject;
using engine::Physics;
using engine::RaycastHit;
using engine::Rigidbody;
using engine::SphereCollider;

namespace {

// Records first contacts as "trigger:<other>" / "collision:<other>".
class ContactProbe : public engine::Component, public engine::ContactListener {
    ENGINE_COMPONENT(ContactProbe)
public:
    std::vector<std::string> log;
    void OnTriggerEnter(Collider& other) override { log.push_back("trigger:" + other.Name()); }
    void OnCollisionEnter(engine::Collision& c) override {
        log.push_back("collision:" + c.gameObject->Name());
    }
};
ENGINE_REGISTER_COMPONENT(ContactProbe);

GameObject* Ball(const std::string& name, glm::vec3 at, float radius, bool body) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform()->SetPosition(at);
    go->AddComponent<SphereCollider>()->radius = radius;
    if (body)
        go->AddComponent<Rigidbody>();
    go->AddComponent<ContactProbe>();
    return go;
}

// Runs a hook at its first trigger contact.
class HookProbe : public engine::Component, public engine::ContactListener {
    ENGINE_COMPONENT(HookProbe)
public:
    std::function<void(Collider&)> hook;
    void OnTriggerEnter(Collider& other) override {
        if (hook)
            hook(other);
    }
};
ENGINE_REGISTER_COMPONENT(HookProbe);

std::vector<std::string>& LogOf(GameObject* go) {
    return go->GetComponent<ContactProbe>()->log;
}

// One frame holding exactly one fixed step.
void FixedStep(testsupport::EngineHarness& h) {
    h.StepFrames(1, engine::Time::FixedDeltaTime());
}

using Strings = std::vector<std::string>;

}  // namespace

TEST(Contacts, FireOncePerPairAtTheOverlapBoundary) {
    constexpr float eps = 1e-3f;
    struct Case {
        const char* name;
        glm::vec3 scaleB;
        float distance;
        bool fires;
    };
    // Radii 0.5 and 0.5; B's world radius grows with its largest absolute scale axis.
    const Case cases[] = {
        {"just inside", {1, 1, 1}, 1.0f - eps, true},
        {"touching counts", {1, 1, 1}, 1.0f, true},
        {"just outside", {1, 1, 1}, 1.0f + eps, false},
        {"scaled inside", {1, 3, -2}, 2.0f - eps, true},
        {"scaled outside", {1, 3, -2}, 2.0f + eps, false},
        {"negative scale axis counts", {-4, 1, 1}, 2.5f - eps, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::EngineHarness h;
        GameObject* a = Ball("A", {0, 0, 0}, 0.5f, true);
        GameObject* b = Ball("B", {c.distance, 0, 0}, 0.5f, false);
        b->GetTransform()->SetLocalScale(c.scaleB);
        FixedStep(h);
        FixedStep(h);
        EXPECT_EQ(LogOf(a), c.fires ? Strings{"collision:B"} : Strings{});
        EXPECT_EQ(LogOf(b), c.fires ? Strings{"collision:A"} : Strings{});
    }
}

TEST(Contacts, FireAgainOnlyAfterThePairSeparated) {
    testsupport::EngineHarness h;
    GameObject* a = Ball("A", {0, 0, 0}, 0.5f, true);
    GameObject* b = Ball("B", {5, 0, 0}, 0.5f, false);
    FixedStep(h);
    EXPECT_TRUE(LogOf(a).empty());
    b->GetTransform()->SetPosition({0.9f, 0, 0});
    FixedStep(h);
    FixedStep(h);
    b->GetTransform()->SetPosition({0.5f, 0, 0});  // still overlapping
    FixedStep(h);
    EXPECT_EQ(LogOf(a), Strings{"collision:B"});
    b->GetTransform()->SetPosition({3, 0, 0});
    FixedStep(h);
    b->GetTransform()->SetPosition({0.9f, 0, 0});
    FixedStep(h);
    EXPECT_EQ(LogOf(a), (Strings{"collision:B", "collision:B"}));
    EXPECT_EQ(LogOf(b), (Strings{"collision:A", "collision:A"}));
    // Time scale 0 runs no fixed step, so no contact either.
    b->GetTransform()->SetPosition({3, 0, 0});
    FixedStep(h);
    engine::Time::SetTimeScale(0);
    b->GetTransform()->SetPosition({0.9f, 0, 0});
    h.StepFrames(5);
    EXPECT_EQ(LogOf(a).size(), 2u);
    engine::Time::SetTimeScale(1);
    FixedStep(h);
    EXPECT_EQ(LogOf(a).size(), 3u);
}

// Hundreds of pairs at once, coming and going over many steps (and colliders switched off and
// on, which makes their pairs new): the contact count and every first contact follow a plain
// pair-by-pair check of the positions, while the pair table grows and sheds the pairs that went.
TEST(Contacts, CrowdsFireEachFirstContactOnce) {
    testsupport::EngineHarness h;
    constexpr int kBalls = 120;
    constexpr float kSpacing = 0.25f;  // radius 0.5: four neighbours on each side overlap
    std::vector<GameObject*> balls;
    std::vector<glm::vec3> at;
    for (int i = 0; i < kBalls; ++i) {
        at.emplace_back(static_cast<float>(i) * kSpacing, 0.0f, 0.0f);
        balls.push_back(Ball("B" + std::to_string(i), at.back(), 0.5f, true));
    }
    std::vector<std::vector<bool>> before(kBalls, std::vector<bool>(kBalls, false));
    std::vector<std::size_t> expected(kBalls, 0);
    std::uint32_t seed = 7;
    for (int step = 0; step < 60; ++step) {
        SCOPED_TRACE(step);
        // After the first step a third of the balls, chosen by a fixed sequence, move to one of
        // two rows.
        for (int i = 0; step > 0 && i < kBalls; ++i) {
            seed = seed * 1664525u + 1013904223u;
            if ((seed >> 16) % 3 != 0)
                continue;
            at[i].z = (seed >> 8) % 2 == 0 ? 0.0f : 3.0f;
            balls[i]->GetTransform()->SetPosition(at[i]);
        }
        // Three balls a step are switched off and on: their pairs are new ones.
        for (int k = 0; step > 0 && k < 3; ++k) {
            const int i = (step * 7 + k * 41) % kBalls;
            auto* collider = balls[i]->GetComponent<SphereCollider>();
            collider->SetEnabled(false);
            collider->SetEnabled(true);
            for (int j = 0; j < kBalls; ++j)
                before[std::min(i, j)][std::max(i, j)] = false;
        }
        FixedStep(h);
        std::size_t pairs = 0;
        for (int i = 0; i < kBalls; ++i) {
            for (int j = i + 1; j < kBalls; ++j) {
                const glm::vec3 d = at[i] - at[j];
                const bool now = glm::dot(d, d) <= 1.0f;
                if (now && !before[i][j]) {
                    ++expected[i];
                    ++expected[j];
                }
                before[i][j] = now;
                pairs += now ? 1 : 0;
            }
        }
        ASSERT_EQ(h.GetEngine().GetModule<Physics>()->ContactCount(), pairs);
    }
    for (int i = 0; i < kBalls; ++i)
        EXPECT_EQ(LogOf(balls[i]).size(), expected[i]) << "ball " << i;
}

// Balls that only move (no collider comes or goes between steps) and overtake each other
// along the sweep axis: every overlapping pair is found at every step.
TEST(Contacts, CrowdsThatOnlyMoveKeepEveryPair) {
    testsupport::EngineHarness h;
    constexpr int kBalls = 40;
    std::vector<GameObject*> balls;
    std::vector<glm::vec3> at;
    std::vector<float> speed;
    for (int i = 0; i < kBalls; ++i) {
        at.emplace_back(static_cast<float>(i) * 0.7f, 0.0f, static_cast<float>(i % 3) * 0.4f);
        speed.push_back(static_cast<float>((i * 7) % 11) * 0.15f - 0.75f);
        balls.push_back(Ball("M" + std::to_string(i), at.back(), 0.5f, i % 4 != 3));
    }
    Physics* physics = h.GetEngine().GetModule<Physics>();
    for (int step = 0; step < 40; ++step) {
        SCOPED_TRACE(step);
        for (int i = 0; step > 0 && i < kBalls; ++i) {
            at[i].x += speed[i];
            balls[i]->GetTransform()->SetPosition(at[i]);
        }
        FixedStep(h);
        std::size_t pairs = 0;
        for (int i = 0; i < kBalls; ++i)
            for (int j = i + 1; j < kBalls; ++j) {
                const glm::vec3 d = at[i] - at[j];
                const bool bodied = i % 4 != 3 || j % 4 != 3;
                pairs += bodied && glm::dot(d, d) <= 1.0f ? 1 : 0;
            }
        ASSERT_EQ(physics->ContactCount(), pairs);
    }
}

TEST(Contacts, NeedARigidBodyOwnOrAncestors) {
    testsupport::EngineHarness h;
    // Neither has a body: nothing.
    GameObject* a = Ball("A", {0, 0, 0}, 0.5f, false);
    GameObject* b = Ball("B", {0.5f, 0, 0}, 0.5f, false);
    FixedStep(h);
    EXPECT_TRUE(LogOf(a).empty());
    EXPECT_TRUE(LogOf(b).empty());

    // A body on a parent: the child's collider counts, and the parent's object hears it too.
    GameObject* holder = GameObject::Create("Holder");
    holder->AddComponent<Rigidbody>();
    holder->AddComponent<ContactProbe>();
    GameObject* child = Ball("Child", {20, 0, 0}, 0.5f, false);
    child->SetParent(holder);
    EXPECT_EQ(child->GetComponent<SphereCollider>()->AttachedRigidbody(),
              holder->GetComponent<Rigidbody>());
    FixedStep(h);
    child->GetTransform()->SetPosition({0.2f, 0, 0});
    FixedStep(h);
    // The child touches A and B: one contact per pair, the holder hears both.
    EXPECT_EQ(LogOf(child), (Strings{"collision:A", "collision:B"}));
    EXPECT_EQ(LogOf(holder), (Strings{"collision:A", "collision:B"}));
    EXPECT_EQ(LogOf(a), Strings{"collision:Child"});
    EXPECT_EQ(LogOf(b), Strings{"collision:Child"});

    // Two colliders of one body do not touch each other.
    GameObject* second = Ball("Second", {0.2f, 0, 0}, 0.5f, false);
    second->SetParent(holder);
    LogOf(child).clear();
    FixedStep(h);
    EXPECT_EQ(LogOf(child), Strings{});
    EXPECT_EQ(LogOf(second), (Strings{"collision:A", "collision:B"}));
}

// Moving a collider under or away from a rigid body, with nothing else changing, changes its
// body at the next step: the pair it makes with a bodiless collider starts and ends with it.
TEST(Contacts, FollowABodyGainedOrLostByReparenting) {
    testsupport::EngineHarness h;
    GameObject* a = Ball("A", {0, 0, 0}, 0.5f, false);
    GameObject* b = Ball("B", {0.5f, 0, 0}, 0.5f, false);
    GameObject* holder = GameObject::Create("Holder");
    holder->GetTransform()->SetPosition({50, 0, 0});
    holder->AddComponent<Rigidbody>();
    FixedStep(h);
    FixedStep(h);
    Physics* physics = h.GetEngine().GetModule<Physics>();
    EXPECT_EQ(physics->ContactCount(), 0u);

    b->SetParent(holder);  // keeps its world place, now with the holder's body
    FixedStep(h);
    EXPECT_EQ(physics->ContactCount(), 1u);
    EXPECT_EQ(LogOf(a), Strings{"collision:B"});
    b->SetParent(nullptr);
    FixedStep(h);
    EXPECT_EQ(physics->ContactCount(), 0u);
    b->SetParent(holder);
    FixedStep(h);
    EXPECT_EQ(LogOf(a), (Strings{"collision:B", "collision:B"}));
}

// A rigid body added to or destroyed on a collider's own object, with nothing else changing,
// counts from the next step.
TEST(Contacts, FollowABodyAddedOrDestroyed) {
    testsupport::EngineHarness h;
    GameObject* a = Ball("A", {0, 0, 0}, 0.5f, false);
    GameObject* b = Ball("B", {0.5f, 0, 0}, 0.5f, false);
    FixedStep(h);
    Physics* physics = h.GetEngine().GetModule<Physics>();
    EXPECT_EQ(physics->ContactCount(), 0u);
    Rigidbody* body = a->AddComponent<Rigidbody>();
    FixedStep(h);
    EXPECT_EQ(physics->ContactCount(), 1u);
    EXPECT_EQ(LogOf(b), Strings{"collision:A"});
    engine::Object::Destroy(body);
    FixedStep(h);  // the body goes at the end of this frame
    FixedStep(h);
    EXPECT_EQ(physics->ContactCount(), 0u);
    a->AddComponent<Rigidbody>();
    FixedStep(h);
    EXPECT_EQ(LogOf(b), (Strings{"collision:A", "collision:A"}));
}

namespace {

// Appends "self>other" to a shared log at every first contact.
class OrderProbe : public engine::Component, public engine::ContactListener {
    ENGINE_COMPONENT(OrderProbe)
public:
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(Collider& other) override { Note(other); }
    void OnCollisionEnter(engine::Collision& c) override { Note(*c.collider); }

private:
    void Note(const Collider& other) { log->push_back(Name() + ">" + other.Name()); }
};
ENGINE_REGISTER_COMPONENT(OrderProbe);

}  // namespace

// Many first contacts at one step fire pair by pair in find order: the pair's earlier collider
// first, the pairs by their earlier collider, then by the later one. Find order here differs
// from the order of creation and of addresses: children under earlier roots, siblings moved.
TEST(Contacts, ManyFirstContactsFireInFindOrder) {
    testsupport::EngineHarness h;
    Strings log;
    std::vector<GameObject*> balls;
    GameObject* rootA = GameObject::Create("RootA");
    GameObject* rootB = GameObject::Create("RootB");
    for (int i = 0; i < 9; ++i) {
        GameObject* ball = GameObject::Create("K" + std::to_string(i));
        ball->AddComponent<SphereCollider>()->radius = 0.5f;
        if (i % 3 != 2)
            ball->AddComponent<Rigidbody>();
        ball->AddComponent<OrderProbe>()->log = &log;
        ball->SetParent(i % 2 == 0 ? rootB : rootA);
        ball->GetTransform()->SetPosition({100.0f + static_cast<float>(i) * 5.0f, 0, 0});
        balls.push_back(ball);
    }
    balls[7]->SetAsFirstSibling();
    balls[5]->SetParent(balls[1]);  // bodiless, now under K1's body
    FixedStep(h);
    EXPECT_TRUE(log.empty());
    // All of them into one heap: every pair with a body touches at the next step.
    for (std::size_t i = 0; i < balls.size(); ++i)
        balls[i]->GetTransform()->SetPosition({static_cast<float>(i) * 0.01f, 0, 0});
    FixedStep(h);

    auto collider = [](GameObject* g) { return g->GetComponent<SphereCollider>(); };
    std::vector<std::pair<GameObject*, GameObject*>> pairs;
    for (std::size_t i = 0; i < balls.size(); ++i)
        for (std::size_t j = i + 1; j < balls.size(); ++j) {
            GameObject* x = balls[i];
            GameObject* y = balls[j];
            if (!collider(x)->AttachedRigidbody() && !collider(y)->AttachedRigidbody())
                continue;  // no body on either side
            if (GameObject::FindOrderLess(*collider(y), *collider(x)))
                std::swap(x, y);
            pairs.emplace_back(x, y);
        }
    // K5 shares K1's body: that pair does not touch.
    std::erase_if(pairs, [&](const auto& p) {
        return collider(p.first)->AttachedRigidbody() == collider(p.second)->AttachedRigidbody();
    });
    std::sort(pairs.begin(), pairs.end(), [&](const auto& p, const auto& q) {
        if (p.first != q.first)
            return GameObject::FindOrderLess(*collider(p.first), *collider(q.first));
        return GameObject::FindOrderLess(*collider(p.second), *collider(q.second));
    });
    Strings expected;
    for (const auto& [x, y] : pairs) {
        expected.push_back(x->Name() + ">" + y->Name());
        expected.push_back(y->Name() + ">" + x->Name());
        // A listener on a collider under another object's body hears it on that object too.
        if (x == balls[5])
            expected.insert(expected.end() - 1, balls[1]->Name() + ">" + y->Name());
        if (y == balls[5])
            expected.push_back(balls[1]->Name() + ">" + x->Name());
    }
    EXPECT_EQ(log, expected);
}

// A crowd in which, at most steps, balls overtake each other along the sweep axis while others
// are destroyed, created and switched off and on; at some steps they only move, at others only
// radii change. At every step exactly the new overlapping pairs fire, on both sides.
TEST(Contacts, CrowdsThatComeAndGoWhileOvertakingFireExactlyTheNewPairs) {
    testsupport::EngineHarness h;
    Strings log;
    struct Mover {
        GameObject* go;
        std::string name;
        glm::vec3 at;
        float speed;
        float radius;
        bool body;
    };
    std::vector<Mover> movers;
    std::uint32_t seed = 11;
    auto next = [&](std::uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % range;
    };
    int made = 0;
    auto make = [&] {
        Mover m;
        m.name = "N" + std::to_string(made++);
        m.at = {static_cast<float>(next(200)) * 0.1f, 0.0f, next(2) == 0 ? 0.0f : 0.6f};
        // Some stand still: their poses are kept while the others move.
        m.speed = next(4) == 0 ? 0.0f : static_cast<float>(next(13)) * 0.1f - 0.6f;
        m.radius = 0.4f + static_cast<float>(next(5)) * 0.1f;
        m.body = next(4) != 0;
        m.go = GameObject::Create(m.name);
        m.go->GetTransform()->SetPosition(m.at);
        m.go->AddComponent<SphereCollider>()->radius = m.radius;
        if (m.body)
            m.go->AddComponent<Rigidbody>();
        m.go->AddComponent<OrderProbe>()->log = &log;
        movers.push_back(m);
    };
    for (int i = 0; i < 40; ++i)
        make();
    std::set<std::pair<std::string, std::string>> before;
    for (int step = 0; step < 60; ++step) {
        SCOPED_TRACE(step);
        // The same colliders, moved (and some, standing ones among them, of another radius).
        const bool onlyMove = step % 5 == 2;
        const bool onlyRadii = step % 5 == 4;
        for (Mover& m : movers) {
            if (onlyRadii || onlyMove) {
                if (next(3) == 0) {
                    m.radius = 0.4f + static_cast<float>(next(5)) * 0.1f;
                    m.go->GetComponent<SphereCollider>()->radius = m.radius;
                }
                if (onlyRadii)
                    continue;
            }
            m.at.x += m.speed;
            if (m.at.x > 20.0f || m.at.x < 0.0f)
                m.at.x = m.at.x > 20.0f ? m.at.x - 20.0f : m.at.x + 20.0f;
            m.go->GetTransform()->SetPosition(m.at);
        }
        if (!onlyMove && !onlyRadii) {
            for (int k = 0; k < 2; ++k) {
                const std::size_t gone = next(static_cast<std::uint32_t>(movers.size()));
                for (auto it = before.begin(); it != before.end();)
                    it = it->first == movers[gone].name || it->second == movers[gone].name
                             ? before.erase(it)
                             : std::next(it);
                engine::Object::DestroyImmediate(movers[gone].go);
                movers.erase(movers.begin() + static_cast<std::ptrdiff_t>(gone));
                make();
            }
            // Off and on again: its pairs are new ones.
            const Mover& toggled = movers[next(static_cast<std::uint32_t>(movers.size()))];
            auto* collider = toggled.go->GetComponent<SphereCollider>();
            collider->SetEnabled(false);
            collider->SetEnabled(true);
            for (auto it = before.begin(); it != before.end();)
                it = it->first == toggled.name || it->second == toggled.name ? before.erase(it)
                                                                             : std::next(it);
        }
        log.clear();
        FixedStep(h);
        std::set<std::pair<std::string, std::string>> now;
        Strings expected;
        for (std::size_t i = 0; i < movers.size(); ++i)
            for (std::size_t j = i + 1; j < movers.size(); ++j) {
                const Mover& x = movers[i];
                const Mover& y = movers[j];
                const glm::vec3 d = x.at - y.at;
                const float r = x.radius + y.radius;
                if ((!x.body && !y.body) || glm::dot(d, d) > r * r)
                    continue;
                const auto key = std::minmax(x.name, y.name);
                now.insert(key);
                if (!before.count(key)) {
                    expected.push_back(x.name + ">" + y.name);
                    expected.push_back(y.name + ">" + x.name);
                }
            }
        before = now;
        ASSERT_EQ(h.GetEngine().GetModule<Physics>()->ContactCount(), now.size());
        std::sort(log.begin(), log.end());
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(log, expected);
    }
}

TEST(Contacts, DisabledOrInactiveCollidersLeaveTheirPairs) {
    testsupport::EngineHarness h;
    GameObject* a = Ball("A", {0, 0, 0}, 0.5f, true);
    GameObject* b = Ball("B", {0.5f, 0, 0}, 0.5f, false);
    auto* bc = b->GetComponent<SphereCollider>();
    bc->SetEnabled(false);
    FixedStep(h);
    EXPECT_TRUE(LogOf(a).empty());
    // Enabled while overlapping: counts as a new contact.
    bc->SetEnabled(true);
    FixedStep(h);
    EXPECT_EQ(LogOf(a), Strings{"collision:B"});
    // Off and on again while still overlapping: the pair fires again.
    bc->SetEnabled(false);
    FixedStep(h);
    bc->SetEnabled(true);
    FixedStep(h);
    EXPECT_EQ(LogOf(a).size(), 2u);
    // The same through the object's active flag.
    b->SetActive(false);
    FixedStep(h);
    b->SetActive(true);
    FixedStep(h);
    EXPECT_EQ(LogOf(a).size(), 3u);
    // Off and on between two steps (no step saw it off) still counts as a new contact; a
    // step without any change does not.
    bc->SetEnabled(false);
    bc->SetEnabled(true);
    FixedStep(h);
    FixedStep(h);
    b->SetActive(false);
    b->SetActive(true);
    FixedStep(h);
    EXPECT_EQ(LogOf(a).size(), 5u);
    EXPECT_EQ(LogOf(b).size(), 5u);
    LogOf(a).resize(3);
    LogOf(b).resize(3);
    // A disabled listener hears nothing; the other side still does.
    b->GetComponent<ContactProbe>()->SetEnabled(false);
    b->SetActive(false);
    FixedStep(h);
    b->SetActive(true);
    FixedStep(h);
    EXPECT_EQ(LogOf(a).size(), 4u);
    EXPECT_EQ(LogOf(b).size(), 3u);
    // A collider created on an overlapping object counts at the next step.
    GameObject* c = GameObject::Create("C");
    c->AddComponent<ContactProbe>();
    FixedStep(h);
    c->AddComponent<SphereCollider>();
    FixedStep(h);
    EXPECT_EQ(LogOf(c), Strings{"collision:A"});  // B has no body
}

TEST(Contacts, ListenersMaySwitchOrDestroyThePairMidStep) {
    testsupport::EngineHarness h;
    GameObject* a = Ball("A", {0, 0, 0}, 0.5f, true);
    GameObject* b = Ball("B", {0.5f, 0, 0}, 0.5f, false);
    a->GetComponent<SphereCollider>()->isTrigger = true;
    auto* hook = a->AddComponent<HookProbe>();
    // A's listener switches B's collider off: B's side is not told, and the pair fires again
    // once B is back.
    hook->hook = [](Collider& other) { other.SetEnabled(false); };
    FixedStep(h);
    EXPECT_EQ(LogOf(a), Strings{"trigger:B"});
    EXPECT_TRUE(LogOf(b).empty());
    hook->hook = nullptr;
    b->GetComponent<SphereCollider>()->SetEnabled(true);
    FixedStep(h);
    EXPECT_EQ(LogOf(a), (Strings{"trigger:B", "trigger:B"}));
    EXPECT_EQ(LogOf(b), Strings{"trigger:A"});
    // Destroyed at once from inside the callback: nothing more is delivered, nothing breaks.
    GameObject* c = Ball("C", {-0.5f, 0, 0}, 0.5f, false);
    hook->hook = [](Collider& other) { engine::Object::DestroyImmediate(other.GetGameObject()); };
    FixedStep(h);
    EXPECT_EQ(LogOf(a).back(), "trigger:C");
    EXPECT_EQ(GameObject::Find("C"), nullptr);
    (void)c;
    // Destroyed at the end of a frame: the pair ends with it.
    hook->hook = nullptr;
    engine::Object::Destroy(b);
    FixedStep(h);
    FixedStep(h);
    EXPECT_EQ(h.GetEngine().GetModule<Physics>()->ContactCount(), 0u);
}

// A listener that switches off or destroys another listener of its object before that one is
// told: that one hears nothing, the rest of the object's listeners and the other side do.
TEST(Contacts, ListenersSwitchedOffOrDestroyedByAnEarlierOneHearNothing) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "switched off");
        testsupport::EngineHarness h;
        GameObject* a = GameObject::Create("A");
        a->AddComponent<SphereCollider>()->isTrigger = true;
        a->AddComponent<Rigidbody>();
        auto* first = a->AddComponent<HookProbe>();
        auto* probe = a->AddComponent<ContactProbe>();
        int lastHeard = 0;
        a->AddComponent<HookProbe>()->hook = [&](Collider&) { ++lastHeard; };
        first->hook = [&](Collider&) {
            if (destroy)
                engine::Object::DestroyImmediate(probe);
            else
                probe->SetEnabled(false);
        };
        GameObject* b = Ball("B", {0.5f, 0, 0}, 0.5f, false);
        FixedStep(h);
        EXPECT_EQ(lastHeard, 1);
        EXPECT_EQ(LogOf(b), Strings{"trigger:A"});
        if (destroy)
            EXPECT_EQ(a->GetComponent<ContactProbe>(), nullptr);
        else
            EXPECT_TRUE(probe->log.empty());
    }
}

// A listener that moves the other collider under a rigid body before that side is told: the
// other side's delivery reaches the body's object too (a collider's body is read as it is then).
TEST(Contacts, DeliveriesFollowABodyGainedFromAnEarlierListener) {
    testsupport::EngineHarness h;
    GameObject* a = GameObject::Create("A");
    a->AddComponent<SphereCollider>()->isTrigger = true;
    a->AddComponent<Rigidbody>();
    auto* hook = a->AddComponent<HookProbe>();
    GameObject* b = Ball("B", {0.5f, 0, 0}, 0.5f, false);
    GameObject* holder = GameObject::Create("Holder");
    holder->GetTransform()->SetPosition({50, 0, 0});
    holder->AddComponent<Rigidbody>();
    holder->AddComponent<ContactProbe>();
    hook->hook = [&](Collider&) { b->SetParent(holder); };
    FixedStep(h);
    EXPECT_EQ(LogOf(b), Strings{"trigger:A"});
    EXPECT_EQ(LogOf(holder), Strings{"trigger:A"});
}

TEST(Contacts, TriggerWhenEitherSideIsATrigger) {
    struct Case {
        bool triggerA, triggerB;
        const char* kindSeen;
    };
    const Case cases[] = {
        {false, false, "collision"},
        {true, false, "trigger"},
        {false, true, "trigger"},
        {true, true, "trigger"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kindSeen) + (c.triggerA ? " A" : "") + (c.triggerB ? " B" : ""));
        testsupport::EngineHarness h;
        GameObject* a = Ball("A", {0, 0, 0}, 0.5f, true);
        GameObject* b = Ball("B", {0.5f, 0, 0}, 0.5f, false);
        a->GetComponent<SphereCollider>()->isTrigger = c.triggerA;
        b->GetComponent<SphereCollider>()->isTrigger = c.triggerB;
        FixedStep(h);
        EXPECT_EQ(LogOf(a), Strings{std::string(c.kindSeen) + ":B"});
        EXPECT_EQ(LogOf(b), Strings{std::string(c.kindSeen) + ":A"});
    }
}

TEST(Contacts, OrientedBoxShapes) {
    testsupport::EngineHarness h;
    constexpr float eps = 1e-3f;
    const float halfDiagonal = std::sqrt(2.0f);  // a 2 x 2 box turned 45 degrees about y
    struct Case {
        const char* name;
        bool boxOther;  // the other shape is a box (else a sphere of radius 0.1)
        glm::vec3 otherAt;
        glm::vec3 otherEuler;
        bool overlaps;
    };
    const Case cases[] = {
        {"sphere at the corner, inside", false, {halfDiagonal + 0.1f - eps, 0, 0}, {}, true},
        {"sphere at the corner, outside", false, {halfDiagonal + 0.1f + eps, 0, 0}, {}, false},
        {"sphere off a face, inside", false, {0.7f, 0, 0.8f}, {}, true},
        {"box corner to corner, inside", true, {2 * halfDiagonal - eps, 0, 0}, {0, 45, 0}, true},
        {"box corner to corner, outside", true, {2 * halfDiagonal + eps, 0, 0}, {0, 45, 0}, false},
        {"box corner to unturned face, inside", true, {halfDiagonal + 1 - eps, 0, 0}, {}, true},
        {"box corner to unturned face, outside", true, {halfDiagonal + 1 + eps, 0, 0}, {}, false},
    };
    GameObject* boxGo = GameObject::Create("Box");
    boxGo->GetTransform()->SetEulerAngles({0, 45, 0});
    auto* box = boxGo->AddComponent<BoxCollider>();
    box->size = {2, 2, 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* other = GameObject::Create("Other");
        other->GetTransform()->SetPosition(c.otherAt);
        other->GetTransform()->SetEulerAngles(c.otherEuler);
        Collider* shape = nullptr;
        if (c.boxOther) {
            auto* b = other->AddComponent<BoxCollider>();
            b->size = {2, 2, 2};
            shape = b;
        } else {
            auto* s = other->AddComponent<SphereCollider>();
            s->radius = 0.1f;
            shape = s;
        }
        EXPECT_EQ(Collider::Overlap(*box, *shape), c.overlaps);
        EXPECT_EQ(Collider::Overlap(*shape, *box), c.overlaps);
        engine::Object::DestroyImmediate(other);
    }
    // Scale stretches the box along its own axes.
    boxGo->GetTransform()->SetEulerAngles({0, 0, 0});
    boxGo->GetTransform()->SetLocalScale({3, 1, 1});
    GameObject* probe = GameObject::Create("Probe");
    auto* s = probe->AddComponent<SphereCollider>();
    s->radius = 0.1f;
    probe->GetTransform()->SetPosition({3.1f - eps, 0, 0});
    EXPECT_TRUE(Collider::Overlap(*box, *s));
    probe->GetTransform()->SetPosition({3.1f + eps, 0, 0});
    EXPECT_FALSE(Collider::Overlap(*box, *s));
}

TEST(Rigidbodies, StoreButNeverMove) {
    testsupport::EngineHarness h;
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetPosition({10, 0, 0});
    parent->GetTransform()->SetEulerAngles({0, 90, 0});
    GameObject* go = GameObject::Create("Body");
    go->SetParent(parent);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->useGravity = true;
    rb->velocity = {0, 0, 5};
    rb->constraints = engine::RigidbodyConstraints::FreezePositionY |
                      engine::RigidbodyConstraints::FreezeRotation;
    EXPECT_EQ(rb->constraints, 116);
    rb->SetPosition({1, 2, 3});
    EXPECT_LT(glm::length(go->GetTransform()->Position() - glm::vec3(1, 2, 3)), 1e-5f);
    h.StepFrames(30);
    EXPECT_LT(glm::length(rb->Position() - glm::vec3(1, 2, 3)), 1e-5f);  // no gravity, no push
    rb->MovePosition({4, 5, 6});
    EXPECT_LT(glm::length(go->GetTransform()->Position() - glm::vec3(4, 5, 6)), 1e-5f);
    const glm::quat q = engine::Transform::FromEuler({0, 30, 0});
    rb->MoveRotation(q);
    EXPECT_NEAR(glm::dot(go->GetTransform()->Rotation(), q), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(rb->Rotation(), q), 1.0f, 1e-5f);
}

TEST(Rigidbodies, CollidersAndBodiesComeFromPrefabsAndCopies) {
    testsupport::EngineHarness h;
    GameObject* go = h.Instantiate("prefab/Ball");
    ASSERT_NE(go, nullptr);
    auto* s = go->GetComponent<SphereCollider>();
    auto* rb = go->GetComponent<Rigidbody>();
    ASSERT_TRUE(s && rb);
    EXPECT_FLOAT_EQ(s->radius, 2.0f);
    EXPECT_TRUE(s->isTrigger);
    EXPECT_EQ(s->center, glm::vec3(0, 1, 0));
    EXPECT_FALSE(rb->useGravity);
    EXPECT_TRUE(rb->isKinematic);
    EXPECT_EQ(rb->constraints, 126);
    EXPECT_FLOAT_EQ(rb->mass, 100.0f);
    auto* box = go->FindChild("Crate")->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size, glm::vec3(1, 2, 3));
    EXPECT_FALSE(box->Enabled());
    GameObject* copy = engine::Object::Instantiate(go);
    EXPECT_FLOAT_EQ(copy->GetComponent<SphereCollider>()->radius, 2.0f);
    EXPECT_EQ(copy->GetComponent<Rigidbody>()->constraints, 126);
    EXPECT_FALSE(copy->FindChild("Crate")->GetComponent<BoxCollider>()->Enabled());
}

TEST(Raycasts, NearestHitAndAllHitsWithFilters) {
    testsupport::EngineHarness h;
    auto sphere = [](const char* name, glm::vec3 at, const char* tag, int layer) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(at);
        go->SetTag(tag);
        go->SetLayer(layer);
        go->AddComponent<SphereCollider>()->radius = 1.0f;
        return go;
    };
    sphere("Far", {0, 0, 20}, "Tile", 0);
    sphere("Near", {0, 0, 10}, "Player", 8);
    sphere("Aside", {5, 0, 15}, "Tile", 0);
    GameObject* crateGo = GameObject::Create("Crate");
    crateGo->SetTag("Tile");
    crateGo->GetTransform()->SetPosition({0, 0, 15});
    crateGo->AddComponent<BoxCollider>()->size = {2, 2, 2};
    GameObject* off = sphere("Disabled", {0, 0, 5}, "Tile", 0);
    off->GetComponent<SphereCollider>()->SetEnabled(false);
    GameObject* hidden = sphere("Hidden", {0, 0, 6}, "Tile", 0);
    hidden->SetActive(false);

    const engine::Ray ray{{0, 0, 0}, {0, 0, 1}};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.GetGameObject()->Name(), "Near");
    EXPECT_TRUE(hit.collider->CompareTag("Player"));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-5f);
    EXPECT_LT(glm::length(hit.point - glm::vec3(0, 0, 9)), 1e-5f);
    EXPECT_LT(glm::length(hit.normal - glm::vec3(0, 0, -1)), 1e-5f);

    struct Case {
        const char* name;
        float maxDistance;
        int mask;
        const char* tag;  // nullptr: no tag filter
        std::vector<std::string> hits;
    };
    const Case cases[] = {
        {"all", Physics::kInfinity, Physics::kAllLayers, nullptr, {"Near", "Crate", "Far"}},
        {"max distance just reaches", 9.0f, Physics::kAllLayers, nullptr, {"Near"}},
        {"max distance just short", 9.0f - 1e-3f, Physics::kAllLayers, nullptr, {}},
        {"layer 8 left out", Physics::kInfinity, ~(1 << 8), nullptr, {"Crate", "Far"}},
        {"only layer 8", Physics::kInfinity, 1 << 8, nullptr, {"Near"}},
        {"tag", Physics::kInfinity, Physics::kAllLayers, "Tile", {"Crate", "Far"}},
        {"tag nobody has", Physics::kInfinity, Physics::kAllLayers, "Enemy", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<std::string_view> tag;
        if (c.tag)
            tag = c.tag;
        std::vector<std::string> names;
        for (const RaycastHit& hh : Physics::RaycastAll(ray, c.maxDistance, c.mask, tag))
            names.push_back(hh.GetGameObject()->Name());
        EXPECT_EQ(names, c.hits);
        RaycastHit one;
        const bool any = Physics::Raycast(ray, one, c.maxDistance, c.mask, tag);
        EXPECT_EQ(any, !c.hits.empty());
        if (any) {
            EXPECT_EQ(one.GetGameObject()->Name(), c.hits.front());
        }
    }
    // Sorted: the box face at 14 comes between the spheres at 9 and 19.
    auto all = Physics::RaycastAll(ray);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_NEAR(all[1].distance, 14.0f, 1e-5f);
    // A ray that starts inside a collider does not hit it; a ray away from everything misses.
    ASSERT_TRUE(Physics::Raycast({{0, 0, 10}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.GetGameObject()->Name(), "Crate");
    EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, -1}}, hit));
}

TEST(Raycasts, OrientedBoxHitPointAndNormal) {
    testsupport::EngineHarness h;
    GameObject* go = GameObject::Create("Box");
    go->GetTransform()->SetPosition({0, 0, 10});
    go->GetTransform()->SetEulerAngles({0, 45, 0});
    go->GetTransform()->SetLocalScale({2, 1, 2});
    go->AddComponent<BoxCollider>()->size = {1, 1, 1};  // world 2 x 1 x 2, turned
    RaycastHit hit;
    // Straight at the turned box: the nearest thing is its vertical edge at sqrt(2).
    ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_NEAR(hit.distance, 10.0f - std::sqrt(2.0f), 1e-4f);
    // Sideways through a face: the normal is that face's turned axis.
    const glm::vec3 faceDir = glm::normalize(glm::vec3(1, 0, 1));
    const glm::vec3 origin = glm::vec3(0, 0, 10) - faceDir * 5.0f;
    ASSERT_TRUE(Physics::Raycast({origin, faceDir}, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_LT(glm::length(hit.normal + faceDir), 1e-4f);
    // Just over the top edge misses, just under hits.
    ASSERT_TRUE(Physics::Raycast({origin + glm::vec3(0, 0.499f, 0), faceDir}, hit));
    EXPECT_FALSE(Physics::Raycast({origin + glm::vec3(0, 0.501f, 0), faceDir}, hit));
}

TEST(Raycasts, RayThroughAProjectedPointHitsTheObject) {
    testsupport::EngineHarness h;
    GameObject* camGo = GameObject::Create("Cam");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<engine::Camera>();
    camGo->GetTransform()->SetPosition({0, 30, -40});
    camGo->GetTransform()->SetEulerAngles({35, 10, 0});
    for (const glm::vec3 at : {glm::vec3(0, 0, 0), glm::vec3(-12, 0, 8), glm::vec3(9, 2, 25)}) {
        GameObject* target = GameObject::Create("Unit");
        target->SetTag("Player");
        target->GetTransform()->SetPosition(at);
        target->AddComponent<SphereCollider>()->radius = 0.5f;
        const glm::vec3 screen = engine::Camera::Main()->WorldToScreenPoint(at);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(cam->ScreenPointToRay({screen.x, screen.y}), hit));
        EXPECT_EQ(hit.GetGameObject(), target);
        EXPECT_NEAR(glm::length(hit.point - at), 0.5f, 1e-3f);
        // A point projected well beside the object misses it.
        EXPECT_FALSE(Physics::Raycast(cam->ScreenPointToRay({screen.x + 200, screen.y}), hit));
        engine::Object::DestroyImmediate(target);
    }
}

namespace {

// A sphere whose shape is twice its radius: a collider type with a shape of its own.
class DoubledSphere : public SphereCollider {
    ENGINE_COMPONENT(DoubledSphere)
public:
    engine::ColliderShape ShapeAt(const glm::mat4& world, const glm::quat& rotation,
                                  const glm::vec3& lossyScale) const override {
        engine::ColliderShape shape = SphereCollider::ShapeAt(world, rotation, lossyScale);
        shape.radius *= 2.0f;
        shape.bounds.extents *= 2.0f;
        return shape;
    }
};
ENGINE_REGISTER_COMPONENT(DoubledSphere);

}  // namespace

// Ray casts hit the very shape a collider gives for its pose: a sphere under a turned, stretched
// parent to the last bit, and a collider type with a shape of its own.
TEST(Raycasts, HitTheShapeTheColliderGives) {
    testsupport::EngineHarness h;
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetPosition({1.3f, -0.7f, 2.9f});
    parent->GetTransform()->SetRotation(glm::quat(glm::vec3(0.3f, 1.1f, -0.4f)));
    parent->GetTransform()->SetLocalScale({1.7f, 0.6f, 2.3f});
    GameObject* ball = GameObject::Create("Ball");
    ball->SetParent(parent, false);
    ball->GetTransform()->SetLocalPosition({0.37f, 1.9f, -0.83f});
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->radius = 0.61f;
    sphere->center = {0.11f, -0.29f, 0.53f};
    const glm::vec3 target = sphere->WorldCenter();
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        const float a = static_cast<float>(i) * 0.7f;
        const glm::vec3 origin =
            target +
            glm::vec3(std::cos(a) * 9.1f, static_cast<float>(i % 5) - 2.3f, std::sin(a) * 7.3f);
        const glm::vec3 aim = target + glm::vec3(0.0f, static_cast<float>(i % 3) * 0.2f, 0.1f);
        const engine::Ray ray{origin, aim - origin};
        RaycastHit viaPhysics, direct;
        ASSERT_TRUE(Physics::Raycast(ray, viaPhysics));
        ASSERT_TRUE(sphere->Raycast(ray, direct, Physics::kInfinity));
        EXPECT_EQ(viaPhysics.distance, direct.distance);
        EXPECT_EQ(viaPhysics.point, direct.point);
    }
    GameObject* doubled = GameObject::Create("Doubled");
    doubled->GetTransform()->SetPosition({100, 0, 0});
    doubled->AddComponent<DoubledSphere>()->radius = 1.0f;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{100, 0, -10}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.collider, doubled->GetComponent<DoubledSphere>());
    EXPECT_NEAR(hit.distance, 8.0f, 1e-5f);
}

TEST(Raycasts, SeeEveryChangeMadeSinceTheLastCast) {
    testsupport::EngineHarness h;
    GameObject* parent = GameObject::Create("Parent");
    GameObject* ball = GameObject::Create("Ball");
    ball->SetParent(parent);
    ball->GetTransform()->SetLocalPosition({0, 0, 10});
    auto* shape = ball->AddComponent<SphereCollider>();
    shape->radius = 1.0f;
    const engine::Ray ray{{0, 0, 0}, {0, 0, 1}};
    auto distance = [&](int mask = Physics::kAllLayers) {
        RaycastHit hit;
        return Physics::Raycast(ray, hit, Physics::kInfinity, mask) ? hit.distance : -1.0f;
    };
    struct Step {
        const char* change;
        std::function<void()> apply;
        float expected;
    } steps[] = {
        {"nothing", [] {}, 9.0f},
        {"own position",
         [&] {
             ball->GetTransform()->SetLocalPosition({0, 0, 20});
         },
         19.0f},
        {"parent position",
         [&] {
             parent->GetTransform()->SetPosition({0, 0, -5});
         },
         14.0f},
        {"parent scale",
         [&] {
             parent->GetTransform()->SetLocalScale({2, 2, 2});
         },
         33.0f},
        {"radius field", [&] { shape->radius = 3.0f; }, 29.0f},
        {"centre field",
         [&] {
             shape->center = {0, 0, -1};
         },
         27.0f},
        {"new parent", [&] { ball->SetParent(nullptr, false); }, 16.0f},
        {"disabled", [&] { shape->SetEnabled(false); }, -1.0f},
        {"enabled", [&] { shape->SetEnabled(true); }, 16.0f},
    };
    for (const Step& s : steps) {
        s.apply();
        EXPECT_NEAR(distance(), s.expected, 1e-4f) << s.change;
    }
    ball->SetLayer(3);
    EXPECT_EQ(distance(1 << 2), -1.0f);
    EXPECT_NEAR(distance(1 << 3), 16.0f, 1e-4f);
    GameObject* closer = GameObject::Create("Closer");
    closer->GetTransform()->SetPosition({0, 0, 5});
    closer->AddComponent<BoxCollider>();
    EXPECT_NEAR(distance(), 4.5f, 1e-4f);
    engine::Object::DestroyImmediate(closer);
    EXPECT_NEAR(distance(), 16.0f, 1e-4f);
}
