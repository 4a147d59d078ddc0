/*
 * Builds what the battle tests run on: table rows with plain defaults, models made of a collider
 * and an animator, and a stage object whose controller runs the frame loop. A test first installs
 * the tables or rolls it needs, then adds units, each set up from its row before it joins a team
 * list.
 */
#include "BattleFixture.h"

#include <memory>

#include "battle/NormalStageControl.h"
#include "engine/anim/Animator.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/SphereCollider.h"
#include "tables/GameBalance.h"

namespace battletest {

// Tests change clips by index, so the order is part of the contract. Each length is a whole number
// of frames at 30 fps, such as 45 for "Skill".
std::vector<engine::AnimationClip> StandardClips() {
    return {
        {"Idle", 1.0f, 30.0f, true},     {"Attack", 1.0f, 30.0f, false},
        {"Move", 1.0f, 30.0f, true},     {"Skill", 1.5f, 30.0f, false},
        {"Victory", 2.0f, 30.0f, false}, {"Finish", 2.5f, 30.0f, false},
    };
}

CharacterData Row(int hp, float attackRange, int attackType, float movement, int unitType) {
    CharacterData row;
    row.characterIndex = 100101;
    row.unitType = unitType;
    row.tier = 1;
    row.hp = hp;
    row.attack = 100;
    row.attackSpeed = 1.0f;
    row.movement = movement;
    row.attackType = attackType;
    row.attackRange = attackRange;
    row.powerRating = 100;
    return row;
}

UnitSkill Skill(int skillIndex, float coolTime, float rangRadius, int passiveReq, float reqValue) {
    UnitSkill skill;
    skill.skillIndex = skillIndex;
    skill.coolTime = coolTime;
    skill.rangRadius = rangRadius;
    skill.passiveReq = passiveReq;
    skill.reqValue = reqValue;
    return skill;
}

void BattleTest::SetUp() {
    engine::GameObject::Create("Stage")->AddComponent<NormalStageControl>();
}

// Replaces the whole table, so a second call drops the first call's rows. Call it before adding
// the units that need the skills.
void BattleTest::UseSkills(std::initializer_list<UnitSkill> skills) {
    auto table = std::make_shared<UnitSkillData>();
    table->skills = skills;
    GameBalance::unitskilldata = table;
}

void BattleTest::UseCharacters(std::initializer_list<CharacterData> rows) {
    auto table = std::make_shared<CharacterDatas>();
    table->characters = rows;
    GameBalance::characterData = table;
}

// Scripted values are returned unclamped, so they must suit the range asked for. With 3 and 7
// scripted, three calls of Range(0, 10) give 3, 7, 0 and draws is 3. An empty range counts as a
// draw but uses up no value.
int ScriptedRolls::Range(int minInclusive, int maxExclusive) {
    ++draws;
    if (next.empty() || maxExclusive <= minInclusive)
        return minInclusive;
    const int value = next.front();
    next.pop_front();
    return value;
}

ScriptedRolls& BattleTest::ScriptRolls(const std::vector<int>& rolls) {
    auto source = std::make_unique<ScriptedRolls>();
    source->next.assign(rolls.begin(), rolls.end());
    // Taken before the move: the random source then owns the object, which stays at the same
    // address.
    ScriptedRolls& held = *source;
    engine::Random::SetSource(std::move(source));
    return held;
}

engine::GameObject* BattleTest::MakeModel(const glm::vec3& position, float radius,
                                          const std::vector<engine::AnimationClip>& clips) {
    engine::GameObject* model = engine::GameObject::Create("Model");
    model->GetTransform()->SetPosition(position);
    model->AddComponent<engine::SphereCollider>()->radius = radius;
    // "Idle" is the starting state, so custom clip lists should keep a clip of that name.
    model->AddComponent<engine::Animator>()->SetRuntimeController(
        std::make_shared<engine::RuntimeAnimatorController>(clips, "Idle"));
    return model;
}

void BattleTest::Place(Unit& unit, const CharacterData& row, ZUG::eUnitTeamType team) {
    unit.SetCharacterData(&row, team);
    // A team without a list leaves the unit set up but unlisted.
    if (BattleManager::UnitList* list = Battle().TeamList(team))
        list->emplace_back(&unit);
}

int StateOf(const Unit& unit) {
    return unit.StateController().GetCurrentState();
}

}  // namespace battletest
