/*
 * Drives the animation components through a headless-style loop: build an object from a prefab or
 * description, issue requests, step whole frames of a fixed length, then compare the state
 * snapshot with hand-computed times. The model tests check what the loader yields and what it
 * refuses, the Animator tests check how requests, fades, speed, time scale and activation change
 * layer 0, and the last test covers the older Animation component. The time scale is set through
 * static calls and outlives a single object, so tests that change it put it back to 1. Expected
 * normalised times are elapsed seconds times speed and time scale, divided by the clip length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ModelLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/scene/SphereCollider.h"
#include "support/EngineHarness.h"

using engine::Animation;
using engine::Animator;
using engine::GameObject;

namespace {

// A frame length that sums exactly in binary, so that clip ends fall on frame boundaries.
constexpr double kAnimatorStep = 0.125;

// Member order matters here: members are initialised from top to bottom, so the harness exists
// before the prefab is instantiated, and the object exists before its Animator is looked up. The
// two pointers are plain observers that the fixture never deletes.
struct KnightFixture {
    testsupport::EngineHarness h;
    GameObject* go = h.Instantiate("models/Knight");
    // Stays null when the instantiation gave no object, so that the loading test can report the
    // failure with an assertion instead of dereferencing null while the fixture is built.
    Animator* anim = go ? go->GetComponent<Animator>() : nullptr;
    // The snapshot's time, checked against the direct read on both layer names of layer 0.
    float Normalized() const {
        // The comparisons below are exact on purpose: the direct read has to give the same float
        // as the snapshot, not just a close one. Because they sit in this helper, each test that
        // asks for the time also checks the direct read.
        const float t = anim->GetCurrentAnimatorStateInfo(0).normalizedTime;
        EXPECT_EQ(anim->CurrentNormalizedTime(0), t);
        EXPECT_EQ(anim->CurrentNormalizedTime(-1), t);
        return t;
    }
    bool Is(const char* state) const { return anim->GetCurrentAnimatorStateInfo(0).IsName(state); }
};

}  // namespace

// Checks the loaded model from the outside in: components and bones first, then the clip list,
// then the state the animator starts in. The bone lookup takes a path relative to the object, with
// a slash between levels.
TEST(Models, LoadAsPrefabsWithAnAnimatorAndBones) {
    KnightFixture f;
    ASSERT_NE(f.go, nullptr);
    ASSERT_NE(f.anim, nullptr);
    EXPECT_NE(f.go->GetComponent<engine::SphereCollider>(), nullptr);
    EXPECT_NE(f.go->FindChild("Hips/Head"), nullptr);
    EXPECT_NE(f.go->FindChild("Weapon"), nullptr);

    struct Expected {
        const char* name;
        float length, frameRate;
        bool loop;
    };
    // The rows are in the order the controller must list its clips. Idle appears twice with
    // different lengths and loop flags, so that later checks can tell which of the two the state
    // plays.
    const Expected expected[] = {{"Idle", 1.0f, 30, true},
                                 {"Attack", 0.5f, 60, false},
                                 {"Move", 0.8f, 30, true},  // frame rate defaults to 30
                                 {"Victory", 2.0f, 24, false},
                                 {"Idle", 3.0f, 30, false}};
    const auto& clips = f.anim->RuntimeController()->AnimationClips();
    // Fatal, because the loop below uses the clip index to read the table and would run past its
    // end if the model had more clips than rows.
    ASSERT_EQ(clips.size(), std::size(expected));
    for (std::size_t i = 0; i < clips.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(clips[i]->name, expected[i].name);
        EXPECT_FLOAT_EQ(clips[i]->length, expected[i].length);
        EXPECT_FLOAT_EQ(clips[i]->frameRate, expected[i].frameRate);
        EXPECT_EQ(clips[i]->isLooping, expected[i].loop);
    }
    // The state of a name shared by two clips plays the first of them.
    const auto info = f.anim->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    // Length 1 and looping identify the first Idle clip; the second one would report 3 and no
    // looping.
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    EXPECT_TRUE(info.loop);
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.0f);
    EXPECT_TRUE(f.anim->HasState("Victory"));
    EXPECT_FALSE(f.anim->HasState("Finish"));
    // The name exists on layer 0, so a false here comes from the layer index alone.
    EXPECT_FALSE(f.anim->HasState(1, "Idle"));
    ASSERT_EQ(f.anim->GetCurrentAnimatorClipInfo(0).size(), 1u);
    EXPECT_EQ(f.anim->GetCurrentAnimatorClipInfo(0)[0].clip->name, "Idle");

    // Prefab documents carry animators too, and live copies reproduce them.
    GameObject* card = f.h.Instantiate("prefab/Card");
    ASSERT_NE(card, nullptr);
    auto* cardAnim = card->GetComponent<Animator>();
    EXPECT_TRUE(cardAnim->GetCurrentAnimatorStateInfo(0).IsName("Shine"));
    EXPECT_FLOAT_EQ(cardAnim->speed, 0.5f);
    EXPECT_TRUE(cardAnim->applyRootMotion);
    // This copies the live object rather than the prefab, so the clips, the default state and the
    // changed fields have to be carried over from one component to another.
    GameObject* copy = engine::Object::Instantiate(card);
    auto* copyAnim = copy->GetComponent<Animator>();
    EXPECT_EQ(copyAnim->Clips().size(), 2u);
    EXPECT_TRUE(copyAnim->GetCurrentAnimatorStateInfo(0).IsName("Shine"));
    EXPECT_FLOAT_EQ(copyAnim->speed, 0.5f);
    EXPECT_EQ(copy->GetComponent<Animation>()->GetClipCount(), 1);
}

// Covers both faces of a bad description: loading by path turns it into a null result, while
// parsing the text directly throws a std::runtime_error whose message says what was wrong.
TEST(Models, DamagedDescriptionsAreRefused) {
    testsupport::EngineHarness h;
    EXPECT_EQ(engine::Resources::Load<engine::Prefab>("models/Broken"), nullptr);
    EXPECT_EQ(h.Instantiate("models/Broken"), nullptr);
    struct Case {
        const char* name;
        const char* text;
        const char* reason;  // part of the error, nullptr when accepted
    };
    const Case cases[] = {
        {"not json", "{", "JSON object"},
        {"clips not a list", R"({"clips": {}})", "not an array"},
        {"clip without a name", R"({"clips": [{"length": 1}]})", "needs a name"},
        {"negative length", R"({"clips": [{"name": "A", "length": -0.5}]})", "length"},
        {"zero frame rate", R"({"clips": [{"name": "A", "length": 1, "frameRate": 0}]})",
         "frame rate"},
        {"default state not a name", R"({"clips": [], "defaultState": 3})", "defaultState"},
        {"zero length accepted", R"({"clips": [{"name": "A", "length": 0}]})", nullptr},
        {"no clips accepted", R"({"name": "Rock"})", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows without a reason are the accepted edge cases. They share the table so that the
        // limit is visible: a length of 0 passes where -0.5 is refused.
        if (!c.reason) {
            EXPECT_NE(engine::ModelLoader::FromText(c.text), nullptr);
            continue;
        }
        try {
            engine::ModelLoader::FromText(c.text);
            // Reached only when the parser did not throw. It records a failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    // A default state no clip has falls back to the first clip; no clips: no state at all.
    auto prefab = engine::ModelLoader::FromText(
        R"({"clips": [{"name": "A", "length": 0}, {"name": "B", "length": 1}], "defaultState": "Z"})");
    // The description names Z as its default state but only has clips A and B, so the copy must
    // start in A.
    GameObject* go = engine::Object::Instantiate(prefab);
    const auto info = go->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("A"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 1.0f);  // a clip of length 0 is always at its end
    GameObject* rock = engine::Object::Instantiate(engine::ModelLoader::FromText("{}"));
    const auto none = rock->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0);
    EXPECT_FALSE(none.IsName(""));
    EXPECT_FLOAT_EQ(none.normalizedTime, 0.0f);
    // With no clips there is no state to enter, so the request must leave the snapshot without a
    // name.
    rock->GetComponent<Animator>()->Play("Idle");  // ignored
    EXPECT_TRUE(rock->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).name.empty());
}

// Each row follows frames x 0.125 x speed x time scale / clip length. Attack at speed 2 for 4
// frames gives 0.5 s x 2 / 0.5 = 2.0, and at speed 0.5 it gives 0.25 / 0.5 = 0.5. The value is not
// clamped or wrapped at 1, whether the clip loops or not.
TEST(AnimatorTime, NormalisedTimeWithSpeedTimeScaleAndLooping) {
    struct Case {
        const char* state;
        float speed, timeScale;
        int frames;
        float expected;
    };
    const Case cases[] = {
        {"Attack", 1, 1, 3, 0.75f},  // 0.375 s of 0.5
        {"Attack", 1, 1, 4, 1.0f},   // the end of a clip that does not loop
        {"Attack", 1, 1, 12, 3.0f},  // and on past it
        {"Idle", 1, 1, 12, 1.5f},    // looping: the whole part counts the passes
        {"Attack", 2, 1, 4, 2.0f},  {"Attack", 0.5f, 1, 4, 0.5f},
        {"Attack", 1, 2, 4, 2.0f},  {"Attack", 1, 0, 8, 0.0f},  // time scale 0 stops it
        {"Attack", 0, 1, 8, 0.0f},                              // speed 0 too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " speed " + std::to_string(c.speed) + " scale " +
                     std::to_string(c.timeScale));
        // A new fixture for each row, so that no elapsed time or speed carries over from the row
        // before.
        KnightFixture f;
        f.anim->speed = c.speed;
        engine::Time::SetTimeScale(c.timeScale);
        f.anim->Play(c.state);
        f.h.StepFrames(c.frames, kAnimatorStep);
        EXPECT_FLOAT_EQ(f.Normalized(), c.expected);
        // The snapshot reports the animator's own speed; the time scale is not multiplied into it,
        // as the rows with a scale of 2 or 0 show.
        EXPECT_FLOAT_EQ(f.anim->GetCurrentAnimatorStateInfo(0).speed, c.speed);
        // The scale is global, so it goes back to 1 before the next row. The checks above are
        // non-fatal, so this line is reached even after a mismatch.
        engine::Time::SetTimeScale(1);
    }
}

// Runs small scripts of requests and frame steps against a new animator and checks three things at
// the end: which state the snapshot names, its normalised time and whether a fade is running.
// During a fade the snapshot describes the destination, not the state being left.
TEST(AnimatorRequests, PlayAndCrossFadeRules) {
    struct Op {
        enum Kind { Play, CrossFade, FixedFade, Step, PlayAt, PlayOnLayer } kind;
        const char* state = "";
        // For PlayOnLayer it carries the layer index, cast to int in the same way as a frame
        // count.
        float value = 0;  // fade fraction, seconds, start offset, or frames
    };
    // Worked example for the fades: 0.5 of Idle's 1.0 s is a fade of 0.5 s, or 4 frames. After 2
    // frames Move stands at 0.25 / 0.8 = 0.3125 and the fade is still running; after 4 it stands
    // at 0.5 / 0.8 = 0.625 and the fade is over. A fixed fade of 0.25 s takes 2 frames whatever
    // the source clip's length, which puts Victory at 0.25 / 2.0 = 0.125.
    struct Case {
        const char* name;
        std::vector<Op> ops;
        const char* state;
        float normalized;
        bool inTransition;
    };
    using K = Op::Kind;
    // Clip lengths: Idle 1.0 (default), Attack 0.5, Move 0.8, Victory 2.0; frames of 0.125 s.
    const Case cases[] = {
        {"play takes effect at once", {{K::Step, "", 2}, {K::Play, "Attack"}}, "Attack", 0, false},
        {"play from an offset", {{K::PlayAt, "Victory", 0.25f}}, "Victory", 0.25f, false},
        {"play always restarts",
         {{K::Play, "Attack"}, {K::Step, "", 2}, {K::Play, "Attack"}},
         "Attack",
         0,
         false},
        {"cross-fade takes effect at once", {{K::CrossFade, "Move", 0.5f}}, "Move", 0, true},
        {"the fade's destination advances",
         {{K::CrossFade, "Move", 0.5f}, {K::Step, "", 2}},
         "Move",
         0.3125f,
         true},
        {"a fade lasts its fraction of the state left (0.5 of Idle)",
         {{K::CrossFade, "Move", 0.5f}, {K::Step, "", 4}},
         "Move",
         0.625f,
         false},
        {"cross-fade to the running fade's destination is ignored",
         {{K::CrossFade, "Move", 0.5f}, {K::Step, "", 2}, {K::CrossFade, "Move", 0.5f}},
         "Move",
         0.3125f,
         true},
        {"cross-fade to the current state without a fade restarts it",
         {{K::Step, "", 6}, {K::CrossFade, "Idle", 0.25f}},
         "Idle",
         0,
         true},
        {"cross-fade of length 0 to the current state restarts it",
         {{K::Play, "Attack"}, {K::Step, "", 3}, {K::CrossFade, "Attack", 0}},
         "Attack",
         0,
         false},
        {"cross-fade elsewhere during a fade goes there",
         {{K::CrossFade, "Move", 0.5f}, {K::Step, "", 1}, {K::CrossFade, "Attack", 0.1f}},
         "Attack",
         0,
         true},
        {"cross-fade back to the fade's source restarts it",
         {{K::CrossFade, "Move", 0.5f}, {K::Step, "", 1}, {K::CrossFade, "Idle", 0.1f}},
         "Idle",
         0,
         true},
        {"play ends a fade", {{K::CrossFade, "Move", 0.5f}, {K::Play, "Move"}}, "Move", 0, false},
        {"the last request of a frame wins",
         {{K::Play, "Attack"}, {K::CrossFade, "Move", 0.5f}, {K::Play, "Victory"}},
         "Victory",
         0,
         false},
        {"fixed-time fade",
         {{K::FixedFade, "Victory", 0.25f}, {K::Step, "", 1}},
         "Victory",
         0.0625f,
         true},
        {"fixed-time fade over",
         {{K::FixedFade, "Victory", 0.25f}, {K::Step, "", 2}},
         "Victory",
         0.125f,
         false},
        {"unknown states are ignored",
         {{K::Step, "", 2}, {K::Play, "Finish"}, {K::CrossFade, "Finish", 0.2f}},
         "Idle",
         0.25f,
         false},
        {"other layers have no states",
         {{K::Step, "", 2}, {K::PlayOnLayer, "Attack", 1}},
         "Idle",
         0.25f,
         false},
        {"layer 0 is the base layer", {{K::PlayOnLayer, "Attack", 0}}, "Attack", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KnightFixture f;
        for (const Op& op : c.ops) {
            // The switch has no default, so a new kind of operation needs its own case here or its
            // rows will silently do nothing.
            switch (op.kind) {
                case K::Play:
                    f.anim->Play(op.state);
                    break;
                case K::PlayAt:
                    // Layer -1 stands for the base layer, as in the time read of the fixture. The
                    // third argument is a normalised offset, so 0.25 of Victory is 0.5 s into the
                    // clip.
                    f.anim->Play(op.state, -1, op.value);
                    break;
                case K::PlayOnLayer:
                    f.anim->Play(op.state, static_cast<int>(op.value));
                    break;
                case K::CrossFade:
                    f.anim->CrossFade(op.state, op.value);
                    break;
                case K::FixedFade:
                    f.anim->CrossFadeInFixedTime(op.state, op.value);
                    break;
                case K::Step:
                    f.h.StepFrames(static_cast<int>(op.value), kAnimatorStep);
                    break;
            }
        }
        // No frame is stepped after the last operation unless the row says so, so these reads also
        // prove that a request shows up at once and not on the next update.
        EXPECT_TRUE(f.Is(c.state)) << f.anim->GetCurrentAnimatorStateInfo(0).name;
        EXPECT_FLOAT_EQ(f.Normalized(), c.normalized);
        EXPECT_EQ(f.anim->IsInTransition(0), c.inTransition);
        EXPECT_EQ(f.anim->CurrentNormalizedTime(1), 0.0f) << "other layers have no state";
    }
    // Nor has an animator without a controller.
    testsupport::EngineHarness h;
    // Added directly to an empty object, so it never receives a controller. Both ways of reading
    // the time must cope with that and give 0.
    const Animator* bare = GameObject::Create("Bare")->AddComponent<Animator>();
    EXPECT_EQ(bare->CurrentNormalizedTime(0), 0.0f);
    EXPECT_EQ(bare->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

// Separates two kinds of pause. Disabling the component only freezes it, while a change from
// inactive to active in the hierarchy starts the default state again. Each block continues from
// the state the block before left behind, so their order matters.
TEST(AnimatorLifecycle, DisabledHoldsActivationAndRebindRestart) {
    KnightFixture f;
    f.anim->Play("Victory");
    f.h.StepFrames(4, kAnimatorStep);
    // 4 frames are 0.5 s, a quarter of Victory's 2.0 s. The same step while disabled must add
    // nothing, and once more after enabling brings it to 0.5.
    EXPECT_FLOAT_EQ(f.Normalized(), 0.25f);
    // Disabled: holds its state and time; enabled again: goes on from there.
    f.anim->SetEnabled(false);
    f.h.StepFrames(4, kAnimatorStep);
    EXPECT_TRUE(f.Is("Victory"));
    EXPECT_FLOAT_EQ(f.Normalized(), 0.25f);
    f.anim->SetEnabled(true);
    f.h.StepFrames(4, kAnimatorStep);
    EXPECT_FLOAT_EQ(f.Normalized(), 0.5f);
    // Hiding and showing the object (even within one frame) restarts the default state.
    f.go->SetActive(false);
    f.go->SetActive(true);
    EXPECT_TRUE(f.Is("Idle"));
    EXPECT_FLOAT_EQ(f.Normalized(), 0.0f);
    // So does activating a parent, and a request made while hidden does not survive it.
    GameObject* parent = GameObject::Create("Parent");
    f.go->SetParent(parent);
    parent->SetActive(false);
    // The animator is inactive through its parent at this point, and frames pass before it is
    // shown again. Activation must still end in Idle and not in the Attack asked for here.
    f.anim->Play("Attack");
    f.h.StepFrames(2, kAnimatorStep);
    parent->SetActive(true);
    EXPECT_TRUE(f.Is("Idle"));
    EXPECT_FLOAT_EQ(f.Normalized(), 0.0f);
    // An activation while the component was disabled counts as well, once it is enabled again.
    f.anim->Play("Victory");
    f.h.StepFrames(2, kAnimatorStep);
    // The order is the point: the component is disabled first, so the activation happens while it
    // cannot react, and the restart has to show once it is enabled.
    f.anim->SetEnabled(false);
    parent->SetActive(false);
    parent->SetActive(true);
    f.anim->SetEnabled(true);
    EXPECT_TRUE(f.Is("Idle"));
    EXPECT_FLOAT_EQ(f.Normalized(), 0.0f);
    // Rewind to the first pose.
    f.anim->CrossFade("Move", 0.5f);
    f.h.StepFrames(1, kAnimatorStep);
    f.anim->Rebind();
    EXPECT_TRUE(f.Is("Idle"));
    EXPECT_FLOAT_EQ(f.Normalized(), 0.0f);
    EXPECT_FALSE(f.anim->IsInTransition(0));
}

// Follows one component through automatic start, natural end, looping, the two forms of Stop, and
// time that stands still. Open lasts 0.5 s and ends; Glow lasts 0.25 s and loops.
TEST(LegacyAnimation, PlayStopAndIsPlaying) {
    testsupport::EngineHarness h;
    GameObject* go = GameObject::Create("Box");
    // Inactive while the clips are filled in, because activation is what starts the first clip.
    // Adding the component to an active object would have it wake with an empty list.
    go->SetActive(false);
    auto* a = go->AddComponent<Animation>();
    a->clips = {{"Open", 0.5f, 30, false}, {"Glow", 0.25f, 30, true}};
    go->SetActive(true);  // plays the first clip on its own
    EXPECT_TRUE(a->IsPlaying("Open"));

    // Does not loop: plays until its end, then stops and rewinds.
    h.StepFrames(3, kAnimatorStep);
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_FLOAT_EQ(a->PlayingTime(), 0.375f);
    // The fourth frame brings the time to exactly 0.5 s. Reaching the end counts as finished, so
    // the clip stops on this frame and not on the one after.
    h.StepFrames(1, kAnimatorStep);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_FALSE(a->IsPlaying("Open"));

    // Loops: keeps playing.
    EXPECT_TRUE(a->Play("Glow"));
    // 10 frames are 1.25 s, five full passes of Glow.
    h.StepFrames(10, kAnimatorStep);
    EXPECT_TRUE(a->IsPlaying("Glow"));
    EXPECT_FALSE(a->IsPlaying("Open"));
    // Stop by another name leaves it; stop by its name or stop all ends it.
    a->Stop("Open");
    EXPECT_TRUE(a->IsPlaying("Glow"));
    a->Stop("Glow");
    EXPECT_FALSE(a->IsPlaying());
    // An unknown name is reported through the return value and starts nothing.
    EXPECT_FALSE(a->Play("Missing"));
    EXPECT_FALSE(a->IsPlaying());
    // Without an argument, Play takes the clip named by this field rather than the first in the
    // list.
    a->clip = "Glow";
    EXPECT_TRUE(a->Play());
    a->Stop();
    EXPECT_FALSE(a->IsPlaying());

    // Scaled time: at time scale 0 nothing advances; a disabled component holds.
    a->Play("Open");
    engine::Time::SetTimeScale(0);
    // 1.25 s of frames would be well past the end of Open, so still playing at time 0 shows that
    // the scaled clock is used.
    h.StepFrames(10, kAnimatorStep);
    EXPECT_TRUE(a->IsPlaying("Open"));
    EXPECT_FLOAT_EQ(a->PlayingTime(), 0.0f);
    // Back to normal before the next check, so that only the disabled component can be what holds
    // the time at 0.
    engine::Time::SetTimeScale(1);
    a->SetEnabled(false);
    h.StepFrames(10, kAnimatorStep);
    EXPECT_FLOAT_EQ(a->PlayingTime(), 0.0f);

    // Without playAutomatically nothing starts on its own.
    GameObject* card = h.Instantiate("prefab/Card");
    EXPECT_FALSE(card->GetComponent<Animation>()->IsPlaying());
}
