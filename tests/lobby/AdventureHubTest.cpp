// The adventure hub: its stage locks, tutorial marks, the badges of its three checks, and the
// windows it opens.

#include "events/DailyBattleUI.h"
#include "lobby/AdventureUI.h"
#include "lobby/LobbyFixture.h"
#include "platform/Format.h"

namespace {

// Drives the adventure hub through the real lobby screen: each test sets the cleared stage,
// enters, opens the hub by its bottom button, then taps entries and compares what is shown with
// the shared notice data. Server requests stay held until a test answers them, so it decides when
// a reply lands and whether it fails. The stage has to be set before Enter, because the marks are
// already decided when Enter returns.
class AdventureHubTest : public LobbyFixture {
protected:
    void OpenHub() {
        // A failed assertion here ends only this helper; the calling test carries on.
        TapPath("BottomUI/Buttons/AdventureButton");
        ASSERT_TRUE(Shown("AdventureUI"));
    }
    AdventureUI* Adventure() { return Obj("AdventureUI")->GetComponent<AdventureUI>(); }
};

TEST_F(AdventureHubTest, LockedEntriesExplainTheirStageAndOpenOnesOpenTheirWindow) {
    data_->clearedStage = 9;
    Enter();
    OpenHub();
    EXPECT_TRUE(Shown("AdventureUI/Buttons/Daily/DailyBtnDisable"));
    TapPath("AdventureUI/Buttons/Daily/Name");
    EXPECT_EQ(Notice(), platform::Format(Str("20555"), 10));
    // The notice has to be closed first, otherwise its old text would satisfy the next check even
    // if the second tap did nothing.
    TapPath("PopupUI/NoticePopup/CheckBtn");
    TapPath("AdventureUI/Buttons/Daily/DailyBtnDisable");
    EXPECT_EQ(Notice(), platform::Format(Str("20555"), 10));
    TapPath("PopupUI/NoticePopup/CheckBtn");

    // A fresh lobby for the other side of the limit: 9 cleared stages is one short, 10 is just
    // enough.
    Restart();
    SetUp();
    data_->clearedStage = 10;
    Enter();
    // At exactly 10 the daily mark and finger appear on the first entry.
    EXPECT_TRUE(GameData::myNoticeData->dailyNotice);
    OpenHub();
    EXPECT_TRUE(Shown("AdventureUI/Buttons/Daily/Notice"));
    EXPECT_TRUE(Shown("AdventureUI/Buttons/Daily/Finger"));
    EXPECT_FALSE(Shown("AdventureUI/Buttons/Daily/DailyBtnDisable"));
    // The same tap that only brought up the notice at stage 9 now opens the window and uses up the
    // mark.
    TapPath("AdventureUI/Buttons/Daily/Name");
    EXPECT_TRUE(Shown("DailyBattleUI"));
    EXPECT_FALSE(GameData::myNoticeData->dailyNotice);
    EXPECT_TRUE(GameData::myNoticeData->dailyTutorialClear);
    EXPECT_FALSE(Shown("AdventureUI/Buttons/Daily/Finger"));
}

TEST_F(AdventureHubTest, TheBadgesFollowTheChecksAndOnlyOneMeansYes) {
    data_->clearedStage = 50;
    Enter();
    struct Case {
        std::optional<std::string> reply;
        bool yes;
    };
    // All rounds share one lobby entry, so the order matters: "0" after "1" shows the badges going
    // off again, and the last "1" shows them returning after a failed request (nullopt).
    for (const Case& c : {Case{"1", true}, Case{"0", false}, Case{"-1", false},
                          Case{std::nullopt, false}, Case{"1", true}}) {
        OpenHub();
        ASSERT_TRUE(AnswerHeld("expedition/isComplete/77", c.reply));
        ASSERT_TRUE(AnswerHeld("dungeon/daily/isEvent", c.reply));
        ASSERT_TRUE(AnswerHeld("shop/secret/isEvent", c.reply));
        const std::string reply = c.reply.value_or("(failed)");
        EXPECT_EQ(Shown("AdventureUI/Buttons/Expedition/CompleteNotice"), c.yes) << reply;
        EXPECT_EQ(Shown("AdventureUI/Buttons/Daily/EventNotice"), c.yes) << reply;
        // A daily event counts only when the server said "1".
        EXPECT_EQ(Adventure()->_isDailyEvent, c.yes) << reply;
        // Inverted against the badges: the secret shop's cover goes away only on a yes.
        EXPECT_EQ(Shown("AdventureUI/Buttons/SecretShop/SecretShopBtnDisable"), !c.yes) << reply;
        TapPath("AdventureUI/Buttons/Daily/DailyBtn");
        EXPECT_EQ(Obj("DailyBattleUI")->GetComponent<DailyBattleUI>()->_isEvent, c.yes) << reply;
        // The first step back leaves the daily window, the second the hub, so the next round opens
        // it anew and sends its checks again.
        BackKey();
        BackKey();
        EXPECT_EQ(Hub()->GetCurrentUI(), UIManager::CurrentMainUI::CU_Home) << reply;
    }
}

TEST_F(AdventureHubTest, ALateReplyDoesNotBringTheHubBackOverAnotherTab) {
    data_->clearedStage = 50;
    Enter();
    OpenHub();
    TapPath("BottomUI/Buttons/ShopButton");
    // All three replies say yes, the answer that has something to draw, and arrive after the tab
    // has changed.
    ASSERT_TRUE(AnswerHeld("dungeon/daily/isEvent", "1"));
    ASSERT_TRUE(AnswerHeld("expedition/isComplete/77", "1"));
    ASSERT_TRUE(AnswerHeld("shop/secret/isEvent", "1"));
    EXPECT_FALSE(Shown("AdventureUI"));
    EXPECT_TRUE(Shown("ShopUI"));
    EXPECT_EQ(Hub()->GetCurrentUI(), UIManager::CurrentMainUI::CU_Shop);
}

TEST_F(AdventureHubTest, TheBossRaidOpensOnlyWithItsReply) {
    data_->clearedStage = 40;
    Enter();
    OpenHub();
    TapPath("AdventureUI/Buttons/BossFight/BossBtn");
    ASSERT_TRUE(AnswerHeld("raid/ready/77", std::nullopt));
    EXPECT_FALSE(Shown("BossRaidUI"));
    EXPECT_TRUE(GameData::myNoticeData->bossNotice) << "the mark stays";
    // The player learns that it failed.
    EXPECT_EQ(Notice(), Str(UIManager::kRequestFailedKey));
    TapPath("PopupUI/NoticePopup/CheckBtn");
    // The failed try leaves the button usable: this tap sends a second request, and only its reply
    // opens the window and clears the mark.
    TapPath("AdventureUI/Buttons/BossFight/BossBtn");
    ASSERT_TRUE(AnswerHeld("raid/ready/77", R"({"boss":1})"));
    EXPECT_TRUE(Shown("BossRaidUI"));
    EXPECT_FALSE(Shown("BottomUI"));
    EXPECT_FALSE(GameData::myNoticeData->bossNotice);
}

}  // namespace
