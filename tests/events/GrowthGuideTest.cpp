// The growth guide as the home screen's growth button opens it: the two tracks with their
// locked, open and claimed rows, the tab dots, the reward popup and the claim chain with its
// reloads and the presentation of a hero met for the first time.

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "events/RewardWindowFixture.h"
#include "platform/Format.h"
#include "state/InventoryData.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"
#include "tables/ItemDatas.h"

namespace {

// Object paths handed to the fixture's lookups. The names must match the scene's, since rows,
// popup and buttons are all found by path; the popup path is also joined with "/ReceiveBtn" and
// "/ExitBtn" below.
constexpr const char* kGuideList = "GrowthGuideUI/Scroll/Content";
constexpr const char* kGuidePopup = "GrowthGuideUI/GrowthGuideRewardPopup";

// One mission as the server would list it. The tests use group 3 for the army track and 4 for the
// battle track. The reward members come last and have defaults, so a five-value initializer is
// enough; those defaults are what the rows show as "x2,000".
struct GuideMission {
    int group;
    int idx;
    int goal;
    int progress;
    int taken;
    int item = 2010006;
    int count = 2000;
};

// Writes the missions as the body of a growth/info answer. growth_idx counts through the whole
// list, while mission_idx and mission_number both take the mission's own idx: the first battle
// mission of Tracks() gets growth_idx 11 but mission_idx 1. An empty list gives {"growth":[]}.
std::string Growth(const std::vector<GuideMission>& missions) {
    std::string out = R"({"growth":[)";
    for (std::size_t i = 0; i < missions.size(); ++i) {
        const GuideMission& m = missions[i];
        // Format reads doubled braces as literal ones, so "{7}}}" is the eighth argument followed
        // by the object's closing brace. The comma goes in front of each object but the first,
        // which leaves no trailing comma.
        out +=
            (i ? "," : "") +
            platform::Format(R"({{"usn":77,"growth_idx":{0},"mission_group":{1},)"
                             R"("mission_idx":{2},"mission_number":{2},)"
                             R"("reward_item_code":{3},"reward_item_count":{4},)"
                             R"("mission_goal":{5},"user_progress":{6},)"
                             R"("string_code_title":20260,"string_code_text":20263,)"
                             R"("is_take_reward":{7}}})",
                             i + 1, m.group, m.idx, m.item, m.count, m.goal, m.progress, m.taken);
    }
    return out + "]}";
}

/// An army track of ten missions with the first `taken` claimed, mission taken + 1 at
/// `progress` of 10, and a battle track of two missions short of their goals.
std::vector<GuideMission> Tracks(int taken, int progress) {
    // Tracks(3, 10) gives missions 1 to 3 at 10 of 10 and claimed, mission 4 at 10 of 10 and
    // unclaimed, and 5 to 10 at 0. With `taken` at 10 no army mission is left to carry `progress`.
    std::vector<GuideMission> missions;
    for (int i = 1; i <= 10; ++i)
        missions.push_back(
            {3, i, 10, i <= taken ? 10 : (i == taken + 1 ? progress : 0), i <= taken ? 1 : 0});
    // The battle missions stand at 1 of 5 and 0 of 5, so neither can be claimed and the battle tab
    // has no reason for a dot.
    missions.push_back({4, 1, 5, 1, 0});
    missions.push_back({4, 2, 5, 0, 0});
    return missions;
}

// Helpers over the shared reward window fixture. The server's answers are held until a test gives
// them with AnswerHeld, so a test can look at the window between a request and its answer. Row
// helpers count from 0, whereas mission numbers count from 1: row 3 is mission 4.
class GrowthGuideTest : public RewardWindowFixture {
protected:
    // Goes in through the lobby button like a player would, and leaves the mission request
    // unanswered. A failed ASSERT returns from this helper only, so the calling test still runs
    // on.
    void Open() {
        Enter();
        TapPath("MainLobby/TopLeftButtons/GrowthGuideButton");
        ASSERT_TRUE(Shown("GrowthGuideUI"));
    }
    // Opens the guide and answers its first load, after which the rows can be read. A test that
    // needs to act between entering the lobby and opening the guide, as the claim test does, has
    // to go through these steps itself.
    void OpenWith(const std::vector<GuideMission>& missions) {
        Open();
        ASSERT_TRUE(AnswerHeld("growth/info/77", Growth(missions)));
    }
    engine::GameObject* GuideRow(std::size_t i) { return Row(kGuideList, i); }
    // A row is itself the button that opens the popup, so its interactable flag tells whether the
    // mission can be opened. It says nothing about the goal being reached: an open mission at 0 of
    // 10 is enabled too.
    bool RowEnabled(std::size_t i) {
        return GuideRow(i)->GetComponent<engine::Button>()->interactable;
    }
    // A greyed title is recognised by the material set on its text; a title without one counts as
    // normal.
    bool Grey(std::size_t i) {
        auto* title = GuideRow(i)->FindChild("Title")->GetComponent<engine::Text>();
        return title->material != nullptr;
    }
    // The width of the laid-out rectangle, which is how the tests measure the fill of a progress
    // bar.
    float Width(engine::GameObject* o, const std::string& path) {
        return o->FindChild(path)->GetComponent<engine::RectTransform>()->GetRect().width;
    }
};

// Uses three claimed missions and a fourth that has reached its goal, so a single list holds all
// three row states. Row 3 is the boundary: rows 0 to 2 are claimed, rows 4 to 9 locked.
TEST_F(GrowthGuideTest, ATrackShowsClaimedRowsTheOpenOneAndLockedOnes) {
    OpenWith(Tracks(3, 10));
    EXPECT_EQ(SentCount("growth/info/77"), 1);
    // The army track first, with its look.
    EXPECT_EQ(SpriteOf("GrowthGuideUI/LegionTab"), "Sprites/Lobby/Option_TabOn");
    EXPECT_EQ(SpriteOf("GrowthGuideUI/ExperienceTab"), "Sprites/Lobby/Option_TabOff");
    EXPECT_EQ(SpriteOf("GrowthGuideUI/TitleCharacter"),
              "Sprites/Lobby/GrowthGuide/GrowthGuide_TitleCharacter2");
    EXPECT_FLOAT_EQ(Get<engine::RectTransform>("GrowthGuideUI/TitleCharacter")->GetRect().width,
                    180.0f);
    ASSERT_EQ(RowCount(kGuideList), 10u);
    // Exactly one state holds for each row. The gauge stays on claimed rows and is hidden only on
    // locked ones, while the notice and the enabled button belong to the open row alone. The open
    // row has its notice here because it stands at 10 of 10.
    for (std::size_t i = 0; i < 10; ++i) {
        engine::GameObject* row = GuideRow(i);
        const std::string name = "mission " + std::to_string(i + 1);
        EXPECT_EQ(TextIn(row, "Number"), std::to_string(i + 1)) << name;
        EXPECT_EQ(TextIn(row, "Title"), Str("20260")) << name;
        EXPECT_EQ(TextIn(row, "Reward/Count"), "x2,000") << name;
        const bool claimed = i < 3;
        const bool open = i == 3;
        const bool locked = i > 3;
        EXPECT_EQ(ShownIn(row, "Stamp"), claimed) << name;
        EXPECT_EQ(Grey(i), claimed) << name;
        EXPECT_EQ(ShownIn(row, "Lock"), locked) << name;
        EXPECT_EQ(ShownIn(row, "Gauge"), !locked) << name;
        EXPECT_EQ(ShownIn(row, "Notice"), open) << name;
        EXPECT_EQ(RowEnabled(i), open) << name;
    }
    EXPECT_EQ(TextIn(GuideRow(3), "Gauge/Text"), "10/10");
    // The open mission reached its goal: the army tab has its dot, the battle tab none.
    EXPECT_TRUE(Shown("GrowthGuideUI/LegionTab/Notice"));
    EXPECT_FALSE(Shown("GrowthGuideUI/ExperienceTab/Notice"));

    // A locked or claimed row opens nothing.
    TapIn(GuideRow(5), "");
    TapIn(GuideRow(1), "");
    EXPECT_FALSE(Shown(kGuidePopup));
}

// Runs the first mission at progress above, at, below and at none of its goal of 10, and compares
// the row with its popup. The row's full bar is 112 wide and the popup's 140, so 3 of 10 gives
// 33.6 and 42.
TEST_F(GrowthGuideTest, TheBarsStayWithinTheirWidthAndThePopupOffersOnlyAReachedGoal) {
    struct Case {
        int progress;
        float row, popup;
        const char* text;
        bool reached;
    };
    for (const Case& c :
         {Case{15, 112.0f, 140.0f, "15/10", true}, Case{10, 112.0f, 140.0f, "10/10", true},
          Case{3, 33.6f, 42.0f, "3/10", false}, Case{0, 0.0f, 0.0f, "0/10", false}}) {
        // Each case starts from a fresh game, so no popup, request count or mission list is
        // carried over from the case before.
        Restart();
        SetUp();
        OpenWith(Tracks(0, c.progress));
        engine::GameObject* row = GuideRow(0);
        EXPECT_FLOAT_EQ(Width(row, "Gauge/Bar"), c.row) << c.text;
        EXPECT_EQ(TextIn(row, "Gauge/Text"), c.text);
        EXPECT_EQ(Shown("GrowthGuideUI/LegionTab/Notice"), c.reached) << c.text;
        // The popup opens for an unreached goal as well; what the goal decides is the receive
        // button, in both its interactable flag and its sprite.
        TapIn(row, "");
        ASSERT_TRUE(Shown(kGuidePopup)) << c.text;
        engine::GameObject* popup = Obj(kGuidePopup);
        EXPECT_FLOAT_EQ(Width(popup, "Gauge/Bar"), c.popup) << c.text;
        EXPECT_EQ(TextIn(popup, "Gauge/Text"), c.text);
        EXPECT_EQ(TextIn(popup, "Title"), Str("20260"));
        EXPECT_EQ(TextIn(popup, "Desc"), Str("20263"));
        EXPECT_EQ(TextIn(popup, "RewardCount"), "x2,000");
        EXPECT_EQ(TextIn(popup, "RewardName"),
                  Str(GameBalance::itemData->GetItem(2010006)->stringIndex.c_str()));
        EXPECT_EQ(Interactable(std::string(kGuidePopup) + "/ReceiveBtn"), c.reached) << c.text;
        EXPECT_EQ(SpriteOf(std::string(kGuidePopup) + "/ReceiveBtn"),
                  c.reached ? "Sprites/Common/Post_YellowButton" : "Sprites/Common/DisableButton")
            << c.text;
        TapPath(std::string(kGuidePopup) + "/ExitBtn");
        EXPECT_FALSE(Shown(kGuidePopup));
        // Looking at the popup and leaving it through the exit button must not claim, even when
        // the goal is reached.
        EXPECT_EQ(SentCount("growth/reward/"), 0);
    }
}

// With every mission claimed there is no next one to open. Reached goals alone must not light the
// army dot: these stand at 5 of 5 but are already taken. The answer has no battle missions at all,
// and the battle tab then shows no dot either.
TEST_F(GrowthGuideTest, AFinishedTrackHasNoOpenRowAndNoDot) {
    std::vector<GuideMission> missions;
    for (int i = 1; i <= 4; ++i)
        missions.push_back({3, i, 5, 5, 1});
    OpenWith(missions);
    ASSERT_EQ(RowCount(kGuideList), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(ShownIn(GuideRow(i), "Stamp")) << i;
        EXPECT_FALSE(RowEnabled(i)) << i;
    }
    EXPECT_FALSE(Shown("GrowthGuideUI/LegionTab/Notice"));
    EXPECT_FALSE(Shown("GrowthGuideUI/ExperienceTab/Notice"));
}

// One answer carries both tracks, so a tab change only rebuilds the rows from what is held.
TEST_F(GrowthGuideTest, TabsSwitchFromTheHeldMissionsAndScrollBackToTheTop) {
    OpenWith(Tracks(3, 10));
    auto* scroll = Get<engine::ScrollRect>("GrowthGuideUI/Scroll");
    // Moves the list away from its top first; otherwise the check for 0 after the tab change would
    // pass without any reset.
    scroll->content->SetAnchoredPosition({0.0f, 120.0f});

    TapPath("GrowthGuideUI/ExperienceTab");
    // Still the one request from the opening: the tab change did not ask the server again.
    EXPECT_EQ(SentCount("growth/info/77"), 1);
    EXPECT_FLOAT_EQ(scroll->content->AnchoredPosition().y, 0.0f);
    EXPECT_EQ(SpriteOf("GrowthGuideUI/LegionTab"), "Sprites/Lobby/Option_TabOff");
    EXPECT_EQ(SpriteOf("GrowthGuideUI/ExperienceTab"), "Sprites/Lobby/Option_TabOn");
    EXPECT_EQ(SpriteOf("GrowthGuideUI/TitleCharacter"),
              "Sprites/Lobby/GrowthGuide/GrowthGuide_TitleCharacter");
    EXPECT_FLOAT_EQ(Get<engine::RectTransform>("GrowthGuideUI/TitleCharacter")->GetRect().width,
                    240.0f);
    ASSERT_EQ(RowCount(kGuideList), 2u);
    // The first battle mission is open but unfinished, so its row can be tapped yet has no notice.
    EXPECT_TRUE(RowEnabled(0));
    EXPECT_FALSE(ShownIn(GuideRow(0), "Notice"));  // 1 of 5
    EXPECT_TRUE(ShownIn(GuideRow(1), "Lock"));

    // Every showing starts on the army track.
    TapPath("GrowthGuideUI/ExitBtn");
    TapPath("MainLobby/TopLeftButtons/GrowthGuideButton");
    ASSERT_TRUE(AnswerHeld("growth/info/77", Growth(Tracks(3, 10))));
    EXPECT_EQ(RowCount(kGuideList), 10u);
    EXPECT_EQ(SpriteOf("GrowthGuideUI/LegionTab"), "Sprites/Lobby/Option_TabOn");
}

// Follows one claim from the tap to the reloaded list. The order is: claim, its answer, the
// re-reads, the hero's presentation once the inventory is in, the badge flags, then the guide's
// own reload. The three cases vary the reward and whether the hero is owned, which decides the
// inventory read and the presentation.
TEST_F(GrowthGuideTest, AClaimReloadsWhatItChangedAndPresentsAHeroMetForTheFirstTime) {
    struct Case {
        const char* name;
        int item;
        bool owned;
        bool presented;
    };
    for (const Case& c : {Case{"a piece of a hero not owned", 4200101, false, true},
                          Case{"a piece of a hero owned", 4200101, true, false},
                          Case{"gold", 2010006, false, false}}) {
        Restart();
        SetUp();
        // The tables of this engine's boot.
        const CharacterData* firstTier = GameBalance::characterData->FindHeroFirstByUnitGroup(2001);
        ASSERT_NE(firstTier, nullptr);
        // Set before the claim, because the claim's body carries a slotTime that is compared with
        // FileTimeNow() below.
        data_->SetServerTime({2026, 12, 28, 10, 0, 0});
        std::vector<GuideMission> missions = Tracks(3, 10);
        // Only mission 4, the one that can be claimed, gets the case's reward. The server's answer
        // to the claim repeats the same item and count.
        missions[3].item = c.item;
        missions[3].count = 5;
        Enter();
        // The lobby entry's inventory reads (the battle reset's and the home screen's) answer
        // first; then the player's units are these.
        ASSERT_TRUE(AnswerHeld("users/inventoryall/77", "[]"));
        ASSERT_TRUE(AnswerHeld("users/inventoryall/77", "[]"));
        // Has to follow the two inventory answers above, or they could replace the units set here.
        // The owned case then adds one unit; the other cases keep an empty inventory.
        GameData::InvenData = InventoryDataList{};
        if (c.owned) {
            auto unit = std::make_shared<InventoryData>();
            unit->army_idx = 1;
            unit->char_code = 200103;
            unit->char_pos = -1;
            GameData::InvenData.RefreshInvenData(ZUG::eDeckIndex::Normal, {unit});
        }
        TapPath("MainLobby/TopLeftButtons/GrowthGuideButton");
        ASSERT_TRUE(AnswerHeld("growth/info/77", Growth(missions)));

        TapIn(GuideRow(3), "");
        ASSERT_TRUE(Shown(kGuidePopup)) << c.name;
        const std::string receive = std::string(kGuidePopup) + "/ReceiveBtn";
        // The address of the claim is built from player 77, group 3 and mission 4, which is row 3.
        // The first tap disables the button at once, so the second one sends nothing and the list
        // of claims still has a single entry.
        TapPath(receive);
        const std::string claim =
            "PUT growth/reward/77/3/4 {\"slotTime\":\"" + FileTimeNow() + "\"}";
        EXPECT_FALSE(Interactable(receive)) << c.name;
        TapPath(receive);
        EXPECT_EQ(SentTo("growth/reward/"), std::vector<std::string>{claim}) << c.name;
        EXPECT_TRUE(Shown(kGuidePopup)) << "the popup waits for the answer";

        // Marks the end of the requests so far, so that Sent(before) returns just those the
        // claim's answer sets off.
        const std::size_t before = transport_->Requests().size();
        ASSERT_TRUE(
            AnswerHeld("growth/reward/77/3/4",
                       R"({"ret":1,"itemCode":)" + std::to_string(c.item) + R"(,"itemCount":5})"));
        EXPECT_FALSE(Shown(kGuidePopup)) << c.name;
        // The comparison is exact in content and order. A hero piece adds the inventory read
        // between the gacha box and the pet list; gold leaves it out.
        std::vector<std::string> expected = {"GET users/currency/all/77", "GET gacha/box/info/77"};
        if (c.item == 4200101)
            expected.push_back("GET users/inventoryall/77");
        expected.push_back("GET users/pet/list/77");
        expected.push_back("GET event/info/user/77");
        EXPECT_EQ(Sent(before), expected) << c.name;

        // Until the guide has read the missions again no row opens and nothing more is claimed.
        TapIn(GuideRow(3), "");
        EXPECT_FALSE(Shown(kGuidePopup)) << c.name;

        // The presentation waits for the inventory's answer. That answer is empty for both hero
        // pieces, so the different outcomes come from the units held before it: with the unit in
        // place nothing is presented, without it the hero of the first tier is.
        if (c.item == 4200101) {
            EXPECT_EQ(Hub()->heroUpgradeShown, nullptr) << "before the inventory arrived";
            ASSERT_TRUE(AnswerHeld("users/inventoryall/77", "[]"));
        }
        EXPECT_EQ(Hub()->heroUpgradeShown, c.presented ? firstTier : nullptr) << c.name;

        // The lobby reads its badge flags, then the guide reloads the claimed track.
        const int loads = SentCount("growth/info/77");
        ASSERT_TRUE(AnswerHeld("event/info/user/77", R"({"army":0,"battle":0,"growthClear":0})"));
        EXPECT_EQ(SentCount("growth/info/77"), loads + 1) << c.name;
        missions[3].taken = 1;
        ASSERT_TRUE(AnswerHeld("growth/info/77", Growth(missions)));
        ASSERT_EQ(RowCount(kGuideList), 10u) << c.name;
        EXPECT_TRUE(ShownIn(GuideRow(3), "Stamp")) << c.name;
        EXPECT_TRUE(RowEnabled(4)) << c.name;
        EXPECT_EQ(SentCount("growth/reward/"), 1) << c.name;
    }
}

// Three ways for a claim to fail: an answer with ret 0, a body that isn't JSON, and a request that
// gets no answer body (nullopt). All must end alike, with the popup closed, a notice shown, no
// re-read sent and the mission still open.
TEST_F(GrowthGuideTest, ARefusedOrFailedClaimShowsTheNoticeAndRefreshesNothing) {
    struct Case {
        const char* name;
        std::optional<std::string> reply;
    };
    for (const Case& c : {Case{"refused", R"({"ret":0,"itemCode":0,"itemCount":0})"},
                          Case{"unreadable", "oops"}, Case{"failed", std::nullopt}}) {
        Restart();
        SetUp();
        OpenWith(Tracks(0, 10));
        TapIn(GuideRow(0), "");
        TapPath(std::string(kGuidePopup) + "/ReceiveBtn");
        // Taken after the claim was sent, so the claim itself is not counted and the expected list
        // is empty.
        const std::size_t before = transport_->Requests().size();
        ASSERT_TRUE(AnswerHeld("growth/reward/77/3/1", c.reply));
        EXPECT_FALSE(Shown(kGuidePopup)) << c.name;
        // rfind with position 0 tests for a prefix. The notice may go on after the "20036" text
        // with the reason, as the failed load in the next test shows.
        EXPECT_EQ(Notice().rfind(Str("20036"), 0), 0u) << c.name;
        EXPECT_EQ(Sent(before), std::vector<std::string>{}) << c.name;
        EXPECT_EQ(Hub()->heroUpgradeShown, nullptr);
        // The mission can be claimed again.
        TapPath("PopupUI/NoticePopup/CheckBtn");
        TapIn(GuideRow(0), "");
        EXPECT_TRUE(Shown(kGuidePopup)) << c.name;
        EXPECT_TRUE(Interactable(std::string(kGuidePopup) + "/ReceiveBtn")) << c.name;
    }
}

// Two ways to end with no rows: a reload for a group that has no missions, and a load that fails.
TEST_F(GrowthGuideTest, AReloadOfAnotherGroupLeavesTheListEmptyAndAFailedLoadShowsTheNotice) {
    OpenWith(Tracks(3, 10));
    // The missions are all in groups 3 and 4, so asking for 5 matches none. The tabs keep their
    // army look and the army dot stays, because mission 4 of the same answer is still waiting to
    // be claimed.
    Hub()->GrowthGuideRefresh(5);
    ASSERT_TRUE(AnswerHeld("event/info/user/77", R"({"army":1,"battle":0,"growthClear":0})"));
    ASSERT_TRUE(AnswerHeld("growth/info/77", Growth(Tracks(3, 10))));
    EXPECT_EQ(RowCount(kGuideList), 0u);
    EXPECT_EQ(SpriteOf("GrowthGuideUI/LegionTab"), "Sprites/Lobby/Option_TabOn");
    EXPECT_TRUE(Shown("GrowthGuideUI/LegionTab/Notice"));

    TapPath("GrowthGuideUI/ExitBtn");
    TapPath("MainLobby/TopLeftButtons/GrowthGuideButton");
    // The reopened guide gets no missions. The army dot goes out as well, although the flags
    // answered above had "army" at 1 and the earlier list had a reward waiting: neither is carried
    // into the failed load.
    ASSERT_TRUE(AnswerHeld("growth/info/77", std::nullopt));
    EXPECT_EQ(Notice(), Str("20036") + "no route");
    EXPECT_EQ(RowCount(kGuideList), 0u);
    EXPECT_FALSE(Shown("GrowthGuideUI/LegionTab/Notice"));
}

// The lobby's taps are blocked while the guide is open and must be given back when it closes. The
// click sound is counted before and after: opening the guide played it once, and neither the row,
// the popup's exit nor the guide's exit may add to it.
TEST_F(GrowthGuideTest, LeavingFreesTheLobbyWithoutASound) {
    OpenWith(Tracks(1, 0));
    EXPECT_TRUE(Hub()->ObjClickOff());
    EXPECT_EQ(Plays("LOBBY_subclick"), 1);
    // Row 1 is the open mission at 0 of 10, so the popup can be opened and closed without a claim.
    TapIn(GuideRow(1), "");
    ASSERT_TRUE(Shown(kGuidePopup));
    TapPath(std::string(kGuidePopup) + "/ExitBtn");
    TapPath("GrowthGuideUI/ExitBtn");
    H().StepFrames(1);
    EXPECT_FALSE(Shown("GrowthGuideUI"));
    EXPECT_FALSE(Hub()->ObjClickOff());
    // Closing also empties the list, so the next showing can't start with rows of this one.
    EXPECT_EQ(RowCount(kGuideList), 0u);
    EXPECT_EQ(Plays("LOBBY_subclick"), 1);
}

}  // namespace
