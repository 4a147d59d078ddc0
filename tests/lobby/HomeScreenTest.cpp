// The home screen: the batch of requests each show sends and what each reply draws, the
// badges, the level-up button decided from both of its replies, the battle start, and the
// server clock across a battle.

#include <algorithm>
#include <string>

#include "battle/BattleManager.h"
#include "battle/PickingManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "lobby/LobbyFixture.h"
#include "lobby/MainLobbyUI.h"
#include "platform/Format.h"
#include "state/EventNewInfo.h"
#include "state/UserAttendance.h"
#include "tables/GameBalance.h"
#include "tables/StageDatas.h"

namespace {

class HomeScreenTest : public LobbyFixture {
protected:
    bool WasSent(const std::string& request) const {
        const auto sent = Sent();
        return std::find(sent.begin(), sent.end(), request) != sent.end();
    }
    int CountSent(const std::string& request) const {
        const auto sent = Sent();
        return static_cast<int>(std::count(sent.begin(), sent.end(), request));
    }
    void Reply(const std::string& url, const std::string& body) {
        transport_->Script({.urlContains = url, .body = body});
    }
};

TEST_F(HomeScreenTest, EachShowSendsTheBatchAndDrawsEachReply) {
    data_->clearedStage = 7;
    data_->userNick = "Ragna";
    data_->_userGuildData = UserGuildData{};
    data_->_userGuildData->guild_short_name = "WV";
    Reply("users/profile/level/", R"({"user_level":3,"user_exp":450})");
    Reply("gacha/time/now", "\"2026-12-28 10:00:00\"");
    Reply("lobby/bonusEvent", R"([{"bonus_mode_type":2,"bonus_type":2,"bonus_value":10},)"
                              R"({"bonus_mode_type":14,"bonus_type":2,"bonus_value":5}])");
    Reply("users/level/reward/list/", R"({"free":[1,2,3],"paid":[]})");
    Reply("noti", R"({"notice_text_kr":"점검","notice_text_en":"Maintenance","isShow":1})");
    Enter();
    H().StepFrames(3);

    for (const char* request :
         {"GET users/currency/all/77", "GET users/inventoryall/77", "GET users/profile/level/77",
          "GET gacha/time/now", "GET lobby/bonusEvent", "GET users/level/reward/list/77",
          "GET noti", "GET users/pet/list/77", "GET mail/count/77"}) {
        EXPECT_TRUE(WasSent(request)) << request;
    }
    EXPECT_TRUE(IsHeld("users/attendance/info/77"));

    EXPECT_EQ(TextOf("MainLobby/PlayerInfo/Name"), "WV_Ragna");
    EXPECT_EQ(TextOf("MainLobby/PlayerInfo/Exp/GaugeBtn/ExpTxt"), "50%");
    EXPECT_FALSE(Shown("MainLobby/PlayerInfo/Exp/LevelUpBtn"));
    EXPECT_EQ(TextOf("MainLobby/BattleStartButton/CurrentStage"), "8");
    EXPECT_EQ(TextOf("MainLobby/BattleStartButton/Text"), Str("20334"));
    EXPECT_EQ(data_->ServerTime().ToString().substr(0, 16), "2026-12-28 10:00");
    EXPECT_TRUE(Shown("MainLobby/TopLeftButtons/BonusButton"));
    // The mode-14 event has no format and adds nothing; the line break before it stays.
    EXPECT_EQ(TextOf("MainLobby/Bonus/Text"), platform::Format(Str("25183"), 10) + "%\n");
    EXPECT_TRUE(Shown("MainLobby/UrgentNotice"));
    EXPECT_EQ(TextOf("MainLobby/UrgentNotice/Bg/Text"), "Maintenance");
    // The reward chests are asked for once the bonus reply was handled.
    EXPECT_TRUE(IsHeld("gacha/box/info/77"));

    // Tapping the bonus button shows and hides the bonus box.
    TapPath("MainLobby/TopLeftButtons/BonusButton");
    EXPECT_TRUE(Shown("MainLobby/Bonus"));
    TapPath("MainLobby/TopLeftButtons/BonusButton");
    EXPECT_FALSE(Shown("MainLobby/Bonus"));

    // Back from another tab the whole batch goes out again; pressing Home on Home only renews
    // the pet.
    const int levels = CountSent("GET users/profile/level/77");
    TapPath("BottomUI/Buttons/ShopButton");
    TapPath("BottomUI/Buttons/HomeButton");
    EXPECT_EQ(CountSent("GET users/profile/level/77"), levels + 1);
    const int pets = CountSent("GET users/pet/list/77");
    TapPath("BottomUI/Buttons/HomeButton");
    EXPECT_EQ(CountSent("GET users/profile/level/77"), levels + 1);
    EXPECT_EQ(CountSent("GET users/pet/list/77"), pets + 1);
}

// One line per event of a known mode, "%" for a percentage, a line break between events; an
// event of a mode without a format adds nothing at all, so only a skipped last one leaves the
// line break before it.
TEST_F(HomeScreenTest, TheBonusTextSkipsEventsOfUnknownModesWhole) {
    struct Case {
        const char* name;
        const char* reply;
        std::string text;
    };
    const auto line = [](const char* key, int value) {
        return platform::Format(LocalManager::GetStr(key), value);
    };
    const Case cases[] = {
        {"unknown last",
         R"([{"bonus_mode_type":2,"bonus_type":2,"bonus_value":10},)"
         R"({"bonus_mode_type":14,"bonus_type":2,"bonus_value":5}])",
         line("25183", 10) + "%\n"},
        {"unknown first",
         R"([{"bonus_mode_type":0,"bonus_type":2,"bonus_value":5},)"
         R"({"bonus_mode_type":2,"bonus_type":1,"bonus_value":10}])",
         line("25183", 10)},
        {"unknown between",
         R"([{"bonus_mode_type":1,"bonus_type":2,"bonus_value":3},)"
         R"({"bonus_mode_type":99,"bonus_type":2,"bonus_value":5},)"
         R"({"bonus_mode_type":13,"bonus_type":1,"bonus_value":7}])",
         line("25182", 3) + "%\n" + line("25194", 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SetUp();
        Reply("lobby/bonusEvent", c.reply);
        Enter();
        H().StepFrames(3);
        EXPECT_TRUE(Shown("MainLobby/TopLeftButtons/BonusButton"));
        EXPECT_EQ(TextOf("MainLobby/Bonus/Text"), c.text);
    }
}

// A lobby entry clears what the battle left: its state and result, the selected deck, the
// kill counts; the inventory is read at the entry and again by the home panel's show while the
// arena-defence deck is not held.
TEST_F(HomeScreenTest, EnteringTheLobbyClearsTheBattleJustLeft) {
    BattleManager* battle = BattleManager::GetInstance();
    battle->BattleState = ZUG::eBattleState::BattleEnd;
    battle->BattleResult = ZUG::eBattleResult::Victory;
    battle->SetEnemyNormalUnitKillCount(12);
    battle->BattleTotalDamage = 5000;
    PickingManager::GetInstance()->CurrentDeckIndex = static_cast<int>(ZUG::eDeckIndex::Normal);
    Enter();
    EXPECT_EQ(battle->BattleState, ZUG::eBattleState::Non);
    EXPECT_EQ(battle->BattleResult, ZUG::eBattleResult::Non);
    EXPECT_EQ(battle->EnemyNormalUnitKillCount(), 0);
    EXPECT_EQ(battle->BattleTotalDamage, 0);
    EXPECT_EQ(PickingManager::GetInstance()->CurrentDeckIndex, -1);
    EXPECT_EQ(CountSent("GET users/inventoryall/77"), 2);
}

TEST_F(HomeScreenTest, TheLevelUpButtonWaitsForBothRepliesAndAnUnknownLevelShowsAFullBar) {
    struct Case {
        const char* name;
        int level;
        int exp;
        const char* received;
        bool levelFirst;
        const char* label;
        bool button;
    };
    for (const Case c : {
             Case{"experience full, rewards taken, level reply first", 2, 299,
                  R"({"free":[1,2],"paid":[]})", true, "100%", true},
             Case{"experience full, rewards taken, reward reply first", 2, 299,
                  R"({"free":[1,2],"paid":[]})", false, "100%", true},
             Case{"a reward waits", 1, 30, R"({"free":[],"paid":[]})", true, "30%", true},
             Case{"nothing waits", 1, 30, R"({"free":[1],"paid":[]})", false, "30%", false},
             // No row for the level: a full bar, no division; a reward reply that does not read
             // leaves the reward part as it was.
             Case{"a level the table does not know", 999, 5, "oops", true, "100%", false},
         }) {
        Restart();
        SetUp();
        const std::string received = c.received;
        const std::string level = R"({"user_level":)" + std::to_string(c.level) +
                                  R"(,"user_exp":)" + std::to_string(c.exp) + "}";
        transport_->Script({.urlContains = "users/profile/level/",
                            .body = level,
                            .afterPolls = c.levelFirst ? 1 : 4});
        transport_->Script({.urlContains = "users/level/reward/list/",
                            .body = received,
                            .afterPolls = c.levelFirst ? 4 : 1});
        H().LoadScene("LobbyScene");
        H().StepFrames(2);
        // After the first reply alone the button is not decided yet.
        EXPECT_FALSE(Shown("MainLobby/PlayerInfo/Exp/LevelUpBtn")) << c.name;
        H().StepFrames(6);
        EXPECT_EQ(TextOf("MainLobby/PlayerInfo/Exp/GaugeBtn/ExpTxt"), c.label) << c.name;
        EXPECT_EQ(Shown("MainLobby/PlayerInfo/Exp/LevelUpBtn"), c.button) << c.name;
    }
}

TEST_F(HomeScreenTest, BadgesFollowTheAttendanceAndTheEventFlags) {
    Enter();
    data_->myAttendance = UserAttendance{};
    data_->myAttendance->userInfo = std::vector<AttendanceUserInfo>(1);
    data_->myAttendance->userInfo->front().isTakeReward = 1;
    struct Case {
        EventNewInfo flags;
        bool attend, mission, growth, growthButton;
    };
    auto flags = [](int att, int grow, int mission, int army, int battle, int clear) {
        EventNewInfo f;
        f.eventAttendance = att;
        f.eventGrowup = grow;
        f.userCanGetMission = mission;
        f.army = army;
        f.battle = battle;
        f.growthClear = clear;
        return f;
    };
    for (const Case c : {Case{flags(0, 0, 0, 0, 0, 0), false, false, false, true},
                         Case{flags(0, 1, 1, 0, 1, 0), true, true, true, true},
                         Case{flags(1, 0, 0, 1, 0, 1), true, false, true, false}}) {
        data_->SetEventNotice(c.flags);
        Hub()->EventReceivableCheck();
        ASSERT_TRUE(AnswerHeld("event/info/user/77", std::nullopt));
        EXPECT_EQ(Shown("MainLobby/TopLeftButtons/AttendButton/Notice"), c.attend);
        EXPECT_EQ(Shown("MainLobby/TopLeftButtons/MissionButton/Notice"), c.mission);
        EXPECT_EQ(Shown("MainLobby/TopLeftButtons/GrowthGuideButton"), c.growthButton);
        if (c.growthButton) {
            EXPECT_EQ(Shown("MainLobby/TopLeftButtons/GrowthGuideButton/Notice"), c.growth);
        }
    }
}

TEST_F(HomeScreenTest, TheStartButtonLeavesForANormalBattleUnlessEveryStageIsCleared) {
    data_->clearedStage = 3;
    Enter();
    TapPath("MainLobby/BattleStartButton");
    // The scene change is asked for; it takes effect at the start of the next frame.
    EXPECT_TRUE(H().GetEngine().GetWorld().HasPendingScene());
    EXPECT_EQ(ModeManager::GetInstance()->ModeType, ZUG::eIngameModeType::Normal);
    EXPECT_EQ(PickingManager::GetInstance()->CurrentDeckIndex,
              static_cast<int>(ZUG::eDeckIndex::Normal));

    Restart();
    SetUp();
    const int stages = GameBalance::stageData->GetStageCount();
    data_->clearedStage = stages;  // every stage of the table
    Enter();
    auto* start = Obj("MainLobby/BattleStartButton")->GetComponent<engine::Button>();
    EXPECT_FALSE(start->interactable);
    EXPECT_EQ(TextOf("MainLobby/BattleStartButton/CurrentStage"), std::to_string(stages));
    EXPECT_FALSE(Shown("MainLobby/BattleStartButton/StarLight"));
    TapPath("MainLobby/BattleStartButton");
    EXPECT_FALSE(H().GetEngine().GetWorld().HasPendingScene());
    EXPECT_EQ(ModeManager::GetInstance()->ModeType, ZUG::eIngameModeType::Non);
}

TEST_F(HomeScreenTest, TheClockRunsOnRealTimeThroughABattleAtAnyTimeScale) {
    for (const float scale : {0.0f, 2.0f}) {
        Restart();
        SetUp();
        Reply("gacha/time/now", "\"2026-12-28 10:00:00\"");
        Enter();
        H().StepFrames(2);
        const platform::DateTime synced = data_->ServerTime();
        // A 150-second battle with slow frames and the battle's own time scale.
        engine::Time::SetTimeScale(scale);
        H().StepFrames(150, 1.0);
        engine::Time::SetTimeScale(1.0f);
        // Back in the lobby, whose clock reply does not come: the clock already counts the battle.
        Enter();
        const double seconds = (data_->ServerTime() - synced).TotalSeconds();
        EXPECT_NEAR(seconds, 150.0, 0.5) << "time scale " << scale;
    }
}

}  // namespace
