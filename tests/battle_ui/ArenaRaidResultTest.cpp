// The arena and boss-raid result popups and the battle statistics sheet, reached as the player
// reaches them: a battle fought to its end on the real scene and the server's replies scripted.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleSceneFixture.h"
#include "battle_ui/ArenaResultPopup.h"
#include "battle_ui/ArmyUIUnit.h"
#include "battle_ui/BattleInfoListUnit.h"
#include "battle_ui/BattleInfoPopup.h"
#include "battle_ui/IngamePopup.h"
#include "battle_ui/IngameResultPopup.h"
#include "battle_ui/RaidResultPopup.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "state/LocalManager.h"
#include "state/PvpMatchRival.h"
#include "state/RaidInfo.h"

namespace {

using battletest::BattleSceneTest;
using namespace battletest::samples;
using ZUG::eBattleResult;
using ZUG::eDeckIndex;
using ZUG::eIngameModeType;

// Drives a battle to a chosen end, feeds in the server's answers, and checks the popup that opens
// on top of the scene. FightArena and FightRaid carry the shared path: set up the picked opponent,
// lay a deck, enter the mode, start, force the result, then script the report's reply. The order
// matters, because a reply has to be scripted before the frames that consume it. The tests then
// read the open popup through Open, tap its buttons, and read the pending scene to learn where the
// player would go next.
class ResultSheetsTest : public BattleSceneTest {
protected:
    // Rounds to the nearest whole number of quarter-second frames, so StepReal(3.5) computes 14.5,
    // truncates it to 14 and steps 14 frames of 0.25 s.
    void StepReal(double seconds) { H().StepFrames(static_cast<int>(seconds / 0.25 + 0.5), 0.25); }
    void TapStart() {
        H().Tap(*Screen().BattleStartBtn);
        H().StepFrames(1);
    }
    // A pending scene is held either by name or by index. An index is returned with a leading "#",
    // so index 2 gives "#2" and cannot pass for a scene name; an empty string means no scene
    // change was requested.
    std::string PendingSceneName() {
        const auto& pending = H().GetEngine().GetWorld().PendingScene();
        if (!pending)
            return "";
        if (const auto* name = std::get_if<std::string>(&*pending))
            return *name;
        return "#" + std::to_string(std::get<int>(*pending));
    }
    // Returns null both when no result popup is open and when the open one lacks a T component, so
    // callers assert on the pointer before they read through it.
    template <class T>
    T* Open() {
        engine::GameObject* open = Screen().ResultPopupObject.Get();
        return open ? open->GetComponent<T>() : nullptr;
    }
    // The button must sit on a RectTransform, since the result of the cast is used directly.
    static float X(const engine::Ref<engine::Button>& button) {
        return dynamic_cast<engine::RectTransform*>(button->GetTransform())->AnchoredPosition().x;
    }
    // Asks for activity in the hierarchy, so an object under a hidden parent counts as not shown
    // even if its own flag is on. An unset reference counts as not shown too.
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->ActiveInHierarchy();
    }

    /// An arena attack against a two-unit rival, fought to `result`, with the score reply
    /// `scoreReply` ("": the score report fails) and the gold reward `reward`.
    void FightArena(eBattleResult result, const std::string& scoreReply, const std::string& reward,
                    int score = 1000) {
        // The rival and the player's own score are set before the mode is entered. The default own
        // score of 1000 is the figure the popup starts from, which is why the tests look for
        // "1,000" first.
        PvpMatchRival rival;
        rival.usn = 5;
        rival.score = 1200;
        data_->_currentMatchRival = rival;
        data_->pvpScore = score;
        Deck(eDeckIndex::ArenaAtt, {{1, kGuard1, 0}, {2, kArcher1, 1}});
        Enter(eIngameModeType::ArenaAtt, eDeckIndex::ArenaAtt);
        // The ready reply supplies the two rival units, at positions 0 and 1. It has to be handled
        // in the three frames below, before the start button is tapped.
        transport_->Script({.urlContains = "match/ready",
                            .body = R"([{"char_code":100101,"char_pos":0},)"
                                    R"({"char_code":100201,"char_pos":1}])"});
        H().StepFrames(3);
        TapStart();
        transport_->Script({.urlContains = "match/start", .body = "\"-17\""});
        H().StepFrames(2);
        // A win or a loss comes from killing one whole side. Any other result takes the last
        // branch, which leaves 0.01 s on the arena clock and steps a frame, so that time runs out
        // with both sides still standing.
        if (result == eBattleResult::Victory)
            KillAll(Battle().EnemyList);
        else if (result == eBattleResult::Defeated)
            KillAll(Battle().FriendList);
        else {
            Battle().ArenaIngameTimer = 0.01f;
            H().StepFrames(1);
        }
        H().StepFrames(2);
        // An empty reply stands for a failed connection and not for an empty body, which lets one
        // helper serve both the normal arena tests and the failure test.
        if (scoreReply.empty())
            transport_->Script({.urlContains = "rank/update/pvp/",
                                .result = platform::WebRequestResult::ConnectionError});
        else
            transport_->Script({.urlContains = "rank/update/pvp/", .body = scoreReply});
        // The reward body is a bare number in text form, such as "0" or "1500". It is scripted
        // even when the score report is set to fail.
        transport_->Script({.urlContains = "match/reward/", .body = reward});
        H().StepFrames(2);
        StepUntilOpen();
    }
    /// Steps frames of 0.25 s until a result popup is open (at most 6 s).
    void StepUntilOpen() {
        // Stops at the first frame that has a popup, so that callers still see the start of its
        // animation. Running out of frames is not reported here: the failure test relies on that,
        // as it waits the full 24 frames and then finds no popup.
        for (int i = 0; i < 24 && Screen().ResultPopupObject.Get() == nullptr; ++i)
            H().StepFrames(1, 0.25);
    }

    /// A boss raid fought to `result`, answered with the reward and the tickets left.
    void FightRaid(eBattleResult result, int item, int count, int tickets, int damage = 1234567) {
        // The boss is picked before the scene is entered, in the same way as the arena rival.
        RaidInfo boss;
        boss.bossCount = 910101;
        boss.bossLevel = 4;
        Picking().CurrentBossInfo = boss;
        Deck(eDeckIndex::Raid, {{1, kGuard1, 0}});
        Enter(eIngameModeType::BossRaid, eDeckIndex::Raid);
        TapStart();
        // Overwrites the damage total once the battle has started and before the kill ends it, so
        // the popup's figure is a known number and does not depend on how the fight went.
        Battle().BattleTotalDamage = damage;
        // Any result other than Victory kills the player's own side.
        KillAll(result == eBattleResult::Victory ? Battle().EnemyList : Battle().FriendList);
        // Lets 14 frames of 0.25 s pass between the end of the battle and the scripted answer to
        // the raid report.
        StepReal(3.5);
        transport_->Script({.urlContains = "raid/result/",
                            .body = "{\"itemCode\":" + std::to_string(item) +
                                    ",\"itemCount\":" + std::to_string(count) +
                                    ",\"ticketCount\":" + std::to_string(tickets) + "}"});
        // Steps at most three frames of default length and stops once the popup is there, because
        // the raid test expects to find it still at its starting half scale.
        for (int i = 0; i < 3 && Screen().ResultPopupObject.Get() == nullptr; ++i)
            H().StepFrames(1);
    }
};

// --- Arena --------------------------------------------------------------------------------------

TEST_F(ResultSheetsTest, ArenaResultsShowTheirGroupAndTheScoreChange) {
    struct Case {
        const char* name;
        eBattleResult result;
        std::string scoreReply;
        std::string sub;  // "-": hidden
        engine::Color colour;
        bool pet;
        bool event;
    };
    const engine::Color green(0.30980393f, 0.6039216f, 0.05882353f, 1.0f);
    const engine::Color red(1.0f, 0.0f, 0.0f, 1.0f);
    // The text under the score is the sum of the three reply values: 7 + 3 + 2 gives " + 12", and
    // -10 + 4 + 0 gives "-6". A gain carries a spaced plus sign, a loss just its minus, and a sum
    // of 0 hides the text, so the colour in that row is not compared.
    const std::vector<Case> cases = {
        {"victory +12", eBattleResult::Victory,
         R"({"scoreGap":7,"petBonusPoint":3,"eventBonusPoint":2})", " + 12", green, true, true},
        {"defeat -8", eBattleResult::Defeated,
         R"({"scoreGap":-8,"petBonusPoint":0,"eventBonusPoint":0})", "-8", red, false, false},
        {"draw 0", eBattleResult::Draw, R"({"scoreGap":0,"petBonusPoint":0,"eventBonusPoint":0})",
         "-", red, false, false},
        // Bonus points count only after a victory; the change still adds them.
        {"defeat with a bonus", eBattleResult::Defeated,
         R"({"scoreGap":-10,"petBonusPoint":4,"eventBonusPoint":0})", "-6", red, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case a fresh game, so no popup, score or scripted reply carries over from the
        // case before.
        Restart();
        Prepare();
        // Saved preferences are wiped before the fight, so finding the key afterwards shows that
        // it was written during this case.
        engine::PlayerPrefs::DeleteAll();
        FightArena(c.result, c.scoreReply, "0");
        ArenaResultPopup* popup = Open<ArenaResultPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(
            engine::PlayerPrefs::HasKey(std::string(BattleManager::BattleAutoSkillSaveKey)));
        EXPECT_EQ(Shown(popup->VictoryParent), c.result == eBattleResult::Victory);
        EXPECT_EQ(Shown(popup->DefeatedParent), c.result == eBattleResult::Defeated);
        EXPECT_EQ(Shown(popup->DrawParent), c.result == eBattleResult::Draw);
        // Only a victory keeps OK in its laid-out place.
        EXPECT_EQ(X(popup->OKBtn) == 0.0f, c.result != eBattleResult::Victory);
        // Looks at the text object's own flag, because this checks whether the popup switched that
        // one text off, whatever its parents are doing.
        EXPECT_EQ(popup->PointSub->GetGameObject()->ActiveSelf(), c.sub != "-");
        if (c.sub != "-") {
            EXPECT_EQ(popup->PointSub->text, c.sub);
            EXPECT_EQ(popup->PointSub->color, c.colour);
        }
        EXPECT_EQ(Shown(popup->PetBonusParent), c.pet);
        EXPECT_EQ(Shown(popup->EventBonusImage), c.event);
        EXPECT_FALSE(Shown(popup->PetBouneImage));
        if (c.pet) {
            EXPECT_EQ(popup->PetBonusCountText->text, "+3");
        }
        // A reward of 0 keeps the gold group hidden.
        EXPECT_FALSE(Shown(popup->ArenaKillReward));
        // The popup has just opened and the count has not begun, so the main figure is still the
        // old score, with a thousands separator.
        EXPECT_EQ(popup->PointMain->text, "1,000");
        EXPECT_TRUE(Shown(Screen().CanvasBG));
    }
}

TEST_F(ResultSheetsTest, TheScoreCountsToItsNewValueInOneSecondAfterTheGrowIn) {
    struct Case {
        std::string reply;
        std::vector<std::string> steps;
    };
    // Each step is a quarter of the change, rounded for display. For 20 + 5 = 25 the values are
    // 1006.25, 1012.5, 1018.75 and 1025; for -30 they are 992.5, 985, 977.5 and 970. Halves round
    // up, which gives "1,013", "993" and "978".
    const std::vector<Case> cases = {
        {R"({"scoreGap":20,"petBonusPoint":5,"eventBonusPoint":0})",
         {"1,006", "1,013", "1,019", "1,025"}},
        {R"({"scoreGap":-30,"petBonusPoint":0,"eventBonusPoint":0})", {"993", "985", "978", "970"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps.back());
        Restart();
        Prepare();
        // The result is picked from the reply itself: the case containing -30 is fought as a
        // defeat, the other as a victory.
        FightArena(c.reply.find("-30") == std::string::npos ? eBattleResult::Victory
                                                            : eBattleResult::Defeated,
                   c.reply, "1500");
        ArenaResultPopup* popup = Open<ArenaResultPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(Shown(popup->ArenaKillReward));
        // The gold is shown as the server sent it, without the thousands separator that the score
        // gets.
        EXPECT_EQ(popup->GoldRewardCount->text, "1500");
        // The score waits for the 1.5 s grow-in, then moves by a quarter of the change in each
        // frame of 0.25 s: one second in all.
        std::vector<std::string> shown;
        int framesBeforeCount = 0;
        // Sixteen frames are more than the count needs: five still show the old score, four show
        // the steps, and the remaining seven prove that the last value holds. Repeats are
        // collapsed, so the list keeps just the changes.
        for (int i = 0; i < 16; ++i) {
            H().StepFrames(1, 0.25);
            const std::string now = popup->PointMain->text;
            if (now == "1,000")
                ++framesBeforeCount;
            else if (shown.empty() || shown.back() != now)
                shown.push_back(now);
        }
        EXPECT_EQ(framesBeforeCount, 5);
        EXPECT_EQ(shown, c.steps);
        // OK leaves without a report.
        const std::size_t before = SentCount();
        H().Tap(*popup->OKBtn);
        EXPECT_EQ(SentCount(), before);
        EXPECT_EQ(PendingSceneName(), "LobbyScene");
    }
}

TEST_F(ResultSheetsTest, AFailedArenaScoreReportOffersTheWayOut) {
    // The empty reply makes the score report fail. No result popup can open, so the helper's wait
    // runs to its end before the checks below.
    FightArena(eBattleResult::Victory, "", "0");
    EXPECT_EQ(Open<ArenaResultPopup>(), nullptr);
    ASSERT_NE(Screen().popup.Get(), nullptr);
    // Compares with the string table entry instead of fixed wording, so the check does not depend
    // on the language in use.
    EXPECT_EQ(Screen().popup->MainText->text, LocalManager::GetStr("20036"));
    H().Tap(*Screen().popup->OKBtn);
    EXPECT_EQ(PendingSceneName(), "LobbyScene");
}

// --- Boss raid ----------------------------------------------------------------------------------

TEST_F(ResultSheetsTest, RaidPopupShowsTheResultTheDamageAndTheReward) {
    struct Case {
        const char* name;
        eBattleResult result;
        int item;
        int tickets;
        bool row;
        bool retryInteractable;
    };
    // An item code of 0 hides the reward row even though the reply still carries a count of 1200.
    // Retry depends on the tickets left and not on the result: 1 is enough, 0 turns the button
    // off.
    const std::vector<Case> cases = {
        {"victory", eBattleResult::Victory, 3300041, 2, true, true},
        {"defeat, tickets left", eBattleResult::Defeated, 3300041, 1, true, true},
        {"defeat, no ticket", eBattleResult::Defeated, 3300041, 0, true, false},
        {"no reward item", eBattleResult::Victory, 0, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Prepare();
        engine::PlayerPrefs::DeleteAll();
        FightRaid(c.result, c.item, 1200, c.tickets);
        RaidResultPopup* popup = Open<RaidResultPopup>();
        ASSERT_NE(popup, nullptr);
        // Opening the popup saves the speed and the automatic-skill switch.
        EXPECT_TRUE(
            engine::PlayerPrefs::HasKey(std::string(BattleManager::BattleAutoSkillSaveKey)));
        EXPECT_TRUE(
            engine::PlayerPrefs::HasKey(std::string(BattleManager::BattleTimeScaleSaveKey)));
        // Has to be read before further frames are stepped, while the popup is still at the start
        // of its growth.
        EXPECT_FLOAT_EQ(popup->GetTransform()->LocalScale().x, 0.5f);
        EXPECT_EQ(popup->DamageCount->text, "1,234,567");
        EXPECT_EQ(Shown(popup->VictoryParent), c.result == eBattleResult::Victory);
        EXPECT_EQ(Shown(popup->DefeatedParent), c.result == eBattleResult::Defeated);
        EXPECT_EQ(popup->RetryBtn->interactable, c.retryInteractable);
        // OK sits 50 units to the right after a defeat and in the middle after a victory.
        EXPECT_EQ(X(popup->OKBtn), c.result == eBattleResult::Defeated ? 50.0f : 0.0f);
        EXPECT_EQ(Shown(popup->RewarParent), c.row);
        if (c.row) {
            EXPECT_EQ(popup->RewardCountText->text, "1,200");
        }
        // It grows from half size.
        H().StepFrames(1, 0.25);
        H().StepFrames(1, 0.25);
        // Half a second in, the scale must lie strictly between its start and its end, which rules
        // out a jump straight to full size.
        const float early = popup->GetTransform()->LocalScale().x;
        EXPECT_GT(early, 0.5f);
        EXPECT_LT(early, 1.0f);
        // Two more seconds bring the total to 2.5 s, enough for the growth to finish.
        H().StepFrames(8, 0.25);
        EXPECT_NEAR(popup->GetTransform()->LocalScale().x, 1.0f, 1e-4f);
        EXPECT_EQ(popup->OKBtnText->text, LocalManager::GetStr("20001"));
    }
}

TEST_F(ResultSheetsTest, TheTallRaidRewardSizesBothSlotsAndRetryPlaysTheRaidAgain) {
    FightRaid(eBattleResult::Defeated, 2020007, 3, 2);
    RaidResultPopup* popup = Open<RaidResultPopup>();
    ASSERT_NE(popup, nullptr);
    engine::GameObject* row = popup->RewarParent.Get();
    // The row's second child is the slot whose content was created while the popup opened; its
    // first child is the icon measured below. The icon that belongs to the popup's own layout is
    // reached through RewardIcon and has a different size.
    ASSERT_EQ(row->ChildCount(), 2);
    auto* made =
        dynamic_cast<engine::RectTransform*>(row->GetChild(1)->GetChild(0)->GetTransform());
    EXPECT_EQ(made->SizeDelta(), glm::vec2(115.0f, 150.0f));
    EXPECT_EQ(made->LocalPosition(), glm::vec3(0.0f, 25.0f, 0.0f));
    EXPECT_FLOAT_EQ(row->GetChild(1)->GetTransform()->LocalScale().x, 0.8f);
    auto* laidOut = dynamic_cast<engine::RectTransform*>(popup->RewardIcon->GetTransform());
    EXPECT_NEAR(laidOut->SizeDelta().x, 96.465f, 1e-3f);
    EXPECT_NEAR(laidOut->SizeDelta().y, 128.62f, 1e-3f);
    H().StepFrames(10, 0.25);
    // Moves the mode away from the raid by hand. Without this the mode would still be BossRaid
    // from the fight, and the check after the tap would pass even if Retry did not set it.
    ModeManager::GetInstance()->ModeType = eIngameModeType::Normal;
    const std::size_t before = SentCount();
    H().Tap(*popup->RetryBtn);
    // Retry itself reports nothing to the raid address; it just reloads the stage scene with the
    // raid mode and the raid deck selected.
    EXPECT_TRUE(SentTo(before, "raid/").empty());
    EXPECT_EQ(PendingSceneName(), "StageScene");
    EXPECT_EQ(ModeManager::GetInstance()->ModeType, eIngameModeType::BossRaid);
    EXPECT_EQ(Picking().CurrentDeckIndex, static_cast<int>(eDeckIndex::Raid));
}

TEST_F(ResultSheetsTest, AFailedRaidReportOffersTheWayOut) {
    // Walks through the raid by hand, since FightRaid scripts a successful reply and this test
    // needs the connection to fail.
    RaidInfo boss;
    boss.bossLevel = 4;
    Picking().CurrentBossInfo = boss;
    Deck(eDeckIndex::Raid, {{1, kGuard1, 0}});
    Enter(eIngameModeType::BossRaid, eDeckIndex::Raid);
    TapStart();
    KillAll(Battle().EnemyList);
    StepReal(3.5);
    transport_->Script(
        {.urlContains = "raid/result/", .result = platform::WebRequestResult::ConnectionError});
    H().StepFrames(2);
    EXPECT_EQ(Open<RaidResultPopup>(), nullptr);
    ASSERT_NE(Screen().popup.Get(), nullptr);
    EXPECT_EQ(Screen().popup->MainText->text, LocalManager::GetStr("20036"));
    H().Tap(*Screen().popup->OKBtn);
    EXPECT_EQ(PendingSceneName(), "LobbyScene");
}

// --- The statistics sheet
// -------------------------------------------------------------------------

TEST_F(ResultSheetsTest, TheSheetListsDamageDealersByDamageAndIsBuiltOnce) {
    Deck(eDeckIndex::Normal, {{1, kGuard1, 0}, {2, kArcher1, 1}, {3, kHero, 100}});
    Enter(eIngameModeType::Normal, eDeckIndex::Normal);
    TapStart();
    KillAll(Battle().EnemyList);
    // What the battle counted: two damage dealers and one without damage.
    Battle().BattleInfoList[kGuard1] = BattleInfo{2, 3, 5000};
    Battle().BattleInfoList[kArcher1] = BattleInfo{1, 1, 12000};
    // With no damage the hero gets no row, which is why three entries lead to a list of two.
    Battle().BattleInfoList[kHero] = BattleInfo{1, 0, 0};
    Battle().BattleStartPowerRating = 12345;
    StepReal(3.5);
    // The stage reply grants nothing; it is needed because the statistics sheet is opened from the
    // result popup.
    transport_->Script({.urlContains = "users/stage/",
                        .body = R"({"totalReward":0,"stageRewardBasic":0,"stageRewardSpecial":0,)"
                                R"("killReward":0,"killRewardHeroSkill":0,"petBonusReward":0,)"
                                R"("bonusEventReward":0})"});
    H().StepFrames(2);
    IngameResultPopup* result = Open<IngameResultPopup>();
    ASSERT_NE(result, nullptr);
    H().StepFrames(10, 0.25);
    H().Tap(*result->BattleReault);
    BattleInfoPopup* sheet = result->battleInfoPopup.Get();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->BattleResultpopup.Get(), result->GetGameObject());
    EXPECT_EQ(sheet->TitleText->text, LocalManager::GetStr("20529"));
    EXPECT_EQ(sheet->BattleRatingText->text, LocalManager::GetStr("20170"));
    EXPECT_EQ(sheet->BattleRatingCount->text, "12,345");
    // Building the sheet empties the battle's own list, so a later opening has to reuse the rows
    // that already exist.
    EXPECT_TRUE(Battle().BattleInfoList.empty());
    engine::GameObject* list = sheet->ListPatent.Get();
    ASSERT_EQ(list->ChildCount(), 2);
    auto row = [&](int i) { return list->GetChild(i)->GetComponent<BattleInfoListUnit>(); };
    // The archer was entered second but comes first, because 12000 is more than 5000: rows run
    // from the highest damage down.
    EXPECT_EQ(row(0)->DamageCount->text, "12,000");
    EXPECT_EQ(row(1)->DamageCount->text, "5,000");
    EXPECT_EQ(row(1)->KillCount->text, "3");
    // Two of the same character: " x2" after the name.
    EXPECT_NE(row(1)->UnitName->text.find(" x2"), std::string::npos);
    EXPECT_EQ(row(0)->UnitName->text.find(" x"), std::string::npos);
    EXPECT_EQ(row(0)->UnitType->text, LocalManager::GetStr("20409"));
    // Each row's card shows its character, at 0.4 scale.
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* card = row(i)->BattleInfoArmyUI.Get();
        ASSERT_NE(card, nullptr);
        ASSERT_NE(card->GetComponent<ArmyUIUnit>(), nullptr);
        // The card carries the bare name, so the row's text is cut at " x". When there is no such
        // suffix, find returns npos and substr keeps the whole name.
        EXPECT_EQ(card->FindChild("Name")->GetComponent<engine::Text>()->text,
                  row(i)->UnitName->text.substr(0, row(i)->UnitName->text.find(" x")));
        EXPECT_EQ(card->GetTransform()->LocalScale(), glm::vec3(0.4f));
    }

    // It slides in from its away position to the centre over 1.5 s.
    auto* rect = dynamic_cast<engine::RectTransform*>(sheet->GetTransform());
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(0.0f, sheet->ClosePos.y));
    EXPECT_GT(sheet->ClosePos.y, 0.0f);
    // Eight frames make 2 s, which covers the 1.5 s slide with some to spare.
    H().StepFrames(8, 0.25);
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(0.0f, 0.0f));
    EXPECT_TRUE(sheet->AniComplete);
    // Closing sends the sheet back to its away position and clears AniComplete, but the object
    // stays alive, so the pointers held here can still be used for the second opening.
    H().Tap(*sheet->OkBtn);
    H().StepFrames(8, 0.25);
    EXPECT_EQ(rect->AnchoredPosition(), sheet->ClosePos);
    EXPECT_FALSE(sheet->AniComplete);
    // Again: the same sheet slides in; its rows are not built twice.
    H().Tap(*result->BattleReault);
    H().StepFrames(8, 0.25);
    EXPECT_EQ(result->battleInfoPopup.Get(), sheet);
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(list->ChildCount(), 2);
}

}  // namespace
