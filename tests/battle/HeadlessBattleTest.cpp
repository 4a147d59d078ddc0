// The battle scene run headless: every mode it plays comes to an end, and the same seed gives
// the same battle, frame for frame.

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "battle/HeadlessBattle.h"
#include "support/GameHarness.h"

namespace {

class HeadlessBattleTest : public testsupport::GameTest {
protected:
    HeadlessBattleResult Play(const HeadlessBattleOptions& options) {
        Restart();
        return HeadlessBattle::Run(H().GetEngine(), options);
    }
};

TEST_F(HeadlessBattleTest, EveryModeEndsOnItsResultPopup) {
    const std::pair<const char*, const char*> modes[] = {
        {"stage", "IngameResultPopup"}, {"gold", "IngameResultPopup"},
        {"gem", "IngameResultPopup"},   {"event", "IngameResultPopup"},
        {"raid", "RaidResultPopup"},    {"arena", "ArenaResultPopup"},
    };
    for (const auto& [name, popup] : modes) {
        HeadlessBattleOptions options;
        options.mode = HeadlessBattle::ModeOfName(name);
        const HeadlessBattleResult result = Play(options);
        EXPECT_EQ(result.error, "") << name;
        EXPECT_TRUE(result.ended) << name;
        EXPECT_NE(result.result, ZUG::eBattleResult::Non) << name;
        EXPECT_FALSE(result.timeline.empty()) << name;
        // The screen it ends on is the mode's result popup, with its OK button.
        EXPECT_EQ(result.endScreen.rfind(popup, 0), 0u) << name << "\n" << result.endScreen;
        EXPECT_NE(result.endScreen.find("OKBtn"), std::string::npos) << name;
    }
    EXPECT_EQ(HeadlessBattle::ModeOfName("lobby"), ZUG::eIngameModeType::Non);
}

TEST_F(HeadlessBattleTest, TheSameSeedGivesTheSameChecksum) {
    HeadlessBattleOptions options;
    options.mode = ZUG::eIngameModeType::ArenaAtt;
    options.seed = 42;
    options.speed = 2;
    const HeadlessBattleResult first = Play(options);
    const HeadlessBattleResult second = Play(options);
    ASSERT_TRUE(first.ended);
    EXPECT_EQ(first.checksum, second.checksum);
    EXPECT_EQ(first.frames, second.frames);
    EXPECT_EQ(first.timeline, second.timeline);
    // At the double speed a frame carries twice its real time of game time.
    EXPECT_DOUBLE_EQ(first.gameSeconds,
                     2.0 * HeadlessBattle::kFrameSeconds * static_cast<double>(first.frames));
}

}  // namespace
