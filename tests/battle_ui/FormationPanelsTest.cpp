// The hero-battle formation chooser and the two stat panels under the HUD's buff buttons, as
// the player opens them from the merge board and taps them.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleSceneFixture.h"
#include "battle_ui/FormationListItem.h"
#include "battle_ui/HeroBattleBuffStateUI.h"
#include "battle_ui/IngameFormationPopup.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "state/LocalManager.h"
#include "state/PvpMatchRival.h"
#include "tables/FormationData.h"
#include "tables/GameBalance.h"
#include "tables/SkillBuffData.h"

namespace {

using battletest::BattleSceneTest;
using namespace battletest::samples;
using ZUG::eDeckIndex;
using ZUG::eIngameModeType;

// Opens the stat panels and the formation chooser the way a player does and compares them with the
// data they sum up or apply. Entering the battle, changing the heroes' buff skills and only then
// opening the board and tapping a button is the order the tests keep, because a panel adds up its
// figures when it is shown. The panels are found under their buttons and read row by row. A
// derived fixture enters a hero battle, where choosing a formation moves tile groups and units and
// can add its own effect to the buff panel.
class FormationPanelsTest : public BattleSceneTest {
protected:
    void OpenBoard() {
        H().Tap(*Screen().InvenSwitch);
        H().StepFrames(1);
    }
    // The panel is the first child of its button, so it can be fetched while hidden as well. True
    // picks the buff side, false the debuff side.
    HeroBattleBuffStateUI* Panel(bool buff) {
        engine::Button* button = (buff ? Screen().BuffStateBtn : Screen().DeBuffStateBtn).Get();
        return button->GetGameObject()->GetChild(0)->GetComponent<HeroBattleBuffStateUI>();
    }
    void TapPanelButton(bool buff) {
        H().Tap(*(buff ? Screen().BuffStateBtn : Screen().DeBuffStateBtn));
        H().StepFrames(1);
    }
    /// The value shown in a stat row, or "-" when the row is hidden.
    static std::string Row(const engine::Ref<engine::GameObject>& row) {
        if (!row->ActiveSelf())
            return "-";
        return row->GetChild(0)->GetComponent<engine::Text>()->text;
    }
};

// Fills the first effect of a buff row and leaves the second at its defaults. In the cases below,
// a distinguish of 1 counts on the buff panel, 2 on the debuff panel and 3 on both. Value type 1
// is shown as it stands and type 2 is a fraction, so 0.15 becomes 15%.
SkillBuff FormationBuff(int distinguish, int ability, int valueType, float value) {
    SkillBuff row;
    row.distinguish1 = distinguish;
    row.abilityEx1 = ability;
    row.ex1ValueType = valueType;
    row.ex1Value = value;
    return row;
}

TEST_F(FormationPanelsTest, ThePanelsTotalTheHeroesBuffSkillsByWhomTheyAim) {
    struct Case {
        const char* name;
        std::vector<SkillBuff> heroes;
        std::string hpBuff;  // "-": row hidden
        std::string hpDebuff;
        std::string speedBuff;
    };
    // Ability 1024 fills the hp row, 1008 the attack speed row, and 1030 neither. A value of 3
    // with distinguish 3 shows as 3% on both panels, and two heroes with 4 each make 8%.
    const std::vector<Case> cases = {
        {"percent", {FormationBuff(1, 1024, 2, 0.15f)}, "15%", "-", "-"},
        {"integer", {FormationBuff(3, 1024, 1, 3.0f)}, "3%", "3%", "-"},
        {"attack speed has no percent sign", {FormationBuff(3, 1008, 1, 0.5f)}, "-", "-", "0.5"},
        {"aimed at the enemy", {FormationBuff(2, 1024, 2, 0.1f)}, "-", "10%", "-"},
        {"two heroes add twice",
         {FormationBuff(1, 1024, 1, 4.0f), FormationBuff(1, 1024, 1, 4.0f)},
         "8%",
         "-",
         "-"},
        {"other abilities are ignored", {FormationBuff(1, 1030, 1, 9.0f)}, "-", "-", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Prepare();
        Deck(eDeckIndex::Normal, {{1, kGuard1, 0}, {2, kHero, 100}, {3, kHero2, 101}});
        Enter(eIngameModeType::Normal, eDeckIndex::Normal);
        int hero = 0;
        // Hands the case's skills to the heroes in list order and skips the guard, whose unitType
        // is not 2. A hero beyond the end of the case's list loses its own skill, which would
        // otherwise be added to the expected total. This has to happen before the panel is shown.
        for (auto& unit : Battle().FriendList) {
            if (unit->myUnitData.unitType != 2)
                continue;
            if (hero < static_cast<int>(c.heroes.size()))
                unit->myBuffskillData = c.heroes[hero];
            else
                unit->myBuffskillData.reset();
            ++hero;
        }
        OpenBoard();
        TapPanelButton(true);
        HeroBattleBuffStateUI& buff = *Panel(true);
        ASSERT_TRUE(buff.GetGameObject()->ActiveSelf());
        EXPECT_EQ(Row(buff.hp), c.hpBuff);
        EXPECT_EQ(Row(buff.AttackSpeed), c.speedBuff);
        const bool none = c.hpBuff == "-" && c.speedBuff == "-";
        // NonBuff stands in when no row has anything to show. It takes the room of one row, which
        // is why the height below is 54 in each case, with one row or with none.
        EXPECT_EQ(buff.NonBuff->ActiveSelf(), none);
        // 27 per row, one more for the header.
        EXPECT_FLOAT_EQ(buff.MyrectTransform->SizeDelta().y, 54.0f);
        EXPECT_EQ(buff.hp->GetChild(1)->GetComponent<engine::Text>()->text,
                  LocalManager::GetStr("70023"));
        // The other button hides this panel and shows its own.
        TapPanelButton(false);
        EXPECT_FALSE(buff.GetGameObject()->ActiveSelf());
        HeroBattleBuffStateUI& debuff = *Panel(false);
        ASSERT_TRUE(debuff.GetGameObject()->ActiveSelf());
        EXPECT_EQ(Row(debuff.hp), c.hpDebuff);
    }
}

TEST_F(FormationPanelsTest, APanelShownAgainCountsAfreshAndAnyPressHidesIt) {
    Deck(eDeckIndex::Normal, {{1, kGuard1, 0}, {2, kHero, 100}});
    Enter(eIngameModeType::Normal, eDeckIndex::Normal);
    SkillBuff row = FormationBuff(1, 1011, 1, 5.0f);
    // The second effect of the same row must count as well. It uses the other value type: 5 is
    // shown as 5% and 0.03 as 3%, which makes two rows and a header.
    row.distinguish2 = 1;
    row.abilityEx2 = 1025;
    row.ex2ValueType = 2;
    row.ex2Value = 0.03f;
    for (auto& unit : Battle().FriendList)
        if (unit->myUnitData.unitType == 2)
            unit->myBuffskillData = row;
    OpenBoard();
    TapPanelButton(true);
    HeroBattleBuffStateUI& buff = *Panel(true);
    EXPECT_EQ(Row(buff.Att), "5%");
    EXPECT_EQ(Row(buff.Def), "3%");
    EXPECT_FLOAT_EQ(buff.MyrectTransform->SizeDelta().y, 27.0f * 3.0f);
    // A press anywhere hides it.
    H().TapAt({20.0f, 20.0f});
    EXPECT_FALSE(buff.GetGameObject()->ActiveSelf());
    // Showing the panel again starts its sums from zero. If the old ones were kept, these rows
    // would read 10% and 6%.
    TapPanelButton(true);
    EXPECT_EQ(Row(buff.Att), "5%");
    EXPECT_EQ(Row(buff.Def), "3%");
    // Its own button while it is shown: hidden at the press, shown again at the click.
    TapPanelButton(true);
    EXPECT_TRUE(buff.GetGameObject()->ActiveSelf());
    EXPECT_EQ(Row(buff.Att), "5%");
}

class FormationChooserTest : public FormationPanelsTest {
protected:
    // The rival must be set before Enter, as the hero battle is entered against it. The two heroes
    // stand on tiles 0 and 1.
    void EnterHeroBattle() {
        PvpMatchRival rival;
        rival.usn = 5;
        data_->_currentMatchRival = rival;
        Deck(eDeckIndex::HeroBattle, {{1, kHero, 0}, {2, kHero2, 1}});
        Enter(eIngameModeType::HeroBattle, eDeckIndex::HeroBattle);
    }
    IngameFormationPopup* Chooser() { return Screen().FormationPopupUI.Get(); }
    // Lists the rows in the order of the chooser's children. The chooser must have been opened
    // once, because its pointer is used without a check.
    std::vector<FormationListItem*> Items() {
        std::vector<FormationListItem*> out;
        engine::GameObject* list = Chooser()->FormationListParent.Get();
        for (int i = 0; i < list->ChildCount(); ++i)
            out.push_back(list->GetChild(i)->GetComponent<FormationListItem>());
        return out;
    }
};

TEST_F(FormationChooserTest, TappingARowMovesTheTileGroupsAndTheUnitsAndKeepsTheChooserOpen) {
    EnterHeroBattle();
    OpenBoard();
    ASSERT_TRUE(Screen().FormationChangeBtn->GetGameObject()->ActiveSelf());
    H().Tap(*Screen().FormationChangeBtn);
    ASSERT_NE(Chooser(), nullptr);
    EXPECT_EQ(Chooser()->TitleText->text, LocalManager::GetStr("26025"));
    const std::vector<FormationListItem*> items = Items();
    ASSERT_EQ(items.size(), GameBalance::formationdata->GetFormationDataList().size());
    // The index starts at 1 while the list starts at 0, so items[2] used below is formation 3.
    EXPECT_EQ(items[0]->index, 1);
    EXPECT_EQ(items[2]->FormationNameText->text, LocalManager::GetStr("80003"));
    // The pictures and both backgrounds load; the current formation (none yet) is not lit.
    for (FormationListItem* item : items) {
        EXPECT_NE(item->FormationImage->sprite, nullptr);
        EXPECT_NE(item->SelectImage, nullptr);
        EXPECT_NE(item->UnselectedImage, nullptr);
        EXPECT_NE(item->BGImage->sprite, item->SelectImage);
    }
    H().StepFrames(1);

    // The five values of the row are positions in PlayerFormationList: tile group g moves to the
    // place that anchors[g] names.
    const Formation& row = *GameBalance::formationdata->GetFormationData(3);
    const int anchors[] = {row.formationG1, row.formationG2, row.formationG3, row.formationG4,
                           row.formationG5};
    // The second tap hits the formation that is already chosen. It must leave the same row lit and
    // the same positions, and not switch the choice off or move anything further.
    for (int tap = 0; tap < 2; ++tap) {
        SCOPED_TRACE(tap);
        H().Tap(*items[2]->GetGameObject());
        EXPECT_EQ(Battle().HeroBattleFormationIndex, 3);
        // Compares both ways, so the chosen row has to be lit and the others must not be.
        for (FormationListItem* item : items)
            EXPECT_EQ(item->BGImage->sprite == item->SelectImage, item->index == 3);
        EXPECT_TRUE(Chooser()->GetGameObject()->ActiveSelf());
        for (int g = 0; g < 5 && g < static_cast<int>(Picking().PlayerTileGroupList.size()); ++g)
            EXPECT_EQ(Picking().PlayerTileGroupList[g]->GetTransform()->LocalPosition(),
                      Picking()
                          .PlayerFormationList[static_cast<std::size_t>(anchors[g])]
                          ->GetTransform()
                          ->LocalPosition());
        // Each unit stands over its moved tile.
        for (const auto& unit : Battle().FriendList) {
            // Height is left out of the comparison; a unit has to match its tile in x and z.
            const glm::vec3 at = unit->GetTransform()->Position();
            const glm::vec3 tile =
                Picking().GetTilePos(ZUG::eTileType::PlayerPublic, unit->targetTile->index_);
            EXPECT_EQ(at.x, tile.x);
            EXPECT_EQ(at.z, tile.z);
        }
    }
    // Closed and opened again: the same list, not rebuilt.
    H().Tap(*Chooser()->CloseBtn);
    EXPECT_FALSE(Chooser()->GetGameObject()->ActiveSelf());
    // The same address after reopening shows that the popup was kept and only hidden, and the
    // unchanged row count shows that no second set of rows was added.
    IngameFormationPopup* first = Chooser();
    H().Tap(*Screen().FormationChangeBtn);
    EXPECT_EQ(Chooser(), first);
    EXPECT_EQ(Items().size(), items.size());
}

TEST_F(FormationChooserTest, TheFormationsEffectCountsOnTheBuffPanelUnlessAimedAtTheEnemy) {
    // The effects are written into a separate table that starts as a copy of the current rows. It
    // replaces the shared one before the battle is entered, so the scene works with the changed
    // formation 1 from the start.
    auto table = std::make_shared<FormationData>();
    table->formation = GameBalance::formationdata->formation;
    for (Formation& row : table->formation) {
        if (row.idx == 1) {
            row.distinguish1 = 1;
            row.abilityEx1 = 1026;
            row.ex1ValueType = 2;
            row.ex1Value = 0.2f;
            row.distinguish2 = 2;
            row.abilityEx2 = 1027;
            row.ex2ValueType = 2;
            row.ex2Value = 0.3f;
        }
    }
    GameBalance::formationdata = table;
    EnterHeroBattle();
    // Without the heroes' own skills, whatever the panels show can come only from the formation.
    for (auto& unit : Battle().FriendList)
        unit->myBuffskillData.reset();
    OpenBoard();
    H().Tap(*Screen().FormationChangeBtn);
    H().StepFrames(1);
    H().Tap(*Items()[0]->GetGameObject());
    H().Tap(*Chooser()->CloseBtn);
    TapPanelButton(true);
    // The first effect, 0.2 with distinguish 1, appears as 20%. The second, aimed at the enemy,
    // appears on neither panel, unlike a hero's skill with distinguish 2, which does count on the
    // debuff side. That panel is therefore left with its empty notice.
    EXPECT_EQ(Row(Panel(true)->CriticalRate), "20%");
    EXPECT_EQ(Row(Panel(true)->CriricalDamage), "-");
    TapPanelButton(false);
    EXPECT_EQ(Row(Panel(false)->CriticalRate), "-");
    EXPECT_EQ(Row(Panel(false)->CriricalDamage), "-");
    EXPECT_TRUE(Panel(false)->NonBuff->ActiveSelf());
    EXPECT_EQ(Panel(false)->NonBuff->GetChild(0)->GetComponent<engine::Text>()->text,
              LocalManager::GetStr("70041"));
}

// Needs no scene, since DetailLines works on the text alone. Blanks around a part are dropped, but
// an empty part between two commas is kept as an empty line, and text without a comma comes back
// unchanged.
TEST(FormationDetail, TheDescriptionIsOneTrimmedLinePerCommaSeparatedPart) {
    EXPECT_EQ(FormationListItem::DetailLines(" guard ,  charge,rush "), "guard\ncharge\nrush");
    EXPECT_EQ(FormationListItem::DetailLines("a,,b"), "a\n\nb");
    EXPECT_EQ(FormationListItem::DetailLines("alone"), "alone");
}

}  // namespace
