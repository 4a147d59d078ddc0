#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineHarness.h"

using engine::GameObject;
using engine::ParticleSystem;
using engine::ParticleSystemStopBehavior;

namespace {

constexpr double kParticleStep = 0.05;

// A system on a new active object, playing from now on (duration 1 s, particles live 0.5 s).
ParticleSystem* MakeSystem(bool loop, const char* name = "Fx") {
    auto* ps = GameObject::Create(name)->AddComponent<ParticleSystem>();
    ps->duration = 1.0f;
    ps->startLifetime = 0.5f;
    ps->loop = loop;
    return ps;
}

int Frames(double seconds, double step = kParticleStep) {
    return static_cast<int>(seconds / step + 0.5);
}

}  // namespace

TEST(ParticleSystemLife, AliveAroundDurationAndLastParticle) {
    struct Case {
        bool loop;
        double at;  // seconds after play
        bool alive, emitting, playing;
        double step = kParticleStep;
    };
    const Case cases[] = {
        {false, 0.95, true, true, true},     // still emitting
        {false, 1.05, true, false, true},    // emission over, particles remain
        {false, 1.45, true, false, true},    // the last particle still lives
        {false, 1.55, false, false, false},  // all gone: stopped by itself
        // A frame that runs past the end of emission counts its overshoot against the particles.
        {false, 1.28, true, false, true, 0.32},
        {false, 1.6, false, false, false, 0.32},
        {true, 0.95, true, true, true},
        {true, 1.05, true, true, true},  // a new cycle began
        {true, 1.55, true, true, true},
        {true, 10.0, true, true, true},  // looping: alive until stopped
    };
    for (const Case& c : cases) {
        testsupport::EngineHarness h;
        ParticleSystem* ps = MakeSystem(c.loop);
        h.StepFrames(Frames(c.at, c.step), c.step);
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << " at " << c.at);
        EXPECT_EQ(ps->IsAlive(), c.alive);
        EXPECT_EQ(ps->IsEmitting(), c.emitting);
        EXPECT_EQ(ps->IsPlaying(), c.playing);
        EXPECT_EQ(ps->IsStopped(), !c.playing);
    }
}

TEST(ParticleSystemLife, EveryWayIntoPlayRunsOnTheClock) {
    // However a system comes to be enabled on an active object, the frames move it on: a
    // non-looping one (1 s of emission, 0.5 s particles) is in its tail at 1.2 s, over at 1.6 s.
    struct Case {
        const char* name;
        std::function<ParticleSystem*(testsupport::EngineHarness&)> make;
    } cases[] = {
        {"added to an active object", [](auto&) { return MakeSystem(false); }},
        {"its object shown again",
         [](testsupport::EngineHarness& h) {
             ParticleSystem* ps = MakeSystem(false);
             ps->GetGameObject()->SetActive(false);
             h.StepFrames(2, kParticleStep);
             ps->GetGameObject()->SetActive(true);
             return ps;
         }},
        {"the component enabled again",
         [](testsupport::EngineHarness& h) {
             ParticleSystem* ps = MakeSystem(false);
             ps->SetEnabled(false);
             h.StepFrames(2, kParticleStep);
             ps->SetEnabled(true);
             return ps;
         }},
        {"added while hidden, then shown",
         [](testsupport::EngineHarness& h) {
             GameObject* go = GameObject::Create("Late");
             go->SetActive(false);
             auto* ps = go->AddComponent<ParticleSystem>();
             ps->duration = 1.0f;
             ps->startLifetime = 0.5f;
             ps->loop = false;
             h.StepFrames(2, kParticleStep);
             go->SetActive(true);
             return ps;
         }},
        {"a copy of a playing system",
         [](testsupport::EngineHarness& h) {
             ParticleSystem* original = MakeSystem(false);
             h.StepFrames(2, kParticleStep);
             GameObject* copy = engine::Object::Instantiate(original->GetGameObject());
             return copy->GetComponent<ParticleSystem>();
         }},
        {"moved under another object",
         [](testsupport::EngineHarness& h) {
             ParticleSystem* ps = MakeSystem(false);
             h.StepFrames(1, kParticleStep);
             ps->GetGameObject()->SetParent(GameObject::Create("Holder"));
             return ps;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::EngineHarness h;
        ParticleSystem* ps = c.make(h);
        ASSERT_NE(ps, nullptr);
        // A system that was already running keeps its clock; count from where it stands.
        const double start = ps->GetTime();
        h.StepFrames(Frames(1.2 - start), kParticleStep);
        EXPECT_TRUE(ps->IsAlive());
        EXPECT_FALSE(ps->IsEmitting());
        h.StepFrames(Frames(0.4), kParticleStep);
        EXPECT_FALSE(ps->IsAlive());
        EXPECT_FALSE(ps->IsPlaying());
    }
}

TEST(ParticleSystemLife, ClockScaledByDefaultUnscaledOnRequest) {
    testsupport::EngineHarness h;
    ParticleSystem* scaled = MakeSystem(false, "Scaled");
    ParticleSystem* unscaled = MakeSystem(false, "Unscaled");
    unscaled->useUnscaledTime = true;
    engine::Time::SetTimeScale(0.0f);
    h.StepFrames(Frames(2.0), kParticleStep);
    EXPECT_TRUE(scaled->IsAlive());
    EXPECT_TRUE(scaled->IsEmitting());
    EXPECT_FLOAT_EQ(scaled->GetTime(), 0.0f);
    EXPECT_FALSE(unscaled->IsAlive());

    // At double speed the scaled system ends in half the real time.
    engine::Time::SetTimeScale(2.0f);
    h.StepFrames(Frames(0.7), kParticleStep);
    EXPECT_TRUE(scaled->IsAlive());  // 1.4 s of its clock
    h.StepFrames(Frames(0.1), kParticleStep);
    EXPECT_FALSE(scaled->IsAlive());  // 1.6 s
}

TEST(ParticleSystemControl, PlayOnPlayingKeepsGoingPlayOnStoppedRestarts) {
    testsupport::EngineHarness h;
    ParticleSystem* ps = MakeSystem(true);
    h.StepFrames(Frames(0.6), kParticleStep);
    EXPECT_NEAR(ps->GetTime(), 0.6f, 1e-4);
    ps->Play();
    EXPECT_NEAR(ps->GetTime(), 0.6f, 1e-4);
    h.StepFrames(Frames(0.2), kParticleStep);
    EXPECT_NEAR(ps->GetTime(), 0.8f, 1e-4);

    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    ps->Play();
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsEmitting());
    EXPECT_FLOAT_EQ(ps->GetTime(), 0.0f);

    // A non-looping system in its tail (emission over, particles alive) still counts as playing.
    ParticleSystem* once = MakeSystem(false, "Once");
    h.StepFrames(Frames(1.2), kParticleStep);
    ASSERT_TRUE(once->IsPlaying());
    ASSERT_FALSE(once->IsEmitting());
    once->Play();
    EXPECT_FALSE(once->IsEmitting());
    h.StepFrames(Frames(0.4), kParticleStep);
    EXPECT_FALSE(once->IsAlive());
    once->Play();
    EXPECT_TRUE(once->IsEmitting());
}

TEST(ParticleSystemControl, StopLetsParticlesFinishClearRemovesThem) {
    testsupport::EngineHarness h;
    ParticleSystem* ps = MakeSystem(true);
    h.StepFrames(Frames(3.0), kParticleStep);
    ps->Stop();
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsStopped());
    h.StepFrames(Frames(0.45), kParticleStep);
    EXPECT_TRUE(ps->IsAlive());
    h.StepFrames(Frames(0.1), kParticleStep);
    EXPECT_FALSE(ps->IsAlive());

    ps->Play();
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(ps->IsAlive());

    // Clearing while emitting leaves it emitting; clearing after a stop ends the particles.
    ps->Play();
    ps->Clear();
    EXPECT_TRUE(ps->IsAlive());
    ps->Stop();
    ASSERT_TRUE(ps->IsAlive());
    ps->Clear();
    EXPECT_FALSE(ps->IsAlive());
}

TEST(ParticleSystemControl, PlaysWhenItsObjectBecomesActive) {
    testsupport::EngineHarness h;
    GameObject* go = GameObject::Create("Fx");
    go->SetActive(false);
    auto* automatic = go->AddComponent<ParticleSystem>();
    EXPECT_FALSE(automatic->IsPlaying());
    automatic->Play();  // ignored while hidden
    EXPECT_FALSE(automatic->IsAlive());

    go->SetActive(true);
    EXPECT_TRUE(automatic->IsPlaying());
    h.StepFrames(Frames(0.5), kParticleStep);
    go->SetActive(false);  // hiding stops and removes the particles
    EXPECT_FALSE(automatic->IsAlive());
    go->SetActive(true);  // and the next show starts a fresh cycle
    EXPECT_FLOAT_EQ(automatic->GetTime(), 0.0f);
    EXPECT_TRUE(automatic->IsEmitting());

    GameObject* manual = GameObject::Create("Manual");
    manual->SetActive(false);
    auto* ps = manual->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    manual->SetActive(true);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsAlive());
}

TEST(ParticleSystemChildren, ChildrenOnActiveObjectsOnly) {
    testsupport::EngineHarness h;
    GameObject* fx = h.Instantiate("prefab/Effect");
    ASSERT_NE(fx, nullptr);
    auto* root = fx->GetComponent<ParticleSystem>();
    auto* sparks = fx->FindChild("Sparks")->GetComponent<ParticleSystem>();
    auto* hidden = fx->FindChild("Hidden")->GetComponent<ParticleSystem>();
    ASSERT_TRUE(root && sparks && hidden);
    // The document's values arrived.
    EXPECT_FALSE(root->loop);
    EXPECT_FLOAT_EQ(root->startLifetime, 0.5f);
    EXPECT_FLOAT_EQ(sparks->startLifetime, 2.0f);
    EXPECT_TRUE(hidden->loop);
    EXPECT_TRUE(root->IsPlaying() && sparks->IsPlaying());
    EXPECT_FALSE(hidden->IsPlaying());

    // The root's own particles are gone after 1.5 s, its child's live to 3 s.
    h.StepFrames(Frames(2.0), kParticleStep);
    EXPECT_FALSE(root->IsAlive(false));
    EXPECT_TRUE(root->IsAlive(true));
    h.StepFrames(Frames(1.1), kParticleStep);
    EXPECT_FALSE(root->IsAlive(true));

    // Play with children reaches the active child, not the hidden one; without, only itself.
    root->Play(false);
    EXPECT_TRUE(root->IsPlaying());
    EXPECT_FALSE(sparks->IsPlaying());
    root->Play();
    EXPECT_TRUE(sparks->IsPlaying());
    EXPECT_FALSE(hidden->IsPlaying());
    root->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(root->IsAlive(true));

    // A looping system shown under the root keeps the whole effect alive until stopped.
    fx->FindChild("Hidden")->SetActive(true);
    EXPECT_TRUE(root->IsAlive(true));
    root->Stop();
    h.StepFrames(Frames(2.1), kParticleStep);
    EXPECT_FALSE(root->IsAlive(true));

    // Destroyed systems leave the module quietly.
    engine::Object::Destroy(fx);
    h.StepFrames(3, kParticleStep);
}
