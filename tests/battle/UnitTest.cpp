/*
 * Checks what a unit holds once it has been created and given its table row: body, reach, skills,
 * timers, HP and identifier, and the objects tied to it, such as tiles, tier stars and a hero's HP
 * bar. Units come from the battle fixture, either bare or built from a row, and the tests then
 * read their public fields. Reach is adjusted in the unit's own copy of the row, so the shared row
 * must keep its values. Rows, skills and the battle state have to be prepared before a unit is
 * added, because that is when they are read.
 */
#include <memory>

#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/AnimationController.h"
#include "battle/HeroUnit.h"
#include "battle/State_Idle.h"
#include "battle/Tile.h"
#include "battle/UnitManager.h"
#include "battle/UnitSkillController.h"
#include "battle_ui/HeroUnitHpBar.h"
#include "battle_ui/IngameUnitStar.h"
#include "engine/core/Transform.h"
#include "engine/scene/Rigidbody.h"
#include "state/InventoryData.h"

namespace battletest {
namespace {

using Team = ZUG::eUnitTeamType;

class UnitSetUp : public BattleTest {};

TEST_F(UnitSetUp, TheCreationStepPreparesBodyScaleReachAndIdle) {
    Unit* unit = BareUnit(glm::vec3(3.0f, 0.0f, 0.0f), 0.5f);
    EXPECT_EQ(unit->UnitGUID(), 1);
    EXPECT_EQ(unit->MyObject.Get(), unit->GetGameObject());
    const engine::Rigidbody* body = unit->myRigidBody.Get();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->useGravity);
    EXPECT_EQ(body->constraints, engine::RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(body->drag, 10.0f);
    EXPECT_EQ(body->mass, 100.0f);
    EXPECT_EQ(unit->GetTransform()->LocalScale(), glm::vec3(10.0f));
    // The collider radius of 0.5 is multiplied by the scale of 10, and it is this scaled radius
    // that the melee reach uses.
    EXPECT_EQ(unit->myCollRadius, 5.0f);
    ASSERT_NE(unit->AniController(), nullptr);
    EXPECT_EQ(unit->AniController()->CurClipName(), "Idle");
    EXPECT_EQ(unit->StateController().CurState, State_Idle::Instance());
    EXPECT_EQ(unit->Attackstartpos, glm::vec3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(unit->GetUnitSkillController()->Owner, unit);
}

// For attack type 1 the reach is the row's range plus the scaled radius: 1.5 + 0.5 * 10 = 6.5.
// Only when that sum is 0 does the reach become 10. Type 2 takes the range as it stands, so 30
// ignores the radius and 0 stays 0.
TEST_F(UnitSetUp, MeleeReachAddsTheColliderRadiusAndFallsBackToTen) {
    struct Case {
        int attackType;
        float rowRange;
        float radius;
        float reach;
    };
    for (const Case& c :
         {Case{1, 0.0f, 0.5f, 5.0f}, Case{1, 0.0f, 0.0f, 10.0f}, Case{1, 1.5f, 0.5f, 6.5f},
          Case{2, 30.0f, 0.5f, 30.0f}, Case{2, 0.0f, 0.0f, 0.0f}}) {
        Unit* unit = AddUnit(Row(100, c.rowRange, c.attackType), Team::Friend, {}, c.radius);
        EXPECT_EQ(unit->myUnitData.attackRange, c.reach)
            << "attackType " << c.attackType << ", range " << c.rowRange << ", radius " << c.radius;
        // The table row itself is untouched.
        EXPECT_EQ(unit->defaultUnitData->attackRange, c.rowRange);
    }
}

TEST_F(UnitSetUp, SkillsAreCopiedBySlotAndStartWithATenthOfTheirCooldown) {
    // Has to come before AddUnit, which looks up the slots of the row among these skills by index.
    UseSkills({Skill(1001, 1.0f), Skill(2001, 999.0f), Skill(3001, 30.0f, 7.0f),
               Skill(4001, 12.5f, 0.0f, 2, 0.3f)});
    CharacterData row = Row(1000, 1.5f);
    row.normalSlot = 1001;
    row.activeSlot = 2001;
    row.autoskillSlot = 3001;
    row.passiveSlot = 4001;
    Unit* unit = AddUnit(row, Team::Friend, {});
    ASSERT_NE(unit->Skill(ZUG::eSkillSlotType::NormalSlot), nullptr);
    EXPECT_EQ(unit->Skill(ZUG::eSkillSlotType::ActiveSlot)->skillIndex, 2001);
    EXPECT_EQ(unit->Skill(ZUG::eSkillSlotType::AutoSlot)->skillIndex, 3001);
    EXPECT_EQ(unit->Skill(ZUG::eSkillSlotType::PassiveSlot)->skillIndex, 4001);
    EXPECT_EQ(unit->attackTimer, 0.0f);       // the normal attack is ready at once
    EXPECT_EQ(unit->activeSkillTimer, 0.0f);  // 999 or more: ready at once
    // A tenth of the cooldown of 30.
    EXPECT_EQ(unit->autoSkillTimer, 3.0f);
    // This is 1.25, written as a product so that the exact comparison sees the same float rounding
    // on both sides.
    EXPECT_EQ(unit->passiveSkillTimer, 12.5f * 0.1f);
    EXPECT_EQ(unit->CurrentHP(), 1000);
    EXPECT_EQ(unit->teamtype, Team::Friend);

    // A slot naming no row stays empty.
    row.autoskillSlot = 3999;
    Unit* other = AddUnit(row, Team::Enemy, {});
    EXPECT_EQ(other->Skill(ZUG::eSkillSlotType::AutoSlot), nullptr);
}

// 980 + 50 would be 1030 and is cut to 1000, while 30 - 50 is kept as -20. The cap applies when HP
// is added.
TEST_F(UnitSetUp, HpIsCappedAtTheCopysMaximumButHasNoFloor) {
    Unit* unit = AddUnit(Row(1000, 1.5f), Team::Friend, {});
    unit->SetCurrentHP(980);
    unit->AddCurrentHP(50);
    EXPECT_EQ(unit->CurrentHP(), 1000);
    unit->SetCurrentHP(30);
    unit->AddCurrentHP(-50);
    EXPECT_EQ(unit->CurrentHP(), -20);
    EXPECT_EQ(StateOf(*unit), 0);  // no death check here
}

// The counter belongs to the UnitManager and not to the units, so after a reset a number can be
// given out again while its first holder still exists.
TEST_F(UnitSetUp, IdentifiersCountFromOneAfterAReset) {
    EXPECT_EQ(BareUnit({})->UnitGUID(), 1);
    EXPECT_EQ(BareUnit({})->UnitGUID(), 2);
    UnitManager::GetInstance()->ResetGUID();
    EXPECT_EQ(BareUnit({})->UnitGUID(), 1);
}

TEST_F(UnitSetUp, TilesMarkTheCellAndWriteOnlyAFriendlyUnitsPosition) {
    auto makeTile = [](int index) {
        Tile* tile = engine::GameObject::Create("Tile")->AddComponent<Tile>();
        tile->index_ = index;
        return tile;
    };
    Tile* tile = makeTile(12);
    Unit* friendly = AddUnit(Row(100, 1.5f), Team::Friend, {});
    // The last value is `char_pos`, the index of the occupied tile, with -1 for none.
    friendly->myInvenData = std::make_shared<InventoryData>(InventoryData{7, 100101, -1});
    // Switched off beforehand so that the check below proves that placing the unit turns it on.
    friendly->MyCollider->SetEnabled(false);
    friendly->SetTargetTile(tile);
    EXPECT_TRUE(tile->isOnUnit);
    EXPECT_EQ(tile->ontileCharacterobject.Get(), friendly->GetGameObject());
    EXPECT_TRUE(friendly->MyCollider->Enabled());
    EXPECT_EQ(friendly->myInvenData->char_pos, 12);
    friendly->SetTargetTile(nullptr);
    EXPECT_FALSE(tile->isOnUnit);
    EXPECT_FALSE(friendly->targetTile);
    EXPECT_FALSE(friendly->MyCollider->Enabled());
    EXPECT_EQ(friendly->myInvenData->char_pos, -1);
    // Switched on by hand: a second removal that was not ignored would turn it off again and be
    // noticed.
    friendly->MyCollider->SetEnabled(true);
    friendly->SetTargetTile(nullptr);  // no tile: nothing happens
    EXPECT_TRUE(friendly->MyCollider->Enabled());

    Unit* enemy = AddUnit(Row(100, 1.5f), Team::Enemy, {});
    // Starting at 3 exposes both possible writes, the 25 of placing the unit and the -1 of
    // removing it.
    enemy->myInvenData = std::make_shared<InventoryData>(InventoryData{8, 100101, 3});
    enemy->SetTargetTile(makeTile(25));
    enemy->SetTargetTile(nullptr);
    EXPECT_EQ(enemy->myInvenData->char_pos, 3);
}

// The stars need a friendly unit that is not a hero and is added while the battle has not begun;
// the three checks at the end break one of these conditions each. The state is therefore set
// before the first AddUnit.
TEST_F(UnitSetUp, AFriendlyArmyUnitPlacedBeforeTheBattleGetsItsTierStars) {
    Battle().BattleState = ZUG::eBattleState::BeforeBattle;
    CharacterData row = Row(100, 1.5f);
    row.tier = 4;
    Unit* army = AddUnit(row, Team::Friend, {});
    const auto* stars = dynamic_cast<const IngameUnitStar*>(army->FieldPickingStar.Get());
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->ParentUnit.Get(), army);
    int shown = 0;
    // ActiveSelf is the object's own flag, so four stars count as shown although their parent
    // object is still inactive.
    for (const auto& star : stars->_normalStar)
        shown += star && star->GetGameObject()->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 4);
    EXPECT_FALSE(stars->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(AddUnit(row, Team::Enemy, {})->FieldPickingStar);
    EXPECT_FALSE(AddUnit(Row(100, 1.5f, 1, 8.0f, 2), Team::Friend, {})->FieldPickingStar);
    StartBattle();
    EXPECT_FALSE(AddUnit(row, Team::Friend, {})->FieldPickingStar);
}

TEST_F(UnitSetUp, AHeroCarriesItsHpBarWhichGoesWithIt) {
    CharacterData row = Row(1200, 1.5f, 1, 8.0f, 2);
    row.tier = 3;
    HeroUnit* hero = AddUnit<HeroUnit>(row, Team::Enemy, glm::vec3(5.0f, 0.0f, 0.0f));
    ASSERT_TRUE(hero->HeroUnithpbarUI);
    // A Ref reads as false once its object is destroyed, so the bar can still be asked about after
    // the hero is gone.
    const engine::Ref<HeroUnitHpBar> bar =
        dynamic_cast<HeroUnitHpBar*>(hero->HeroUnithpbarUI.Get());
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->UITarget.Get(), hero);
    EXPECT_EQ(bar->GetTransform()->LocalScale(), glm::vec3(0.8f));
    EXPECT_EQ(bar->TargetUnitHpbar->MaxValue(), 1200.0f);
    // The level text shows the tier of the row.
    EXPECT_EQ(bar->HeroLevelText->text, "3");
    EXPECT_TRUE(bar->HPBarFillImage->sprite);  // the opposing side's fill
    hero->SetCurrentHP(700);
    // The bar picks up the new HP during a step and not inside SetCurrentHP.
    Step(1);
    EXPECT_EQ(bar->TargetUnitHpbar->Value(), 700.0f);
    engine::Object::Destroy(hero->GetGameObject());
    Step(2);
    EXPECT_FALSE(bar);
}

}  // namespace
}  // namespace battletest
