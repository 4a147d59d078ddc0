// The battle scene run headless: every mode it plays fights enemies to an end, every daily
// dungeon too, and the same seed gives the same battle, frame for frame.

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/HeadlessBattle.h"
#include "support/GameHarness.h"
#include "tables/GameBalance.h"
#include "tables/StageDatas.h"

namespace {

class HeadlessBattleTest : public testsupport::GameTest {
protected:
    HeadlessBattleResult Play(const HeadlessBattleOptions& options) {
        Restart();
        return HeadlessBattle::Run(H().GetEngine(), options);
    }
    // How many enemies the timeline saw enter the field (placed or summoned).
    static int EnemySpawns(const HeadlessBattleResult& result) {
        return static_cast<int>(std::count_if(
            result.timeline.begin(), result.timeline.end(),
            [](const auto& line) { return line.find("spawn  enemy") != std::string::npos; }));
    }
};

TEST_F(HeadlessBattleTest, EveryModeEndsOnItsResultPopup) {
    const std::pair<const char*, const char*> modes[] = {
        {"stage", "IngameResultPopup"}, {"gold", "IngameResultPopup"},
        {"gem", "IngameResultPopup"},   {"event", "IngameResultPopup"},
        {"raid", "RaidResultPopup"},    {"arena", "ArenaResultPopup"},
        {"hero", "ArenaResultPopup"},
    };
    for (const auto& [name, popup] : modes) {
        HeadlessBattleOptions options;
        options.mode = HeadlessBattle::ModeOfName(name);
        const HeadlessBattleResult result = Play(options);
        EXPECT_EQ(result.error, "") << name;
        EXPECT_TRUE(result.ended) << name;
        EXPECT_NE(result.result, ZUG::eBattleResult::Non) << name;
        EXPECT_FALSE(result.timeline.empty()) << name;
        // Every mode fights: enemies stand on the field and the battle takes its time.
        EXPECT_GT(EnemySpawns(result), 0) << name;
        EXPECT_GT(result.frames, 0) << name;
        // The screen it ends on is the mode's result popup, with its OK button.
        EXPECT_EQ(result.endScreen.rfind(popup, 0), 0u) << name << "\n" << result.endScreen;
        EXPECT_NE(result.endScreen.find("OKBtn"), std::string::npos) << name;
    }
    EXPECT_EQ(HeadlessBattle::ModeOfName("lobby"), ZUG::eIngameModeType::Non);
}

// The gold and jewel dungeons and the event dungeon: the first and the last stage of each
// ladder place the stage's enemies and are fought to a result.
TEST_F(HeadlessBattleTest, EveryDailyDungeonAndTheEventDungeonIsFoughtToAResult) {
    for (const ZUG::eIngameModeType mode :
         {ZUG::eIngameModeType::DailyGold, ZUG::eIngameModeType::DailyGem,
          ZUG::eIngameModeType::Event}) {
        Restart();
        ASSERT_TRUE(GameBalance::dailystagedata);
        const int last = GameBalance::dailystagedata->GetStageCount(static_cast<int>(mode));
        for (const int stage : {1, last}) {
            SCOPED_TRACE("mode " + std::to_string(static_cast<int>(mode)) + ", stage " +
                         std::to_string(stage));
            const std::size_t placed =
                GameBalance::dailystagedata->GetDailyStage(static_cast<int>(mode), stage)
                    .npcs.size();
            HeadlessBattleOptions options;
            options.mode = mode;
            options.stage = stage;
            const HeadlessBattleResult result = Play(options);
            ASSERT_EQ(result.error, "");
            EXPECT_TRUE(result.ended);
            EXPECT_TRUE(result.result == ZUG::eBattleResult::Victory ||
                        result.result == ZUG::eBattleResult::Defeated);
            EXPECT_GE(EnemySpawns(result), static_cast<int>(placed));
            EXPECT_GT(result.frames, 0);
            EXPECT_EQ(result.endScreen.rfind("IngameResultPopup", 0), 0u) << result.endScreen;
        }
    }
}

TEST_F(HeadlessBattleTest, TheSameSeedGivesTheSameChecksum) {
    struct Case {
        const char* mode;
        int speed;
        std::uint32_t seed;
    };
    for (const Case& c : {Case{"arena", 2, 42}, Case{"hero", 1, 42}, Case{"hero", 2, 7}}) {
        HeadlessBattleOptions options;
        options.mode = HeadlessBattle::ModeOfName(c.mode);
        options.seed = c.seed;
        options.speed = c.speed;
        const HeadlessBattleResult first = Play(options);
        const HeadlessBattleResult second = Play(options);
        ASSERT_EQ(first.error, "") << c.mode;
        ASSERT_TRUE(first.ended) << c.mode;
        EXPECT_EQ(first.checksum, second.checksum) << c.mode << " x" << c.speed;
        EXPECT_EQ(first.frames, second.frames) << c.mode << " x" << c.speed;
        EXPECT_EQ(first.timeline, second.timeline) << c.mode << " x" << c.speed;
        // A frame carries its real time times the speed of game time.
        EXPECT_DOUBLE_EQ(first.gameSeconds, c.speed * HeadlessBattle::kFrameSeconds *
                                                static_cast<double>(first.frames))
            << c.mode << " x" << c.speed;
    }
}

// ./zug battle refuses a value it cannot take and says why, instead of playing something else:
// a seed that is not a number would otherwise be 0, a speed of 3 the speed 1.
TEST_F(HeadlessBattleTest, TheCommandLineRefusesABadValueWithItsReason) {
    struct Case {
        std::vector<std::string> args;
        std::string refused;
    };
    const Case cases[] = {
        {{"--mode", "gem", "--stage", "2", "--seed", "4294967295", "--speed", "2", "--units", "3"},
         ""},
        {{"--seed", "abc"}, "--seed abc: not a whole number from 0 to 4294967295"},
        {{"--seed", "-1"}, "--seed -1: not a whole number from 0 to 4294967295"},
        {{"--seed", "4294967296"}, "--seed 4294967296: not a whole number from 0 to 4294967295"},
        {{"--stage", "0"}, "--stage 0: not a whole number from 1"},
        {{"--stage", "2x"}, "--stage 2x: not a whole number from 1"},
        {{"--speed", "3"}, "--speed 3: not 1 or 2"},
        {{"--units", " 4"}, "--units  4: not a whole number from 1"},
        {{"--mode", "lobby"},
         "--mode lobby: no such mode (stage, gold, gem, event, raid, arena "
         "or hero)"},
        {{"--seed"}, "--seed needs a value"},
        {{"--fast"}, "unknown option \"--fast\""},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& arg : c.args)
            line += " " + arg;
        SCOPED_TRACE(line);
        HeadlessBattleCommand command;
        EXPECT_EQ(HeadlessBattle::ReadCommandLine(c.args, command), c.refused);
        if (c.refused.empty()) {
            EXPECT_EQ(command.battle.mode, ZUG::eIngameModeType::DailyGem);
            EXPECT_EQ(command.battle.stage, 2);
            EXPECT_EQ(command.battle.seed, 4294967295u);
            EXPECT_EQ(command.battle.speed, 2);
            EXPECT_EQ(command.battle.unitsPerSide, 3);
            EXPECT_TRUE(command.stageGiven);
        }
    }
}

// A stage past the last normal stage plays the last one, and the battle says so; a daily
// dungeon's stage the content lacks would be a battle without enemies and is refused.
TEST_F(HeadlessBattleTest, AStageNotPlayedAsAskedIsNamed) {
    ASSERT_TRUE(GameBalance::stageData);
    const int last = GameBalance::stageData->GetStageCount();
    HeadlessBattleOptions options;
    options.stage = last + 5;
    options.unitsPerSide = 1;
    const HeadlessBattleResult past = Play(options);
    ASSERT_EQ(past.error, "");
    EXPECT_EQ(past.notes, std::vector<std::string>{"stage " + std::to_string(last + 5) +
                                                   " is past the last stage: stage " +
                                                   std::to_string(last) + ", the last, is played"});
    EXPECT_GT(EnemySpawns(past), 0);

    options.stage = last;
    EXPECT_TRUE(Play(options).notes.empty());

    options.mode = ZUG::eIngameModeType::DailyGold;
    const int golds = GameBalance::dailystagedata->GetStageCount(static_cast<int>(options.mode));
    options.stage = golds + 1;
    const std::string refused = "--stage " + std::to_string(golds + 1) +
                                ": the gold dungeon has no stage " + std::to_string(golds + 1) +
                                " (it has " + std::to_string(golds) +
                                " stages), so its battle would have no enemies";
    EXPECT_EQ(HeadlessBattle::RefusedStage(options), refused);
    EXPECT_EQ(Play(options).error, refused);
    options.stage = golds;
    EXPECT_EQ(HeadlessBattle::RefusedStage(options), "");
}

}  // namespace
