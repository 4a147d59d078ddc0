#pragma once

// Small battle fixtures on the headless harness: units on plain models made in code, rows and
// skills built in code, the battle's frame loop driven by a NormalStageControl, frames of a
// whole binary fraction of a second so the rules' numbers come out exact in single precision.

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "battle/BattleManager.h"
#include "battle/Unit.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/RandomSource.h"
#include "support/GameHarness.h"
#include "tables/CharacterDatas.h"
#include "tables/UnitSkillData.h"

#include <gtest/gtest.h>

namespace battletest {

/// The number a unit's animator reports for a state.
constexpr int Reports(ZUG::eUnitStateType state) {
    return static_cast<int>(state);
}

/// One frame of the fixtures: 1/8 s, exact in binary.
constexpr double kDt = 0.125;

/// The clips of the fixture model.
std::vector<engine::AnimationClip> StandardClips();

/// A character row: melee (attackType 1) unless told, one attack a second, hero buff none.
CharacterData Row(int hp, float attackRange, int attackType = 1, float movement = 8.0f,
                  int unitType = 1);

/// A skill row with its cooldown; the other fields zero.
UnitSkill Skill(int skillIndex, float coolTime, float rangRadius = 0.0f, int passiveReq = 0,
                float reqValue = 0.0f);

/// Integer rolls in a scripted order (then the lower bound of each range), counted.
class ScriptedRolls : public engine::RandomSource {
public:
    int Range(int minInclusive, int maxExclusive) override;
    float Range(float minInclusive, float /*maxInclusive*/) override { return minInclusive; }

    std::deque<int> next;
    /// Integer draws made so far.
    int draws = 0;
};

/// A battle on the built resources with no tables loaded but the skills the test gives, a scene
/// controller running the frame loop, the battle before its start.
class BattleTest : public testsupport::GameTest {
protected:
    BattleTest() : GameTest(testsupport::SettingsOnly()) {}
    void SetUp() override;

    BattleManager& Battle() { return *BattleManager::GetInstance(); }
    /// The skill table the units read at set-up.
    void UseSkills(std::initializer_list<UnitSkill> skills);
    /// The character table (summons and weapon changes read it).
    void UseCharacters(std::initializer_list<CharacterData> rows);
    /// Puts a scripted source in the random source's place; it stays until the test ends.
    ScriptedRolls& ScriptRolls(const std::vector<int>& rolls);

    /// A unit of kind U on a fresh model (sphere of `radius`, the standard clips unless told)
    /// at `position`, set up from `row` for `team` and appended to its team list.
    template <class U = Unit>
    U* AddUnit(const CharacterData& row, ZUG::eUnitTeamType team, const glm::vec3& position,
               float radius = 0.5f) {
        U* unit = MakeModel(position, radius, StandardClips())->template AddComponent<U>();
        Place(*unit, row, team);
        return unit;
    }
    /// The same without joining a list or setting up.
    template <class U = Unit>
    U* BareUnit(const glm::vec3& position, float radius = 0.5f,
                const std::vector<engine::AnimationClip>& clips = StandardClips()) {
        return MakeModel(position, radius, clips)->template AddComponent<U>();
    }

    /// The battle in progress (the start rules come with the board).
    void StartBattle() { Battle().BattleState = ZUG::eBattleState::BattleInProgress; }
    void Step(int frames, double dt = kDt) { H().StepFrames(frames, dt); }

private:
    engine::GameObject* MakeModel(const glm::vec3& position, float radius,
                                  const std::vector<engine::AnimationClip>& clips);
    void Place(Unit& unit, const CharacterData& row, ZUG::eUnitTeamType team);
};

/// A parameterised case's name: its own `name` member.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
    return param.param.name;
}

/// The state a unit reports.
int StateOf(const Unit& unit);

}  // namespace battletest
