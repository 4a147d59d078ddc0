// The battle scene run headless: every mode it plays comes to an end, and the same seed gives
// the same battle, frame for frame.

#include <cstdint>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "app/HeadlessBattle.h"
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
        // The screen it ends on is the mode's result popup, with its OK button.
        EXPECT_EQ(result.endScreen.rfind(popup, 0), 0u) << name << "\n" << result.endScreen;
        EXPECT_NE(result.endScreen.find("OKBtn"), std::string::npos) << name;
    }
    EXPECT_EQ(HeadlessBattle::ModeOfName("lobby"), ZUG::eIngameModeType::Non);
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

}  // namespace
