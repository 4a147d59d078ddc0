/*
 * Puts single units on code-built models and checks how their AnimationController picks clips,
 * scales their speed, counts frames and reports the end of a clip. Model() makes the unit and adds
 * it to the friend list, a test then starts a clip by state key, by name or through a unit state,
 * and Step() advances the battle's frames before the controller is read again. With frames of 1/8
 * s the expected times and frame counts are exact, so floats are compared with EXPECT_EQ. The
 * window tests at the end use other frame lengths and compare against ranges instead.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/AnimationController.h"
#include "battle/State_Move.h"
#include "battle/State_Resurrection.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace battletest {
namespace {

using Team = ZUG::eUnitTeamType;

class Animation : public BattleTest {
protected:
    // Goes through BareUnit because AddUnit always uses the standard clips. BareUnit neither sets
    // the unit up nor lists it, so both are done here.
    Unit* Model(const std::vector<engine::AnimationClip>& clips = StandardClips()) {
        Unit* unit = BareUnit({}, 0.5f, clips);
        CharacterData row = Row(100, 1.5f);
        unit->SetCharacterData(&row, Team::Friend);
        Battle().FriendList.emplace_back(unit);
        return unit;
    }
    static std::string Playing(const Unit& unit) {
        return unit.AniController()->CurAnimator()->GetCurrentAnimatorStateInfo(0).name;
    }
};

TEST_F(Animation, TheClipOfEachStateKey) {
    struct Case {
        int key;
        const char* clip;  // nullptr: no clip is started
        bool resetsSpeed;
    };
    for (const Case& c : {Case{-1, "Idle", true}, Case{0, "Idle", true}, Case{1, "Attack", true},
                          Case{2, "Attack", true}, Case{3, "Attack", true}, Case{4, "Attack", true},
                          Case{5, "Move", true}, Case{6, "Idle", false}, Case{7, "Move", true},
                          Case{8, nullptr, false}, Case{14, nullptr, false}}) {
        Unit* unit = Model();
        AnimationController* animation = unit->AniController();
        // No key in the table starts "Skill", so finding it still playing proves that the key
        // started nothing. The speed of 3 likewise shows whether the key reset it: key 6 starts
        // "Idle" but leaves the 3.
        animation->SetAnimation("Skill", 0.0f, true);
        animation->SetCustomAniSpeed(3.0f);
        // Repeating the current key does not restart its clip, so the last key must differ from
        // every key in the table.
        unit->AniType = 99;  // some other key was chosen last
        unit->ChangeAnimation(c.key, 0.0f, true);
        EXPECT_EQ(animation->CurClipName(), c.clip ? c.clip : "Skill") << "key " << c.key;
        EXPECT_EQ(Playing(*unit), c.clip ? c.clip : "Skill") << "key " << c.key;
        EXPECT_EQ(animation->CustomAniSpeed(), c.resetsSpeed ? 1.0f : 3.0f) << "key " << c.key;
        EXPECT_EQ(unit->AniType, c.key);
    }
}

TEST_F(Animation, TheSameStateKeyTwiceStartsItsClipOnce) {
    Unit* unit = Model();
    unit->ChangeAnimation(7, 0.0f, true);
    Step(2);
    // The count must be above zero here, or a restart could not be told from a clip that kept
    // running.
    const float frames = unit->AniController()->CurFrame();
    EXPECT_GT(frames, 0.0f);
    unit->ChangeAnimation(7, 0.0f, true);
    EXPECT_EQ(unit->AniController()->CurFrame(), frames);
    // By name the clip starts over.
    unit->ChangeAnimation("Move", 0.0f, true);
    EXPECT_EQ(unit->AniController()->CurFrame(), 0.0f);
}

TEST_F(Animation, TheStatesStartTheirClips) {
    Unit* unit = Model();
    EXPECT_EQ(Playing(*unit), "Idle");  // the creation step enters idle
    // The target stands 20 units away, well outside the attack range of 1.5. No frame is stepped
    // in this test, so the clips seen are those started by entering the states.
    Unit* target = AddUnit(Row(100, 1.5f), Team::Enemy, glm::vec3(20.0f, 0.0f, 0.0f));
    unit->SetTarget(target);
    unit->ChangeState(State_Move::Instance());
    EXPECT_EQ(Playing(*unit), "Move");
    unit->ChangeState(State_Resurrection::Instance());
    EXPECT_EQ(Playing(*unit), "Idle");
}

// The expected factor is 1 plus the seconds by which the clip outlasts attackSpeed, and 1 when it
// does not. A 3 s clip at 0.5 gives 1 + 2.5 = 3.5, not the ratio 6; the 1.5 s clip at 1.0 gives
// 1.5 either way.
TEST_F(Animation, AnAttackLongerThanTheAttackIntervalIsSpedUpToFitIt) {
    struct Case {
        float clipLength;
        float attackSpeed;
        float factor;
    };
    for (const Case& c : {Case{1.5f, 1.0f, 1.5f}, Case{1.5f, 2.0f, 1.0f}, Case{1.5f, 1.5f, 1.0f},
                          Case{3.0f, 0.5f, 3.5f}}) {
        std::vector<engine::AnimationClip> clips = StandardClips();
        // Index 1 is "Attack" in the order of StandardClips().
        clips[1].length = c.clipLength;
        Unit* unit = Model(clips);
        unit->myUnitData.attackSpeed = c.attackSpeed;
        unit->ChangeAnimation("Attack", 0.0f, true);
        EXPECT_EQ(unit->AniController()->CustomAniSpeed(), c.factor)
            << c.clipLength << " s at " << c.attackSpeed;
        EXPECT_EQ(unit->AniController()->CurAnimator()->speed, c.factor);
        unit->ChangeAnimation("Move", 0.0f, true);
        EXPECT_EQ(unit->AniController()->CustomAniSpeed(), 1.0f);
    }
}

// A failed SetAnimation returns false and leaves the current clip and its frame count as they
// were.
TEST_F(Animation, AnUnknownClipChangesNothing) {
    Unit* unit = Model();
    AnimationController* animation = unit->AniController();
    Step(2);
    const float frames = animation->CurFrame();
    EXPECT_FALSE(animation->SetAnimation("Dance", 0.0f, true));
    EXPECT_EQ(animation->CurClipName(), "Idle");
    EXPECT_EQ(animation->CurFrame(), frames);
    EXPECT_EQ(animation->GetAniClip("Dance"), nullptr);
    EXPECT_EQ(animation->GetAniClip("Skill")->length, 1.5f);
}

TEST_F(Animation, TheFrameCounterFollowsTheSpeedAndRestartsAtTheClipsEnd) {
    std::vector<engine::AnimationClip> clips = StandardClips();
    clips[3].length = 2.0f;  // "Skill": 60 whole frames at 30 fps
    Unit* unit = Model(clips);
    AnimationController* animation = unit->AniController();
    animation->SetAnimation("Skill", 0.0f, true);
    animation->SetCustomAniSpeed(2.0f);
    // Four frames of 1/8 s at factor 2 are 1 s of clip time, so the counter reads 30 of 60, which
    // already counts as the centre.
    Step(4);  // half a second at factor 2 and animator speed 1: 60 frames per second
    EXPECT_EQ(animation->CurFrame(), 30.0f);
    EXPECT_EQ(animation->MaxFrame(), 60.0f);
    EXPECT_EQ(animation->FrameRate(), 30.0f);
    EXPECT_EQ(animation->MaxTime(), 2.0f);
    EXPECT_TRUE(animation->AnimationCenter());
    EXPECT_FALSE(animation->AnimationEnd());
    Step(3);  // 1.75 s of clip time
    EXPECT_FALSE(animation->AnimationEnd());
    Step(1);
    EXPECT_TRUE(animation->AnimationEnd());
    Step(1);  // the counter restarts once the state has reached its end
    EXPECT_EQ(animation->CurFrame(), 0.0f);
    EXPECT_FALSE(animation->CheckLoop());
    animation->SetAnimation("Idle", 0.0f, true);
    EXPECT_TRUE(animation->CheckLoop());
}

// "Move" lasts 1 s, so seven frames reach 0.875 and the eighth reaches the end. Five more frames
// go well into the second pass, yet the end stays reported and the counter stays at 0.
TEST_F(Animation, ALoopingStateStaysEndedAfterItsFirstPass) {
    Unit* unit = Model();
    AnimationController* animation = unit->AniController();
    animation->SetAnimation("Move", 0.0f, true);
    Step(7);
    EXPECT_FALSE(animation->AnimationEnd());
    Step(1);
    EXPECT_TRUE(animation->AnimationEnd());
    Step(5);
    EXPECT_TRUE(animation->AnimationEnd());
    EXPECT_EQ(animation->CurFrame(), 0.0f);
}

// Whether some frame's reading of the attack clip lands in a window of normalised time (both
// ends included), as a state reading it once per frame sees it.
struct WindowCase {
    const char* name;
    float timeScale;
    double frame;  // real seconds per frame
    float from, to;
    bool fires;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.name;
}

class Windows : public Animation, public ::testing::WithParamInterface<WindowCase> {};

// The attack clip lasts 1 s, so one frame advances normalised time by timeScale * frame. At 2 *
// 0.1 the readings are 0, 0.2, 0.4, 0.6 and step over 0.45 to 0.55; at 1 * 0.1 the reading near
// 0.5 falls inside.
TEST_P(Windows, AreSeenWhenEachFramesAdvanceIsNarrowerThanTheWindow) {
    const WindowCase& c = GetParam();
    Unit* unit = Model();
    AnimationController* animation = unit->AniController();
    engine::Time::SetTimeScale(c.timeScale);
    animation->SetAnimation("Attack", 0.0f, true);
    bool seen = false;
    // The time is read before each step, so the first reading is the clip's start and the one that
    // ends the clip is not tested.
    while (!animation->AnimationEnd()) {
        const float t = animation->NormalizedTime();
        seen = seen || (t >= c.from && t <= c.to);
        Step(1, c.frame);
    }
    EXPECT_EQ(seen, c.fires);
}

// CaseName turns each name into part of the test's name, so names must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Animation, Windows,
    ::testing::Values(WindowCase{"SwingAt1xAnd40Fps", 1.0f, 0.025, 0.4f, 0.5f, true},
                      WindowCase{"SwingAt2xAnd40Fps", 2.0f, 0.025, 0.4f, 0.5f, true},
                      WindowCase{"SkillAt2xAnd20Fps", 2.0f, 0.05, 0.4f, 0.6f, true},
                      WindowCase{"SwingAt2xAnd10FpsIsLost", 2.0f, 0.1, 0.45f, 0.55f, false},
                      WindowCase{"SwingAt1xAnd10Fps", 1.0f, 0.1, 0.45f, 0.55f, true}),
    CaseName<WindowCase>);

}  // namespace
}  // namespace battletest
