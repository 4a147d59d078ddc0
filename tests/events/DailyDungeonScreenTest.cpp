// The daily dungeons: the gold and jewel ladders against the daily stage table, the event row and
// its countdown, the auto-repeat toggles and the battle starts, a reply that does not read and
// the back key.

#include <optional>
#include <string>

#include "battle/PickingManager.h"
#include "events/AdventureFixture.h"
#include "events/DailyBattleUI.h"
#include "platform/Format.h"
#include "state/DailyInfo.h"
#include "state/ModeManager.h"
#include "tables/GameBalance.h"
#include "tables/StageDatas.h"

namespace {

// The tests tell rows apart by comparing these pointers, not the texts. A row therefore has to be
// passed as one of these constants; an equal literal written elsewhere need not match.
constexpr const char* kGold = "DailyBattleUI/GoldDungeon";
constexpr const char* kGem = "DailyBattleUI/GemDungeon";
constexpr const char* kEvent = "DailyBattleUI/EventDungeon";

// The name code comes last in the parameters because it has a default, but before the end date in
// the JSON, so the format arguments are not in parameter order. An event stage count of 0 leaves
// the event row hidden.
std::string DungeonProgress(int gold, int gem, int event, int eventMax, const std::string& end,
                            int name = 70001) {
    return platform::Format(
        R"({{"gold_battle":{0},"gem_battle":{1},"event_battle":{2},"event_max_stage":{3},)"
        R"("event_str_code":{4},"event_end_date":"{5}"}})",
        gold, gem, event, eventMax, name, end);
}

class DailyDungeonScreenTest : public AdventureFixture {
protected:
    void OpenDaily(const std::optional<std::string>& reply) {
        // The hub is opened only on the first call. After Close the hub is showing again, so later
        // calls can tap the daily button directly.
        if (!Hub()) {
            Enter();
            OpenHub();
        }
        // Without a reply the transfer fails, and the screen is still expected to open, as the
        // assertion below demands.
        Reply("dungeon/daily/info/77", reply);
        TapPath("AdventureUI/Buttons/Daily/DailyBtn");
        H().StepFrames(2);
        ASSERT_TRUE(Shown("DailyBattleUI"));
    }
    void Close() { TapPath("DailyBattleUI/BackBtn"); }
    // Lengths are read from the stage table, so the ladder tests keep working when stages are
    // added or removed.
    int Length(ZUG::eIngameModeType mode) {
        return GameBalance::dailystagedata->GetStageCount(static_cast<int>(mode));
    }
    static constexpr const char* kLater = "2027-01-30 10:00:00";
};

TEST_F(DailyDungeonScreenTest, ALadderIsPlayableUpToItsLengthAndCompleteOneStagePast) {
    for (const char* row : {kGold, kGem}) {
        const bool gold = row == kGold;
        const int length =
            Length(gold ? ZUG::eIngameModeType::DailyGold : ZUG::eIngameModeType::DailyGem);
        // With a single stage, the first and the last would be the same case and the text check
        // would prove less.
        ASSERT_GT(length, 1);
        // The stage in the reply is the next one to play, so the last stage is still playable and
        // length + 1 means the ladder is finished. With a length of 10, stage 10 reads "STAGE  10
        // /10" and stage 11 reads "STAGE COMPLETE".
        for (const int stage : {1, length, length + 1}) {
            const bool playable = stage <= length;
            OpenDaily(gold ? DungeonProgress(stage, 1, 0, 0, "")
                           : DungeonProgress(1, stage, 0, 0, ""));
            const std::string expected =
                playable ? "STAGE  " + std::to_string(stage) + " /" + std::to_string(length)
                         : "STAGE COMPLETE";
            EXPECT_EQ(TextOf(At(row, "StageNum/Text")), expected) << row << " " << stage;
            EXPECT_EQ(TextOf(At(row, "StartBtn/Text")), Str(playable ? "20431" : "20500"));
            EXPECT_EQ(Enabled(At(row, "StartBtn")), playable) << row << " " << stage;
            EXPECT_EQ(SpriteOf(At(row, "StartBtn")),
                      playable ? "Sprites/AdventureUI/DailyDungeon_StartButton"
                               : "Sprites/Common/DisableButton");
            // The button is tapped in the finished case too, to show that a closed start does not
            // lead to a battle.
            TapPath(At(row, "StartBtn"));
            EXPECT_EQ(LeftForBattle(), playable) << row << " " << stage;
            // A start that worked has left the lobby, so the next round needs a new one; otherwise
            // closing the screen is enough.
            if (LeftForBattle()) {
                Restart();
                SetUp();
            } else {
                Close();
            }
        }
    }
}

TEST_F(DailyDungeonScreenTest, TheEventRowShowsOnlyForAPositiveStageCount) {
    struct Case {
        int eventMax;
        bool shown;
    };
    // The zero is repeated after the 3 on purpose: the row has just been visible and has to be
    // hidden again.
    for (const Case c : {Case{0, false}, Case{-1, false}, Case{3, true}, Case{0, false}}) {
        OpenDaily(DungeonProgress(1, 1, 2, c.eventMax, kLater));
        EXPECT_EQ(Shown(kEvent), c.shown) << c.eventMax;
        if (c.shown) {
            EXPECT_EQ(TextOf(At(kEvent, "Title/Text")), Str("70001"));
            EXPECT_EQ(TextOf(At(kEvent, "Dungeon/StageNum/Text")), "STAGE  2 /3");
        }
        Close();
    }
    // Until the reply of an opening arrives, the event row stays hidden.
    OpenDaily(DungeonProgress(1, 1, 2, 3, kLater));
    Close();
    // No reply is scripted and no frame is stepped, so this looks at the screen before an answer.
    // The row was visible in the opening before, so it must be hidden on opening and not only by a
    // reply.
    TapPath("AdventureUI/Buttons/Daily/DailyBtn");
    EXPECT_FALSE(Shown(kEvent));
    EXPECT_TRUE(Shown("DailyBattleUI"));
}

TEST_F(DailyDungeonScreenTest, TheEventCountdownNeverGoesBelowZeroAndItsEndClosesTheStart) {
    struct Case {
        const char* end;
        const char* time;
        bool open;
    };
    // Half a minute of slack: the frames of the opening pass on the clock too.
    const Case cases[] = {
        {"2026-12-29 12:03:30", "01d 02h 03m", true},
        {"2027-02-11 10:00:30", "45d 00h 00m", true},
        {"2026-12-28 09:59:00", "00d 00h 00m", false},
        {"no date", "00d 00h 00m", false},
    };
    // The days are not folded into months: 28 December to 11 February is 3 + 31 + 11 = 45 days. A
    // date that has passed and a text that is no date both give zeros and a closed start.
    for (const Case& c : cases) {
        data_->SetServerTime(kNow);
        OpenDaily(DungeonProgress(1, 1, 1, 3, c.end));
        EXPECT_EQ(TextOf(At(kEvent, "TimeLabel/Text")), c.time) << c.end;
        EXPECT_EQ(Enabled(At(kEvent, "Dungeon/StartBtn")), c.open) << c.end;
        if (!c.open) {
            TapPath(At(kEvent, "Dungeon/StartBtn"));
            EXPECT_FALSE(LeftForBattle()) << c.end;
        }
        Close();
    }
    // An event that ends while the screen is open closes its start within a second.
    data_->SetServerTime(kNow);
    OpenDaily(DungeonProgress(1, 1, 1, 3, "2026-12-28 10:00:02"));
    EXPECT_TRUE(Enabled(At(kEvent, "Dungeon/StartBtn")));
    // Ten quarter-second frames run past the end, two seconds away, and past a countdown step
    // after it.
    Wait(2.5);
    EXPECT_EQ(TextOf(At(kEvent, "TimeLabel/Text")), "00d 00h 00m");
    EXPECT_FALSE(Enabled(At(kEvent, "Dungeon/StartBtn")));
    EXPECT_EQ(SpriteOf(At(kEvent, "Dungeon/StartBtn")), "Sprites/Common/DisableButton");
    Close();

    // A tap after the end but before the countdown's next step finds the start closed too.
    data_->SetServerTime(kNow);
    OpenDaily(DungeonProgress(1, 1, 1, 3, "2026-12-28 10:00:00.5"));
    EXPECT_TRUE(Enabled(At(kEvent, "Dungeon/StartBtn")));
    // Two frames reach the end but not the next one-second step, so the button still looks open.
    Wait(0.5);
    EXPECT_TRUE(Enabled(At(kEvent, "Dungeon/StartBtn"))) << "the countdown has not stepped yet";
    TapPath(At(kEvent, "Dungeon/StartBtn"));
    // The tap has to check the clock itself instead of relying on the button's state, and it
    // closes the button as well.
    EXPECT_FALSE(LeftForBattle());
    EXPECT_FALSE(Enabled(At(kEvent, "Dungeon/StartBtn")));
}

TEST_F(DailyDungeonScreenTest, AStartTakesTheModeOfItsRowAndTheAutoFlagOfTheRowStarted) {
    struct Case {
        const char* name;
        const char* autoRow;  // the row whose toggle is turned on, or nullptr
        const char* startRow;
        ZUG::eIngameModeType mode;
        bool isAuto;
    };
    // The second case turns on the toggle of gold but starts jewels: the flag has to come from the
    // started row, so it ends up false.
    const Case cases[] = {
        {"gold with its toggle on", kGold, kGold, ZUG::eIngameModeType::DailyGold, true},
        {"jewels while only gold's toggle is on", kGold, kGem, ZUG::eIngameModeType::DailyGem,
         false},
        {"event with its toggle on", kEvent, kEvent, ZUG::eIngameModeType::Event, true},
        {"event without", nullptr, kEvent, ZUG::eIngameModeType::Event, false},
    };
    for (const Case& c : cases) {
        Restart();
        SetUp();
        // The flag is preset to the opposite of the expected value, so the check at the end passes
        // only if the start really wrote it.
        data_->isDailyAuto = !c.isAuto;
        OpenDaily(DungeonProgress(1, 1, 1, 3, kLater));
        if (c.autoRow) {
            // The event row keeps its controls one level deeper, under "Dungeon", so its paths
            // differ from those of the other two rows.
            const std::string toggle = c.autoRow == kEvent
                                           ? At(kEvent, "Dungeon/AutoBattle/AutoBtn")
                                           : At(c.autoRow, "AutoBattle/AutoBtn");
            EXPECT_EQ(SpriteOf(toggle), "Sprites/AdventureUI/DailyDungeon_AutoOff");
            TapPath(toggle);
            EXPECT_EQ(SpriteOf(toggle), "Sprites/AdventureUI/DailyDungeon_AutoOn") << c.name;
        }
        TapPath(c.startRow == kEvent ? At(kEvent, "Dungeon/StartBtn") : At(c.startRow, "StartBtn"));
        EXPECT_TRUE(LeftForBattle()) << c.name;
        EXPECT_EQ(ModeManager::GetInstance()->ModeType, c.mode) << c.name;
        EXPECT_EQ(PickingManager::GetInstance()->CurrentDeckIndex,
                  static_cast<int>(ZUG::eDeckIndex::Normal))
            << c.name;
        EXPECT_EQ(data_->isDailyAuto, c.isAuto) << c.name;
    }
}

TEST_F(DailyDungeonScreenTest, ATogglePressedTwiceIsOffAgain) {
    OpenDaily(DungeonProgress(1, 1, 0, 0, ""));
    const std::string toggle = At(kGem, "AutoBattle/AutoBtn");
    TapPath(toggle);
    TapPath(toggle);
    EXPECT_EQ(SpriteOf(toggle), "Sprites/AdventureUI/DailyDungeon_AutoOff");
    // Setting the flag first makes the start prove that it writes false, not merely that it leaves
    // the flag alone.
    data_->isDailyAuto = true;
    TapPath(At(kGem, "StartBtn"));
    EXPECT_FALSE(data_->isDailyAuto);
}

TEST_F(DailyDungeonScreenTest, AReplyThatDoesNotReadKeepsTheRowsAndTheStoredProgress) {
    // This good reply supplies the values that must survive: stage 3 for gold and 4 for jewels.
    OpenDaily(DungeonProgress(3, 4, 0, 0, ""));
    Close();
    // The first reply is well-formed JSON but an array where an object is expected; the second is
    // a failed transfer. Both have to end in the same notice and keep the earlier progress.
    for (const std::optional<std::string>& reply :
         {std::optional<std::string>("[]"), std::optional<std::string>()}) {
        OpenDaily(reply);
        EXPECT_EQ(Notice(), Str("20036"));
        EXPECT_EQ(TextOf(At(kGold, "StageNum/Text")),
                  "STAGE  3 /" + std::to_string(Length(ZUG::eIngameModeType::DailyGold)));
        ASSERT_TRUE(data_->_dailyInfo);
        EXPECT_EQ(data_->_dailyInfo->gem_battle, 4);
        CloseNotice();
        Close();
    }
}

TEST_F(DailyDungeonScreenTest, TheBackKeyClosesTheScreenAndBringsBackTheBar) {
    OpenDaily(DungeonProgress(1, 1, 0, 0, ""));
    // The bar has to be hidden first, or its return after the back key would prove nothing.
    EXPECT_FALSE(Shown("BottomUI"));
    BackKey();
    EXPECT_FALSE(Shown("DailyBattleUI"));
    EXPECT_TRUE(Shown("BottomUI"));
}

}  // namespace
