#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "battle/AnimationController.h"
#include "battle/HeroUnit.h"
#include "battle/RaidBossUnit.h"
#include "battle_ui/HeroUnitHpBar.h"
#include "battle_ui/IngameUnitStar.h"
#include "engine/anim/Animator.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "engine/scene/SphereCollider.h"
#include "support/GameHarness.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"
#include "tables/SkillBuffData.h"
#include "tables/StageDatas.h"
#include "tables/UnitSkillData.h"

namespace {

// The clips the animation driver and the unit states play.
constexpr std::string_view kUnitClips[] = {"Idle", "Attack", "Move", "Skill", "Victory"};

// The enemy-coloured model: the same path with "R" as its last letter.
std::string OpposingModel(const std::string& model) {
    return model.substr(0, model.size() - 1) + "R";
}

// The built resources booted as the game boots: every table loaded.
using BattleContent = testsupport::GameTest;

// Every model the character table names exists in both colourings, is a model with a sphere
// collider and every clip the battle plays, and starts in a state named after one of its clips
// (otherwise every clip would play at speed 0).
TEST_F(BattleContent, EveryModelTheTablesNameLoadsWithItsColliderAndClips) {
    std::set<std::string> checked;
    for (const CharacterData& row : GameBalance::characterData->characters) {
        for (const std::string& path : {row.model, OpposingModel(row.model)}) {
            if (!checked.insert(path).second)
                continue;
            SCOPED_TRACE(path);
            auto prefab = engine::Resources::Load<engine::Prefab>(path);
            ASSERT_TRUE(prefab);
            engine::GameObject* model = engine::Object::Instantiate(prefab);
            const auto* collider = model->GetComponent<engine::SphereCollider>();
            ASSERT_NE(collider, nullptr);
            EXPECT_GT(collider->radius, 0.0f);
            const engine::Animator* animator = model->GetComponent<engine::Animator>();
            ASSERT_NE(animator, nullptr);
            std::set<std::string> clips;
            for (const auto& clip : animator->Clips()) {
                EXPECT_GT(clip->length, 0.0f) << clip->name;
                EXPECT_GT(clip->frameRate, 0.0f) << clip->name;
                clips.insert(clip->name);
            }
            for (std::string_view clip : kUnitClips)
                EXPECT_TRUE(clips.count(std::string(clip))) << clip;
            if (row.isBoss) {
                EXPECT_TRUE(clips.count("Finish"));
            }
            EXPECT_TRUE(clips.count(animator->GetCurrentAnimatorStateInfo(0).name));
            EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).loop);
            engine::Object::DestroyImmediate(model);
        }
    }
}

// Every unit the tables can create loads on its model and animates: the board's unit kind per
// row, set up for the side the model's colouring belongs to.
TEST_F(BattleContent, EveryCharacterBecomesAUnitThatAnimates) {
    for (const CharacterData& row : GameBalance::characterData->characters) {
        for (const bool opposing : {false, true}) {
            SCOPED_TRACE(std::to_string(row.characterIndex) + (opposing ? " opposing" : ""));
            engine::GameObject* model =
                H().Instantiate(opposing && !row.isBoss ? OpposingModel(row.model) : row.model);
            ASSERT_NE(model, nullptr);
            Unit* unit = nullptr;
            if (row.isBoss)
                unit = model->AddComponent<RaidBossUnit>();
            else if (row.unitType == 2)
                unit = model->AddComponent<HeroUnit>();
            else
                unit = model->AddComponent<Unit>();
            unit->SetCharacterData(
                &row, opposing ? ZUG::eUnitTeamType::Enemy : ZUG::eUnitTeamType::Friend);
            AnimationController* animation = unit->AniController();
            EXPECT_EQ(animation->CurClipName(), "Idle");
            EXPECT_GT(animation->OriAniSpeed(), 0.0f);
            EXPECT_GT(unit->myCollRadius, 0.0f);
            EXPECT_EQ(unit->CurrentHP(), row.hp);
            EXPECT_EQ(unit->Skill(ZUG::eSkillSlotType::NormalSlot) != nullptr, row.normalSlot != 0);
            EXPECT_EQ(unit->Skill(ZUG::eSkillSlotType::ActiveSlot) != nullptr, row.activeSlot != 0);
            EXPECT_EQ(unit->Skill(ZUG::eSkillSlotType::AutoSlot) != nullptr,
                      row.autoskillSlot != 0);
            EXPECT_EQ(unit->Skill(ZUG::eSkillSlotType::PassiveSlot) != nullptr,
                      row.passiveSlot != 0);
            EXPECT_EQ(unit->myBuffskillData.has_value(), row.buffSlot != 0);
            if (row.unitType == 2 && !row.isBoss) {
                EXPECT_TRUE(static_cast<HeroUnit*>(unit)->HeroUnithpbarUI);
            }
            unit->ChangeAnimation("Attack", 0.0f, true);
            H().StepFrames(1);
            EXPECT_EQ(animation->CurAnimator()->GetCurrentAnimatorStateInfo(0).name, "Attack");
            EXPECT_GT(animation->NormalizedTime(), 0.0f);
            engine::Object::Destroy(model);
        }
    }
}

TEST_F(BattleContent, EveryBulletMapAndOverlayTheBattleNamesExists) {
    std::set<std::string> templates;
    for (const CharacterData& row : GameBalance::characterData->characters)
        if (!row.bullet.empty())
            templates.insert(row.bullet);
    for (const StageData& stage : GameBalance::stageData->stages)
        templates.insert(stage.sceneData);
    for (const DailyStageData& stage : GameBalance::dailystagedata->dailyStages)
        templates.insert(stage.sceneData);
    // The effects the unit states show themselves.
    for (const char* effect : {"Explosion_Body_A", "000FX_LightningStrike_02", "FX_Dust_Run"})
        templates.insert(std::string("FX/Prefabs/") + effect);
    for (const std::string& path : templates)
        EXPECT_TRUE(engine::Resources::Load<engine::Prefab>(path)) << path;

    engine::GameObject* star = H().Instantiate("prefab/Ingame/IngameUnitStar");
    ASSERT_NE(star, nullptr);
    EXPECT_NE(star->GetComponent<IngameUnitStar>(), nullptr);
    engine::GameObject* bar = H().Instantiate("prefab/Ingame/HeroUnitHpBar");
    ASSERT_NE(bar, nullptr);
    const HeroUnitHpBar* hpBar = bar->GetComponent<HeroUnitHpBar>();
    ASSERT_NE(hpBar, nullptr);
    EXPECT_TRUE(hpBar->TargetUnitHpbar && hpBar->HeroLevelText && hpBar->HPBarFillImage);
    EXPECT_TRUE(engine::Resources::Load<engine::Sprite>(HeroUnitHpBar::kEnemyFillSprite));
}

// Every ability code of the skill and buff tables is one the skill rules know (0: none).
TEST_F(BattleContent, EveryAbilityTheTablesNameIsKnown) {
    auto known = [](int code) {
        return code == 0 ||
               (code >= static_cast<int>(ZUG::eSkillAbilityType::Damage) &&
                code <= static_cast<int>(ZUG::eSkillAbilityType::AddAttackDamage)) ||
               (code >= static_cast<int>(ZUG::eSkillAbilityType::AirMove) &&
                code <= static_cast<int>(ZUG::eSkillAbilityType::Changeweapon));
    };
    for (const UnitSkill& skill : GameBalance::unitskilldata->skills)
        for (const int code :
             {skill.abilityEx1, skill.abilityEx2, skill.abilityEx3, skill.abilityEx4})
            EXPECT_TRUE(known(code)) << "skill " << skill.skillIndex << " names ability " << code;
    for (const SkillBuff& buff : GameBalance::skillbuffdata->skillBuffs)
        for (const int code : {buff.abilityEx1, buff.abilityEx2, buff.abilityEx3, buff.abilityEx4})
            EXPECT_TRUE(known(code)) << "buff " << buff.skillBuffId << " names ability " << code;
}

// The skill rows' numbers mean what the skill rules read: a percent value is a fraction (1.0 is
// the whole base, so a damage of 100 would be a hundred attacks), and an ability that makes a
// timed or cycle buff has a lifetime (a buff of 0 s ends in its first update without effect).
TEST_F(BattleContent, SkillAbilityNumbersAreFractionsAndTimedAbilitiesLast) {
    using Ability = ZUG::eSkillAbilityType;
    const auto timed = [](int code) {
        switch (static_cast<Ability>(code)) {
            case Ability::Damage:
            case Ability::Teleport:
            case Ability::CreateObject:
            case Ability::Push:
            case Ability::AirMove:
            case Ability::Resurrection:
            case Ability::AddGold:
            case Ability::MesmerizeImmune:
            case Ability::TargetJump:
            case Ability::Changeweapon:
            case Ability::Non:
                return false;
            default:
                return true;
        }
    };
    for (const UnitSkill& skill : GameBalance::unitskilldata->skills) {
        const struct {
            int code, valueType;
            float value, maxTime;
        } groups[] = {
            {skill.abilityEx1, skill.ex1ValueType, skill.ex1Value, skill.ex1Maxtime},
            {skill.abilityEx2, skill.ex2ValueType, skill.ex2Value, skill.ex2Maxtime},
            {skill.abilityEx3, skill.ex3ValueType, skill.ex3Value, skill.ex3Maxtime},
            {skill.abilityEx4, skill.ex4ValueType, skill.ex4Value, skill.ex4Maxtime},
        };
        for (const auto& g : groups) {
            SCOPED_TRACE("skill " + std::to_string(skill.skillIndex) + " ability " +
                         std::to_string(g.code));
            if (g.valueType == static_cast<int>(ZUG::eSkillAbilityValueType::Percent)) {
                EXPECT_LT(g.value, 10.0f);
            }
            if (timed(g.code)) {
                EXPECT_GT(g.maxTime, 0.0f);
            }
        }
    }
    for (const SkillBuff& buff : GameBalance::skillbuffdata->skillBuffs)
        for (const auto& [type, value] : {std::pair{buff.ex1ValueType, buff.ex1Value},
                                          {buff.ex2ValueType, buff.ex2Value},
                                          {buff.ex3ValueType, buff.ex3Value},
                                          {buff.ex4ValueType, buff.ex4Value}})
            if (type == static_cast<int>(ZUG::eSkillAbilityValueType::Percent)) {
                EXPECT_LT(value, 10.0f) << "buff " << buff.skillBuffId;
            }
}

}  // namespace
