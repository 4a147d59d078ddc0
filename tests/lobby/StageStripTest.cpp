// The home screen's stage strip for stage tables of 7, 10 and 13 stages, and the urgent-notice
// banner's timer.

#include "common_ui/UrgentNotice.h"
#include "lobby/LobbyFixture.h"
#include "lobby/StageItem.h"
#include "tables/GameBalance.h"
#include "tables/StageDatas.h"
#include "tables/StageRewardDatas.h"

namespace {

class StageStripTest : public LobbyFixture {
protected:
    /// A stage table of `count` stages; stage 2 gives an item and jewels, stage 5 an item.
    void Stages(int count) {
        auto stages = std::make_shared<StageDatas>();
        for (int i = 1; i <= count; ++i) {
            StageData row;
            row.stage = i;
            stages->stages.push_back(row);
        }
        GameBalance::stageData = stages;
        auto rewards = std::make_shared<StageRewardDatas>();
        StageRewardData both;
        both.stage = 2;
        both.cash = 10;
        both.items.emplace_back(2040001, 1);
        StageRewardData item;
        item.stage = 5;
        item.items.emplace_back(2040001, 1);
        rewards->stageRewards = {both, item};
        GameBalance::stageRewardData = rewards;
    }
    /// Steps frames of a quarter second for `seconds` of game time.
    void Seconds(double seconds) { H().StepFrames(static_cast<int>(seconds * 4), 0.25); }
    StageItem* Item(int i) {
        return Obj("MainLobby/Stage/StageItem_" + std::to_string(i))->GetComponent<StageItem>();
    }
    /// What the strip shows: per item its stage and look (C cleared, N next, A ahead, a "*" for
    /// a reward shown), "-" for a hidden position.
    std::string Strip() {
        std::string out;
        for (int i = 0; i < 10; ++i) {
            StageItem* item = Item(i);
            if (!out.empty())
                out += " ";
            if (!item->GetGameObject()->ActiveSelf()) {
                out += "-";
                continue;
            }
            const auto& sprite = item->_btnImg->sprite;
            out += item->_stageText->text;
            out += sprite == item->_clearedSpr ? "C" : sprite == item->_currentSpr ? "N" : "A";
            if (item->_rewardObj->ActiveSelf())
                out += "*";
        }
        return out;
    }
};

TEST_F(StageStripTest, TheStripShowsTheBlockOfTheNextStageAndHidesPositionsPastTheTable) {
    struct Case {
        int stages;
        int cleared;
        const char* strip;
    };
    for (const Case c : {
             Case{7, 0, "1N 2A* 3A 4A 5A* 6A 7A - - -"},
             Case{7, 3, "1C 2C 3C 4N 5A* 6A 7A - - -"},
             Case{7, 7, "1C 2C 3C 4C 5C 6C 7N - - -"},
             Case{10, 9, "1C 2C 3C 4C 5C 6C 7C 8C 9C 10N"},
             Case{10, 10, "1C 2C 3C 4C 5C 6C 7C 8C 9C 10N"},
             Case{13, 1, "1C 2N* 3A 4A 5A* 6A 7A 8A 9A 10A"},
             Case{13, 10, "11N 12A 13A - - - - - - -"},
             Case{13, 12, "11C 12C 13N - - - - - - -"},
         }) {
        Restart();
        SetUp();
        Stages(c.stages);
        data_->clearedStage = c.cleared;
        Enter();
        EXPECT_EQ(Strip(), c.strip) << c.stages << " stages, " << c.cleared << " cleared";
    }
    // The items stand 60 apart around the centre; the jewel icon replaces the item icon.
    EXPECT_EQ(Item(0)->GetTransform()->LocalPosition().x, -270.0f);
    EXPECT_EQ(Item(2)->GetTransform()->LocalPosition().x, -150.0f);
}

TEST_F(StageStripTest, EachUrgentNoticeGetsItsFullTenSeconds) {
    transport_->Script({.urlContains = "noti",
                        .body = R"({"notice_text_kr":"k1","notice_text_en":"first","isShow":1})"});
    Enter();
    H().StepFrames(2);
    ASSERT_TRUE(Shown("MainLobby/UrgentNotice"));
    EXPECT_EQ(TextOf("MainLobby/UrgentNotice/Bg/Text"), "first");
    Seconds(5);
    // A second notice five seconds later, as the next show of the home tab brings it.
    transport_->Script({.urlContains = "noti",
                        .body = R"({"notice_text_kr":"k2","notice_text_en":"second","isShow":1})"});
    TapPath("BottomUI/Buttons/ShopButton");
    TapPath("BottomUI/Buttons/HomeButton");
    H().StepFrames(2);
    EXPECT_EQ(TextOf("MainLobby/UrgentNotice/Bg/Text"), "second");
    // The first notice's ten seconds end; the second stays for its own.
    Seconds(6);
    EXPECT_TRUE(Shown("MainLobby/UrgentNotice"));
    Seconds(4.5);
    EXPECT_FALSE(Shown("MainLobby/UrgentNotice"));
}

TEST_F(StageStripTest, ANewerNoticeOnAShownBannerIsNotHiddenByTheEarlierTimer) {
    // The battle screen gives its banner notice after notice while it stays shown.
    Enter();
    engine::GameObject* banner = Obj("MainLobby/UrgentNotice");
    banner->SetActive(true);
    auto* notice = banner->GetComponent<UrgentNotice>();
    UrgentNoticeData first{"k1", "first", 1};
    UrgentNoticeData second{"k2", "second", 1};
    notice->SetNotice(first);
    Seconds(5);
    notice->SetNotice(second);
    Seconds(6);
    EXPECT_TRUE(banner->ActiveSelf());
    EXPECT_EQ(TextOf("MainLobby/UrgentNotice/Bg/Text"), "second");
    Seconds(4.5);
    EXPECT_FALSE(banner->ActiveSelf());
}

}  // namespace
