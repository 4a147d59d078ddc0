// The profile's customisation: who owns which icon, frame and mark, the equip request and its
// reply, and what a failure leaves.

#include <memory>
#include <string>
#include <vector>

#include "characters/CustomItem.h"
#include "characters/PlayerInfoUnitItem.h"
#include "characters/ProfileFixture.h"
#include "state/UserGuildData.h"
#include "tables/ProfileItemData.h"

namespace {

// Lets a test open one customisation tab and read its cells back as item ids. TapProfile starts
// from the lobby's profile button, so a test calls Enter before OpenTab, and Close before it opens
// the profile again.
class ProfileCustomizeTest : public ProfileFixture {
protected:
    struct Listed {
        // Both vectors keep the order of the cells. Tests compare them whole, so an expected list
        // fixes the order shown as well as the set of ids.
        std::vector<int> owned;
        std::vector<int> notOwned;
    };
    static Listed ItemsOf(const std::vector<engine::Ref<CustomItem>>& cells) {
        Listed shown;
        for (const auto& cell : cells)
            (cell->_isHave ? shown.owned : shown.notOwned).push_back(cell->_profile->itemId);
        return shown;
    }
    /// Opens the customisation on a tab ("IconBtn", "FrameBtn", "MarkBtn").
    void OpenTab(const ProfileRecord& record, const char* tab) {
        TapProfile(record);
        TapPath("PlayerInfoUI/Profile/Portrait");
        TapPath(std::string("PlayerInfoUI/CustomizeUI/") + tab);
    }
    void Close() { TapPath("PlayerInfoUI/BackBtn"); }
    // Returns the first cell with this id. A missing id is recorded as a non-fatal failure and
    // gives null, which TapCell turns into a fatal one before it touches the button.
    CustomItem* CellOf(const std::vector<engine::Ref<CustomItem>>& cells, int itemId) {
        for (const auto& cell : cells) {
            if (cell->_profile->itemId == itemId)
                return cell.Get();
        }
        ADD_FAILURE() << "no cell of " << itemId;
        return nullptr;
    }
    void TapCell(CustomItem* cell) {
        ASSERT_NE(cell, nullptr);
        // The tap goes to the button's object whether or not the button is interactable, so the
        // same helper can show that a locked cell sends nothing.
        H().Tap(*cell->_button->GetGameObject());
    }
};

// The expected lists leave 1005 and 1007 out altogether: an icon of a hidden group or hero is
// neither owned nor offered as locked. Hero 900301 therefore adds nothing to 1001, and its own
// icon 1007 does not appear among the icons not owned.
TEST_F(ProfileCustomizeTest, IconsComeFromTheOwnedHeroesEachOnceAndHiddenHeroesGrantNone) {
    struct Case {
        const char* name;
        std::vector<int> units;
        std::vector<int> owned;
        std::vector<int> notOwned;
    };
    // Icons: 1001 everybody's, 1002 group 2001, 1003 group 2003, 1004 the tier-15 row 200215,
    // 1005 the hidden group 9101 (an army unit), 1006 group 2002, 1007 the hidden hero 9003.
    for (const Case& c : {
             Case{"a tier-1 hero", {200101}, {1001, 1002}, {1003, 1004, 1006}},
             Case{"a tier-15 hero owns its group's icon and its row's",
                  {200215},
                  {1001, 1004, 1006},
                  {1002, 1003}},
             Case{"the same hero at tier 14 owns only the group's",
                  {200214},
                  {1001, 1006},
                  {1002, 1003, 1004}},
             Case{"two heroes of one group list the icon once",
                  {200101, 200105, 200301},
                  {1001, 1003, 1002},
                  {1004, 1006}},
             Case{"a hidden hero grants no icon", {900301}, {1001}, {1002, 1003, 1004, 1006}},
         }) {
        // Every case starts over, because the heroes are set before Enter. The frame and mark
        // tests enter once and change only the record and the player's state.
        Restart();
        SetUp();
        Own(c.units);
        Enter();
        OpenTab({}, "IconBtn");
        const Listed shown = ItemsOf(Customize()->_iconItemList);
        // The order counts here: heroes 200101, 200105 and 200301 give 1001, 1003, 1002, which is
        // not the order of the ids. Heroes 200101 and 200105 share group 2001, so 1002 comes once.
        EXPECT_EQ(shown.owned, c.owned) << c.name;
        EXPECT_EQ(shown.notOwned, c.notOwned) << c.name;
        // Owned cells sit in the owned container, the others in the second one.
        for (const auto& cell : Customize()->_iconItemList) {
            EXPECT_EQ(
                cell->GetGameObject()->Parent(),
                (cell->_isHave ? Customize()->_iconHaveContent : Customize()->_iconNotHaveContent)
                    ->GetGameObject())
                << c.name;
        }
    }

    // An icon everybody owns that also names an owned hero is listed once, at its first place.
    Restart();
    SetUp();
    // The table is copied, the copy extended and then put in place of the old one, so the object
    // it was copied from is not altered. This comes before Enter, and so before the icon list is
    // built.
    auto items = std::make_shared<ProfileItemData>(*GameBalance::profileItemData);
    ProfileItem shared;
    shared.itemId = 1008;
    shared.itemType = 1;
    // Item 1008 qualifies twice: acquireType 0 gives it to everybody, and itemCode 2003 is the
    // group of hero 200301 owned below.
    shared.acquireType = 0;
    shared.itemCode = 2003;
    shared.itemImage = "Sprites/PlayerInfo/Profile/Icon_Dawnseer";
    shared.stringIndex = "50003";
    items->profileItems.push_back(shared);
    GameBalance::profileItemData = items;
    Own({200301});
    Enter();
    OpenTab({}, "IconBtn");
    // Although 1008 is the last row of the table, it stands beside 1001 with the icons everybody
    // owns, ahead of the hero icon 1003, and is not repeated after it.
    EXPECT_EQ(ItemsOf(Customize()->_iconItemList).owned, (std::vector<int>{1001, 1008, 1003}));
}

// Tier frames need both a tier and at least one arena battle, while rank frames need only the
// rank. Rank 10 is within the top 100 and the top 10 but is not rank 1, so it gives 2004 and 2005;
// rank 11 loses 2005 and rank 101 loses 2004. Rank 0 means no rank and grants nothing, although it
// is below 1.
TEST_F(ProfileCustomizeTest, FramesNeedABattleForTheirTierAndRanksForTheTopOnes) {
    struct Case {
        const char* name;
        ProfileRecord record;
        std::vector<int> owned;
    };
    // Frames: 2001 everybody's, 2002 tier 2, 2003 tier 3, 2004 top 100, 2005 top 10, 2006 rank 1.
    Enter();
    // A field a case leaves out keeps its ProfileRecord default, and those of bestTier and
    // pvpPlayedCount are 3. The rank cases set both to 0 so that no tier frame joins the list.
    for (const Case& c : {
             Case{"tier 3 without a battle", {.pvpPlayedCount = 0, .bestTier = 3}, {2001}},
             Case{
                 "tier 3 after a battle", {.pvpPlayedCount = 1, .bestTier = 3}, {2001, 2002, 2003}},
             Case{"tier 2", {.pvpPlayedCount = 5, .bestTier = 2}, {2001, 2002}},
             Case{"rank 1",
                  {.pvpPlayedCount = 0, .bestTier = 0, .pvpRank = 1},
                  {2001, 2004, 2005, 2006}},
             Case{"rank 10",
                  {.pvpPlayedCount = 0, .bestTier = 0, .pvpRank = 10},
                  {2001, 2004, 2005}},
             Case{"rank 11", {.pvpPlayedCount = 0, .bestTier = 0, .pvpRank = 11}, {2001, 2004}},
             Case{"rank 100", {.pvpPlayedCount = 0, .bestTier = 0, .pvpRank = 100}, {2001, 2004}},
             Case{"rank 101", {.pvpPlayedCount = 0, .bestTier = 0, .pvpRank = 101}, {2001}},
             Case{"rank 0", {.pvpPlayedCount = 0, .bestTier = 0, .pvpRank = 0}, {2001}},
         }) {
        OpenTab(c.record, "FrameBtn");
        EXPECT_TRUE(Shown("PlayerInfoUI/CustomizeUI/FrameContent")) << c.name;
        EXPECT_FALSE(Shown("PlayerInfoUI/CustomizeUI/IconContent")) << c.name;
        EXPECT_EQ(ItemsOf(Customize()->_frameItemList).owned, c.owned) << c.name;
        // All six frames are listed whatever the record, so the ones not owned are still shown as
        // locked cells.
        EXPECT_EQ(Customize()->_frameItemList.size(), 6u) << c.name;
        // Back to the lobby, where the next case has to find the profile button.
        Close();
    }
}

// The first case has the tier but no battle and still owns 3003, where the frames would give only
// the common one. The others set bestTier to 0, since the default of 3 would add 3003 to their
// lists.
TEST_F(ProfileCustomizeTest, MarksNeedNoBattleAndFollowStageRanksAndTheGuild) {
    struct Case {
        const char* name;
        ProfileRecord record;
        int clearedStage;
        int master;
        std::vector<int> owned;
    };
    // Marks: 3001 everybody's, 3002 stage 50, 3003 tier 2, 3004 arena rank 1, 3005 raid rank 1,
    // 3006 raid top 10, 3007 guild masters, 3008 arena top 10.
    Enter();
    // Filled in before the loop, because each case writes is_master through it.
    data_->_userGuildData = UserGuildData{};
    for (const Case& c : {
             Case{"tier 2 without a battle",
                  {.pvpPlayedCount = 0, .bestTier = 2},
                  0,
                  0,
                  {3001, 3003}},
             Case{"stage 49", {.bestTier = 0}, 49, 0, {3001}},
             Case{"stage 50", {.bestTier = 0}, 50, 0, {3001, 3002}},
             Case{"arena rank 1", {.bestTier = 0, .pvpRank = 1}, 0, 0, {3001, 3004, 3008}},
             Case{"arena rank 10", {.bestTier = 0, .pvpRank = 10}, 0, 0, {3001, 3008}},
             Case{"arena rank 100: no top-100 mark", {.bestTier = 0, .pvpRank = 100}, 0, 0, {3001}},
             Case{"raid rank 1", {.bestTier = 0, .raidRank = 1}, 0, 0, {3001, 3005, 3006}},
             Case{"raid rank 10", {.bestTier = 0, .raidRank = 10}, 0, 0, {3001, 3006}},
             Case{"raid rank 0", {.bestTier = 0, .raidRank = 0}, 0, 0, {3001}},
             Case{"guild master", {.bestTier = 0}, 0, 1, {3001, 3007}},
             Case{"no longer master", {.bestTier = 0}, 0, 0, {3001}},
         }) {
        // Stage and guild rank come from the player's state and not from the profile record, so
        // they are set before the tab is opened. They may also fall again: after stage 50 the next
        // case is back at 0 and loses 3002, and the last case loses 3007 when is_master returns to
        // 0.
        data_->clearedStage = c.clearedStage;
        data_->_userGuildData->is_master = c.master;
        OpenTab(c.record, "MarkBtn");
        EXPECT_EQ(ItemsOf(Customize()->_makrItemList).owned, c.owned) << c.name;
        EXPECT_EQ(Customize()->_makrItemList.size(), 8u) << c.name;
        Close();
    }
}

TEST_F(ProfileCustomizeTest, AnEquipSendsTheItemIdAndTheProfileReloadsOnItsTab) {
    data_->profile_borderline = 2001;
    // The second list holds 200101 once and 100103 twice, which is what the card count further
    // down relies on.
    Own({}, {200101, 100103, 100103});
    Enter();
    OpenTab({.pvpPlayedCount = 1, .bestTier = 2}, "FrameBtn");
    CustomItem* silver = CellOf(Customize()->_frameItemList, 2002);
    ASSERT_NE(silver, nullptr);
    EXPECT_FALSE(ShownObj(silver->_equipObj.Get()));
    EXPECT_TRUE(ShownObj(CellOf(Customize()->_frameItemList, 2001)->_equipObj.Get()));
    EXPECT_EQ(silver->_nameText->text, Str("50102"));
    EXPECT_EQ(SpriteOf(silver->_button->GetGameObject()->GetComponent<engine::Image>()),
              "Sprites/PlayerInfo/Profile/Frame_Silver");

    // The request carries both values as strings, and its itemCode is the itemId of the tapped
    // cell, 2002.
    TapCell(silver);
    EXPECT_EQ(BodiesTo("users/profile/update/77"),
              std::vector<std::string>{R"({"itemType":"2","itemCode":"2002"})"});
    // Counted before the reply, because the reply "1" itself makes the client ask for the profile
    // again.
    const int profiles = SentCount("users/profile/77");
    ASSERT_TRUE(AnswerHeld("users/profile/update/77", "1"));
    // The new frame is stored and drawn in the lobby on the reply alone, while the profile request
    // it causes is still unanswered.
    EXPECT_EQ(data_->profile_borderline, 2002);
    EXPECT_EQ(
        SpriteOf(Obj("MainLobby/PlayerInfo/ProfileImage/Frame")->GetComponent<engine::Image>()),
        "Sprites/PlayerInfo/Profile/Frame_Silver");
    EXPECT_EQ(SentCount("users/profile/77"), profiles + 1);
    // The record built by Json always says borderline 0, yet the marker is expected on 2002: it
    // follows the stored profile_borderline.
    ASSERT_TRUE(AnswerHeld("users/profile/77", Json({.pvpPlayedCount = 1, .bestTier = 2})));
    // The panel, the customisation and the frame tab stay; the marker moved with the rebuild.
    EXPECT_TRUE(Shown("PlayerInfoUI/CustomizeUI/FrameContent"));
    // The cells are looked up again because the reload has rebuilt the list; the pointer taken
    // before the tap belongs to the old one.
    EXPECT_TRUE(ShownObj(CellOf(Customize()->_frameItemList, 2002)->_equipObj.Get()));
    EXPECT_FALSE(ShownObj(CellOf(Customize()->_frameItemList, 2001)->_equipObj.Get()));
    EXPECT_EQ(SpriteOf(Profile()->_frameImg.Get()), "Sprites/PlayerInfo/Profile/Frame_Silver");
    // The deck list was refilled, one card per hero and army group.
    H().StepFrames(1);
    // Only children with a PlayerInfoUnitItem count as cards. Unit 200101 gives one and the two
    // 100103 share one, so 2 are expected.
    int cards = 0;
    engine::GameObject* content = Profile()->_contentTrans->GetGameObject();
    for (int i = 0; i < content->ChildCount(); ++i)
        cards += content->GetChild(i)->GetComponent<PlayerInfoUnitItem>() ? 1 : 0;
    EXPECT_EQ(cards, 2);

    // The item equipped already is sent too.
    TapCell(CellOf(Customize()->_frameItemList, 2002));
    // BodiesTo keeps the earlier request, so the count goes from 1 to 2.
    EXPECT_EQ(BodiesTo("users/profile/update/77").size(), 2u);
}

// The three replies are a request that fails, a refusal "0" and an empty body. Each must leave the
// stored icon, the marker and the number of profile requests as they were, and show text 20036.
TEST_F(ProfileCustomizeTest, AFailedEquipChangesNothingAndSaysSo) {
    data_->profile_icon = 1001;
    Own({200101});
    Enter();
    OpenTab({}, "IconBtn");
    for (const std::optional<std::string>& reply :
         {std::optional<std::string>{}, std::optional<std::string>{"0"},
          std::optional<std::string>{""}}) {
        TapCell(CellOf(Customize()->_iconItemList, 1002));
        const int profiles = SentCount("users/profile/77");
        ASSERT_TRUE(AnswerHeld("users/profile/update/77", reply));
        EXPECT_EQ(data_->profile_icon, 1001) << reply.value_or("(failed)");
        EXPECT_EQ(Notice(), Str("20036")) << reply.value_or("(failed)");
        EXPECT_EQ(SentCount("users/profile/77"), profiles);
        EXPECT_TRUE(ShownObj(CellOf(Customize()->_iconItemList, 1001)->_equipObj.Get()));
        // Closed in every round, so that the next one taps the cell with no notice open and then
        // reads its own notice.
        TapPath("PopupUI/NoticePopup/CheckBtn");
    }
    // A cell not owned ignores taps.
    CustomItem* locked = CellOf(Customize()->_iconItemList, 1003);
    ASSERT_NE(locked, nullptr);
    EXPECT_FALSE(locked->_button->interactable);
    TapCell(locked);
    // The three bodies are those of the loop above; the tap on the locked cell adds none.
    EXPECT_EQ(BodiesTo("users/profile/update/77").size(), 3u);
}

// The equip itself succeeds here and only the reload after it cannot be read, so the notice comes
// from the reload. Frame 2001 is everybody's and can be tapped whatever the record says.
TEST_F(ProfileCustomizeTest, AProfileReloadThatDoesNotReadLeavesThePanelAsItWas) {
    Enter();
    OpenTab({.nickname = "Ragna", .bestTier = 3}, "FrameBtn");
    TapCell(CellOf(Customize()->_frameItemList, 2001));
    ASSERT_TRUE(AnswerHeld("users/profile/update/77", "1"));
    ASSERT_TRUE(AnswerHeld("users/profile/77", "<html>busy</html>"));
    EXPECT_EQ(Notice(), Str("20036"));
    EXPECT_EQ(TextOf("PlayerInfoUI/Profile/Name"), "Ragna");
    // The stored record must survive as well as the label: an unreadable answer may not replace it
    // with an empty one.
    EXPECT_EQ(Profile()->_profileUserInfo->bestTier, 3);
    EXPECT_TRUE(Shown("PlayerInfoUI/CustomizeUI/FrameContent"));
}

}  // namespace
