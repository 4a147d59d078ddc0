// The battle scene from start to end: the start and its refusals, the speed and the pause, the
// battle-wide buffs, every end path with the report it sends, and the real-time result delay.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleSceneFixture.h"
#include "battle/UnitSkillManager.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "platform/WebRequest.h"
#include "state/PvpMatchRival.h"
#include "state/RaidInfo.h"
#include "tables/SkillBuffData.h"

namespace {

using battletest::BattleSceneTest;
using namespace battletest::samples;
using ZUG::eBattleResult;
using ZUG::eBattleState;
using ZUG::eDeckIndex;
using ZUG::eIngameModeType;

// Plays battles in the loaded stage scene and checks what the managers, the screen and the request
// log show afterwards. A test fills the deck, enters a mode and then starts the battle, in that
// order, because the scene places its units from the deck's records. The tests step the frames
// themselves, and scripted replies also need stepped frames before the game has handled them. The
// fake transport keeps its requests in a list; a test notes the length and later looks only at
// what was added.
class BattleFlowTest : public BattleSceneTest {
protected:
    /// A normal stage with two army units and a hero placed.
    void EnterStage() {
        // Tiles 0 and 1 belong to the army and 100 to the hero. The deck has to be filled before
        // Enter loads the scene, which builds the units from these records.
        Deck(eDeckIndex::Normal, {{1, kGuard1, 0}, {2, kArcher1, 1}, {3, kHero, 100}});
        Enter(eIngameModeType::Normal, eDeckIndex::Normal);
    }
    void Start() {
        Screen().StatrBatlle();
        H().StepFrames(1);
    }
};

TEST_F(BattleFlowTest, StartSendsEveryUnitSearchingAndSavesTheDeck) {
    EnterStage();
    const std::size_t before = SentCount();
    Start();
    EXPECT_EQ(Battle().BattleState, eBattleState::BattleInProgress);
    EXPECT_EQ(Battle().FriendList.size(), 3u);
    // Only Idle is ruled out, since a unit may have gone beyond its first search by the time the
    // frame is over.
    for (const auto& unit : Battle().FriendList)
        EXPECT_NE(unit->StateController().GetCurrentState(),
                  static_cast<int>(ZUG::eUnitStateType::Idle));
    EXPECT_FALSE(Picking().friendTileParent->ActiveSelf());
    EXPECT_EQ(Battle().BattleStartPowerRating, Battle().GetPowerRating(0));
    EXPECT_EQ(Battle().BattleInfoList.size(), 3u);
    EXPECT_EQ(SentTo(before, "users/deck/json/77").size(), 1u)
        << ::testing::PrintToString(Sent(before));
    // A second press does nothing.
    const std::size_t after = SentCount();
    Screen().StatrBatlle();
    EXPECT_EQ(SentCount(), after);
}

TEST_F(BattleFlowTest, StartIsRefusedWithoutUnitsAndWhileTheRivalIsOnItsWay) {
    // Position -1 keeps the record in the inventory, so the deck holds a unit but the board has
    // none.
    Deck(eDeckIndex::Normal, {{1, kGuard1, -1}});
    Enter(eIngameModeType::Normal, eDeckIndex::Normal);
    Screen().StatrBatlle();
    EXPECT_EQ(Battle().BattleState, eBattleState::BeforeBattle);
    EXPECT_NE(Screen().popup.Get(), nullptr);

    // The arena: no start while the rival's deck is on its way; a deck that failed to load is
    // a notice, never a free win.
    Restart();
    Prepare();
    PvpMatchRival rival;
    rival.usn = 5;
    data_->_currentMatchRival = rival;
    Deck(eDeckIndex::ArenaAtt, {{1, kGuard1, 0}});
    Enter(eIngameModeType::ArenaAtt, eDeckIndex::ArenaAtt);
    Screen().StatrBatlle();
    EXPECT_EQ(Battle().BattleState, eBattleState::BeforeBattle);
    // While the deck is still awaited the refusal is silent; a popup comes only with the other two
    // refusals in this test.
    EXPECT_EQ(Screen().popup.Get(), nullptr);
    transport_->Script({.urlContains = "match/ready",
                        .status = 0,
                        .result = platform::WebRequestResult::ConnectionError,
                        .error = "unreachable"});
    H().StepFrames(3);
    EXPECT_EQ(Battle().EnemySideState, BattleManager::EnemySide::FailedToLoad);
    Screen().StatrBatlle();
    EXPECT_EQ(Battle().BattleState, eBattleState::BeforeBattle);
    EXPECT_NE(Screen().popup.Get(), nullptr);
}

TEST_F(BattleFlowTest, SpeedFollowsTheVipFlagAndTheSavedChoice) {
    struct Case {
        bool vip;
        std::optional<float> saved;
        float previous;
        float expected;
    };
    // Row one: without VIP the saved 2 is ignored. Rows two and three: with VIP the saved value
    // replaces the previous speed, upwards and downwards. Row four: nothing saved leaves the
    // previous 2. Row five: a saved 0.5 is not taken over and the battle runs at 1.
    const Case cases[] = {
        {false, 2.0f, 1.0f, 1.0f},        {true, 2.0f, 1.0f, 2.0f}, {true, 1.0f, 2.0f, 1.0f},
        {true, std::nullopt, 2.0f, 2.0f}, {true, 0.5f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        Restart();
        Prepare();
        data_->is_purchased_vip = c.vip;
        // With no saved value the key is left unset, which relies on the restart clearing the one
        // from the row before: row three's 1.0 would otherwise turn row four's expected 2 into 1.
        if (c.saved)
            engine::PlayerPrefs::SetFloat("BattleTimeSacle", *c.saved);
        // Set before EnterStage, whose Enter resets the battle manager; row four expects the speed
        // to outlive that reset.
        Battle().IngameTimeScale = c.previous;
        EnterStage();
        Start();
        EXPECT_EQ(Battle().IngameTimeScale, c.expected) << c.vip << " " << c.saved.value_or(-1);
        EXPECT_EQ(engine::Time::TimeScale(), c.expected);
        EXPECT_EQ(Screen().VipTimeScaleOpen, c.vip);
    }
}

TEST_F(BattleFlowTest, PauseFreezesTheUnitsButNotThePlacement) {
    EnterStage();
    // Paused before the battle, a unit can still be moved.
    Battle().IngameBattlePause = true;
    DragBoard(TilePoint(0), TilePoint(20));
    EXPECT_NE(UnitOn(20), nullptr);
    Battle().IngameBattlePause = false;
    Start();
    H().StepFrames(10);
    std::vector<glm::vec3> where;
    for (const auto& unit : Battle().EnemyList)
        where.push_back(unit->Position());
    Battle().IngameBattlePause = true;
    H().StepFrames(30);
    // Indexing by the saved positions relies on no enemy leaving the list during the pause. The
    // comparison is exact: no drift is accepted.
    for (std::size_t i = 0; i < where.size(); ++i)
        EXPECT_EQ(Battle().EnemyList[i]->Position(), where[i]) << i;
}

TEST_F(BattleFlowTest, AutomaticSkillsFollowTheSavedSwitch) {
    for (const int saved : {1, 0}) {
        Restart();
        Prepare();
        engine::PlayerPrefs::SetInt("BattleAutoSkill", saved);
        EnterStage();
        Start();
        for (const auto& unit : Battle().FriendList)
            EXPECT_EQ(unit->useAutoSkill, saved == 1) << saved;
    }
}

TEST_F(BattleFlowTest, HeroBuffKillBonusComesFromTheFirst1030Ability) {
    EnterStage();
    Unit* hero = UnitOn(100, ZUG::eTileType::PlayerHero);
    ASSERT_NE(hero, nullptr);
    SkillBuff row;
    row.skillBuffId = 9999;
    row.distinguish1 = 0;
    row.distinguish2 = 0;
    row.abilityEx2 = 1030;
    // 7.9 is cut to 7, not rounded to 8. The third slot carries the same ability with 3, so a sum
    // would give 10 and a last-one-wins search 3; the expected 7 fits only the first match.
    row.ex2Value = 7.9f;
    row.abilityEx3 = 1030;
    row.ex3Value = 3.0f;
    hero->myBuffskillData = row;
    const int before = UnitSkillManager::GetInstance()->BuffGUID;
    Start();
    EXPECT_EQ(Battle().HeroBuffKillBouns, 7);
    EXPECT_GT(UnitSkillManager::GetInstance()->BuffGUID, before);
}

// --- The end and its reports ----------------------------------------------------------------

class BattleEndTest : public BattleFlowTest {
protected:
    /// Steps frames of `dt` real seconds until `seconds` of real time have passed.
    void StepReal(double seconds, double dt) {
        // Adding 0.5 rounds to the nearest whole frame: 2.75 / 0.25 gives 11, while 0.3 / 0.1
        // comes out just under 3 and would be cut to 2 without it.
        const int frames = static_cast<int>(seconds / dt + 0.5);
        H().StepFrames(frames, dt);
    }
};

TEST_F(BattleEndTest, StageVictoryReportsAfterThreeSecondsOfRealTimeEvenAtTimeScaleZero) {
    EnterStage();
    Start();
    KillAll(Battle().EnemyList);
    EXPECT_EQ(Battle().BattleState, eBattleState::BattleEnd);
    EXPECT_EQ(Battle().BattleResult, eBattleResult::Victory);
    // The pause popup's time scale 0 stops the battle, not the result delay.
    engine::Time::SetTimeScale(0.0f);
    const std::size_t before = SentCount();
    // Eleven frames of 0.25 s stay short of three seconds; the two stepped next pass it. A delay
    // counted in scaled time would stand still here and the report would not come.
    StepReal(2.75, 0.25);
    EXPECT_TRUE(SentTo(before, "users/stage/").empty());
    StepReal(0.5, 0.25);
    // clearedStage 0 makes this stage 1, and normal is 3 for the three monsters killed. Comparing
    // the whole list also proves there was a single request.
    EXPECT_EQ(SentTo(before, "users/stage/"),
              std::vector<std::string>{R"(PUT users/stage/77 {"stage":"1","normal":"3","hero":"0",)"
                                       R"("isBattleResult":"1","heroPassiveBonus":"0"})"});
    transport_->Script({.urlContains = "users/stage/",
                        .body = R"({"totalReward":30,"stageRewardBasic":20,)"
                                R"("stageRewardSpecial":0,"killReward":10,)"
                                R"("killRewardHeroSkill":0,"petBonusReward":0,)"
                                R"("bonusEventReward":0})"});
    H().StepFrames(2);
    ASSERT_TRUE(Battle().StageReward.has_value());
    EXPECT_EQ(Battle().StageReward->totalReward, 30);
    EXPECT_TRUE(Battle().CheckStageKillRewardCallback);
}

TEST_F(BattleEndTest, DefeatReportsTheKillsOnce) {
    EnterStage();
    Start();
    // One monster down, then the whole friendly side.
    Battle().EnemyList[0]->SetCurrentHP(0);
    // The monster has to die and be counted before the friendly side falls, otherwise the report
    // would not show 1 kill.
    H().StepFrames(2);
    KillAll(Battle().FriendList);
    EXPECT_EQ(Battle().BattleResult, eBattleResult::Defeated);
    const std::size_t before = SentCount();
    StepReal(3.5, 0.25);
    EXPECT_EQ(SentTo(before, "users/stage/"),
              std::vector<std::string>{R"(PUT users/stage/77 {"stage":"1","normal":"1","hero":"0",)"
                                       R"("isBattleResult":"0","heroPassiveBonus":"0"})"});
}

TEST_F(BattleEndTest, RaidReportsTheDamageAndTheBossLevel) {
    RaidInfo boss;
    boss.bossCount = 910101;
    boss.bossLevel = 4;
    Picking().CurrentBossInfo = boss;
    Deck(eDeckIndex::Raid, {{1, kGuard1, 0}});
    Enter(eIngameModeType::BossRaid, eDeckIndex::Raid);
    Start();
    // Booked by hand to get a known total. The report's 1234 holds only if KillAll, which sets the
    // HP directly, adds nothing to it.
    Battle().AddDamageCount(kGuard1, 1234);
    KillAll(Battle().EnemyList);
    EXPECT_EQ(Battle().BattleResult, eBattleResult::Victory);
    const std::size_t before = SentCount();
    StepReal(3.5, 0.25);
    EXPECT_EQ(SentTo(before, "raid/result/"),
              std::vector<std::string>{
                  R"(PUT raid/result/77 {"bossLevel":"4","totalDamage":"1234","raidResult":"1"})"});
    transport_->Script(
        {.urlContains = "raid/result/", .body = R"({"itemCode":5,"itemCount":2,"ticketCount":1})"});
    H().StepFrames(2);
    EXPECT_EQ(Screen().ShownResult, StageUIController::ResultPopup::BossRaid);
    EXPECT_EQ(Screen().RaidRewardItemCount, 2);
}

TEST_F(BattleEndTest, ArenaTimeoutIsDecidedByTheUnitsLeftAndReportsRewardAndScore) {
    PvpMatchRival rival;
    rival.usn = 5;
    rival.score = 1200;
    data_->_currentMatchRival = rival;
    data_->pvpScore = 1000;
    Deck(eDeckIndex::ArenaAtt, {{1, kGuard1, 0}, {2, kArcher1, 1}});
    Enter(eIngameModeType::ArenaAtt, eDeckIndex::ArenaAtt);
    transport_->Script({.urlContains = "match/ready",
                        .body = R"([{"char_code":100101,"char_pos":0},)"
                                R"({"char_code":100201,"char_pos":1}])"});
    H().StepFrames(3);
    // The draw below depends on two against two, so the test stops here if the rival's deck was
    // not built.
    ASSERT_EQ(Battle().EnemyList.size(), 2u);
    Start();
    // The reply is a quoted string with a minus sign, yet pvpIdx becomes 17: quotes and sign both
    // have to be dropped.
    transport_->Script({.urlContains = "match/start", .body = "\"-17\""});
    H().StepFrames(2);
    EXPECT_EQ(Battle().pvpIdx, 17);
    // Both sides keep their units until the clock runs out: a draw, every unit idle.
    Battle().ArenaIngameTimer = 0.01f;
    const std::size_t before = SentCount();
    H().StepFrames(1);
    EXPECT_EQ(Battle().BattleState, eBattleState::BattleEnd);
    EXPECT_EQ(Battle().BattleResult, eBattleResult::Draw);
    for (const auto& unit : Battle().FriendList)
        EXPECT_EQ(unit->StateController().GetCurrentState(),
                  static_cast<int>(ZUG::eUnitStateType::Idle));
    H().StepFrames(2);
    EXPECT_EQ(
        SentTo(before, "match/reward/"),
        std::vector<std::string>{R"(PUT match/reward/77 {"unit":"0","heroPassiveBonus":"0"})"});
    // A draw is sent as 0.5. The 17 comes from the reply to the match start, so that must have
    // been handled before this report.
    EXPECT_EQ(SentTo(before, "rank/update/pvp/"),
              std::vector<std::string>{R"(PUT rank/update/pvp/77 {"rival":"5","rivalScore":"1200",)"
                                       R"("myScore":"1000","battleResult":"0.5","pvpIdx":"17"})"});
    transport_->Script({.urlContains = "rank/update/pvp/",
                        .body = R"({"scoreGap":12,"petBonusPoint":0,"eventBonusPoint":0})"});
    transport_->Script({.urlContains = "match/reward/", .body = "250"});
    H().StepFrames(2);
    EXPECT_EQ(Battle().ArenaRewardGold, 250);
    ASSERT_TRUE(Battle().arenaResult.has_value());
    EXPECT_EQ(SentTo(before, "match/result/").size(), 1u);
    // The result popup 3 s of real time after both replies.
    StepReal(3.5, 0.25);
    EXPECT_EQ(Screen().ShownResult, StageUIController::ResultPopup::Arena);
}

TEST_F(BattleEndTest, TheResetStopsAStaleArenaScorePolling) {
    PvpMatchRival rival;
    rival.usn = 5;
    data_->_currentMatchRival = rival;
    Deck(eDeckIndex::ArenaAtt, {{1, kGuard1, 0}});
    Enter(eIngameModeType::ArenaAtt, eDeckIndex::ArenaAtt);
    transport_->Script(
        {.urlContains = "match/ready", .body = R"([{"char_code":100101,"char_pos":0}])"});
    H().StepFrames(3);
    Start();
    // The match start never answers: the score report waits for its number.
    KillAll(Battle().EnemyList);
    ASSERT_EQ(Battle().BattleState, eBattleState::BattleEnd);
    StepReal(2.0, 0.25);
    Battle().Reset_BattleManager();
    // A number that arrives after the reset reports nothing into the next battle.
    const std::size_t before = SentCount();
    // The number and the rival's deck are supplied by hand, so a polling loop that outlived the
    // reset would have its data and send. Without them the empty list below would prove nothing.
    Battle().pvpIdx = 9;
    Battle().CurrentArenaDeck = PvpRivalDeckData{};
    Battle().CurrentArenaDeck->RivalDecks.push_back({100101, 0});
    StepReal(2.0, 0.25);
    EXPECT_TRUE(SentTo(before, "rank/update/pvp/").empty());
}

TEST_F(BattleEndTest, ArenaDefenceStartEndsAsAnUnreportedVictory) {
    Deck(eDeckIndex::ArenaDef, {{1, kGuard1, 0}});
    Enter(eIngameModeType::ArenaDef, eDeckIndex::ArenaDef);
    const std::size_t before = SentCount();
    // Called on the manager, not through the screen, and checked without a frame in between: the
    // battle is over when the call returns.
    Battle().StartBattle();
    EXPECT_EQ(Battle().BattleState, eBattleState::BattleEnd);
    EXPECT_EQ(Battle().BattleResult, eBattleResult::Victory);
    StepReal(3.5, 0.25);
    EXPECT_TRUE(SentTo(before, "users/stage/").empty());
    EXPECT_TRUE(SentTo(before, "match/").empty());
}

TEST_F(BattleEndTest, AnEmptySideAtTheStartEndsTheBattleAndReportsOnce) {
    Deck(eDeckIndex::Normal, {{1, kGuard1, 0}});
    Enter(eIngameModeType::Normal, eDeckIndex::Normal);
    // The monsters are gone before the start: the start's own check wins the battle.
    while (!Battle().EnemyList.empty()) {
        // The objects are removed outright rather than killed, so no deaths are left to handle.
        // Each is reached through the last entry, hence destroyed before the pop.
        engine::Object::Destroy(Battle().EnemyList.back()->GetGameObject());
        Battle().EnemyList.pop_back();
    }
    const std::size_t before = SentCount();
    Start();
    EXPECT_EQ(Battle().BattleResult, eBattleResult::Victory);
    // The friendly side falls after the victory; the result must stay and no second report may
    // follow.
    KillAll(Battle().FriendList);
    EXPECT_EQ(Battle().BattleResult, eBattleResult::Victory);
    StepReal(3.5, 0.25);
    EXPECT_EQ(SentTo(before, "users/stage/").size(), 1u);
}

}  // namespace
