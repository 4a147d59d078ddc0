// The battle's heads-up display as the player meets it: the set-up of every mode, the start
// button and its refusals, the back key, pause and speed, the camera button, the waited
// arena-defence save and the daily auto battle left by the pause.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleSceneFixture.h"
#include "battle_ui/IngameCamera.h"
#include "battle_ui/IngameInvenController.h"
#include "battle_ui/IngameInventoryUI.h"
#include "battle_ui/IngamePopup.h"
#include "battle_ui/UITest.h"
#include "engine/core/Input.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "platform/WebRequest.h"
#include "state/DailyInfo.h"
#include "state/LocalManager.h"
#include "state/PvpMatchRival.h"

namespace {

using battletest::BattleSceneTest;
using namespace battletest::samples;
using ZUG::eBattleState;
using ZUG::eDeckIndex;
using ZUG::eIngameModeType;

// Ground for the display tests. A test fills a deck, enters the scene and then acts only as a
// player could, by taps, presses and the back key, reading the result from the screen, the battle
// and the stored preferences. Unlike data set before entering, anything kept on the screen object
// has to be set after it.
class BattleHudTest : public BattleSceneTest {
protected:
    // The default deck stands wholly on the board, with one hero on a hero tile. It is within a
    // normal stage's limits, so TapStart on it really starts a battle; a test that wants a refusal
    // passes its own deck.
    void EnterStage(const std::vector<battletest::Rec>& deck = {
                        {1, kGuard1, 0}, {2, kArcher1, 1}, {3, kHero, 100}}) {
        Deck(eDeckIndex::Normal, deck);
        Enter(eIngameModeType::Normal, eDeckIndex::Normal);
    }
    // In the arena defence this same button saves the deck, which is how the save tests use it.
    void TapStart() { H().Tap(*Screen().BattleStartBtn); }
    IngamePopup* Popup() { return Screen().popup.Get(); }
    std::string PopupText() {
        IngamePopup* popup = Popup();
        return popup && popup->MainText ? popup->MainText->text : std::string("<no popup>");
    }
    // The key is handled in the frames that follow, so a check placed directly after TapKey would
    // still see the old state.
    void BackKey() {
        H().GetInput().TapKey(engine::KeyCode::Escape);
        H().StepFrames(2);
    }
    /// Whether the screen has asked for another scene (the lobby: the only one it loads) in
    /// the frames stepped so far; the load itself would happen at the start of the next frame.
    bool LobbyRequested() { return H().GetEngine().GetWorld().HasPendingScene(); }
    /// Answers the waiting deck save with `body` and steps the frame that takes the reply.
    void AnswerSave(const std::string& body) {
        // The reply is scripted after the request has gone out. Until then the save stays
        // unanswered, which lets a test look at the waiting screen in between.
        transport_->Script({.urlContains = "users/deck/json/", .body = body});
        H().StepFrames(1);
    }
    // A missing object counts as hidden, so EXPECT_FALSE(Shown(...)) also passes when a reference
    // was never set. Only the object's own switch is read.
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->ActiveSelf();
    }
};

TEST_F(BattleHudTest, EveryModeSetsUpItsStartButtonAndPanels) {
    struct Case {
        eIngameModeType mode;
        eDeckIndex deck;
        std::string label;
        std::string stageCount;  // "-": hidden
        bool station;
        bool arenaPanel;
        bool stageInfo;
        bool boardOpen;
        int cameraView;
    };
    const std::string start = "Start battle";
    // The arena defence stands out: it has another label, the arena panel and a board that is open
    // from the start. The station is hidden there and in the boss raid, the stage information only
    // in the arena attack, and only the hero battle begins at camera number 11.
    const std::vector<Case> cases = {
        {eIngameModeType::Normal, eDeckIndex::Normal, start, "1", true, false, true, false, 1},
        {eIngameModeType::ArenaAtt, eDeckIndex::ArenaAtt, start, "", true, false, false, false, 1},
        {eIngameModeType::ArenaDef, eDeckIndex::ArenaDef, "SAVE", "-", false, true, true, true, 1},
        {eIngameModeType::BossRaid, eDeckIndex::Raid, start, "", false, false, true, false, 1},
        {eIngameModeType::DailyGold, eDeckIndex::Normal, start, "4", true, false, true, false, 1},
        {eIngameModeType::DailyGem, eDeckIndex::Normal, start, "5", true, false, true, false, 1},
        {eIngameModeType::Event, eDeckIndex::Normal, start, "6", true, false, true, false, 1},
        {eIngameModeType::HeroBattle, eDeckIndex::HeroBattle, start, "", true, false, true, false,
         11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Restart();
        Prepare();
        DailyInfo daily;
        // Three different numbers, so a mode that showed another mode's stage would fail.
        daily.gold_battle = 4;
        daily.gem_battle = 5;
        daily.event_battle = 6;
        data_->_dailyInfo = daily;
        // One guard is enough even for the hero battle, because no battle is started here and the
        // limits are not looked at.
        Deck(c.deck, {{1, kGuard1, 0}});
        Enter(c.mode, c.deck);
        StageUIController& hud = Screen();
        EXPECT_EQ(hud.BattleStartBtnText->text, c.label);
        // The dash stands for a switched-off label, whose text is then not compared.
        if (c.stageCount == "-")
            EXPECT_FALSE(hud.BattleStartBtnStageCount->GetGameObject()->ActiveSelf());
        else
            EXPECT_EQ(hud.BattleStartBtnStageCount->text, c.stageCount);
        EXPECT_EQ(Shown(hud.BattleStationParent), c.station);
        EXPECT_EQ(Shown(hud.ArenaPowerRatingParent), c.arenaPanel);
        EXPECT_EQ(Shown(hud.StageInfoParent), c.stageInfo);
        EXPECT_EQ(hud.invenOpenCheck, c.boardOpen);
        EXPECT_EQ(hud.cameraviewindex, c.cameraView);
        // Automatic skills stay off until the battle start restores the saved choice.
        EXPECT_FALSE(hud.useautoskill);
    }
}

TEST_F(BattleHudTest, TheBoardPanelLabelsItselfAndLocksItsButtonsTogether) {
    EnterStage();
    H().StepFrames(1);
    IngameInventoryUI& panel =
        *Screen().invenController->GetGameObject()->GetComponent<IngameInventoryUI>();
    EXPECT_EQ(panel.inventoryTitle->text, LocalManager::GetStr("20201"));
    // The test gives the panel its own list, so it is certain that the start button is among those
    // being locked.
    panel.buttons = {Screen().BattleStartBtn, Screen().InvenSwitch};
    panel.SetButtonsDisable();
    EXPECT_TRUE(panel.IsButtonBlocked());
    // A locked start button takes the tap and does nothing.
    TapStart();
    EXPECT_EQ(Battle().BattleState, eBattleState::BeforeBattle);
    panel.SetButtonsEnable();
    EXPECT_FALSE(panel.IsButtonBlocked());
    // The same tap on the same deck now starts the battle, which shows that the lock, and not a
    // refused deck, held it back before.
    TapStart();
    EXPECT_EQ(Battle().BattleState, eBattleState::BattleInProgress);
}

TEST_F(BattleHudTest, TheScaleAnimationGrowsToFourTimesInTwoSeconds) {
    engine::GameObject* object = engine::GameObject::Create("Grows");
    // Adding the component is all it takes: the growth runs with the stepped frames and needs no
    // call to begin.
    object->AddComponent<UITest>();
    H().StepFrames(121);
    EXPECT_NEAR(object->GetTransform()->LocalScale().x, 4.0f, 1e-4f);
}

TEST_F(BattleHudTest, TheStartButtonRefusesWithAnOkOnlyPopupAtEachLimit) {
    struct Case {
        const char* name;
        std::vector<battletest::Rec> deck;
        const char* key;
    };
    // The first deck owns a guard but places none. In the second, two heroes stand on the hero
    // tiles 100 and 101, one more than a stage allows, although both tiles exist and the guard is
    // placed properly.
    const std::vector<Case> cases = {
        {"nothing placed", {{1, kGuard1, -1}}, "20552"},
        {"two heroes in a stage", {{1, kGuard1, 0}, {2, kHero, 100}, {3, 200102, 101}}, "20630"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Prepare();
        EnterStage(c.deck);
        TapStart();
        EXPECT_EQ(Battle().BattleState, eBattleState::BeforeBattle);
        ASSERT_NE(Popup(), nullptr);
        EXPECT_EQ(PopupText(), LocalManager::GetStr(c.key));
        EXPECT_EQ(Popup()->CancleBtn.Get(), nullptr);
        // The popup closes in the frame after its OK, so one frame is stepped before it is looked
        // for again.
        H().Tap(*Popup()->OKBtn);
        H().StepFrames(1);
        EXPECT_EQ(Popup(), nullptr);
    }
}

TEST_F(BattleHudTest, TheStartButtonStartsTheBattleAndFillsTheGauges) {
    EnterStage();
    TapStart();
    ASSERT_EQ(Battle().BattleState, eBattleState::BattleInProgress);
    StageUIController& hud = Screen();
    EXPECT_FALSE(Shown(hud.BeforeBattleUIParent));
    EXPECT_FALSE(Shown(hud.PriceCountUI));
    EXPECT_TRUE(Shown(hud.AutoSkillBtn));
    // The gauge's upper end is the number of units that began the battle, here the three of the
    // default deck.
    EXPECT_EQ(hud.FriendCountSlider->MaxValue(), 3.0f);
    EXPECT_EQ(hud.FriendCountText->text, "3");
    // Kept as text from the start of the battle, to be compared once an opponent has fallen.
    const std::string rating = hud.FriendPowerRatingCountText->text;

    // A death moves the count and the gauge, never the rating; the gauge closes the gap by
    // 2 x frame time each frame.
    const float enemies = static_cast<float>(Battle().EnemyList.size());
    // The fallen unit leaves the list within the two frames, so the list's size is the number the
    // label has to show.
    Battle().EnemyList[0]->SetCurrentHP(0);
    H().StepFrames(2);
    EXPECT_EQ(hud.EnemyCountText->text, std::to_string(Battle().EnemyList.size()));
    EXPECT_EQ(hud.FriendPowerRatingCountText->text, rating);
    // With a gap of 1, a frame of 1/60 s closes about 0.033 of it and one of 1/30 s about 0.067.
    // Start value and target are read again in each round, because the gauge has moved and more
    // units may have fallen.
    for (const double dt : {1.0 / 60.0, 1.0 / 30.0}) {
        const float before = hud.EnemyCountSlider->Value();
        const float target = static_cast<float>(Battle().EnemyList.size());
        // If nobody had fallen there would be no gap to close, and the easing check would pass
        // without testing anything.
        ASSERT_LT(target, enemies);
        H().StepFrames(1, dt);
        const float t = static_cast<float>(dt) * 2.0f;
        EXPECT_NEAR(hud.EnemyCountSlider->Value(), before + (target - before) * t, 1e-4f);
    }
}

TEST_F(BattleHudTest, TheStationSlidesFiftyUnitsUpAfterTheStart) {
    EnterStage();
    engine::RectTransform& station = *Screen().BattleStationRT;
    const glm::vec2 before = station.AnchoredPosition();
    // Without a start the station must not move, however many frames go by.
    H().StepFrames(30);
    EXPECT_EQ(station.AnchoredPosition(), before);
    TapStart();
    // Each frame closes 3 x frame time of the remaining way.
    const glm::vec2 first = station.AnchoredPosition();
    // The comparison starts from the position read after the tap and not from the one before it,
    // so any movement during the tap itself does not upset the result.
    H().StepFrames(1);
    const float t = static_cast<float>(testsupport::EngineHarness::kFrame) * 3.0f;
    EXPECT_NEAR(station.AnchoredPosition().y, first.y + (before.y + 50.0f - first.y) * t, 1e-3f);
    // Closing a share of the remaining way gets ever nearer to the end without a fixed last step;
    // the many frames and the small tolerance allow for that.
    H().StepFrames(600);
    EXPECT_NEAR(station.AnchoredPosition().y, before.y + 50.0f, 1e-3f);
    EXPECT_EQ(station.AnchoredPosition().x, before.x);
    // The shield shakes about z only, and keeps shaking after its first two seconds.
    engine::Transform& shield = *Screen().BattleStationShield->GetTransform();
    float largest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        H().StepFrames(1);
        const glm::vec3 euler = shield.LocalEulerAngles();
        EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
        EXPECT_NEAR(euler.y, 0.0f, 1e-3f);
        // An angle may be given as 350 instead of -10. The remainder brings it into the range -180
        // to 180, so both count as a swing of 10.
        largest = std::max(largest, std::abs(std::remainder(euler.z, 360.0f)));
    }
    // The station has been up for more than 600 frames by now, so a swing of over one degree shows
    // that the shaking did not stop. The largest of 60 frames is taken because a single frame may
    // catch the shield near upright.
    EXPECT_GT(largest, 1.0f);
}

TEST_F(BattleHudTest, TheBackKeyClosesTheBoardPausesOrClosesAnOkOnlyPopup) {
    EnterStage();
    StageUIController& hud = Screen();
    // The board opened by its button, then closed by the key: only the board and its button.
    H().Tap(*hud.InvenSwitch);
    ASSERT_TRUE(hud.invenOpenCheck);
    // Opening the board hides the station. The key is then expected to leave it hidden while the
    // board's button comes back.
    EXPECT_FALSE(Shown(hud.BattleStationParent));
    BackKey();
    EXPECT_FALSE(hud.invenOpenCheck);
    EXPECT_FALSE(hud.invenController->openInventory);
    EXPECT_TRUE(Shown(hud.InvenOpenParent));
    EXPECT_FALSE(Shown(hud.BattleStationParent));

    // An OK-only popup goes with the key.
    Restart();
    Prepare();
    // A deck with nothing placed is the simplest way to an OK-only popup.
    EnterStage({{1, kGuard1, -1}});
    TapStart();
    ASSERT_NE(Popup(), nullptr);
    BackKey();
    EXPECT_EQ(Popup(), nullptr);

    // Board closed before the battle: the pause; with the pause popup up the key does nothing.
    BackKey();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(PopupText(), LocalManager::GetStr("20530"));
    // Kept to compare the popup itself: a pause closed and opened again would show the same text
    // but be another object.
    IngamePopup* pause = Popup();
    BackKey();
    EXPECT_EQ(Popup(), pause);
    // The second key press must not have let time run again.
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST_F(BattleHudTest, TheBackKeyPausesInBattleAndDoesNothingAfterTheEnd) {
    EnterStage();
    TapStart();
    BackKey();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_TRUE(Battle().IngameBattlePause);
    // Cancel in the pause popup means going on with the battle, while its OK leaves it.
    H().Tap(*Popup()->CancleBtn);
    H().StepFrames(1);
    EXPECT_FALSE(Battle().IngameBattlePause);
    for (auto& unit : Battle().EnemyList)
        unit->SetCurrentHP(0);
    H().StepFrames(2);
    ASSERT_EQ(Battle().BattleState, eBattleState::BattleEnd);
    // After the end the key must bring up no popup and set no pause.
    BackKey();
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_FALSE(Battle().IngameBattlePause);
}

TEST_F(BattleHudTest, PauseAndResumeAtDoubleSpeedComeBackToDoubleSpeed) {
    data_->is_purchased_vip = true;
    // The saved speed is written before the scene is entered, and the battle start picks it up.
    // The key has to stay spelled like this: the speed button stores its choice under the same
    // name.
    engine::PlayerPrefs::SetFloat("BattleTimeSacle", 2.0f);
    EnterStage();
    TapStart();
    ASSERT_EQ(engine::Time::TimeScale(), 2.0f);
    H().Tap(*Screen().PauseBt);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // The units' display over the field goes away while paused and has to come back on resuming.
    EXPECT_FALSE(Shown(Screen().FieldUnitUICanvas));
    H().Tap(*Popup()->CancleBtn);
    H().StepFrames(1);
    // Resuming returns to the battle's own speed; a fixed 1 would lose the player's choice.
    EXPECT_EQ(engine::Time::TimeScale(), 2.0f);
    EXPECT_TRUE(Shown(Screen().FieldUnitUICanvas));
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(BattleHudTest, DoubleSpeedTogglesForVipAndOnlyShowsItsConditionOtherwise) {
    data_->is_purchased_vip = true;
    EnterStage();
    TapStart();
    StageUIController& hud = Screen();
    H().Tap(*hud.BattleTimeScaleBtn);
    // The speed lives in three places that have to agree: the battle's own value, which survives a
    // pause, the engine's time scale, and the preference for later battles.
    EXPECT_EQ(Battle().IngameTimeScale, 2.0f);
    EXPECT_EQ(engine::Time::TimeScale(), 2.0f);
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("BattleTimeSacle", 0.0f), 2.0f);
    H().Tap(*hud.BattleTimeScaleBtn);
    EXPECT_EQ(Battle().IngameTimeScale, 1.0f);
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("BattleTimeSacle", 0.0f), 1.0f);

    Restart();
    Prepare();
    data_->is_purchased_vip = false;
    EnterStage();
    TapStart();
    StageUIController& locked = Screen();
    const glm::vec2 at = H().ScreenPointOf(*locked.BattleTimeScaleBtn);
    // The press is held rather than tapped, because the condition is visible only while the finger
    // is down.
    H().GetInput().Press(at);
    H().StepFrames(2);
    EXPECT_TRUE(Shown(locked.TimeScaleConditionParent));
    H().GetInput().Release();
    H().StepFrames(2);
    EXPECT_FALSE(Shown(locked.TimeScaleConditionParent));
    EXPECT_EQ(Battle().IngameTimeScale, 1.0f);
    // The fallback of -1 is no speed the button can store, so getting it back proves that nothing
    // was written.
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("BattleTimeSacle", -1.0f), -1.0f);
}

TEST_F(BattleHudTest, AutoSkillTappedInBattleWritesNoPreference) {
    // The saved choice is restored at the battle start, which the assertion below confirms before
    // the button is tapped.
    engine::PlayerPrefs::SetInt("BattleAutoSkill", 1);
    EnterStage();
    TapStart();
    ASSERT_TRUE(Screen().useautoskill);
    H().Tap(*Screen().AutoSkillBtn);
    EXPECT_FALSE(Screen().useautoskill);
    // Switching off has to reach each unit as well as the screen, since every unit carries its own
    // flag.
    for (auto& unit : Battle().FriendList)
        EXPECT_FALSE(unit->useAutoSkill);
    // The choice made in battle holds for that battle only; the stored 1 would switch automatic
    // skills on again in the next.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("BattleAutoSkill", 0), 1);
}

TEST_F(BattleHudTest, TheCameraButtonCyclesTheViewsOfEachPhase) {
    EnterStage();
    StageUIController& hud = Screen();
    IngameCamera& camera = *hud.StageCamera;
    std::vector<int> before;
    for (int i = 0; i < 3; ++i) {
        H().Tap(*hud.CameraSwitch);
        before.push_back(camera.CameraViewTransform->idx);
    }
    // A normal stage opens on view 4, so the first tap gives 5 and the two set-up views alternate.
    EXPECT_EQ(before, (std::vector<int>{5, 4, 5}));
    H().StepFrames(120);
    TapStart();
    std::vector<int> during;
    for (int i = 0; i < 4; ++i) {
        H().Tap(*hud.CameraSwitch);
        during.push_back(camera.CameraViewTransform->idx);
        // A view chosen in battle is a jump.
        EXPECT_EQ(camera.cameraTransform->Position().y, camera.CameraViewTransform->posY);
    }
    // The battle begins on view 1 and has three views, so the third tap returns to it. Neither
    // set-up view turns up again.
    EXPECT_EQ(during, (std::vector<int>{2, 3, 1, 2}));
}

TEST_F(BattleHudTest, LeavingADailyDungeonByThePauseEndsItsAutoBattle) {
    for (const eIngameModeType mode :
         {eIngameModeType::DailyGold, eIngameModeType::DailyGem, eIngameModeType::Event}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Restart();
        Prepare();
        data_->_dailyInfo = DailyInfo{};
        // Set before entering, as if the scene had been opened by the daily auto battle itself.
        data_->isDailyAuto = true;
        Deck(eDeckIndex::Normal, {{1, kGuard1, 0}});
        Enter(mode, eDeckIndex::Normal);
        H().Tap(*Screen().PauseBt);
        ASSERT_NE(Popup(), nullptr);
        H().Tap(*Popup()->OKBtn);
        // If the flag survived, the auto battle would still count as running after the player had
        // left it. No frame is stepped before these checks, so the lobby request is still pending.
        EXPECT_FALSE(data_->isDailyAuto);
        EXPECT_TRUE(LobbyRequested());
    }
}

TEST_F(BattleHudTest, TheDailyAutoBattleLocksTheBoardOnlyInADailyDungeon) {
    // The normal stage is the counter-example: with the same flag set its board still opens, so
    // the lock depends on the mode as well as on the flag.
    for (const eIngameModeType mode : {eIngameModeType::DailyGold, eIngameModeType::Normal}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Restart();
        Prepare();
        data_->_dailyInfo = DailyInfo{};
        data_->isDailyAuto = true;
        Deck(eDeckIndex::Normal, {{1, kGuard1, 0}});
        Enter(mode, eDeckIndex::Normal);
        H().Tap(*Screen().InvenSwitch);
        EXPECT_EQ(Screen().invenOpenCheck, mode == eIngameModeType::Normal);
    }
}

// Adds the arena-defence editor in its edited or unedited state and a way to count deck saves. The
// tests follow one save from the tap through the wait to its answer or failure.
class ArenaDefenceSaveTest : public BattleHudTest {
protected:
    void EnterDefence(bool edited) {
        // The archer is owned but off the board, so the field holds one unit; the failed save
        // checks that number afterwards.
        Deck(eDeckIndex::ArenaDef, {{1, kGuard1, 0}, {2, kArcher1, -1}});
        Enter(eIngameModeType::ArenaDef, eDeckIndex::ArenaDef);
        // The edit is declared by the flag alone, with no unit moved. It belongs to the screen, so
        // it can only be set once the scene is there.
        Screen().ArenaDefDeckChange = edited;
        H().StepFrames(1);
    }
    // Only deck saves are counted, so other traffic cannot disturb the result. The start is a
    // SentCount taken just before the action under test.
    std::vector<std::string> DeckSaves(std::size_t from) const {
        std::vector<std::string> out;
        for (const std::string& line : Sent(from))
            if (line.find("users/deck/json/77") != std::string::npos)
                out.push_back(line);
        return out;
    }
};

TEST_F(ArenaDefenceSaveTest, WithoutEditsTheSaveButtonLeavesAtOnceWithoutARequest) {
    EnterDefence(false);
    const std::size_t before = SentCount();
    TapStart();
    // Read without stepping a frame: there is nothing to wait for, so the request has to be there
    // as soon as the tap returns.
    EXPECT_TRUE(LobbyRequested());
    EXPECT_EQ(SentCount(), before);
}

TEST_F(ArenaDefenceSaveTest, TheLobbyLoadsOnlyOnceTheSaveIsAnswered) {
    EnterDefence(true);
    const std::size_t before = SentCount();
    TapStart();
    ASSERT_EQ(DeckSaves(before).size(), 1u) << ::testing::PrintToString(Sent(before));
    EXPECT_FALSE(LobbyRequested());
    // The controls are inert while the save is on its way.
    H().Tap(*Screen().BattleStartBtn);
    H().Tap(*Screen().PauseBt);
    EXPECT_EQ(DeckSaves(before).size(), 1u);
    EXPECT_EQ(Popup(), nullptr);
    // The lobby is asked for in the very frame that takes the reply.
    AnswerSave("{}");
    EXPECT_TRUE(LobbyRequested());
}

TEST_F(ArenaDefenceSaveTest, AFailedSaveShowsTheNoticeAndStaysInTheEditor) {
    EnterDefence(true);
    TapStart();
    // The failure is scripted only after the tap, so the save is already waiting when the
    // connection error reaches it.
    transport_->Script({.urlContains = "users/deck/json/",
                        .status = 0,
                        .result = platform::WebRequestResult::ConnectionError,
                        .error = "unreachable"});
    H().StepFrames(3);
    EXPECT_FALSE(LobbyRequested());
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(PopupText(), LocalManager::GetStr("20036"));
    EXPECT_EQ(Popup()->CancleBtn.Get(), nullptr);
    // Nothing is lost by the failure: the edits still count as unsaved and the unit is still on
    // the field.
    EXPECT_TRUE(Screen().ArenaDefDeckChange);
    EXPECT_EQ(Battle().FriendList.size(), 1u);
    // The player may try again.
    H().Tap(*Popup()->OKBtn);
    // Counted anew, so the failed save is left out and the one found below can only come from the
    // second try. It also shows that the controls are no longer waiting.
    const std::size_t before = SentCount();
    TapStart();
    EXPECT_EQ(DeckSaves(before).size(), 1u);
}

TEST_F(ArenaDefenceSaveTest, ThePauseAsksEachTimeAndItsOkSavesAndWaits) {
    EnterDefence(true);
    H().Tap(*Screen().PauseBt);
    // Held on to, because the screen keeps only its newest popup and the first could not be
    // reached through it later.
    engine::Ref<IngamePopup> first = Popup();
    ASSERT_NE(first.Get(), nullptr);
    EXPECT_EQ(PopupText(), LocalManager::GetStr("20553"));
    // A second press opens a second popup over the first.
    const glm::vec2 pause = H().ScreenPointOf(*Screen().PauseBt->GetGameObject());
    H().TapAt(pause);
    ASSERT_NE(Popup(), nullptr);
    // Both are up; the screen keeps the newer.
    EXPECT_NE(Popup(), first.Get());
    EXPECT_NE(first.Get(), nullptr);
    const std::size_t before = SentCount();
    // The OK of the newer popup is the one pressed, and although two are open only one save may go
    // out.
    H().Tap(*Popup()->OKBtn);
    EXPECT_EQ(DeckSaves(before).size(), 1u);
    // OK does not leave by itself: as with the save button, the lobby waits for the answer.
    EXPECT_FALSE(LobbyRequested());
    AnswerSave("{}");
    EXPECT_TRUE(LobbyRequested());
}

}  // namespace
