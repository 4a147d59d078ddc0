#include "BattleFixture.h"

#include <memory>

#include "battle/BattleComponents.h"
#include "battle/NormalStageControl.h"
#include "battle_ui/BattleUIComponents.h"
#include "engine/Animator.h"
#include "engine/RuntimeAnimatorController.h"
#include "engine/SphereCollider.h"
#include "engine/Transform.h"
#include "foundation/FoundationComponents.h"
#include "foundation/GameBalance.h"

namespace battletest {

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
    BuiltResourcesTest::SetUp();
    testsupport::ClearStaticTables();
    RegisterFoundationComponents();
    RegisterBattleComponents();
    RegisterBattleUIComponents();
    engine::GameObject::Create("Stage")->AddComponent<NormalStageControl>();
}

void BattleTest::TearDown() {
    testsupport::ClearStaticTables();
    BuiltResourcesTest::TearDown();
}

void BattleTest::UseSkills(std::initializer_list<UnitSkill> skills) {
    auto table = std::make_shared<UnitSkillData>();
    table->skills = skills;
    GameBalance::unitskilldata = table;
}

engine::GameObject* BattleTest::MakeModel(const glm::vec3& position, float radius,
                                          const std::vector<engine::AnimationClip>& clips) {
    engine::GameObject* model = engine::GameObject::Create("Model");
    model->GetTransform()->SetPosition(position);
    model->AddComponent<engine::SphereCollider>()->radius = radius;
    model->AddComponent<engine::Animator>()->SetRuntimeController(
        std::make_shared<engine::RuntimeAnimatorController>(clips, "Idle"));
    return model;
}

void BattleTest::Place(Unit& unit, const CharacterData& row, ZUG::eUnitTeamType team) {
    unit.SetCharacterData(&row, team);
    if (BattleManager::UnitList* list = Battle().TeamList(team))
        list->emplace_back(&unit);
}

int StateOf(const Unit& unit) {
    return unit.StateController().GetCurrentState();
}

}  // namespace battletest
