// The client's server clock runs on real time: slow frames, a stopped or doubled game speed
// neither hold it nor push it.

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "lobby/UIManager.h"
#include "platform/DateTime.h"
#include "state/GameData.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

namespace {

using platform::DateTime;

class ServerClockTest : public testsupport::GameTest {
protected:
    ServerClockTest() : GameTest(testsupport::SettingsOnly()) {}
};

TEST_F(ServerClockTest, TheClockAdvancesByTheRealTimeElapsed) {
    struct Case {
        const char* label;
        float timeScale;
        int frames;
        double frameSeconds;
        double elapsedSeconds;
    };
    const Case cases[] = {
        {"one long frame", 1.0f, 1, 5.0, 5.0},
        {"a frame longer than the game-time cap", 1.0f, 1, 1.0, 1.0},
        {"game time stopped", 0.0f, 60, 1.0 / 60, 1.0},
        {"battle at double speed", 2.0f, 30, 1.0 / 30, 1.0},
        {"many short frames", 1.0f, 600, 0.005, 3.0},
    };
    GameData* data = GameData::GetInstance();
    const DateTime synced(2026, 1, 2, 3, 4, 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        engine::Time::SetTimeScale(c.timeScale);
        data->SetServerTime(synced);
        EXPECT_EQ(data->ServerTime(), synced);
        H().StepFrames(c.frames, c.frameSeconds);
        EXPECT_EQ(data->ServerTime(), synced.AddSeconds(c.elapsedSeconds));
    }
}

TEST_F(ServerClockTest, TheLobbyHubSetsAndReadsTheSameClock) {
    GameData* data = GameData::GetInstance();
    auto* hub = engine::GameObject::Create("Lobby")->AddComponent<UIManager>();
    const DateTime reply(2026, 7, 8, 23, 59, 58);
    hub->SetLobbyTime(reply);
    EXPECT_EQ(data->ServerTime(), reply);

    // Across midnight the clock and the hub's view of it agree, whoever asks.
    H().StepFrames(3, 1.0);
    EXPECT_EQ(hub->GetServerTime(), DateTime(2026, 7, 9, 0, 0, 1));
    EXPECT_EQ(hub->GetServerTime(), data->ServerTime());

    // A new sync replaces the clock, even backwards.
    data->SetServerTime(reply);
    EXPECT_EQ(hub->GetServerTime(), reply);
}

}  // namespace
