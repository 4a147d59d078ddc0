// The stage and daily-dungeon result popup as the player meets it at the end of a battle: which
// result opens it, what it shows for the server's reward, the reports its OK and its video send,
// the retry, the automatic daily repeat, and the way out when the result report failed.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleSceneFixture.h"
#include "battle_ui/IngamePopup.h"
#include "battle_ui/IngameResultPopup.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/WebRequest.h"
#include "state/DailyInfo.h"
#include "state/LocalManager.h"
#include "support/FakeRewardedAds.h"
#include "tables/GameBalance.h"
#include "tables/StageDatas.h"
#include "tables/StageRewardDatas.h"

namespace {

using battletest::BattleSceneTest;
using namespace battletest::samples;
using ZUG::eBattleResult;
using ZUG::eDeckIndex;
using ZUG::eIngameModeType;

/// A stage reply with these parts.
std::string StageReply(int total, int basic, int special, int kill, int heroSkill, int pet,
                       int event) {
    // The popup's gold is checked against the sum of the parts, never against totalReward, so
    // cases can give a total that disagrees: total 999 with parts 100, 20, 3, 7 and 11 must show
    // 141. Only a total of 0 changes the picture, by hiding the gold.
    return "{\"totalReward\":" + std::to_string(total) +
           ",\"stageRewardBasic\":" + std::to_string(basic) +
           ",\"stageRewardSpecial\":" + std::to_string(special) +
           ",\"killReward\":" + std::to_string(kill) +
           ",\"killRewardHeroSkill\":" + std::to_string(heroSkill) +
           ",\"petBonusReward\":" + std::to_string(pet) +
           ",\"bonusEventReward\":" + std::to_string(event) + "}";
}

/// A daily reply of one reward row.
std::string DailyReply(int itemCode, int itemCount, int kill, int petGold, int petCash,
                       int bonusGold, int bonusCash) {
    // The row is wrapped in an array because the daily reply is a list. The test that sends "[]"
    // covers the list with no row. Pet and event bonuses are split into gold and cash here, unlike
    // the single numbers of the stage reply.
    return "[{\"itemCode\":" + std::to_string(itemCode) +
           ",\"itemCount\":" + std::to_string(itemCount) +
           ",\"killReward\":" + std::to_string(kill) +
           ",\"petRewardGold\":" + std::to_string(petGold) +
           ",\"petRewardCash\":" + std::to_string(petCash) +
           ",\"bonusRewardGold\":" + std::to_string(bonusGold) +
           ",\"bonusRewardCash\":" + std::to_string(bonusCash) + "}]";
}

// Drives a whole battle through the scene and stops at the moments the popup cares about:
// EnterMode sets up the battle, Finish ends it, AnswerReport delivers the server's reply that
// opens the popup, and Settle waits until it can be tapped. Requests are checked by taking
// SentCount before an action and asking SentTo for what followed. The scene is rebuilt by Fresh,
// so popups are looked up again through Popup and Notice rather than kept across it.
class StageResultPopupTest : public BattleSceneTest {
protected:
    // The base fixture goes first, then the fake ad service is installed, the same order Fresh
    // uses when it starts over.
    void SetUp() override {
        BattleSceneTest::SetUp();
        ads_ = &testsupport::FakeRewardedAds::Install();
    }
    // Lets one test play several battles. The ad fake is installed anew, so ads_ changes here and
    // settings such as ready or rewardsPerShow have to be made after this call and before the
    // battle. The same goes for data_ and the reward table.
    void Fresh() {
        Restart();
        Prepare();
        ads_ = &testsupport::FakeRewardedAds::Install();
    }

    /// Enters `mode` with three units placed; daily counters 2 (gold), 1 (gem), 1 (event).
    void EnterMode(eIngameModeType mode) {
        // The gold counter differs from the other two on purpose: a gold dungeon showing 1 would
        // have read the wrong counter. Gem and event share the value 1, so a mix-up between those
        // two would not show.
        DailyInfo daily;
        daily.gold_battle = 2;
        daily.gem_battle = 1;
        daily.event_battle = 1;
        data_->_dailyInfo = daily;
        Deck(eDeckIndex::Normal, {{1, kGuard1, 0}, {2, kArcher1, 1}, {3, kHero, 100}});
        Enter(mode, eDeckIndex::Normal);
    }
    /// Taps start, ends the battle with `result` and lets the 3 s of real time pass.
    void Finish(eBattleResult result) {
        H().Tap(*Screen().BattleStartBtn);
        H().StepFrames(1);
        // Any result but Victory empties the player's own side, so Defeated is the other value to
        // pass. The battle reaches its result by itself from the units' health; the result is not
        // set directly.
        auto& side = result == eBattleResult::Victory ? Battle().EnemyList : Battle().FriendList;
        // Entries of the lists can be null, hence the check before the health is set.
        for (auto& unit : side)
            if (unit)
                unit->SetCurrentHP(0);
        // Two short frames let the battle notice the dead side, then 14 frames of 0.25 s make 3.5
        // s, a little over the 3 s wait. The result report is then on its way but unanswered, so
        // no popup is open yet.
        H().StepFrames(2);
        H().StepFrames(14, 0.25);
    }
    /// Answers the result report (the stage or the daily one) with `body`.
    void AnswerReport(const std::string& body,
                      platform::WebRequestResult result = platform::WebRequestResult::Success) {
        // The path follows the mode the battle is running in, so EnterMode must have been called
        // before. All three daily modes share the daily path.
        const char* path = ModeManager::GetInstance()->ModeType == eIngameModeType::Normal
                               ? "users/stage/"
                               : "dungeon/daily/update/";
        // Scripts the reply and steps two frames so that it is delivered and acted on before the
        // caller looks for the popup.
        transport_->Script({.urlContains = path, .body = body, .result = result});
        H().StepFrames(2);
    }
    // The short way to an open popup. Tests that need to look or change something between the end
    // of the battle and the reply call the three steps themselves.
    void Reach(eIngameModeType mode, eBattleResult result, const std::string& reply) {
        EnterMode(mode);
        Finish(result);
        AnswerReport(reply);
    }

    // Null until the result popup has been opened, which tests use to prove that it is not there
    // yet or never came. The result belongs to the current scene and must not be used after Fresh.
    IngameResultPopup* Popup() {
        engine::GameObject* open = Screen().ResultPopupObject.Get();
        return open ? open->GetComponent<IngameResultPopup>() : nullptr;
    }
    // The notice the result popup itself opens, for instance about the video. The notice for a
    // failed result report hangs on the screen instead and is read there.
    IngamePopup* Notice() {
        IngameResultPopup* popup = Popup();
        return popup ? popup->ingamePopup.Get() : nullptr;
    }
    // Gives a marker text when no notice is open, so a missing notice fails the comparison with a
    // readable message instead of a crash.
    std::string NoticeText() {
        IngamePopup* notice = Notice();
        return notice && notice->MainText ? notice->MainText->text : "<no notice>";
    }
    // Looks at the whole parent chain, so an object that is active under a hidden group counts as
    // not shown. An unset reference also gives false, which means a negative check passes for a
    // missing object too.
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->ActiveInHierarchy();
    }
    // The same test for a reference to a component, such as a button, by way of the object it sits
    // on.
    template <class T>
    static bool Shown(const engine::Ref<T>& widget) {
        return widget && widget->GetGameObject()->ActiveInHierarchy();
    }
    /// Lets the grow-in finish so every button is where the player taps it.
    void Settle() { H().StepFrames(50, 1.0 / 30.0); }
    // Names the scene that has been asked for but not yet loaded. A scene requested by index comes
    // back as "#" and its number, and an empty string means that no change is pending, which the
    // repeat tests rely on.
    std::string PendingSceneName() {
        const auto& pending = H().GetEngine().GetWorld().PendingScene();
        if (!pending)
            return "";
        if (const auto* name = std::get_if<std::string>(&*pending))
            return *name;
        return "#" + std::to_string(std::get<int>(*pending));
    }
    // Collects the item slots in display order. The row also holds the gold and gem groups, so
    // children are picked by the start of their name, which still matches when something is
    // appended to it. The popup must be open, as it is not checked here.
    std::vector<engine::GameObject*> Slots() {
        std::vector<engine::GameObject*> out;
        engine::GameObject* row = Popup()->RewardParent.Get();
        for (int i = 0; i < row->ChildCount(); ++i)
            if (row->GetChild(i)->Name().rfind("IngameResultRewardUnit", 0) == 0)
                out.push_back(row->GetChild(i));
        return out;
    }
    // Child 1 of a slot carries the amount, child 0 the icon that the tall item test measures.
    static std::string SlotAmount(engine::GameObject* slot) {
        return slot->GetChild(1)->GetComponent<engine::Text>()->text;
    }
    // Builds a replacement for GameBalance::stageRewardData. It has to be put in place before
    // Reach, because the popup has already laid out its rewards when Reach returns.
    static std::shared_ptr<StageRewardDatas> RewardTable(std::vector<StageRewardData> rows) {
        auto table = std::make_shared<StageRewardDatas>();
        table->stageRewards = std::move(rows);
        return table;
    }

    // Not owned; points at the fake installed last and is replaced by SetUp and Fresh.
    testsupport::FakeRewardedAds* ads_ = nullptr;
};

// --- Which result opens which popup ---------------------------------------------------------

TEST_F(StageResultPopupTest, EveryStageAndDailyResultOpensThePopupAndSavesThePreferences) {
    struct Case {
        eIngameModeType mode;
        eBattleResult result;
        std::string reply;
        bool victoryGroup;
    };
    const std::string stage = StageReply(30, 20, 0, 10, 0, 0, 0);
    const std::string daily = DailyReply(2010006, 100, 5, 0, 0, 0, 0);
    // Four modes with two results each. The reward numbers are not looked at here; each reply only
    // has to fit its mode, an object for the stage and a list for the daily dungeons.
    const std::vector<Case> cases = {
        {eIngameModeType::Normal, eBattleResult::Victory, stage, true},
        {eIngameModeType::Normal, eBattleResult::Defeated, stage, false},
        {eIngameModeType::DailyGold, eBattleResult::Victory, daily, true},
        {eIngameModeType::DailyGold, eBattleResult::Defeated, daily, false},
        {eIngameModeType::DailyGem, eBattleResult::Victory, daily, true},
        {eIngameModeType::DailyGem, eBattleResult::Defeated, daily, false},
        {eIngameModeType::Event, eBattleResult::Victory, daily, true},
        {eIngameModeType::Event, eBattleResult::Defeated, daily, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + "/" +
                     std::to_string(static_cast<int>(c.result)));
        Fresh();
        // The keys could be left from the case before, and the later checks would then pass
        // without anything being saved.
        engine::PlayerPrefs::DeleteAll();
        EnterMode(c.mode);
        Finish(c.result);
        // The battle is over but the server has not answered: neither the popup nor the saved
        // preferences may come before the reply.
        EXPECT_EQ(Popup(), nullptr);
        EXPECT_FALSE(
            engine::PlayerPrefs::HasKey(std::string(BattleManager::BattleAutoSkillSaveKey)));
        AnswerReport(c.reply);
        ASSERT_NE(Popup(), nullptr);
        EXPECT_EQ(Shown(Popup()->VictoryParent), c.victoryGroup);
        EXPECT_EQ(Shown(Popup()->DefeadParent), !c.victoryGroup);
        EXPECT_TRUE(Shown(Screen().CanvasBG));
        EXPECT_FALSE(Shown(Screen().FieldUnitUICanvas));
        EXPECT_TRUE(
            engine::PlayerPrefs::HasKey(std::string(BattleManager::BattleAutoSkillSaveKey)));
        EXPECT_TRUE(
            engine::PlayerPrefs::HasKey(std::string(BattleManager::BattleTimeScaleSaveKey)));
        // It grows in from half size over 1.5 s.
        EXPECT_NEAR(Popup()->GetTransform()->LocalScale().x, 0.5f, 0.01f);
        Settle();
        EXPECT_NEAR(Popup()->GetTransform()->LocalScale().x, 1.0f, 1e-4f);
    }
}

// --- What a normal stage shows and reports ----------------------------------------------------

TEST_F(StageResultPopupTest, NormalVictoryShowsTheServersPartsAndOkReportsTheGoldShown) {
    struct Case {
        const char* name;
        std::string reply;
        bool gold;
        std::string goldText;
        std::string okReport;
    };
    // In the first case 100 + 20 + 3 + 7 + 11 gives 141 whatever the total of 999 says. In the
    // second the parts would make 123, yet the total of 0 hides the gold and OK reports 0. In the
    // third 1200 + 34 is shown as 1,234 but reported as 1234, without the separator.
    const std::vector<Case> cases = {
        {"every part", StageReply(999, 100, 0, 20, 3, 7, 11), true, "141",
         R"(PUT users/stage/ad/77 {"totalReward":"141","isSawAD":"0","stage":"1"})"},
        {"total 0 hides the gold", StageReply(0, 100, 0, 20, 3, 0, 0), false, "",
         R"(PUT users/stage/ad/77 {"totalReward":"0","isSawAD":"0","stage":"1"})"},
        {"grouped", StageReply(1, 1200, 0, 34, 0, 0, 0), true, "1,234",
         R"(PUT users/stage/ad/77 {"totalReward":"1234","isSawAD":"0","stage":"1"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Reach(eIngameModeType::Normal, eBattleResult::Victory, c.reply);
        ASSERT_NE(Popup(), nullptr);
        IngameResultPopup& popup = *Popup();
        EXPECT_EQ(popup.StageCount->text, "1");
        EXPECT_EQ(Shown(popup.RewardGoldParent), c.gold);
        if (c.gold) {
            EXPECT_EQ(popup.ResultGoldCount->text, c.goldText);
        }
        // The gems come from the stage's table row (5 for stage 1), not the server.
        EXPECT_TRUE(Shown(popup.RewardGemParent));
        EXPECT_EQ(popup.ResultCashCount->text, "5");
        // The table row was credited: the stage is cleared.
        EXPECT_EQ(data_->clearedStage, 1);
        Settle();
        // Taken right before the tap, so the result report sent at the end of the battle is not
        // among the requests compared below.
        const std::size_t before = SentCount();
        H().Tap(*popup.OKBtn);
        // Comparing with a list of one checks the body and also that OK sends the report just
        // once.
        EXPECT_EQ(SentTo(before, "users/stage/ad/"), std::vector<std::string>{c.okReport});
        EXPECT_EQ(PendingSceneName(), "LobbyScene");
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    }
}

TEST_F(StageResultPopupTest, BonusGroupsSlotsAndTheirSpacingFollowTheRewardRow) {
    struct Case {
        const char* name;
        std::vector<RewardItem> items;
        int special;
        int pet;
        int event;
        int cash;
        std::vector<std::string> slots;  // the amounts, in order
        float spacing;                   // 20: the layout's own
    };
    // The spacing depends on how many children the row shows, with the gold group, the gem group
    // and the slots each counting. Two children give -300 and three give -50, while one or four
    // keep the layout's 20. In the second case gold, gems and the slots "40" and "2" make four,
    // the special reward standing before the items.
    const std::vector<Case> cases = {
        // Gold and gems: two children, -300.
        {"two groups", {}, 0, 0, 0, 5, {}, -300.0f},
        // The gold entry of the row never gets its own slot; the special reward always does,
        // with the gold icon.
        {"gold entry skipped", {{2010006, 50}, {3300041, 2}}, 40, 0, 0, 5, {"40", "2"}, 20.0f},
        {"three children", {{3300041, 1}}, 0, 0, 0, 5, {"1"}, -50.0f},
        {"gold alone", {}, 0, 4, 6, 0, {}, 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        StageRewardData row;
        row.stage = 1;
        row.cash = c.cash;
        row.items = c.items;
        // The table is swapped after Fresh and before the battle, so each case has its own row for
        // stage 1.
        GameBalance::stageRewardData = RewardTable({row});
        Reach(eIngameModeType::Normal, eBattleResult::Victory,
              StageReply(10, 10, c.special, 0, 0, c.pet, c.event));
        ASSERT_NE(Popup(), nullptr);
        IngameResultPopup& popup = *Popup();
        EXPECT_EQ(Shown(popup.GoldPetBonusParent), c.pet > 0);
        EXPECT_EQ(Shown(popup.GoldEventBounsParent), c.event > 0);
        if (c.pet > 0) {
            EXPECT_EQ(popup.GoldPetBonusCount->text, "+" + std::to_string(c.pet));
        }
        if (c.event > 0) {
            EXPECT_EQ(popup.GoldEventBouneCount->text, "+" + std::to_string(c.event));
        }
        // Gems come from the row's cash alone, so a row with cash 0 hides the group even though
        // the stage was won.
        EXPECT_EQ(Shown(popup.RewardGemParent), c.cash != 0);
        std::vector<std::string> amounts;
        for (engine::GameObject* slot : Slots()) {
            amounts.push_back(SlotAmount(slot));
            EXPECT_FLOAT_EQ(slot->GetTransform()->LocalScale().x, 0.8f);
        }
        EXPECT_EQ(amounts, c.slots);
        EXPECT_FLOAT_EQ(popup.RewardLayoutGroup->spacing, c.spacing);
    }
}

TEST_F(StageResultPopupTest, TheTallItemGetsItsOwnIconSizeAndAStageWithoutARowShowsNoReward) {
    StageRewardData row;
    row.stage = 1;
    row.items = {{2020007, 3}};
    GameBalance::stageRewardData = RewardTable({row});
    Reach(eIngameModeType::Normal, eBattleResult::Victory, StageReply(10, 10, 0, 0, 0, 0, 0));
    ASSERT_EQ(Slots().size(), 1u);
    // The size lives on RectTransform while GetTransform gives the base type, hence the cast and
    // the null check after it.
    auto* icon = dynamic_cast<engine::RectTransform*>(Slots()[0]->GetChild(0)->GetTransform());
    ASSERT_NE(icon, nullptr);
    // This item's icon is taller than wide and raised by 25; both values are set together, so a
    // change to one should be weighed against the other.
    EXPECT_EQ(icon->SizeDelta(), glm::vec2(115.0f, 150.0f));
    EXPECT_EQ(icon->LocalPosition(), glm::vec3(0.0f, 25.0f, 0.0f));

    // Without a row: the victory and the stage number only; nothing is credited.
    Fresh();
    GameBalance::stageRewardData = RewardTable({});
    // The reply is full of rewards, 50 and 20 gold, a special 9 and both bonuses, so that whatever
    // appears below would have come from the server's numbers despite the empty table.
    Reach(eIngameModeType::Normal, eBattleResult::Victory, StageReply(90, 50, 9, 20, 0, 5, 5));
    ASSERT_NE(Popup(), nullptr);
    EXPECT_TRUE(Shown(Popup()->VictoryParent));
    EXPECT_EQ(Popup()->StageCount->text, "1");
    for (const auto* group : {&Popup()->RewardGoldParent, &Popup()->RewardGemParent,
                              &Popup()->GoldPetBonusParent, &Popup()->GoldEventBounsParent})
        EXPECT_FALSE(Shown(*group));
    EXPECT_TRUE(Slots().empty());
    EXPECT_EQ(data_->clearedStage, 0);
    Settle();
    const std::size_t before = SentCount();
    // The report follows what the popup showed, so with no gold shown OK still sends its report,
    // with 0 rather than the server's 90.
    H().Tap(*Popup()->OKBtn);
    EXPECT_EQ(SentTo(before, "users/stage/ad/"),
              std::vector<std::string>{
                  R"(PUT users/stage/ad/77 {"totalReward":"0","isSawAD":"0","stage":"1"})"});
}

TEST_F(StageResultPopupTest, RetryAfterADefeatReloadsTheBattleWithoutAReport) {
    Reach(eIngameModeType::Normal, eBattleResult::Defeated, StageReply(0, 0, 0, 0, 0, 0, 0));
    ASSERT_NE(Popup(), nullptr);
    // The button's label is compared through LocalManager, so the test holds whichever language is
    // loaded.
    EXPECT_EQ(Popup()->RetryBtnText->text, LocalManager::GetStr("20578"));
    EXPECT_EQ(data_->clearedStage, 0);
    Settle();
    const std::size_t before = SentCount();
    H().Tap(*Popup()->RetryBtn);
    // The prefix covers both the result report and the "users/stage/ad/" report, so neither may be
    // sent by a retry.
    EXPECT_TRUE(SentTo(before, "users/stage/").empty()) << ::testing::PrintToString(Sent(before));
    EXPECT_EQ(PendingSceneName(), "StageScene");
    // The reload is only pending at this point, so the old battle's result must already be cleared
    // and the deck still chosen for the next one to start from.
    EXPECT_EQ(Battle().BattleResult, eBattleResult::Non);
    EXPECT_EQ(Picking().CurrentDeckIndex, static_cast<int>(eDeckIndex::Normal));
}

// --- The rewarded video ------------------------------------------------------------------------

TEST_F(StageResultPopupTest, TheVideoPaysTheBaseGoldOnceAndOkThenReportsNothing) {
    // The gold shown would be 20 + 10 + 5 + 7 + 8 = 50, while the video is worth 20 + 10 + 5 = 35.
    // The different sums tell apart which of the two went into the report.
    Reach(eIngameModeType::Normal, eBattleResult::Victory, StageReply(50, 20, 0, 10, 5, 7, 8));
    ASSERT_NE(Popup(), nullptr);
    Settle();
    std::size_t before = SentCount();
    H().Tap(*Popup()->ADBtn);
    // One frame lets the reward event from the fake reach the popup.
    H().StepFrames(1);
    EXPECT_EQ(ads_->shows, 1);
    // The video report carries the gold without the pet and event bonuses.
    EXPECT_EQ(SentTo(before, "users/stage/ad/"),
              std::vector<std::string>{
                  R"(PUT users/stage/ad/77 {"totalReward":"35","isSawAD":"1","stage":"1"})"});
    EXPECT_EQ(NoticeText(), LocalManager::GetStr("20120"));
    // The locked button keeps the player from a second video, and the flag is what distinguishes a
    // popup whose video has been paid.
    EXPECT_FALSE(Popup()->ADBtn->interactable);
    EXPECT_TRUE(Popup()->issawAD);
    H().Tap(*Notice()->OKBtn);
    H().StepFrames(1);
    // A new mark after the video's own report, so that the check below sees only what OK sends.
    before = SentCount();
    H().Tap(*Popup()->OKBtn);
    EXPECT_TRUE(SentTo(before, "users/stage/ad/").empty());
    EXPECT_EQ(PendingSceneName(), "LobbyScene");
}

TEST_F(StageResultPopupTest, VideoNoticesForNoneReadyAFailedLoadAndASecondRewardEvent) {
    // None ready.
    ads_->ready = false;
    Reach(eIngameModeType::Normal, eBattleResult::Victory, StageReply(30, 20, 0, 10, 0, 0, 0));
    Settle();
    std::size_t before = SentCount();
    H().Tap(*Popup()->ADBtn);
    EXPECT_EQ(NoticeText(), LocalManager::GetStr("20118"));
    EXPECT_EQ(ads_->shows, 0);
    EXPECT_TRUE(SentTo(before, "users/stage/ad/").empty());
    // With no video shown the offer stays open: nothing was reported and the button can be tapped
    // again.
    EXPECT_TRUE(Popup()->ADBtn->interactable);

    // A load failure reported while the popup is up.
    H().Tap(*Notice()->OKBtn);
    H().StepFrames(1);
    ads_->FailNextLoad();
    H().StepFrames(1);
    EXPECT_EQ(NoticeText(), LocalManager::GetStr("20119"));

    // The service reporting the reward twice sends two video reports.
    Fresh();
    ads_->rewardsPerShow = 2;
    Reach(eIngameModeType::Normal, eBattleResult::Victory, StageReply(30, 20, 0, 10, 0, 0, 0));
    Settle();
    before = SentCount();
    H().Tap(*Popup()->ADBtn);
    H().StepFrames(1);
    EXPECT_EQ(SentTo(before, "users/stage/ad/").size(), 2u);
}

// --- Daily dungeons ---------------------------------------------------------------------------

TEST_F(StageResultPopupTest, DailyVictoriesShowTheirRewardsAndReportTheirGold) {
    struct Case {
        const char* name;
        eIngameModeType mode;
        std::string reply;
        std::string gold;  // "-": the gold group hidden
        std::string gems;  // "-": the gem group hidden
        std::vector<std::string> slots;
        bool video;
        std::string okGold;
        std::string videoGold;  // "": no video report checked
    };
    // Gold: 1000 + 50 + 30 + 20 is shown and reported as 1100, the video carries 1000 + 50. Gem:
    // the kills and gold bonuses show 40 + 6 + 4 = 50 gold and the item 10 + 2 + 3 = 15 gems, but
    // OK reports just the 40 from kills. Event: gold and kills merge into one slot, 300 + 25 =
    // 325; any other item keeps its slot of 2 and kills add a second slot of 15, which OK reports
    // and the video does not.
    const std::vector<Case> cases = {
        {"gold",
         eIngameModeType::DailyGold,
         DailyReply(2010006, 1000, 50, 30, 0, 20, 0),
         "1,100",
         "-",
         {},
         true,
         "1100",
         "1050"},
        {"gem",
         eIngameModeType::DailyGem,
         DailyReply(2010005, 10, 40, 6, 2, 4, 3),
         "50",
         "15",
         {},
         false,
         "40",
         ""},
        {"event gold",
         eIngameModeType::Event,
         DailyReply(2010006, 300, 25, 0, 0, 0, 0),
         "-",
         "-",
         {"325"},
         true,
         "325",
         "325"},
        {"event item with kills",
         eIngameModeType::Event,
         DailyReply(3300041, 2, 15, 0, 0, 0, 0),
         "-",
         "-",
         {"2", "15"},
         true,
         "15",
         "0"},
        {"event item without kills",
         eIngameModeType::Event,
         DailyReply(3300041, 2, 0, 0, 0, 0, 0),
         "-",
         "-",
         {"2"},
         true,
         "0",
         "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Reach(c.mode, eBattleResult::Victory, c.reply);
        ASSERT_NE(Popup(), nullptr);
        IngameResultPopup& popup = *Popup();
        const int mode = static_cast<int>(c.mode);
        // Matches the counters from EnterMode; the same number is expected as the stage in the
        // reports further down.
        const std::string counter = c.mode == eIngameModeType::DailyGold ? "2" : "1";
        EXPECT_EQ(popup.StageCount->text, counter);
        EXPECT_EQ(Shown(popup.RewardGoldParent), c.gold != "-");
        if (c.gold != "-") {
            EXPECT_EQ(popup.ResultGoldCount->text, c.gold);
        }
        EXPECT_EQ(Shown(popup.RewardGemParent), c.gems != "-");
        if (c.gems != "-") {
            EXPECT_EQ(popup.ResultCashCount->text, c.gems);
        }
        std::vector<std::string> amounts;
        for (engine::GameObject* slot : Slots())
            amounts.push_back(SlotAmount(slot));
        EXPECT_EQ(amounts, c.slots);
        EXPECT_EQ(Shown(popup.ADBtn), c.video);
        // The daily info is asked for in every daily case.
        EXPECT_EQ(SentTo(0, "dungeon/daily/info/").size(), 1u);
        // The reply repeats the counters of EnterMode, so the stage in the reports stays the same
        // whether it is read before or after this answer.
        transport_->Script({.urlContains = "dungeon/daily/info/",
                            .body = R"({"gold_battle":2,"gem_battle":1,"event_battle":1})"});
        H().StepFrames(1);
        Settle();
        if (!c.videoGold.empty()) {
            const std::size_t before = SentCount();
            H().Tap(*popup.ADBtn);
            H().StepFrames(1);
            EXPECT_EQ(SentTo(before, "dungeon/daily/ad/"),
                      std::vector<std::string>{"PUT dungeon/daily/ad/77 {\"totalReward\":\"" +
                                               c.videoGold + "\",\"isSawAD\":\"1\",\"modeNum\":\"" +
                                               std::to_string(mode) + "\",\"stage\":\"" + counter +
                                               "\"}"});
            // A paid video leaves OK with nothing to report, as the stage test shows, so OK gets a
            // battle of its own. Fresh also ends the life of the popup reference taken above,
            // which is why the tap on OK below asks Popup() again.
            Fresh();
            Reach(c.mode, eBattleResult::Victory, c.reply);
            Settle();
        }
        const std::size_t before = SentCount();
        H().Tap(*Popup()->OKBtn);
        EXPECT_EQ(
            SentTo(before, "dungeon/daily/ad/"),
            std::vector<std::string>{"PUT dungeon/daily/ad/77 {\"totalReward\":\"" + c.okGold +
                                     "\",\"isSawAD\":\"0\",\"modeNum\":\"" + std::to_string(mode) +
                                     "\",\"stage\":\"" + counter + "\"}"});
    }
}

TEST_F(StageResultPopupTest, TheDailyGemVictoryCentresOk) {
    Reach(eIngameModeType::DailyGem, eBattleResult::Victory, DailyReply(0, 10, 0, 0, 0, 0, 0));
    ASSERT_NE(Popup(), nullptr);
    auto* ok = dynamic_cast<engine::RectTransform*>(Popup()->OKBtn->GetTransform());
    // With the video button hidden OK stands alone, and an anchored x of 0 puts it in the middle.
    EXPECT_EQ(ok->AnchoredPosition().x, 0.0f);
    EXPECT_FALSE(Shown(Popup()->ADBtn));
    Settle();
    H().Tap(*Popup()->OKBtn);
    EXPECT_EQ(PendingSceneName(), "LobbyScene");
}

TEST_F(StageResultPopupTest, AReplyWithoutRowsShowsTheGroupsWithoutRewards) {
    // An empty list is still a valid reply, so the popup opens with 0 gold. A reply that cannot be
    // read takes the other way, to the failure notice.
    Reach(eIngameModeType::DailyGold, eBattleResult::Victory, "[]");
    ASSERT_NE(Popup(), nullptr);
    EXPECT_TRUE(Shown(Popup()->RewardGoldParent));
    EXPECT_EQ(Popup()->ResultGoldCount->text, "0");
}

// --- The automatic daily repeat ----------------------------------------------------------------

class DailyAutoTest : public StageResultPopupTest {
protected:
    // The flag is set before the battle because the popup acts on it as soon as it opens. The
    // reward is 100 + 10 kills, the 110 found in the reports. On return the daily info request is
    // still unanswered, and the repeat waits for that answer.
    void ReachAuto(eIngameModeType mode = eIngameModeType::DailyGold,
                   eBattleResult result = eBattleResult::Victory) {
        data_->isDailyAuto = true;
        EnterMode(mode);
        Finish(result);
        AnswerReport(DailyReply(2010006, 100, 10, 0, 0, 0, 0));
    }
    // Decides whether the repeat goes on: a good reply with a counter still inside the dungeon
    // starts the wait, a failed one leaves the popup standing.
    void AnswerDailyInfo(const std::string& body,
                         platform::WebRequestResult result = platform::WebRequestResult::Success) {
        transport_->Script({.urlContains = "dungeon/daily/info/", .body = body, .result = result});
        H().StepFrames(1);
    }
    /// Steps 3 s of game time and a frame more.
    void WaitRepeat() { H().StepFrames(13, 0.25); }
};

TEST_F(DailyAutoTest, TheRepeatReportsRefreshesTheMoneyAndReloadsTheScene) {
    ReachAuto();
    ASSERT_NE(Popup(), nullptr);
    // In daily auto the video button is off; tests that want to tap it switch it on by hand.
    EXPECT_FALSE(Popup()->ADBtn->interactable);
    // The counter moves from 2 to 3, so the stage "3" in the report proves that it is taken from
    // this fresh answer.
    AnswerDailyInfo(R"({"gold_battle":3,"gem_battle":1,"event_battle":1})");
    const std::size_t before = SentCount();
    // 11 frames of 0.25 s are 2.75 s, still short of the 3 s, so no report may have left yet.
    H().StepFrames(11, 0.25);
    EXPECT_TRUE(SentTo(before, "dungeon/daily/ad/").empty());
    WaitRepeat();
    EXPECT_EQ(SentTo(before, "dungeon/daily/ad/"),
              std::vector<std::string>{R"(PUT dungeon/daily/ad/77 {"totalReward":"110",)"
                                       R"("isSawAD":"0","modeNum":"5","stage":"3"})"});
    transport_->Script({.urlContains = "dungeon/daily/ad/", .body = "{}"});
    // The answer to the report is what triggers the money request; the scene change then waits for
    // the money in turn.
    H().StepFrames(2);
    EXPECT_EQ(SentTo(before, "users/currency/all/").size(), 1u);
    EXPECT_EQ(PendingSceneName(), "");
    transport_->Script({.urlContains = "users/currency/all/", .body = R"([{"gold":5,"cash":6}])"});
    H().StepFrames(1);
    EXPECT_EQ(PendingSceneName(), "StageScene") << ::testing::PrintToString(Sent(before));
    // The flag has to survive the reload, since the next battle's popup reads it to go on
    // repeating.
    EXPECT_TRUE(data_->isDailyAuto);
}

TEST_F(DailyAutoTest, AFailureAtEachStepStopsTheRepeatAndOkReportsOnlyWhenNoReportWentThrough) {
    struct Case {
        const char* name;
        bool infoFails;
        bool reportFails;
        bool moneyFails;
        std::size_t okReports;
    };
    // Each case breaks a later step of the chain of info, report and money. OK makes up for the
    // report in the first two, where the server never accepted one.
    const std::vector<Case> cases = {
        {"daily info", true, false, false, 1},
        {"automatic report", false, true, false, 1},
        // The report went through: OK must not count the battle twice.
        {"money refresh", false, false, true, 0},
    };
    const auto fail = platform::WebRequestResult::ConnectionError;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        ReachAuto();
        ASSERT_NE(Popup(), nullptr);
        const std::size_t before = SentCount();
        if (c.infoFails) {
            AnswerDailyInfo("", fail);
            // The daily info stays as it was and nothing repeats.
            EXPECT_EQ(data_->_dailyInfo->gold_battle, 2);
            // 6.5 s in all, twice the wait, to show that the repeat is stopped and not just late.
            WaitRepeat();
            WaitRepeat();
            EXPECT_TRUE(SentTo(before, "dungeon/daily/ad/").empty());
        } else {
            AnswerDailyInfo(R"({"gold_battle":3,"gem_battle":1,"event_battle":1})");
            WaitRepeat();
            ASSERT_EQ(SentTo(before, "dungeon/daily/ad/").size(), 1u);
            // An empty body with a success result is enough for the report to count as delivered;
            // the body is not needed.
            transport_->Script(
                {.urlContains = "dungeon/daily/ad/",
                 .body = "",
                 .result = c.reportFails ? fail : platform::WebRequestResult::Success});
            H().StepFrames(2);
            if (c.moneyFails) {
                transport_->Script(
                    {.urlContains = "users/currency/all/", .body = "", .result = fail});
                H().StepFrames(2);
            }
        }
        EXPECT_EQ(PendingSceneName(), "");
        Settle();
        // The automatic report may already be in the log, so OK's own requests are counted from
        // here.
        const std::size_t beforeOk = SentCount();
        H().Tap(*Popup()->OKBtn);
        EXPECT_EQ(SentTo(beforeOk, "dungeon/daily/ad/").size(), c.okReports);
        EXPECT_EQ(PendingSceneName(), "LobbyScene");
        // OK in a daily mode ends the daily auto.
        EXPECT_FALSE(data_->isDailyAuto);
    }
}

TEST_F(DailyAutoTest, TheLastStageADefeatAndTheVideoButtonStopTheRepeat) {
    // The new counter is past the dungeon's last stage.
    ReachAuto();
    // Switched on by hand so that the check at the end of this part can see the popup switching it
    // off.
    Screen().AutoBattleUIParent->SetActive(true);
    // One above the number of stages the table holds, read from the table so the test keeps
    // working when stages are added.
    const int past =
        GameBalance::dailystagedata->GetStageCount(static_cast<int>(eIngameModeType::DailyGold)) +
        1;
    AnswerDailyInfo(R"({"gold_battle":)" + std::to_string(past) +
                    R"(,"gem_battle":1,"event_battle":1})");
    std::size_t before = SentCount();
    WaitRepeat();
    EXPECT_TRUE(SentTo(before, "dungeon/daily/ad/").empty());
    EXPECT_FALSE(data_->isDailyAuto);
    EXPECT_FALSE(Screen().AutoBattleUIParent->ActiveSelf());

    // A defeat ends the daily auto at once.
    Fresh();
    ReachAuto(eIngameModeType::DailyGold, eBattleResult::Defeated);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_FALSE(data_->isDailyAuto);
    // Even a good answer with a valid counter must not bring the repeat back after a defeat.
    AnswerDailyInfo(R"({"gold_battle":2,"gem_battle":1,"event_battle":1})");
    before = SentCount();
    WaitRepeat();
    EXPECT_TRUE(SentTo(before, "dungeon/daily/ad/").empty());

    // The video button stops the repeat even when no video is ready. Its button is off in daily
    // auto, so the player reaches it only after the auto was cancelled elsewhere; the flag is
    // what the stop reads.
    Fresh();
    ads_->ready = false;
    ReachAuto();
    AnswerDailyInfo(R"({"gold_battle":3,"gem_battle":1,"event_battle":1})");
    Popup()->ADBtn->interactable = true;
    // Settle takes about 1.67 s, which is less than the 3 s wait, so the repeat is still pending
    // when the button is tapped. A Settle longer than the wait would let the automatic report out
    // before the mark below.
    Settle();
    before = SentCount();
    H().Tap(*Popup()->ADBtn);
    EXPECT_EQ(NoticeText(), LocalManager::GetStr("20118"));
    // Together with Settle this goes well beyond the 3 s at which the report would have been sent.
    WaitRepeat();
    EXPECT_TRUE(SentTo(before, "dungeon/daily/ad/").empty());
}

TEST_F(DailyAutoTest, APaidVideoInDailyAutoRestartsWithoutAMoneyRefresh) {
    ReachAuto();
    AnswerDailyInfo(R"({"gold_battle":3,"gem_battle":1,"event_battle":1})");
    Popup()->ADBtn->interactable = true;
    Settle();
    const std::size_t before = SentCount();
    H().Tap(*Popup()->ADBtn);
    H().StepFrames(1);
    EXPECT_EQ(SentTo(before, "dungeon/daily/ad/"),
              std::vector<std::string>{R"(PUT dungeon/daily/ad/77 {"totalReward":"110",)"
                                       R"("isSawAD":"1","modeNum":"5","stage":"3"})"});
    // 3 s of game time later the scene reloads (the popup goes with the old scene).
    int frames = 0;
    // The cap of 20 frames, 5 s, keeps the loop from running forever if the reload never comes.
    while (frames < 20 && PendingSceneName().empty()) {
        H().StepFrames(1, 0.25);
        ++frames;
    }
    EXPECT_EQ(PendingSceneName(), "StageScene");
    // 12 frames are exactly 3 s. About 1.67 s of the first wait had already passed in Settle, so a
    // reload after fewer frames would mean that the old wait went on instead of a new one starting
    // with the video.
    EXPECT_GE(frames, 12);
    EXPECT_LE(frames, 13);
    // The video's report is the only one; the automatic report would otherwise count the same
    // battle twice.
    EXPECT_EQ(SentTo(before, "dungeon/daily/ad/").size(), 1u);
    EXPECT_TRUE(SentTo(before, "users/currency/all/").empty());
}

TEST_F(StageResultPopupTest, ALeftoverDailyAutoFlagDoesNotLockANormalStagesVideo) {
    // The daily flag is on while the mode is Normal, so the popup has to look at the mode as well
    // before it locks the button.
    data_->isDailyAuto = true;
    Reach(eIngameModeType::Normal, eBattleResult::Victory, StageReply(30, 20, 0, 10, 0, 0, 0));
    ASSERT_NE(Popup(), nullptr);
    EXPECT_TRUE(Popup()->ADBtn->interactable);
}

// --- A failed result report --------------------------------------------------------------------

TEST_F(StageResultPopupTest, AFailedResultReplyOffersTheWayToTheLobbyAndSendsNothingAgain) {
    struct Case {
        eIngameModeType mode;
        platform::WebRequestResult result;
        std::string body;
    };
    // Covers a connection that failed and a reply that arrived but cannot be parsed; both must end
    // in the same notice.
    const std::vector<Case> cases = {
        {eIngameModeType::Normal, platform::WebRequestResult::ConnectionError, ""},
        {eIngameModeType::Normal, platform::WebRequestResult::Success, "not json"},
        {eIngameModeType::DailyGold, platform::WebRequestResult::ConnectionError, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " " + c.body);
        Fresh();
        EnterMode(c.mode);
        Finish(eBattleResult::Victory);
        // Stops game time before the reply. The notice must open all the same, and the check for 1
        // at the end then proves that leaving restores the speed.
        engine::Time::SetTimeScale(0.0f);
        AnswerReport(c.body, c.result);
        EXPECT_EQ(Popup(), nullptr);
        IngamePopup* notice = Screen().popup.Get();
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->MainText->text, LocalManager::GetStr("20036"));
        // No cancel button, so OK is the single way on from this notice.
        EXPECT_EQ(notice->CancleBtn.Get(), nullptr);
        const std::size_t before = SentCount();
        H().Tap(*notice->OKBtn);
        // Compares the full count, not one path, so a repeated result report or any other request
        // would fail here.
        EXPECT_EQ(SentCount(), before);
        EXPECT_EQ(PendingSceneName(), "LobbyScene");
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    }
}

}  // namespace
