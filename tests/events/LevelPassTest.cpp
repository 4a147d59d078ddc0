// The level pass as the home screen's level button and the profile open it: one row per player
// level with its free and paid rewards, the row states by level, track and claim lists, one
// claim at a time until the lists are read again, and what an unreadable list builds.

#include <algorithm>
#include <string>
#include <vector>

#include "characters/PlayerInfoUI.h"
#include "engine/ui/RectTransform.h"
#include "events/LevelPassItem.h"
#include "events/LevelPassUI.h"
#include "events/RewardWindowFixture.h"
#include "tables/GameBalance.h"
#include "tables/ItemDatas.h"
#include "tables/PlayerExpData.h"

namespace {

// The parent of the level rows. Its children are in level order from level 1, which PassRow relies
// on.
constexpr const char* kPassList = "LevelPassUI/Scroll/Content";

// Writes the answer of the claim list request: the levels already taken on the free and the paid
// track. Lists({1, 2}, {}) gives {"free":[1,2],"paid":[]}. The comma is added only once something
// has been written, so an empty track becomes an empty array.
std::string Lists(const std::vector<int>& free, const std::vector<int>& paid) {
    auto join = [](const std::vector<int>& levels) {
        std::string out;
        for (const int level : levels)
            out += (out.empty() ? "" : ",") + std::to_string(level);
        return out;
    };
    return R"({"free":[)" + join(free) + R"(],"paid":[)" + join(paid) + "]}";
}

// Helpers for the level pass over the shared reward window fixture. Requests are answered either
// by replies queued with Script, which are used up as requests come in, or by hand with AnswerHeld
// for those left waiting. Which of two reads of the same address gets which answer therefore
// depends on the order in which they are sent.
class LevelPassTest : public RewardWindowFixture {
protected:
    /// Enters the lobby at `level` with the home screen's level button shown, and opens the
    /// level pass through it.
    void Open(int level, const std::optional<std::string>& lists) {
        // Both replies are queued before Enter(), because the lobby asks for the level and for the
        // claim lists while it starts. The empty lists answer the home button's own check; the
        // window's read, sent after the tap, finds no queued reply and waits for `lists`.
        transport_->Script(
            {.urlContains = "users/profile/level/",
             .body = R"({"user_level":)" + std::to_string(level) + R"(,"user_exp":0})"});
        transport_->Script({.urlContains = "users/level/reward/list/", .body = Lists({}, {})});
        Enter();
        H().StepFrames(3);
        // Confirms that the queued level has arrived before the window is opened, since the row
        // states depend on it. A nullopt for `lists` makes the window's read fail.
        ASSERT_EQ(data_->level, level);
        TapPath("MainLobby/PlayerInfo/Exp/LevelUpBtn");
        ASSERT_TRUE(Shown("LevelPassUI"));
        ASSERT_TRUE(AnswerHeld("users/level/reward/list/77", lists));
    }
    // Levels count from 1 and rows from 0. `level` must be at least 1, as 0 would wrap round to a
    // huge index.
    engine::GameObject* PassRow(int level) {
        return Row(kPassList, static_cast<std::size_t>(level - 1));
    }
    bool Claimable(int level) {
        return PassRow(level)->FindChild("Button")->GetComponent<engine::Button>()->interactable;
    }
    // Empty when the image has no sprite, so a missing one shows up as a failed comparison and not
    // as a crash.
    std::string ButtonSprite(int level) {
        auto* image = PassRow(level)->FindChild("Button")->GetComponent<engine::Image>();
        return image->sprite ? image->sprite->Path() : "";
    }
    /// Drags the list until the row of `level` lies inside its view.
    void ScrollTo(int level) {
        engine::GameObject* view = Obj("LevelPassUI/Scroll");
        const auto viewRect = view->GetComponent<engine::RectTransform>()->GetRect();
        for (int i = 0; i < 8; ++i) {
            const glm::vec2 row = H().ScreenPointOf(*PassRow(level)->FindChild("Button"));
            const glm::vec2 centre = H().ScreenPointOf(*view);
            // The row counts as in view when its button is at least 100 inside the edge of the
            // view, which keeps the tap away from a half-hidden row.
            if (std::abs(row.y - centre.y) < viewRect.height / 2 - 100.0f)
                return;
            // A drag covers at most 500 in either direction so that it begins at the centre and
            // stays short. With the row 800 above the centre in y, the first step is -500; if the
            // list follows exactly, 300 is left and the next step is -300.
            const float step = std::clamp(centre.y - row.y, -500.0f, 500.0f);
            H().Drag(centre, centre + glm::vec2(0.0f, step), 10);
            // Gives the list time to stop moving after the drag, so that the next measurement
            // isn't taken in mid-scroll.
            H().StepFrames(120);
        }
        ADD_FAILURE() << "row " << level << " is not in view";
    }
    // The name in the current language, looked up through the item table, for comparison with the
    // bubble's text.
    static std::string ItemName(int code) {
        return LocalManager::GetStr(GameBalance::itemData->GetItem(code)->stringIndex);
    }
};

// Level 5 with levels 1 and 2 claimed puts all three row states in one list: 1 and 2 are taken, 3
// to 5 can be claimed, 6 and up are not reached. Neither purchase flag is set here, so each row
// keeps its lock, reached or not.
TEST_F(LevelPassTest, AtLevelFiveTheFirstFiveRowsAreReachedAndTheRestWait) {
    Open(5, Lists({1, 2}, {}));
    ASSERT_EQ(RowCount(kPassList), GameBalance::playerExpData->playerExp.size());
    for (int level = 1; level <= 20; ++level) {
        engine::GameObject* row = PassRow(level);
        const std::string name = "level " + std::to_string(level);
        EXPECT_EQ(TextIn(row, "Level/Text"), std::to_string(level)) << name;
        // The text keys of the three states: "20424" for taken, "20425" for reached and "20426"
        // for not yet reached. Level 3 gets "20425" and level 6 "20426".
        const char* key = level <= 2 ? "20424" : level <= 5 ? "20425" : "20426";
        EXPECT_EQ(TextIn(row, "Button/Text"), Str(key)) << name;
        const bool claimable = level >= 3 && level <= 5;
        EXPECT_EQ(Claimable(level), claimable) << name;
        EXPECT_EQ(ButtonSprite(level), claimable ? "Sprites/Lobby/LevelPass/LevelPass_BtnOn"
                                                 : "Sprites/Lobby/LevelPass/LevelPass_BtnOff")
            << name;
        EXPECT_EQ(ShownIn(row, "FreeItem/GetObj"), level <= 2) << name;
        EXPECT_TRUE(ShownIn(row, "Lock")) << name;
    }
    // One row not yet reached and one already claimed; a tap on either must send no claim.
    TapIn(PassRow(6), "Button");
    TapIn(PassRow(1), "Button");
    EXPECT_EQ(SentCount("users/level/reward/77"), 0);
}

// Looks at level 3 for a level 5 player, so the row is always reached and only the purchases and
// the lists decide its state. On a closed track the free list decides; on an open one the paid
// list does.
TEST_F(LevelPassTest, TheRowStateFollowsTheTrackAndBothClaimLists) {
    struct Case {
        const char* name;
        bool growup, vip;
        std::vector<int> free, paid;
        const char* key;
        bool claimable, freeMark, paidMark, lock;
    };
    for (const Case& c : {
             // The fourth case shows which list counts: with the track open and only the paid list
             // holding level 3, the row is taken although its free reward has no mark. In the
             // third the free reward is taken but the row can still be claimed for the paid ones.
             Case{"closed, nothing taken", false, false, {}, {}, "20425", true, false, false, true},
             Case{"closed, free taken", false, false, {3}, {}, "20424", false, true, false, true},
             Case{"open by the pass, free taken",
                  true,
                  false,
                  {3},
                  {},
                  "20425",
                  true,
                  true,
                  false,
                  false},
             Case{"open by VIP, paid taken alone",
                  false,
                  true,
                  {},
                  {3},
                  "20424",
                  false,
                  false,
                  true,
                  false},
             Case{"open, both taken", true, false, {3}, {3}, "20424", false, true, true, false},
         }) {
        Restart();
        SetUp();
        // Set after the restart and before Open, so that the rows are built with the purchases
        // already known. Either flag alone opens the track and removes the lock.
        data_->is_purchased_growup = c.growup;
        data_->is_purchased_vip = c.vip;
        Open(5, Lists(c.free, c.paid));
        engine::GameObject* row = PassRow(3);
        EXPECT_EQ(TextIn(row, "Button/Text"), Str(c.key)) << c.name;
        EXPECT_EQ(Claimable(3), c.claimable) << c.name;
        // The marks follow their own lists and not the row's state: the free mark needs the level
        // in the free list, and both paid slots take their mark together from the paid list.
        EXPECT_EQ(ShownIn(row, "FreeItem/GetObj"), c.freeMark) << c.name;
        EXPECT_EQ(ShownIn(row, "PackageItem_1/GetObj"), c.paidMark) << c.name;
        EXPECT_EQ(ShownIn(row, "PackageItem_2/GetObj"), c.paidMark) << c.name;
        EXPECT_EQ(ShownIn(row, "Lock"), c.lock) << c.name;
    }
}

// Compares chosen levels with the reward table, one for each way a row's slots can be filled.
// Where a level has no item, gold or jewels take the slot. A lone paid reward sits in the first
// slot and the second is hidden.
TEST_F(LevelPassTest, EachRowShowsItsFreeRewardWithItsFallbacksAndUpToTwoPaidRewards) {
    struct Case {
        int level;
        int freeItem;  // 0: no free reward
        const char* freeCount;
        int paid1;
        const char* paid1Count;
        int paid2;  // 0: the second paid slot hidden
        const char* paid2Count;
    };
    Open(20, Lists({}, {}));
    for (const Case& c : {
             Case{1, 3300041, "1", 2040001, "1", 2020007, "20"},       // an item on both tracks
             Case{11, 2010006, "5500", 4200301, "3", 2020007, "220"},  // gold without an item
             Case{18, 3300041, "1", 2020007, "360", 0, ""},            // jewels alone, first slot
             Case{19, 0, "", 2060001, "2", 2020007, "380"},            // nothing free
             Case{20, 2020007, "200", 2030001, "3", 2020007, "400"},   // jewels alone, free
         }) {
        engine::GameObject* row = PassRow(c.level);
        const std::string name = "level " + std::to_string(c.level);
        EXPECT_EQ(ShownIn(row, "FreeItem"), c.freeItem != 0) << name;
        // With no free reward the slot is hidden, so its text and icon are not looked at. For the
        // others the icon's longer side must be 60, whatever the shape of the sprite.
        if (c.freeItem != 0) {
            EXPECT_EQ(TextIn(row, "FreeItem/Text"), c.freeCount) << name;
            auto* icon = row->FindChild("FreeItem/ItemImage")->GetComponent<engine::Image>();
            ASSERT_NE(icon->sprite, nullptr) << name;
            const auto rect = icon->GetRectTransform()->GetRect();
            EXPECT_FLOAT_EQ(std::max(rect.width, rect.height), 60.0f) << name;
        }
        EXPECT_TRUE(ShownIn(row, "PackageItem_1")) << name;
        EXPECT_EQ(TextIn(row, "PackageItem_1/Text"), c.paid1Count) << name;
        EXPECT_EQ(ShownIn(row, "PackageItem_2"), c.paid2 != 0) << name;
        if (c.paid2 != 0) {
            EXPECT_EQ(TextIn(row, "PackageItem_2/Text"), c.paid2Count) << name;
        }
        // The row's own count of paid rewards has to agree with the slots shown: 2 for level 1,
        // but 1 for level 18, which has jewels alone.
        EXPECT_EQ(row->GetComponent<LevelPassItem>()->packageCnt, c.paid2 != 0 ? 2 : 1) << name;
    }

    // A slot's tap shows the shared bubble with its item's name, 50 units above the slot.
    engine::GameObject* slot = PassRow(1)->FindChild("PackageItem_2");
    TapIn(PassRow(1), "PackageItem_2");
    ASSERT_TRUE(Shown("LevelPassUI/Bubble"));
    EXPECT_EQ(TextOf("LevelPassUI/Bubble/Text"), ItemName(2020007));
    const glm::vec3 bubble = Obj("LevelPassUI/Bubble")->GetTransform()->Position();
    const glm::vec3 at = slot->GetTransform()->Position();
    EXPECT_FLOAT_EQ(bubble.x, at.x);
    EXPECT_FLOAT_EQ(bubble.y, at.y + 50.0f);
    // The second tap comes while the bubble is still open. It is the same bubble for all slots, so
    // its text has to change to the free item's name.
    TapIn(PassRow(1), "FreeItem");
    EXPECT_EQ(TextOf("LevelPassUI/Bubble/Text"), ItemName(3300041));
}

// Level 19 has no free reward, which makes it the row where a reached level may have nothing to
// claim. With the track closed it still reads "20425" like other reached rows, but its button is
// disabled. Opening the track makes the paid rewards claimable until the paid list holds 19.
TEST_F(LevelPassTest, AReachedRowWithNothingToHaveOffersNoClaim) {
    struct Case {
        const char* name;
        bool growup;
        std::vector<int> paid;
        const char* key;
        bool claimable;
    };
    for (const Case& c : {Case{"closed track, no free reward", false, {}, "20425", false},
                          Case{"open track, its rewards waiting", true, {}, "20425", true},
                          Case{"open track, taken", true, {19}, "20424", false}}) {
        Restart();
        SetUp();
        data_->is_purchased_growup = c.growup;
        Open(20, Lists({}, c.paid));
        // The row has to be in view before the tap below. Without that, the cases expecting no
        // claim could pass just because the tap missed the button.
        ScrollTo(19);
        EXPECT_EQ(TextIn(PassRow(19), "Button/Text"), Str(c.key)) << c.name;
        EXPECT_EQ(Claimable(19), c.claimable) << c.name;
        TapIn(PassRow(19), "Button");
        EXPECT_EQ(SentCount("users/level/reward/77"), c.claimable ? 1 : 0) << c.name;
    }
}

// Follows a claim of level 3 through to the new lists. The row is held back from the tap until the
// window's own read is answered, so the reward can't be claimed twice; the other rows are free
// again as soon as the claim has succeeded.
TEST_F(LevelPassTest, AClaimGoesOutOnceAndTheRowTurnsClaimedFromTheListsReadAgain) {
    // The claim carries a time that is compared with FileTimeNow(), so the clock is set before
    // anything is sent.
    data_->SetServerTime({2026, 12, 28, 10, 0, 0});
    Open(5, Lists({1, 2}, {}));
    TapIn(PassRow(3), "Button");
    const std::string claim =
        "PUT users/level/reward/77 {\"level\":\"3\",\"slotTimeLong\":\"" + FileTimeNow() + "\"}";
    // A second tap while the first claim is unanswered. SentTo must still return one entry. The
    // search text doesn't match the list request, whose address has "list/" before the 77.
    TapIn(PassRow(3), "Button");
    EXPECT_EQ(SentTo("users/level/reward/77"), std::vector<std::string>{claim});
    EXPECT_FALSE(Claimable(3));

    const std::size_t before = transport_->Requests().size();
    // "1" is the answer for a granted claim; the test after this one uses "-1" for a refused one.
    ASSERT_TRUE(AnswerHeld("users/level/reward/77", "1"));
    // The re-reads of the claim, the screen's money read and the home button's check.
    EXPECT_EQ(Sent(before), (std::vector<std::string>{
                                "GET users/currency/all/77", "GET users/inventoryall/77",
                                "GET users/currency/all/77", "GET users/level/reward/list/77"}));
    EXPECT_EQ(Plays("LOBBY_getitem"), 1);
    EXPECT_EQ(Notice(), Str("25071"));
    EXPECT_EQ(TextOf("PopupUI/NoticePopup/CheckBtn/Text"), Str("20001"));
    // The other rows take their claims; this one waits for the lists.
    EXPECT_FALSE(Claimable(3));
    EXPECT_TRUE(Claimable(4));

    // The money reads (the lobby's own from its entry, the claim's and the screen's) answer.
    const std::string money = R"([{"gold":123456,"cash":789}])";
    // One reply for each money read sent so far, so none of them is left waiting. Queuing replies
    // sends nothing, so the count in the condition stays the same through the loop.
    for (int i = 0; i < SentCount("users/currency/all/77"); ++i)
        transport_->Script({.urlContains = "users/currency/all/", .body = money});
    // This reply goes to the home button's check, the first list read after the claim. The window
    // sends its own read later, so after the three frames that one is still held and the row is
    // still waiting for it.
    transport_->Script({.urlContains = "users/level/reward/list/", .body = Lists({1, 2, 3}, {})});
    H().StepFrames(3);
    EXPECT_EQ(TextOf("TopUI/Coin/Text"), "123,456");
    ASSERT_TRUE(IsHeld("users/level/reward/list/77"));
    // Only this answer turns the row into a claimed one: level 3 is now in the free list, giving
    // the "20424" text, the mark and a disabled button.
    ASSERT_TRUE(AnswerHeld("users/level/reward/list/77", Lists({1, 2, 3}, {})));
    EXPECT_EQ(TextIn(PassRow(3), "Button/Text"), Str("20424"));
    EXPECT_TRUE(ShownIn(PassRow(3), "FreeItem/GetObj"));
    EXPECT_FALSE(Claimable(3));
    EXPECT_EQ(SentCount("users/level/reward/77"), 1);
}

// Unlike a granted claim, a refused ("-1") or failed (nullopt) one must release the row at once,
// without waiting for new lists. No reward sound is played and the row keeps its "20425" text.
TEST_F(LevelPassTest, ARefusedOrFailedClaimShowsTheNoticeAndTheRowClaimsAgain) {
    for (const bool refused : {true, false}) {
        Restart();
        SetUp();
        Open(5, Lists({}, {}));
        TapIn(PassRow(2), "Button");
        ASSERT_TRUE(AnswerHeld("users/level/reward/77",
                               refused ? std::optional<std::string>("-1") : std::nullopt));
        EXPECT_EQ(Notice().rfind(Str("20036"), 0), 0u) << refused;
        EXPECT_EQ(Plays("LOBBY_getitem"), 0) << refused;
        EXPECT_EQ(TextIn(PassRow(2), "Button/Text"), Str("20425")) << refused;
        EXPECT_TRUE(Claimable(2)) << refused;
        // The notice is closed before the row is tapped again. The count of 2 shows that the
        // second claim really went out.
        TapPath("PopupUI/NoticePopup/CheckBtn");
        TapIn(PassRow(2), "Button");
        EXPECT_EQ(SentCount("users/level/reward/77"), 2) << refused;
    }
}

// Covers a body that isn't JSON, JSON whose "free" is a string and not an array and which has no
// "paid", and a request that fails. On the first load these leave the window without rows; on a
// reload the rows already built stay.
TEST_F(LevelPassTest, ListsThatDoNotReadBuildNoRowsAndAReloadThatFailsKeepsThem) {
    for (const std::optional<std::string>& reply :
         {std::optional<std::string>("oops"), std::optional<std::string>(R"({"free":"1"})"),
          std::optional<std::string>()}) {
        Restart();
        SetUp();
        Open(5, reply);
        EXPECT_EQ(RowCount(kPassList), 0u) << reply.value_or("(failed)");
        EXPECT_EQ(Notice().rfind(Str("20036"), 0), 0u) << reply.value_or("(failed)");
    }

    // A claim's reload that fails leaves the rows as they were and the row free to claim.
    Restart();
    SetUp();
    Open(5, Lists({}, {}));
    TapIn(PassRow(1), "Button");
    ASSERT_TRUE(AnswerHeld("users/level/reward/77", "1"));
    // The claim's money reads and the home button's check are answered first, as in the successful
    // claim, so that the window's own list read is the next one held.
    for (int i = 0; i < SentCount("users/currency/all/77"); ++i)
        transport_->Script({.urlContains = "users/currency/all/", .body = "[]"});
    transport_->Script({.urlContains = "users/level/reward/list/", .body = Lists({1}, {})});
    H().StepFrames(3);
    // The home button's check was told that level 1 is taken, but the window's read is unreadable.
    // Row 1 therefore keeps its "20425" text, and its button has to be released or the row would
    // stay blocked.
    ASSERT_TRUE(AnswerHeld("users/level/reward/list/77", "oops"));
    ASSERT_EQ(RowCount(kPassList), 20u);
    EXPECT_EQ(TextIn(PassRow(1), "Button/Text"), Str("20425"));
    EXPECT_TRUE(Claimable(1));
}

// The level pass can be opened from the lobby or from the player's profile, and closing it must
// give back only the tap block it is responsible for. From home that frees the lobby; over the
// profile the block stays until the profile closes too.
TEST_F(LevelPassTest, ClosingLeavesTheProfilesTapBlockAndFromHomeFreesTheLobby) {
    Open(5, Lists({}, {}));
    TapPath("LevelPassUI/BackBtn");
    H().StepFrames(1);
    EXPECT_FALSE(Shown("LevelPassUI"));
    EXPECT_FALSE(Hub()->ObjClickOff());
    EXPECT_EQ(RowCount(kPassList), 0u);

    // From the own profile: closing the level pass leaves the profile's block.
    TapPath("MainLobby/PlayerInfo/DetailButton");
    ASSERT_TRUE(AnswerHeld("users/profile/77", "{}"));
    ASSERT_TRUE(Shown("PlayerInfoUI"));
    TapPath("PlayerInfoUI/Profile/LevelPassBtn");
    ASSERT_TRUE(Shown("LevelPassUI"));
    // The window remembers that it was opened over the profile, and closing it clears that again.
    // If the flag stayed set, a later opening from home would be closed as if the profile were
    // still beneath it.
    EXPECT_TRUE(Get<LevelPassUI>("LevelPassUI")->OnPlayerInfo());
    ASSERT_TRUE(AnswerHeld("users/level/reward/list/77", Lists({}, {})));
    TapPath("LevelPassUI/BackBtn");
    EXPECT_FALSE(Shown("LevelPassUI"));
    EXPECT_FALSE(Get<LevelPassUI>("LevelPassUI")->OnPlayerInfo());
    EXPECT_TRUE(Shown("PlayerInfoUI"));
    // Still blocked, because the profile is open underneath. Only the profile's own back button
    // below frees the lobby.
    EXPECT_TRUE(Hub()->ObjClickOff());
    TapPath("PlayerInfoUI/BackBtn");
    EXPECT_FALSE(Hub()->ObjClickOff());
}

}  // namespace
