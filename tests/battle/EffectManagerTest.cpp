/*
 * Drives the effect manager through a simulated engine and checks what it makes, counts, refuses,
 * keeps and hands out again. A typical test starts an effect by key, finds it with a scene search
 * or through the returned pointer, steps frames until the manager's count drops to zero, then
 * looks at whether the object was hidden for reuse or destroyed. Expected behaviour sits mostly in
 * tables of rows, so a new case is usually a new row. The tests share one harness fixture and
 * small fixture templates, except the last, which loads the game's real content. Object lifetimes
 * are watched through Ref, which turns false once its object is gone, so a Ref has to be taken
 * before the destruction it is meant to observe.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/EffectAutoDestroy.h"
#include "battle/EffectManager.h"
#include "battle/Unit.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "support/EngineHarness.h"

using engine::GameObject;
using engine::Object;
using engine::Ref;

namespace {

// Points the harness at the fixture templates instead of the game's content. The path is joined by
// literal concatenation, so the macro must expand to a string literal.
testsupport::HarnessOptions EffectResources() {
    testsupport::HarnessOptions o;
    o.resources = ZUG_TESTS_DIR "/tables/resources";
    return o;
}

// The fixture templates: "Burst" has its own scale (1, 2, 0.5) and lives 1 s; "Nested" keeps
// its system on a child whose own child outlives it (0.5 s, then 1 s); "Aura" does not loop by
// itself; "Bare" has no particle system; "Direct/Spark" lies outside the effect folder.
const glm::vec3 kBurstScale{1.0f, 2.0f, 0.5f};

// Effects that run with a particle system: those the manager must be counting.
int RunningEffects() {
    // Recounts from the scene and not from the manager, which makes it an independent check of
    // effectCount. The comparison depends on the search leaving out hidden objects, because a kept
    // effect still has its particle system while it waits.
    int n = 0;
    for (EffectAutoDestroy* e : Object::FindObjectsOfType<EffectAutoDestroy>())
        if (e->particle)
            ++n;
    return n;
}

// The most recently made effect that is a root of the scene.
GameObject* NewestEffect() {
    // Relies on the search listing the newest object last. Call it straight after the start in
    // question, since another start would change the answer. Gives null when the scene has no
    // effect.
    auto all = Object::FindObjectsOfType<EffectAutoDestroy>();
    return all.empty() ? nullptr : all.back()->GetGameObject();
}

// The marker belongs to the scene, so a scene change destroys it and leaves the returned pointer
// dangling. Tests that load a scene must make new markers afterwards.
engine::Transform* At(const glm::vec3& position, const char* name = "Marker") {
    GameObject* o = GameObject::Create(name);
    o->GetTransform()->SetPosition(position);
    return o->GetTransform();
}

Unit* MakeUnit(const char* name = "Knight") {
    return GameObject::Create(name)->AddComponent<Unit>();
}

bool NearIdentity(const glm::quat& q) {
    // The dot product with the identity is just w, and its absolute value is taken because q and
    // -q are the same turn. The limit 1 - 1e-5 allows a turn of about 0.009 rad, roughly half a
    // degree.
    return std::abs(glm::dot(q, glm::quat(1.0f, 0.0f, 0.0f, 0.0f))) > 1.0f - 1e-5f;
}

// The tolerance is absolute and per axis. It still suits the largest value compared here, a scale
// of 98 * 2 = 196, where neighbouring floats are about 0.000015 apart.
void ExpectVecNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class EffectTest : public ::testing::Test {
protected:
    // Declared before fx on purpose: members are initialised in declaration order, so the engine
    // is running when the manager is fetched. Each test gets a new fixture object and with it a
    // new harness.
    testsupport::EngineHarness h{EffectResources()};
    EffectManager* fx = EffectManager::GetInstance();

    // Idle means that nothing is counted, not that the scene is empty: effects without a particle
    // system and hidden kept ones may remain. The default limit of 600 frames is ten seconds at 60
    // frames a second. The result must be asserted, or a timeout would pass unnoticed.
    bool StepUntilIdle(int frameLimit = 600) {
        return h.StepUntil([&] { return fx->effectCount == 0; }, frameLimit);
    }

    // The ways a kept object can be destroyed behind its keeper's back.
    struct DestructionRow {
        const char* name;
        std::function<void(GameObject*)> destroy;
    };
    // Two of the rows capture the fixture, so they must not outlive the test. Callers run each row
    // against an object the manager is keeping, then start the same key again.
    std::vector<DestructionRow> DestructionRows() {
        return {
            {"destroyed by someone",
             [this](GameObject* o) {
                 // Destroy takes effect at the end of the frame, so one frame is stepped to have
                 // the object really gone. The next row leaves that step out to cover the moment
                 // when the object is condemned but still exists.
                 Object::Destroy(o);
                 h.StepFrames(1);
             }},
            {"destroyed, the frame not yet over", [](GameObject* o) { Object::Destroy(o); }},
            {"a scene change", [this](GameObject*) { h.LoadScene("Other"); }},
        };
    }
};

}  // namespace

TEST_F(EffectTest, TheCountStaysExactOverManyThousandsOfStartsAndEnds) {
    // Every way an effect can go: its particles die, its owner destroys it while it plays, a
    // scene change takes it, it has no particle system at all, a unit's reused effect ends and
    // is played again. After every frame the count must equal the effects that run.
    std::deque<Ref<GameObject>> ownedByOthers;  // destroyed by their owner a few frames later
    // These two are Refs because the scene changes below destroy both. The test at the top of the
    // loop then sees an empty unit and makes a new pair.
    Ref<GameObject> pooled;
    Ref<Unit> unit;
    int starts = 0;
    int frame = 0;
    // The number of starts lies above the cap on playing effects, so ends that failed to lower the
    // count would pile up toward refusal and break the asserts on creation.
    for (; starts < 12000; ++frame) {
        if (!unit) {
            unit = MakeUnit();
            pooled = fx->PreCreateEffect("Nested", unit.Get());
            ASSERT_TRUE(pooled);
        }
        const glm::vec3 here(static_cast<float>(frame % 7), 0.0f, 1.0f);
        ASSERT_TRUE(fx->CreateEffect("Burst", here, 1.0f));
        // Not looping, with a main duration of 0.1 s, so it ends by itself while later frames are
        // still adding effects.
        ASSERT_TRUE(fx->CreateEffect("Nested", here, false, 0.1f, 2.0f));
        // The target is raised by one on every axis, so it does not coincide with the unit and the
        // effect has a direction to face.
        ASSERT_TRUE(fx->CreateLookAtTargetEffect("Burst", unit->GetTransform(),
                                                 At(here + glm::vec3(1.0f)), false, 3.0f, 1.0f));
        ownedByOthers.emplace_back(fx->CreateBulletEffect("Burst", here, 1.0f));
        // A buff's looping effect under its own holder, which goes away with it.
        GameObject* holder = GameObject::Create("BuffHolder");
        // This call returns the object itself, which lets the test parent it. Destroying the
        // holder then takes the effect away in mid-play, and its count has to go with it.
        GameObject* aura = fx->GetCreateEffectObject("Aura", 10.0f);
        ASSERT_NE(aura, nullptr);
        aura->SetParent(holder, false);
        // From here on the aura does not end by itself. Only its holder's destruction or a scene
        // change removes it.
        aura->GetComponent<EffectAutoDestroy>()->SetLoopStart();
        ownedByOthers.emplace_back(holder);
        ASSERT_TRUE(fx->CreateEffect("Bare", here, 1.0f));
        // CreateEffect returns only a bool, so the object is looked up at once, before anything
        // else is started. Nothing but an owner would end an effect without particles.
        ownedByOthers.emplace_back(NewestEffect());
        // Burst, Nested, look-at, bullet, Aura and Bare: one start each per frame. Keep this
        // figure in step with the calls above.
        starts += 6;
        // Hidden means the last play has ended, or that it was only just made in advance.
        // Replaying it sooner would restart a running effect instead of covering the end and
        // replay of a reused one.
        if (!pooled->ActiveSelf()) {
            fx->PlayEffect(pooled.Get(), here, 1.0f);
            ++starts;
        }
        // Three objects join the queue each frame and nine may stay, so each is destroyed three
        // frames after it was made. Frame 3 brings the queue to twelve and removes the three from
        // frame 0.
        while (ownedByOthers.size() > 9) {
            if (ownedByOthers.front())
                Object::Destroy(ownedByOthers.front().Get());
            ownedByOthers.pop_front();
        }

        // Hits frames 210, 421, 632 and so on. As 211 is odd, the frame number alternates between
        // even and odd, and so the scene alternates between "Empty" and "Other". The load takes
        // the place of that frame's step.
        if (frame % 211 == 210) {
            h.LoadScene(frame % 2 ? "Other" : "Empty");
            ownedByOthers.clear();
        } else {
            h.StepFrames(1);
        }
        // Checked apart from the equality so that an end counted twice shows up as a negative
        // count.
        ASSERT_GE(fx->effectCount, 0) << "frame " << frame;
        ASSERT_EQ(fx->effectCount, RunningEffects()) << "frame " << frame;
    }
    // Guards against a loop that did too little stepping: at six or seven starts a frame, 12000
    // starts take between 1715 and 2000 frames.
    EXPECT_GT(frame, 1000);

    // The queue still holds looping auras, which would keep the count above zero and make the wait
    // below time out.
    for (const auto& o : ownedByOthers)
        if (o)
            Object::Destroy(o.Get());
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(RunningEffects(), 0);
    EXPECT_TRUE(fx->CreateEffect("Burst", {}, 1.0f)) << "effects still appear";
    EXPECT_EQ(fx->effectCount, 1);
}

TEST_F(EffectTest, EffectsWithoutParticlesCountNothingAndStayUntilRemoved) {
    ASSERT_TRUE(fx->CreateEffect("Bare", {1, 2, 3}, 1.0f));
    GameObject* bare = NewestEffect();
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(fx->effectCount, 0);
    // The watcher's own tally must be zero as well, so that removing the object later has nothing
    // to subtract from the manager's count.
    EXPECT_EQ(bare->GetComponent<EffectAutoDestroy>()->OutstandingStarts(), 0);
    // Two seconds, twice as long as a Burst lives, so an effect that was going to end by itself
    // would have done so.
    h.StepFrames(120);
    // Taken before the destruction, because the raw pointer cannot tell afterwards whether the
    // object is gone.
    Ref<GameObject> kept = bare;
    EXPECT_TRUE(kept) << "nothing ends it but its owner";
    Object::Destroy(bare);
    h.StepFrames(1);
    EXPECT_FALSE(kept);
    EXPECT_EQ(fx->effectCount, 0);
}

TEST_F(EffectTest, RefusalTestsPerOperationAtTheCapAndWhileEffectsAreOff) {
    // One row per operation, with what it must do in each of the two refusing states. The
    // replaying operations return nothing, so their rows read success from whether the pooled
    // effect became visible, which requires it to be hidden beforehand.
    struct Row {
        const char* name;
        bool refusedAtCap;
        bool refusedWhenOff;
        // Tries the operation; true when an effect was made or played.
        std::function<bool(EffectManager&, GameObject* pooled)> run;
    };
    // Captured by reference in the rows and filled in later. The scene change between the two
    // halves destroys the first pair, and the same rows then see the new pair.
    engine::Transform* from = nullptr;
    engine::Transform* to = nullptr;
    const std::vector<Row> rows = {
        {"CreateEffect", true, true,
         [](EffectManager& m, GameObject*) { return m.CreateEffect("Burst", {}, 1.0f); }},
        {"CreateEffect looping", true, true,
         [](EffectManager& m, GameObject*) {
             return m.CreateEffect("Burst", {}, false, 1.0f, 1.0f);
         }},
        {"CreateLookAtTargetEffect", true, true,
         [&](EffectManager& m, GameObject*) {
             return m.CreateLookAtTargetEffect("Burst", from, to, false, 3.0f, 1.0f);
         }},
        {"PlayEffect", true, true,
         [](EffectManager& m, GameObject* pooled) {
             m.PlayEffect(pooled, {}, 1.0f);
             return pooled->ActiveSelf();
         }},
        {"PlayLookAtTargetEffect", true, true,
         [&](EffectManager& m, GameObject* pooled) {
             m.PlayLookAtTargetEffect(pooled, from, to, false, 3.0f, 1.0f);
             return pooled->ActiveSelf();
         }},
        {"GetCreateEffectObject", false, true,
         [](EffectManager& m, GameObject*) {
             return m.GetCreateEffectObject("Burst", 1.0f) != nullptr;
         }},
        {"CreateBulletEffect", false, false,
         [](EffectManager& m, GameObject*) {
             return m.CreateBulletEffect("Burst", {}, 1.0f) != nullptr;
         }},
        {"PreCreateEffect", false, false,
         [](EffectManager& m, GameObject*) {
             return m.PreCreateEffect("Burst", MakeUnit()) != nullptr;
         }},
    };

    // Effects off.
    {
        from = At({0, 0, 0});
        to = At({0, 0, 5});
        // Made before effects are switched off and still hidden, so a refused replay can be
        // recognised by its staying hidden.
        GameObject* pooled = fx->PreCreateEffect("Burst", MakeUnit());
        fx->isEffectOff = true;
        for (const Row& row : rows)
            EXPECT_EQ(row.run(*fx, pooled), !row.refusedWhenOff) << row.name;
        fx->isEffectOff = false;
        for (const Row& row : rows)
            EXPECT_TRUE(row.run(*fx, pooled)) << row.name << " once effects are on";
        // Removes everything the rows made, the pooled effect and both markers included, so the
        // count for the cap starts from exactly zero.
        h.LoadScene("Other");
        ASSERT_EQ(fx->effectCount, 0);
    }

    // 9,999 effects play: one more is allowed, then every counted start is refused until
    // one has ended.
    from = At({0, 0, 0});
    to = At({0, 0, 5});
    GameObject* pooled = fx->PreCreateEffect("Burst", MakeUnit());
    // Fills the count up to EffectMaxCount in a single frame, so this whole batch also ends
    // together.
    for (int i = 0; i < EffectManager::EffectMaxCount; ++i)
        ASSERT_TRUE(fx->CreateEffect("Burst", {}, 1.0f));
    // Half a second of head start: when the first batch ends, the start below still has about half
    // its life left.
    h.StepFrames(30);
    // A count equal to EffectMaxCount does not refuse yet. At 9,999 the start goes through and
    // makes 10,000, and only from there on are counted starts turned away.
    ASSERT_TRUE(fx->CreateEffect("Burst", {}, 1.0f)) << "the ten-thousandth still plays";
    ASSERT_EQ(fx->effectCount, 10000);
    // The operations with no cap still succeed here, and the bullet and the caller's object raise
    // the count to 10,002. An effect made in advance adds nothing until it is played.
    for (const Row& row : rows)
        EXPECT_EQ(row.run(*fx, pooled), !row.refusedAtCap) << row.name << " at the cap";
    EXPECT_FALSE(pooled->ActiveSelf());

    // The first batch ends half a second before the last one.
    ASSERT_TRUE(h.StepUntil([&] { return fx->effectCount < 10000; }, 120));
    EXPECT_EQ(fx->effectCount, RunningEffects());
    // About three should remain: the ten-thousandth and the two made by the uncapped rows. The
    // limit of 100 leaves slack while still proving that the big batch was counted down.
    EXPECT_LT(fx->effectCount, 100);
    EXPECT_TRUE(fx->CreateEffect("Burst", {}, 1.0f)) << "creation works again";
    fx->PlayEffect(pooled, {}, 1.0f);
    EXPECT_TRUE(pooled->ActiveSelf());
    ASSERT_TRUE(StepUntilIdle());
}

// Each row multiplies the template's own scale by the factor that must result: factor 2 on (1, 2,
// 0.5) gives (2, 4, 1). The makers bring every operation to one shape, factor in and object out,
// so a single loop can check them.
TEST_F(EffectTest, ScaleFactorRulesPerOperation) {
    Unit* unit = MakeUnit();
    engine::Transform* from = At({0, 0, 0});
    engine::Transform* to = At({4, 0, 0});
    using Make = std::function<GameObject*(EffectManager&, float)>;
    const Make create = [](EffectManager& m, float s) {
        return m.CreateEffect("Burst", {1, 1, 1}, s) ? NewestEffect() : nullptr;
    };
    const Make createLooping = [](EffectManager& m, float s) {
        return m.CreateEffect("Burst", {1, 1, 1}, false, 1.0f, s) ? NewestEffect() : nullptr;
    };
    const Make bullet = [](EffectManager& m, float s) {
        return m.CreateBulletEffect("Burst", {1, 1, 1}, s);
    };
    const Make lookAt = [&](EffectManager& m, float s) {
        return m.CreateLookAtTargetEffect("Burst", from, to, false, 3.0f, s) ? NewestEffect()
                                                                             : nullptr;
    };
    const Make object = [](EffectManager& m, float s) {
        return m.GetCreateEffectObject("Burst", s);
    };
    // Makes a new effect for every row. A reused one takes its scale only on its first play, so
    // sharing it would leave later rows with the first factor.
    const Make play = [&](EffectManager& m, float s) {
        GameObject* o = m.PreCreateEffect("Burst", unit);
        m.PlayEffect(o, {1, 1, 1}, s);
        return o;
    };
    const Make playLookAt = [&](EffectManager& m, float s) {
        GameObject* o = m.PreCreateEffect("Burst", unit);
        m.PlayLookAtTargetEffect(o, from, to, false, 3.0f, s);
        return o;
    };
    struct Row {
        const char* name;
        // Points at one of the makers above, so rows can share them without copying the function
        // object.
        const Make* make;
        float factor;
        float expected;
    };
    // Three rules show here. Plain, bullet and PlayEffect starts turn 150, and zero or less, into
    // 1. Look-at starts turn 150 into 10 but keep 98, and turn zero or less into 1.
    // GetCreateEffectObject also turns 150 into 10 but passes zero and negative factors through
    // unchanged.
    const Row rows[] = {
        {"CreateEffect", &create, 150, 1},
        {"CreateEffect", &create, 99, 1},
        {"CreateEffect", &create, 0, 1},
        {"CreateEffect", &create, -2, 1},
        {"CreateEffect", &create, 2, 2},
        {"CreateEffect looping", &createLooping, 150, 1},
        {"CreateEffect looping", &createLooping, 0, 1},
        {"CreateEffect looping", &createLooping, 0.5f, 0.5f},
        {"CreateBulletEffect", &bullet, 150, 1},
        {"CreateBulletEffect", &bullet, 0, 1},
        {"CreateBulletEffect", &bullet, 3, 3},
        {"CreateLookAtTargetEffect", &lookAt, 150, 10},
        {"CreateLookAtTargetEffect", &lookAt, 98, 98},
        {"CreateLookAtTargetEffect", &lookAt, 0, 1},
        {"CreateLookAtTargetEffect", &lookAt, 2, 2},
        {"GetCreateEffectObject", &object, 150, 10},
        {"GetCreateEffectObject", &object, 0, 0},
        {"GetCreateEffectObject", &object, -1, -1},
        {"GetCreateEffectObject", &object, 2, 2},
        {"PlayEffect", &play, 150, 1},
        {"PlayEffect", &play, 0, 1},
        {"PlayEffect", &play, 2, 2},
        {"PlayLookAtTargetEffect", &playLookAt, 150, 10},
        {"PlayLookAtTargetEffect", &playLookAt, -1, 1},
        {"PlayLookAtTargetEffect", &playLookAt, 2, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.name << " with factor " << row.factor);
        GameObject* o = (*row.make)(*fx, row.factor);
        ASSERT_NE(o, nullptr);
        ExpectVecNear(o->GetTransform()->LocalScale(), kBurstScale * row.expected);
        // Destroyed at once and not left to end: a finished effect could be kept and handed to the
        // next row, and a lingering one could be mistaken for the newest.
        Object::DestroyImmediate(o);
    }
}

TEST_F(EffectTest, ReplaysOfAReusedEffectApplyTheScaleOnce) {
    Unit* unit = MakeUnit();
    GameObject* effect = fx->PreCreateEffect("Burst", unit);
    ASSERT_NE(effect, nullptr);
    ExpectVecNear(effect->GetTransform()->LocalScale(), kBurstScale);
    // The effect has to end and hide between plays. If each play multiplied the scale, three plays
    // at factor 2 would leave it at eight times the template.
    for (int play = 0; play < 3; ++play) {
        fx->PlayEffect(effect, {0, 0, 0}, 2.0f);
        ASSERT_TRUE(h.StepUntil([&] { return !effect->ActiveSelf(); }, 120));
    }
    ExpectVecNear(effect->GetTransform()->LocalScale(), kBurstScale * 2.0f);
    // The look-at replay shares the mark: still twice the template.
    fx->PlayLookAtTargetEffect(effect, At({0, 0, 0}), At({1, 0, 0}), false, 3.0f, 150.0f);
    // A factor of 150 would give ten times the template on a first look-at play, so staying at two
    // times shows that the factor was ignored.
    ExpectVecNear(effect->GetTransform()->LocalScale(), kBurstScale * 2.0f);
}

TEST_F(EffectTest, KeysResolveUnderTheEffectFolderThenAsAPath) {
    EXPECT_EQ(fx->GetEffectPath("Burst"), "FX/Prefabs/Burst");
    // Resolving a key also stores the result in the map, which the checks below read without
    // asking for the path again.
    EXPECT_EQ(fx->EffectPathmap.at("Burst"), "FX/Prefabs/Burst");

    ASSERT_TRUE(fx->CreateEffect("Direct/Spark", {2, 0, 0}, 1.0f));
    GameObject* spark = NewestEffect();
    ASSERT_NE(spark, nullptr);
    // The name comes from the last part of the key plus the suffix for an instantiated copy, which
    // shows that the template was found by using the key as a path.
    EXPECT_EQ(spark->Name(), "Spark(Clone)");
    ExpectVecNear(spark->GetTransform()->Position(), {2, 0, 0});
    // The map holds the path under the effect folder even though the template was loaded from the
    // key itself, so an entry here does not prove that a template exists there.
    EXPECT_EQ(fx->EffectPathmap.at("Direct/Spark"), "FX/Prefabs/Direct/Spark");
    EXPECT_EQ(fx->effectCount, 1);

    // Neither under the folder nor as a path: nothing is made or counted.
    Unit* unit = MakeUnit();
    // Each way of making an effect is tried with an unknown key, and each must report failure in
    // its own form: false for the bool results, null for the pointers.
    EXPECT_FALSE(fx->CreateEffect("Missing", {}, 1.0f));
    EXPECT_FALSE(fx->CreateEffect("Missing", {}, true, 1.0f, 1.0f));
    EXPECT_FALSE(fx->CreateLookAtTargetEffect("Missing", unit->GetTransform(), unit->GetTransform(),
                                              false, 3.0f, 1.0f));
    EXPECT_EQ(fx->CreateBulletEffect("Missing", {}, 1.0f), nullptr);
    EXPECT_EQ(fx->PreCreateEffect("Missing", unit), nullptr);
    EXPECT_EQ(fx->GetCreateEffectObject("Missing", 1.0f), nullptr);
    // Nothing to aim from or at, nothing to replay.
    EXPECT_FALSE(
        fx->CreateLookAtTargetEffect("Burst", nullptr, unit->GetTransform(), false, 3.0f, 1.0f));
    fx->PlayEffect(nullptr, {}, 1.0f);
    fx->PlayLookAtTargetEffect(nullptr, unit->GetTransform(), unit->GetTransform(), false, 3.0f,
                               1.0f);
    // Still the one from the spark, which has not ended because no frame has been stepped since.
    // Neither the unknown keys nor the null arguments may change it.
    EXPECT_EQ(fx->effectCount, 1);
    EXPECT_EQ(Object::FindObjectsOfType<EffectAutoDestroy>().size(), 1u);
}

TEST_F(EffectTest, LookAtEffectsStandOnTheParentFacingTheTarget) {
    struct Row {
        glm::vec3 parent;
        glm::vec3 target;
        // Set when target and parent are so close that there is no usable direction. Normalising a
        // zero vector gives NaN, so the effect must then keep the identity rotation.
        bool identity;
    };
    // The sixth row is off by 0.000004 on two axes, a distance of about 0.0000057, and so counts
    // as the same place. The last is off by 0.0001 and must already turn the effect. For (3, 4, 0)
    // seen from the origin, the expected direction is (0.6, 0.8, 0).
    const Row rows[] = {
        {{0, 0, 0}, {5, 0, 0}, false},
        {{1, 2, 3}, {1, 2, -7}, false},
        {{0, 0, 0}, {3, 4, 0}, false},
        {{-2, 0, 1}, {1, 3, 4}, false},
        {{1, 1, 1}, {1, 1, 1}, true},
        {{1, 1, 1}, {1.000004f, 1, 1.000004f}, true},  // within 0.00001
        {{1, 1, 1}, {1.0001f, 1, 1}, false},
    };
    Unit* unit = MakeUnit();
    for (const Row& row : rows) {
        engine::Transform* parent = At(row.parent, "Parent");
        engine::Transform* target = At(row.target, "Target");
        ASSERT_TRUE(fx->CreateLookAtTargetEffect("Burst", parent, target, true, 3.0f, 1.0f));
        // Read before the next line makes another effect.
        GameObject* made = NewestEffect();
        // A new one for each row, so that no turn left from an earlier row can hide a missing
        // rotation.
        GameObject* replayed = fx->PreCreateEffect("Burst", unit);
        fx->PlayLookAtTargetEffect(replayed, parent, target, false, 3.0f, 1.0f);
        for (GameObject* o : {made, replayed}) {
            ASSERT_NE(o, nullptr);
            engine::Transform* t = o->GetTransform();
            ExpectVecNear(t->Position(), row.parent);
            if (row.identity)
                EXPECT_TRUE(NearIdentity(t->Rotation()));
            else
                ExpectVecNear(t->Forward(), glm::normalize(row.target - row.parent));
            // Cleared within the same frame, so the looping effect is gone before the next row
            // looks for the newest one.
            Object::DestroyImmediate(o);
        }
        Object::DestroyImmediate(parent->GetGameObject());
        Object::DestroyImmediate(target->GetGameObject());
    }
}

TEST_F(EffectTest, MadeInAdvanceEffectsArePooledHiddenAndReusedAfterTheirParticlesDie) {
    Unit* unit = MakeUnit();
    GameObject* effect = fx->PreCreateEffect("Nested", unit);
    ASSERT_NE(effect, nullptr);
    auto* watcher = effect->GetComponent<EffectAutoDestroy>();
    ASSERT_NE(watcher, nullptr);
    // This link decides what happens at the end of a play: with a living unit the effect is hidden
    // for reuse, without one it is destroyed, as the last part of this test shows.
    EXPECT_EQ(watcher->UseUnit.Get(), unit);
    ASSERT_TRUE(watcher->particle);
    EXPECT_EQ(watcher->particle->GetGameObject()->Name(), "Core") << "first one among children";
    EXPECT_FALSE(effect->ActiveSelf());
    // The argument includes the child systems. None may be running yet, or particles would already
    // be alive at the first play.
    EXPECT_FALSE(watcher->particle->IsAlive(true));
    ASSERT_NE(effect->Parent(), nullptr);
    EXPECT_EQ(effect->Parent()->Name(), "Effect");
    // The pool is a root of the scene, which is why a scene change takes it along with the effects
    // under it.
    EXPECT_EQ(effect->Parent()->Parent(), nullptr);
    EXPECT_EQ(fx->UnitEffectPool.Get(), effect->Parent());
    // Making an effect in advance costs nothing in the count. Only playing it adds one.
    EXPECT_EQ(fx->effectCount, 0);

    GameObject* second = fx->PreCreateEffect("Burst", unit);
    EXPECT_EQ(second->Parent(), effect->Parent()) << "one pool";

    for (int play = 0; play < 3; ++play) {
        fx->PlayEffect(effect, {3, 0, static_cast<float>(play)}, 1.0f);
        EXPECT_TRUE(effect->ActiveSelf());
        ExpectVecNear(effect->GetTransform()->Position(), {3, 0, static_cast<float>(play)});
        EXPECT_TRUE(watcher->particle->IsAlive(true));
        EXPECT_EQ(fx->effectCount, 1);
        // The longer child keeps it going after the main system is done.
        h.StepFrames(40);
        // Forty frames are about 0.67 s: past the 0.5 s of "Core" and short of the child's 1 s. An
        // end judged by the main system alone would have hidden the effect by now.
        EXPECT_TRUE(effect->ActiveSelf());
        ASSERT_TRUE(h.StepUntil([&] { return !effect->ActiveSelf(); }, 120));
        EXPECT_EQ(fx->effectCount, 0);
        EXPECT_TRUE(engine::IsAlive(effect)) << "kept for the next play";
        EXPECT_EQ(effect->Parent(), fx->UnitEffectPool.Get());
    }

    // Its unit gone, the effect is destroyed at its end like any other.
    Ref<GameObject> orphan = effect;
    Object::Destroy(unit->GetGameObject());
    // Lets the unit's deferred destruction finish, so that the effect plays with its link already
    // empty.
    h.StepFrames(1);
    fx->PlayEffect(effect, {}, 1.0f);
    ASSERT_TRUE(h.StepUntil([&] { return !orphan; }, 120));
    EXPECT_EQ(fx->effectCount, 0);

    // The pool belongs to the scene; the next one made in advance gets a new pool.
    h.LoadScene("Other");
    // The Ref empties along with the scene, and that is what tells the manager to build a new pool
    // at the next call.
    EXPECT_FALSE(fx->UnitEffectPool);
    GameObject* again = fx->PreCreateEffect("Burst", MakeUnit());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Parent(), fx->UnitEffectPool.Get());
}

TEST_F(EffectTest, LoopStartKeepsABuffEffectAndLoopStopLetsOneLastCycleRun) {
    GameObject* aura = fx->GetCreateEffectObject("Aura", 1.0f);
    ASSERT_NE(aura, nullptr);
    Ref<GameObject> kept = aura;
    auto* watcher = aura->GetComponent<EffectAutoDestroy>();
    // Must switch on looping in every system below the effect, because the template does not loop
    // by itself. The search with true includes systems on hidden children.
    watcher->SetLoopStart();
    for (auto* p : aura->GetComponentsInChildren<engine::ParticleSystem>(true))
        EXPECT_TRUE(p->loop) << p->Name() << ", hidden ones too";
    // Ten seconds. A single cycle is over within 110 frames, as the last part of this test shows,
    // so only looping can explain an effect that is still here.
    h.StepFrames(600);
    EXPECT_TRUE(kept);
    EXPECT_EQ(fx->effectCount, 1);

    // Clears the loop flags without stopping the systems, so the cycle now running is allowed to
    // finish before the effect goes.
    watcher->SetLoopStop();
    for (auto* p : aura->GetComponentsInChildren<engine::ParticleSystem>(true))
        EXPECT_FALSE(p->loop) << p->Name();
    h.StepFrames(50);
    EXPECT_TRUE(kept) << "the last cycle runs";
    ASSERT_TRUE(h.StepUntil([&] { return !kept; }, 60));
    EXPECT_EQ(fx->effectCount, 0);
}

TEST_F(EffectTest, TheLoopingFormRestartsTheSystemWithTheGivenDuration) {
    struct Row {
        bool isloop;
        float lifetime;
        int aliveAfterFrames;  // still there after this many frames
        int goneBy;            // ended within this many frames (0: never)
    };
    // An effect outlasts its given duration, because the last particles live on after the system
    // stops. With 0.2 s, only 12 frames, it is still visible after 30 and gone by 60. With 2 s,
    // 120 frames, it is visible after 140 and gone by 180.
    const Row rows[] = {
        {true, 0.5f, 600, 0},
        {false, 2.0f, 140, 180},
        {false, 0.2f, 30, 60},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "loop " << row.isloop << ", " << row.lifetime << " s");
        ASSERT_TRUE(fx->CreateEffect("Burst", {}, row.isloop, row.lifetime, 1.0f));
        // The looping effect of the first row is destroyed, so the second row gets a new copy. The
        // third gets that same object back, and its duration has to change from 2 s to 0.2 s.
        Ref<GameObject> effect = NewestEffect();
        auto* watcher = effect->GetComponent<EffectAutoDestroy>();
        EXPECT_EQ(watcher->particle->loop, row.isloop);
        EXPECT_FLOAT_EQ(watcher->particle->duration, row.lifetime);
        h.StepFrames(row.aliveAfterFrames);
        ASSERT_TRUE(effect);
        EXPECT_TRUE(effect->ActiveSelf());
        if (row.goneBy > 0) {
            // Ended: hidden and kept for the next start of the key.
            EXPECT_TRUE(h.StepUntil([&] { return !effect->ActiveSelf(); },
                                    row.goneBy - row.aliveAfterFrames));
        } else {
            // A looping effect does not end, so it has to be removed here before the count can
            // return to zero.
            Object::Destroy(effect.Get());
            h.StepFrames(1);
        }
        EXPECT_EQ(fx->effectCount, 0);
    }
}

namespace {

// What a player could tell apart between two effects: pose, size, the replay mark and the state
// of every particle system below.
struct EffectState {
    bool active = false;
    glm::vec3 position{0.0f}, localPosition{0.0f}, localScale{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool scaleMark = false;
    bool boundToUnit = false;
    struct System {
        bool loop, playing, emitting, alive;
        float duration, time;
    };
    // Kept in the order of the component search, so that entries with the same index in two copies
    // of one template describe the same system.
    std::vector<System> systems;
};

// Copies plain values and holds no pointer into the effect, so a snapshot stays valid whatever
// happens to the object. The object must carry an EffectAutoDestroy, which is read without a null
// check.
EffectState StateOf(GameObject* o) {
    EffectState s;
    const engine::Transform* t = o->GetTransform();
    s.active = o->ActiveSelf();
    s.position = t->Position();
    s.localPosition = t->LocalPosition();
    s.localScale = t->LocalScale();
    s.rotation = t->Rotation();
    const auto* watcher = o->GetComponent<EffectAutoDestroy>();
    s.scaleMark = watcher->SetEffectSclae;
    s.boundToUnit = static_cast<bool>(watcher->UseUnit);
    // Takes hidden children too, and asks each system about its own particles only, so a
    // difference shows up at the system that causes it.
    for (const auto* p : o->GetComponentsInChildren<engine::ParticleSystem>(true))
        s.systems.push_back({p->loop, p->IsPlaying(), p->IsEmitting(), p->IsAlive(false),
                             p->duration, p->GetTime()});
    return s;
}

void ExpectSameState(const EffectState& reused, const EffectState& fresh) {
    EXPECT_EQ(reused.active, fresh.active);
    ExpectVecNear(reused.position, fresh.position);
    ExpectVecNear(reused.localPosition, fresh.localPosition);
    ExpectVecNear(reused.localScale, fresh.localScale);
    // Absolute value, because opposite quaternions describe the same turn and a reset may arrive
    // at either sign.
    EXPECT_GT(std::abs(glm::dot(reused.rotation, fresh.rotation)), 1.0f - 1e-5f);
    EXPECT_EQ(reused.scaleMark, fresh.scaleMark);
    EXPECT_EQ(reused.boundToUnit, fresh.boundToUnit);
    // Stops before the loop indexes past the shorter list. An ASSERT in a helper leaves only the
    // helper, so the calling test carries on.
    ASSERT_EQ(reused.systems.size(), fresh.systems.size());
    for (std::size_t i = 0; i < fresh.systems.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "system " << i);
        const EffectState::System& a = reused.systems[i];
        const EffectState::System& b = fresh.systems[i];
        EXPECT_EQ(a.loop, b.loop);
        EXPECT_EQ(a.playing, b.playing);
        EXPECT_EQ(a.emitting, b.emitting);
        EXPECT_EQ(a.alive, b.alive);
        EXPECT_FLOAT_EQ(a.duration, b.duration);
        // Equal times show that the reused system restarted from zero and did not carry on from
        // its last play.
        EXPECT_FLOAT_EQ(a.time, b.time);
    }
}

}  // namespace

TEST_F(EffectTest, AKeptEffectComesBackExactlyAsANewCopyOfItsTemplate) {
    // "Tilted" has its own pose, size and turn, and a child system that outlives the main one;
    // "Pulse" loops by itself. The same template under a second key (the key as a path) keeps
    // its own list, so each start there, destroyed after the comparison, is a new copy to
    // compare with.
    engine::Transform* from = At({1, 0, 0});
    engine::Transform* to = At({1, 0, 5});
    using Start = std::function<bool(EffectManager&, const std::string&)>;
    struct Row {
        const char* key;
        const char* name;
        Start start;
        bool endsByItself;
    };
    const Start plain1 = [](EffectManager& m, const std::string& key) {
        return m.CreateEffect(key, {5, 5, 5}, 1.0f);
    };
    // Every start changes what the one before left behind: turn, scale, loop fields.
    const Row rows[] = {
        {"Tilted", "look-at, factor 3",
         [&](EffectManager& m, const std::string& key) {
             return m.CreateLookAtTargetEffect(key, from, to, false, 3.0f, 3.0f);
         },
         true},
        {"Tilted", "plain, factor 2",
         [](EffectManager& m, const std::string& key) {
             return m.CreateEffect(key, {2, 0, 0}, 2.0f);
         },
         true},
        {"Tilted", "looping form, 0.1 s, factor 0.5",
         [](EffectManager& m, const std::string& key) {
             return m.CreateEffect(key, {0, 1, 0}, false, 0.1f, 0.5f);
         },
         true},
        {"Tilted", "plain, factor 150",
         [](EffectManager& m, const std::string& key) {
             return m.CreateEffect(key, {0, 0, 4}, 150.0f);
         },
         true},
        {"Tilted", "looping form, 0.6 s, factor 2",
         [](EffectManager& m, const std::string& key) {
             return m.CreateEffect(key, {0, 0, 0}, false, 0.6f, 2.0f);
         },
         true},
        {"Tilted", "look-at onto itself, factor 2",
         [&](EffectManager& m, const std::string& key) {
             return m.CreateLookAtTargetEffect(key, from, from, false, 3.0f, 2.0f);
         },
         true},
        {"Tilted", "plain, factor 1", plain1, true},
        {"Pulse", "looping form, not looping, 0.2 s",
         [](EffectManager& m, const std::string& key) {
             return m.CreateEffect(key, {0, 0, 1}, false, 0.2f, 1.0f);
         },
         true},
        {"Pulse", "plain: loops again as its template", plain1, false},
    };

    Ref<GameObject> reused;
    std::string lastKey;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.key << ", " << row.name);
        const std::string kept = row.key;
        // The full path is not found under the effect folder, so it resolves as a path to the same
        // template while counting as a different key.
        const std::string fresh = std::string("FX/Prefabs/") + row.key;
        // A new key has nothing kept yet, so its first start makes the object that the following
        // rows must get back.
        if (kept != lastKey)
            reused = nullptr;
        lastKey = kept;
        ASSERT_EQ(fx->effectCount, 0);
        ASSERT_TRUE(row.start(*fx, kept));
        // Set only on the first start of a key. Later rows leave it alone, so seeing it active
        // again shows that the same object was handed out.
        if (!reused)
            reused = NewestEffect();
        ASSERT_TRUE(reused);
        EXPECT_TRUE(reused->ActiveSelf()) << "the kept one is handed out again";
        EXPECT_EQ(fx->effectCount, 1);
        // Started second and in the same frame, so it is the newest effect and both have played
        // for the same time.
        ASSERT_TRUE(row.start(*fx, fresh));
        Ref<GameObject> copy = NewestEffect();
        ASSERT_TRUE(copy);
        ASSERT_NE(copy.Get(), reused.Get());
        EXPECT_EQ(fx->effectCount, 2);

        // Compared before any frame runs, to catch leftovers in pose and settings. The second
        // comparison, eight frames on, catches systems that were not properly restarted.
        ExpectSameState(StateOf(reused.Get()), StateOf(copy.Get()));
        // Played side by side, the two stay alike: the kept one's systems restarted too.
        h.StepFrames(8);
        ExpectSameState(StateOf(reused.Get()), StateOf(copy.Get()));

        // Removed before it can end and be kept. Otherwise the next start under this key would get
        // a used object and no longer be a new copy to compare with.
        Object::DestroyImmediate(copy.Get());
        EXPECT_EQ(fx->effectCount, 1);
        // "Pulse" started plainly loops without end, so waiting for idle would time out.
        if (!row.endsByItself) {
            Object::DestroyImmediate(reused.Get());
            continue;
        }
        ASSERT_TRUE(StepUntilIdle());
        ASSERT_TRUE(reused) << "kept, not destroyed";
        EXPECT_FALSE(reused->ActiveSelf());
    }
    EXPECT_EQ(fx->effectCount, 0);
}

TEST_F(EffectTest, AKeptEffectDestroyedMeanwhileIsNeverHandedOut) {
    for (const DestructionRow& row : DestructionRows()) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(fx->CreateEffect("Burst", {}, 1.0f));
        Ref<GameObject> first = NewestEffect();
        ASSERT_TRUE(StepUntilIdle());
        ASSERT_TRUE(first);
        ASSERT_FALSE(first->ActiveSelf());

        // At this point the manager is keeping the effect, and it gets no word of the destruction
        // from the test.
        row.destroy(first.Get());
        ASSERT_TRUE(fx->CreateEffect("Burst", {1, 0, 0}, 1.0f));
        Ref<GameObject> next = NewestEffect();
        ASSERT_TRUE(next);
        // Counts most for the row that leaves the frame unfinished: the condemned object still
        // exists then, so a check that only asks whether it is there would hand it out.
        EXPECT_NE(next.Get(), first.Get());
        EXPECT_TRUE(next->ActiveSelf());
        EXPECT_EQ(fx->effectCount, 1);
        // Completes a deferred destruction, after which the first one must be gone in all the
        // rows.
        h.StepFrames(1);
        EXPECT_FALSE(first);
        if (first) {
            EXPECT_FALSE(first->ActiveSelf()) << "it was shown again";
        }

        // The list goes on working: the new one is kept and handed out next.
        ASSERT_TRUE(StepUntilIdle());
        ASSERT_TRUE(next);
        ASSERT_TRUE(fx->CreateEffect("Burst", {2, 0, 0}, 1.0f));
        EXPECT_TRUE(next->ActiveSelf());
        ExpectVecNear(next->GetTransform()->Position(), {2, 0, 0});
        ASSERT_TRUE(StepUntilIdle());
        // Drops the effect this row left kept. The next row would otherwise be given it instead of
        // a new copy.
        h.LoadScene("Empty");
    }
}

TEST_F(EffectTest, AHandedBackBulletStartsAgainAsANewCopyOfItsTemplateAndAsTheLastRoot) {
    // Each shot's caster leaves the bullet changed (moved, turned, resized, parented, its main
    // system's loop and duration rewritten) and ends it itself or lets its particles end it;
    // the next shot must still start as a new copy of the template would, and stand where a
    // new copy stands: the scene's last root. The template under a second key (the key as a
    // path) has a list of its own: each shot there, destroyed after the comparison, is a new
    // copy to compare with.
    GameObject* holder = GameObject::Create("Holder");
    struct Row {
        const char* name;
        glm::vec3 at;
        float factor;
        bool parented;          // the caster moved it under another object
        bool endedByItsCaster;  // else its particles end it
    };
    const Row rows[] = {
        {"first shot", {1, 0, 0}, 1.0f, false, true},
        {"factor 3, parented", {0, 2, 0}, 3.0f, true, true},
        {"factor 2, ended by its particles", {0, 0, 3}, 2.0f, false, false},
        {"factor 150", {4, 0, 0}, 150.0f, false, true},
        {"factor 0.5, parented, ended by its particles", {0, 0, 0}, 0.5f, true, false},
    };
    Ref<GameObject> bullet;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Gives the scene a newer root than the kept bullet, so the bullet is last only if taking
        // it moves it to the end.
        GameObject::Create("Made meanwhile");  // a root after the kept bullet
        ASSERT_EQ(fx->effectCount, 0);
        GameObject* given = fx->TakeBulletEffect("Tilted", row.at, row.factor);
        ASSERT_NE(given, nullptr);
        if (!bullet)
            bullet = given;
        // The first row sets the pointer itself. From the second row on, this requires the very
        // object that the row before gave up.
        ASSERT_EQ(given, bullet.Get()) << "the handed-back bullet is taken again";
        EXPECT_TRUE(given->ActiveSelf());
        const std::vector<GameObject*> roots = engine::SceneManager::GetActiveScene().RootObjects();
        ASSERT_FALSE(roots.empty());
        EXPECT_EQ(roots.back(), given) << "a new copy would be the last root";

        GameObject* copy = fx->TakeBulletEffect("FX/Prefabs/Tilted", row.at, row.factor);
        ASSERT_NE(copy, nullptr);
        ASSERT_NE(copy, given);
        EXPECT_EQ(fx->effectCount, 2);
        ExpectSameState(StateOf(given), StateOf(copy));
        h.StepFrames(8);
        ExpectSameState(StateOf(given), StateOf(copy));
        // Not handed back, so the list of the second key stays empty and the next row gets a new
        // copy there too.
        Object::DestroyImmediate(copy);

        // The caster's changes.
        engine::Transform* t = given->GetTransform();
        if (row.parented)
            given->SetParent(holder);
        t->SetPosition(t->Position() + glm::vec3(7.0f, 0.0f, 0.0f));
        t->SetRotation(glm::angleAxis(0.7f, glm::vec3(0.0f, 1.0f, 0.0f)));
        // Overwrites the scale completely. The next shot must therefore work from the template's
        // scale, since multiplying what it finds would start from 10.
        t->SetLocalScale(glm::vec3(10.0f));
        auto* watcher = given->GetComponent<EffectAutoDestroy>();
        ASSERT_TRUE(watcher->particle);
        // Shortened after the comparison, so the next row fails if the template's duration is not
        // restored.
        watcher->particle->duration = 0.05f;

        if (row.endedByItsCaster) {
            // Gives the bullet back before its particles are done. It has to be hidden and counted
            // down right away, without waiting for a frame.
            EXPECT_TRUE(watcher->HandBack());
            EXPECT_FALSE(given->ActiveSelf()) << "hidden at once";
        }
        ASSERT_TRUE(StepUntilIdle());
        // One more frame, so that a destruction ordered at the effect's end would show as an empty
        // Ref.
        h.StepFrames(1);
        ASSERT_TRUE(bullet) << "kept, not destroyed";
        EXPECT_FALSE(bullet->ActiveSelf());
    }

    // Kept bullets and kept plain effects of one key are never handed out for each other.
    ASSERT_TRUE(fx->CreateEffect("Tilted", {}, 1.0f));
    EXPECT_FALSE(bullet->ActiveSelf()) << "a bullet was handed out as a plain effect";
    Ref<GameObject> plain = NewestEffect();
    ASSERT_TRUE(StepUntilIdle());
    ASSERT_FALSE(plain->ActiveSelf());
    // Both are waiting under the same key now, and the plain one was kept last. Getting the bullet
    // shows that the two kinds have separate lists.
    EXPECT_EQ(fx->TakeBulletEffect("Tilted", {}, 1.0f), bullet.Get());
    EXPECT_FALSE(plain->ActiveSelf()) << "a plain effect was handed out as a bullet";
}

TEST_F(EffectTest, AKeptBulletDestroyedMeanwhileIsNeverHandedOut) {
    for (const DestructionRow& row : DestructionRows()) {
        SCOPED_TRACE(row.name);
        Ref<GameObject> first = fx->TakeBulletEffect("Burst", {}, 1.0f);
        ASSERT_TRUE(first);
        // Handed back in the frame it was made, so the bullet goes into keeping without its
        // particles having run out.
        ASSERT_TRUE(first->GetComponent<EffectAutoDestroy>()->HandBack());
        ASSERT_FALSE(first->ActiveSelf());

        row.destroy(first.Get());
        Ref<GameObject> next = fx->TakeBulletEffect("Burst", {1, 0, 0}, 1.0f);
        ASSERT_TRUE(next);
        EXPECT_NE(next.Get(), first.Get());
        EXPECT_TRUE(next->ActiveSelf());
        h.StepFrames(1);
        EXPECT_FALSE(first);
        if (first) {
            EXPECT_FALSE(first->ActiveSelf()) << "it was shown again";
        }
        // The list goes on working: the new one comes back and is handed out next.
        ASSERT_TRUE(next->GetComponent<EffectAutoDestroy>()->HandBack());
        // Handed back and taken again with no frame between, so a returned bullet is available at
        // once.
        EXPECT_EQ(fx->TakeBulletEffect("Burst", {}, 1.0f), next.Get());
        // The bullet just taken plays out first, so the count is zero when the scene changes and
        // the next row begins.
        ASSERT_TRUE(StepUntilIdle());
        h.LoadScene("Empty");
    }
}

TEST_F(EffectTest, EffectsHandedToACallerAreNeverKeptNorTakenFromTheKept) {
    Unit* unit = MakeUnit();
    struct Row {
        const char* name;
        std::function<GameObject*(EffectManager&)> make;
        bool destroyedAtItsEnd;  // else hidden under the unit effects' pool
    };
    const Row rows[] = {
        {"CreateBulletEffect",
         [](EffectManager& m) { return m.CreateBulletEffect("Burst", {}, 1.0f); }, true},
        {"GetCreateEffectObject",
         [](EffectManager& m) { return m.GetCreateEffectObject("Burst", 1.0f); }, true},
        {"PreCreateEffect, played",
         [&](EffectManager& m) {
             GameObject* o = m.PreCreateEffect("Burst", unit);
             m.PlayEffect(o, {}, 1.0f);
             return o;
         },
         false},
    };
    // One kept effect of the same key waits throughout.
    ASSERT_TRUE(fx->CreateEffect("Burst", {}, 1.0f));
    // Serves as bait: if one of the operations below took from the kept effects, this one would
    // become visible.
    Ref<GameObject> waiting = NewestEffect();
    ASSERT_TRUE(StepUntilIdle());
    ASSERT_FALSE(waiting->ActiveSelf());

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Ref<GameObject> given = row.make(*fx);
        ASSERT_TRUE(given);
        EXPECT_NE(given.Get(), waiting.Get());
        EXPECT_FALSE(waiting->ActiveSelf()) << "the kept one was taken";
        ASSERT_TRUE(StepUntilIdle());
        // An effect that ends is destroyed through the deferred path, so its Ref may empty only
        // after a further frame.
        h.StepFrames(1);
        if (row.destroyedAtItsEnd) {
            EXPECT_FALSE(given);
        } else {
            ASSERT_TRUE(given);
            EXPECT_EQ(given->Parent(), fx->UnitEffectPool.Get());
        }
        // The next start that hands nothing out gets the kept one, never the caller's.
        ASSERT_TRUE(fx->CreateEffect("Burst", {}, 1.0f));
        // Shows that the waiting one was still available and that nothing given to a caller had
        // joined the list ahead of it.
        EXPECT_TRUE(waiting->ActiveSelf());
        if (given) {
            EXPECT_FALSE(given->ActiveSelf()) << "a caller's effect was handed out again";
        }
        // Sends the waiting effect back into keeping, so the next row starts from the same
        // situation.
        ASSERT_TRUE(StepUntilIdle());
    }
}

// Uses a harness of its own because it needs the game's content folder, while the fixture loads
// the test templates.
TEST(EffectContent, EveryEffectTheGameMakesHasATemplateThatPlaysAndEnds) {
    testsupport::HarnessOptions o;
    o.resources = ZUG_CONTENT_DIR "/assets";
    testsupport::EngineHarness h(o);
    EffectManager* fx = EffectManager::GetInstance();
    // Shown once and gone: skills, movement, death and lightning.
    const char* once[] = {"fx_arrow",
                          "fx_bloom",
                          "fx_claw",
                          "fx_focus",
                          "fx_frost",
                          "fx_lance",
                          "fx_quake",
                          "fx_rally",
                          "fx_roar",
                          "fx_slash",
                          "FX_Dust_Run",
                          "Explosion_Body_A",
                          "000FX_LightningStrike_02"};
    // Kept looping by their owner: passive auras and the buffs' effects.
    const char* looping[] = {"fx_aura_red",          "fx_aura_gold",
                             "fx_aura_dark",         "fx_aura_boss",
                             "Recovery_Effect",      "Dotrecovery_Effect",
                             "Conditionstun_Effect", "Silence_Effect",
                             "Shield_Effect",        "WindSword_Shield_Effect",
                             "Property_Effect_R",    "Property_Effect_G",
                             "Property_Effect_B",    "waterdrop_Effect"};

    for (const char* key : once) {
        SCOPED_TRACE(key);
        // Loads from the folder path directly. A start would also accept the key as a path, so
        // this makes sure that the template is where keys are first looked up.
        ASSERT_NE(engine::Resources::Load<engine::Prefab>(fx->GetEffectPath(key)), nullptr);
        ASSERT_TRUE(fx->CreateEffect(key, {}, 1.0f));
        // Without a particle system the effect would count nothing, and the wait below would
        // succeed at once without proving anything.
        ASSERT_TRUE(NewestEffect()->GetComponent<EffectAutoDestroy>()->particle);
        EXPECT_TRUE(h.StepUntil([&] { return fx->effectCount == 0; }, 300));
    }
    for (const char* key : looping) {
        SCOPED_TRACE(key);
        ASSERT_NE(engine::Resources::Load<engine::Prefab>(fx->GetEffectPath(key)), nullptr);
        GameObject* effect = fx->GetCreateEffectObject(key, 10.0f);
        ASSERT_NE(effect, nullptr);
        Ref<GameObject> kept = effect;
        auto* watcher = effect->GetComponent<EffectAutoDestroy>();
        ASSERT_TRUE(watcher->particle);
        watcher->SetLoopStart();
        // Five seconds of looping, followed by at most five more for the last cycle to run out
        // after the stop.
        h.StepFrames(300);
        EXPECT_TRUE(kept);
        watcher->SetLoopStop();
        // Waits for the object to go and not just for the count: an effect handed to a caller is
        // destroyed at its end, not kept.
        EXPECT_TRUE(h.StepUntil([&] { return !kept; }, 300));
        EXPECT_EQ(fx->effectCount, 0);
    }
}
