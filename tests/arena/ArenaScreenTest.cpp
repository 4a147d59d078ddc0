// The two ladder screens (the arena and the hero arena) as a player uses them: the ranking ten
// rows a page and the drag that loads the next page, the previous season's top three, an empty
// and a closed season, the settlement window at each press of start, the reward mark, a failed
// ranking, the defence deck saved when the screen is made, and the back key.

#include <string>
#include <vector>

#include "arena/ArenaFixture.h"
#include "arena/ArenaRewardUI.h"
#include "battle/PickingManager.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "platform/Format.h"
#include "tables/ArenaData.h"
#include "tables/GameBalance.h"

namespace {

class ArenaScreenTest : public ArenaFixture {
protected:
    /// The nicknames of the list rows shown, top to bottom.
    std::vector<std::string> RowNames(const Ladder& ladder) {
        std::vector<std::string> names;
        engine::GameObject* content =
            Obj(std::string(ladder.screen) + "/PvpRankScroll/Viewport/Content");
        for (int i = 0; content && i < content->ChildCount(); ++i) {
            engine::GameObject* row = content->GetChild(i);
            if (!row->ActiveSelf() || !engine::IsAlive(row))
                continue;
            if (engine::GameObject* name = row->FindChild("RankOn/NameText"))
                names.push_back(name->GetComponent<engine::Text>()->text);
        }
        return names;
    }
    std::vector<std::string> Names(int from, int to) {
        std::vector<std::string> names;
        for (int i = from; i <= to; ++i)
            names.push_back("P" + std::to_string(i));
        return names;
    }
    /// Drags the ranking up by most of its height: past its bottom end when the list is short.
    void DragList(const Ladder& ladder) {
        const glm::vec2 centre =
            H().ScreenPointOf(*Obj(std::string(ladder.screen) + "/PvpRankScroll"));
        H().Drag(centre + glm::vec2(0.0f, -400.0f), centre + glm::vec2(0.0f, 600.0f), 5);
        H().StepFrames(40);
    }
    std::string ScreenText(const Ladder& ladder, const std::string& path) {
        return TextOf(std::string(ladder.screen) + "/" + path);
    }
    bool ScreenShown(const Ladder& ladder, const std::string& path) {
        return Shown(std::string(ladder.screen) + "/" + path);
    }
    void TapScreen(const Ladder& ladder, const std::string& path) {
        TapPath(std::string(ladder.screen) + "/" + path);
    }
    static std::string OwnEntry(int rank, int score, int isGotReward = -1) {
        return RankEntry(77, "Me", score, rank,
                         ",\"allRank\":1000,\"isGotReward\":" + std::to_string(isGotReward));
    }
};

TEST_F(ArenaScreenTest, TheRankingShowsTenRowsAPageAndEachDragPastTheEndAddsTheNext) {
    for (const Ladder* ladder : {&kArena, &kHeroArena}) {
        Restart();
        SetUp();
        EnterArenaTab();
        OpenLadderWith(*ladder, RankReply(10));
        EXPECT_EQ(RowNames(*ladder), Names(1, 10)) << ladder->name;
        DragList(*ladder);
        EXPECT_EQ(RowNames(*ladder), Names(1, 10)) << ladder->name << ": nothing is missing";

        // Back to the chooser and in again: a longer list, from the top.
        TapScreen(*ladder, "BackBtn");
        TapPath(ladder->card);
        AnswerHeld(ladder->rankList, RankReply(25));
        H().StepFrames(1);
        EXPECT_EQ(RowNames(*ladder), Names(1, 10)) << ladder->name;
        DragList(*ladder);
        EXPECT_EQ(RowNames(*ladder), Names(1, 20)) << ladder->name;
        DragList(*ladder);
        EXPECT_EQ(RowNames(*ladder), Names(1, 25)) << ladder->name;
        DragList(*ladder);
        EXPECT_EQ(RowNames(*ladder), Names(1, 25)) << ladder->name;

        // Hidden and shown again, the list starts over at page step 1 and at its top.
        TapScreen(*ladder, "BackBtn");
        H().StepFrames(1);
        EXPECT_TRUE(RowNames(*ladder).empty()) << ladder->name;
        TapPath(ladder->card);
        AnswerHeld(ladder->rankList, RankReply(25));
        H().StepFrames(1);
        EXPECT_EQ(RowNames(*ladder), Names(1, 10)) << ladder->name;
        auto* content = Obj(std::string(ladder->screen) + "/PvpRankScroll/Viewport/Content")
                            ->GetComponent<engine::RectTransform>();
        EXPECT_EQ(content->AnchoredPosition().y, 0.0f) << ladder->name;
    }
}

TEST_F(ArenaScreenTest, ThePreviousSeasonsTopThreeGetTheirBackgroundsWhereverTheyStand) {
    EnterArenaTab();
    // Only two of last season's first three: the second of them is in first place now.
    OpenLadderWith(kArena, RankReply(5, "null", 2, "[1004,1001]"));
    H().StepFrames(1);
    engine::GameObject* content = Obj("ArenaUI/PvpRankScroll/Viewport/Content");
    const auto background = [&](int row) {
        auto* image = content->GetChild(row)->FindChild("Bg")->GetComponent<engine::Image>();
        return image->sprite ? image->sprite->Path() : std::string("-");
    };
    EXPECT_EQ(background(0), "Sprites/Lobby/Ranking_SilverBackground");
    EXPECT_EQ(background(1), "-");
    EXPECT_EQ(background(3), "Sprites/Lobby/Ranking_GoldBackground");
    EXPECT_EQ(background(4), "-");
}

TEST_F(ArenaScreenTest, AnEmptyRankingShowsTheWaitTextWithTheOwnRowAndTheCountdown) {
    for (const Ladder* ladder : {&kArena, &kHeroArena}) {
        Restart();
        SetUp();
        EnterArenaTab();
        OpenLadderWith(*ladder, RankReply(0, OwnEntry(0, 40)));
        EXPECT_TRUE(ScreenShown(*ladder, "PvpRankScroll/RankWait")) << ladder->name;
        EXPECT_FALSE(ScreenShown(*ladder, "PvpRankScroll/Viewport")) << ladder->name;
        EXPECT_EQ(ScreenText(*ladder, "PvpRankScroll/RankWait/Text"), Str("20258"));
        EXPECT_EQ(ScreenText(*ladder, "MessageLabel/Text"), Str("20179"));
        EXPECT_EQ(ScreenText(*ladder, "Title/TitleArena/SeasonText"), Str("20567") + "_2");
        // The end 2026-12-31 23:59:59 from the 20th at noon.
        EXPECT_EQ(ScreenText(*ladder, "TimeLabel/Text"), "11d 11h 59m") << ladder->name;
        // Unranked, the own row shows its empty look.
        EXPECT_TRUE(ScreenShown(*ladder, "MyPvpRankItem/RankOff")) << ladder->name;
        EXPECT_FALSE(ScreenShown(*ladder, "MyPvpRankItem/RankOn")) << ladder->name;
    }
}

TEST_F(ArenaScreenTest, AClosedSeasonRefusesBattlesAndRecordsButOpensTheFormationAndRewards) {
    for (const Ladder* ladder : {&kArena, &kHeroArena}) {
        Restart();
        SetUp();
        // A table start on 5 March 09:05 lies nearest to the clock.
        Arena row;
        row.arenaId = 9;
        row.arena = 1009;
        row.start = "2027-03-05 09:05:00";
        row.end = "2027-06-30 23:59:59";
        GameBalance::arenaData->arena.push_back(row);
        EnterArenaTab(300, {2027, 3, 1, 12, 0, 0});
        OpenLadderWith(*ladder, RankReply(3, OwnEntry(2, 4500), 0));
        EXPECT_TRUE(ScreenShown(*ladder, "PvpRankScroll/RankWait")) << ladder->name;
        EXPECT_EQ(ScreenText(*ladder, "PvpRankScroll/RankWait/Text"),
                  platform::Format(Str("20629"), "03-05 09:05"))
            << ladder->name;
        EXPECT_EQ(ScreenText(*ladder, "Title/TitleArena/SeasonText"), "") << ladder->name;
        EXPECT_EQ(ScreenText(*ladder, "TimeLabel/Text"), Str("20628")) << ladder->name;
        // The own row still shows the own entry.
        EXPECT_TRUE(ScreenShown(*ladder, "MyPvpRankItem/RankOn")) << ladder->name;

        for (const char* button : {"StartBtn", "BattleRecord"}) {
            TapScreen(*ladder, button);
            EXPECT_EQ(Notice(), Str("20383")) << ladder->name << " " << button;
            TapPath("PopupUI/NoticePopup/CheckBtn");
            EXPECT_EQ(Notice(), "");
        }
        EXPECT_FALSE(ScreenShown(*ladder, "BattleMatchUI")) << ladder->name;
        EXPECT_FALSE(ScreenShown(*ladder, "BattleRecordUI")) << ladder->name;
        TapScreen(*ladder, "Reward");
        const std::string reward = ladder == &kArena ? "ArenaRewardUI" : "HeroArenaRewardUI";
        EXPECT_TRUE(ScreenShown(*ladder, reward)) << ladder->name;
        TapScreen(*ladder, reward + "/ExitBtn");
        if (ladder != &kArena)
            continue;
        // The arena's hall of fame waits for a running season; its defence formation does not.
        EXPECT_FALSE(Obj("ArenaUI/HallofFameBtn")->GetComponent<engine::Button>()->interactable);
        EXPECT_EQ(SpriteOf("ArenaUI/HallofFameBtn"), "Sprites/Common/DisableButton");
        TapScreen(*ladder, "DefenceFormation");
        EXPECT_TRUE(H().GetEngine().GetWorld().HasPendingScene());
        EXPECT_EQ(ModeManager::GetInstance()->ModeType, ZUG::eIngameModeType::ArenaDef);
        EXPECT_EQ(PickingManager::GetInstance()->CurrentDeckIndex, 3);
    }
}

TEST_F(ArenaScreenTest, StartReadsTheClockAtEachPressAndTheHallOfFameKeepsTheReplysState) {
    for (const Ladder* ladder : {&kArena, &kHeroArena}) {
        Restart();
        SetUp();
        // The ranking arrives at 03:00 of season 2's first day: inside the settlement window.
        data_->SetIsSawSeasonPopup(true);
        EnterArenaTab(300, {2026, 12, 1, 3, 0, 0});
        OpenLadder(*ladder);
        data_->SetIsSawSeasonPopup(false);
        AnswerHeld(ladder->rankList, RankReply(3));
        if (ladder == &kArena) {
            EXPECT_FALSE(
                Obj("ArenaUI/HallofFameBtn")->GetComponent<engine::Button>()->interactable);
            EXPECT_EQ(SpriteOf("ArenaUI/HallofFameBtn"), "Sprites/Common/DisableButton");
            EXPECT_EQ(SentCount("rank/hallOfFame/pvp"), 0) << "no season popup in the window";
        }
        struct Press {
            platform::DateTime now;
            bool refused;
        };
        for (const Press press :
             {Press{{2026, 12, 1, 0, 59, 59}, false}, Press{{2026, 12, 1, 1, 0, 0}, true},
              Press{{2026, 12, 1, 5, 59, 59}, true}, Press{{2026, 12, 1, 6, 0, 0}, false},
              Press{{2026, 12, 2, 3, 0, 0}, false}}) {
            const std::string at = std::string(ladder->name) + " " + press.now.ToString();
            data_->SetServerTime(press.now);
            const int lists = SentCount(ladder->matchList);
            TapScreen(*ladder, "StartBtn");
            if (press.refused) {
                EXPECT_EQ(Notice(), Str("20383")) << at;
                TapPath("PopupUI/NoticePopup/CheckBtn");
                EXPECT_FALSE(Shown("LoadingFullScreen")) << at;
                continue;
            }
            EXPECT_EQ(Notice(), "") << at;
            // The match list opens behind two seconds of the loading overlay.
            EXPECT_TRUE(Shown("LoadingFullScreen")) << at;
            Wait(1.9);
            EXPECT_FALSE(ScreenShown(*ladder, "BattleMatchUI")) << at;
            Wait(0.2);
            EXPECT_FALSE(Shown("LoadingFullScreen")) << at;
            EXPECT_TRUE(ScreenShown(*ladder, "BattleMatchUI")) << at;
            EXPECT_TRUE(Hub()->IsPopupOn()) << at;
            EXPECT_EQ(SentCount(ladder->matchList), lists + 1) << at;
            TapScreen(*ladder, "BattleMatchUI/ExitBtn");
            EXPECT_FALSE(Hub()->IsPopupOn()) << at;
        }
        // The battle record does not look at the settlement window.
        data_->SetServerTime({2026, 12, 1, 3, 0, 0});
        TapScreen(*ladder, "BattleRecord");
        EXPECT_TRUE(ScreenShown(*ladder, "BattleRecordUI")) << ladder->name;
        EXPECT_EQ(Notice(), "") << ladder->name;
        if (ladder == &kArena) {
            // The hall-of-fame button keeps the state of the reply until the next one.
            EXPECT_FALSE(
                Obj("ArenaUI/HallofFameBtn")->GetComponent<engine::Button>()->interactable);
        }
    }
}

TEST_F(ArenaScreenTest, ARunningSeasonOutsideTheWindowOpensTheHallOfFameOnce) {
    data_->SetIsSawSeasonPopup(true);
    EnterArenaTab();
    data_->SetIsSawSeasonPopup(false);
    OpenLadderWith(kArena, RankReply(3));
    EXPECT_TRUE(Obj("ArenaUI/HallofFameBtn")->GetComponent<engine::Button>()->interactable);
    EXPECT_EQ(SpriteOf("ArenaUI/HallofFameBtn"), "Sprites/Common/Post_BlueButton");
    EXPECT_EQ(SentCount("rank/hallOfFame/pvp"), 1);
    EXPECT_TRUE(data_->IsSawSeasonPopup());
    // The button asks again at each tap; the window shows itself for a list with players.
    TapPath("ArenaUI/HallofFameBtn");
    EXPECT_EQ(SentCount("rank/hallOfFame/pvp"), 2);
    AnswerHeld("rank/hallOfFame/pvp",
               R"([{"season":1,"users":[{"usn":5,"nickname":"Top","score":3000}]}])");
    EXPECT_TRUE(Shown("HallofFameUI"));
    // While it is open the back key is the window's, not the arena screen's.
    BackKey();
    EXPECT_TRUE(Shown("ArenaUI"));
}

TEST_F(ArenaScreenTest, TheRewardMarkShowsWhileARewardWaits) {
    struct Case {
        int isGotReward;
        bool mark;
    };
    for (const Ladder* ladder : {&kArena, &kHeroArena}) {
        for (const Case c : {Case{0, true}, Case{1, false}, Case{-1, false}}) {
            Restart();
            SetUp();
            EnterArenaTab();
            OpenLadderWith(*ladder, RankReply(3, OwnEntry(5, 300, c.isGotReward)));
            EXPECT_EQ(ScreenShown(*ladder, "Reward/IsGot"), c.mark)
                << ladder->name << " " << c.isGotReward;
            // The reward window gets the ranking the screen holds.
            TapScreen(*ladder, "Reward");
            if (ladder == &kArena) {
                auto* window = Obj("ArenaUI/ArenaRewardUI")->GetComponent<ArenaRewardUI>();
                ASSERT_TRUE(window->_rankData.has_value());
                EXPECT_EQ(window->_rankData->all.size(), 3u);
            }
        }
        // A claim in the reward window hides the mark at once, through the hub.
        if (ladder == &kArena)
            Hub()->ArenaRewardGot(1);
        else
            Hub()->HeroArenaRewardGot(1);
        EXPECT_FALSE(ScreenShown(*ladder, "Reward/IsGot")) << ladder->name;
    }
}

TEST_F(ArenaScreenTest, AFailedRankingKeepsTheScoreHeldAndTheEarlierRanking) {
    struct Score {
        const Ladder* ladder;
        int (GameData::*get)() const;
        void (GameData::*set)(int);
    };
    for (const Score s :
         {Score{&kArena, &GameData::MyPvpScore, &GameData::SetMyPvpScore},
          Score{&kHeroArena, &GameData::MyHeroPvpScore, &GameData::SetMyHeroPvpScore}}) {
        const Ladder& ladder = *s.ladder;
        Restart();
        SetUp();
        (data_->*s.set)(1234);
        EnterArenaTab();
        // Start and battle record wait for a first ranking.
        OpenLadderWith(ladder, std::nullopt);
        EXPECT_EQ((data_->*s.get)(), 1234) << ladder.name;
        EXPECT_TRUE(ScreenShown(ladder, "PvpRankScroll/RankWait")) << ladder.name;
        EXPECT_FALSE(ScreenShown(ladder, "PvpRankScroll/Viewport")) << ladder.name;
        EXPECT_TRUE(ScreenShown(ladder, "MyPvpRankItem/RankOff")) << ladder.name;
        TapScreen(ladder, "StartBtn");
        TapScreen(ladder, "BattleRecord");
        EXPECT_FALSE(Shown("LoadingFullScreen")) << ladder.name;
        EXPECT_FALSE(ScreenShown(ladder, "BattleRecordUI")) << ladder.name;
        EXPECT_EQ(Notice(), "") << ladder.name;

        // A ranking sets the score from the own entry.
        TapScreen(ladder, "BackBtn");
        TapPath(ladder.card);
        AnswerHeld(ladder.rankList, RankReply(3, OwnEntry(12, 1500)));
        EXPECT_EQ((data_->*s.get)(), 1500) << ladder.name;

        // A reply that does not read fails like a transfer: the score and the ranking stay, so
        // start still goes on with the ranking held.
        TapScreen(ladder, "BackBtn");
        TapPath(ladder.card);
        AnswerHeld(ladder.rankList, "<html>busy</html>");
        EXPECT_EQ((data_->*s.get)(), 1500) << ladder.name;
        EXPECT_TRUE(ScreenShown(ladder, "MyPvpRankItem/RankOff")) << ladder.name;
        EXPECT_EQ(ScreenText(ladder, "TimeLabel/Text"), "11d 11h 59m") << ladder.name;
        TapScreen(ladder, "StartBtn");
        EXPECT_TRUE(Shown("LoadingFullScreen")) << ladder.name;
        Wait(2.1);

        // A ranking without an own entry has no score for the player.
        TapScreen(ladder, "BattleMatchUI/ExitBtn");
        TapScreen(ladder, "BackBtn");
        TapPath(ladder.card);
        AnswerHeld(ladder.rankList, RankReply(3));
        EXPECT_EQ((data_->*s.get)(), 0) << ladder.name;
    }
}

TEST_F(ArenaScreenTest, AReplyOfAnEarlierShowingIsNotShown) {
    EnterArenaTab();
    OpenLadder(kArena);
    TapPath("ArenaUI/BackBtn");
    TapPath(kArena.card);
    ASSERT_EQ(SentCount(kArena.rankList), 2);
    // The first showing's reply comes in late: the second showing waits for its own.
    AnswerHeld(kArena.rankList, RankReply(25, OwnEntry(3, 100)));
    EXPECT_TRUE(RowNames(kArena).empty());
    EXPECT_FALSE(Shown("ArenaUI/PvpRankScroll/Viewport"));
    AnswerHeld(kArena.rankList, RankReply(2));
    H().StepFrames(1);
    EXPECT_EQ(RowNames(kArena), Names(1, 2));
}

TEST_F(ArenaScreenTest, TheScreenSavesTheDefenceDeckWhenItIsFirstMade) {
    const auto unit = [](int idx, int code, int pos) {
        auto entry = std::make_shared<InventoryData>();
        entry->army_idx = idx;
        entry->char_code = code;
        entry->char_pos = pos;
        return entry;
    };
    struct Case {
        const char* name;
        bool normal;         // the normal deck was loaded
        bool defencePlaced;  // a unit is placed in the defence deck
        std::optional<std::string> body;
    };
    for (const Ladder* ladder : {&kArena, &kHeroArena}) {
        for (const Case& c : {
                 // The defence deck goes back as it is.
                 Case{"a defence deck", true, true,
                      R"({"invendatas":[{"army_idx":1,"char_code":200101,"char_pos":-1},)"
                      R"({"army_idx":2,"char_code":100101,"char_pos":7}], "deckIdx":3})"},
                 // No unit placed in it: the normal deck's array, every unit with its normal
                 // position, under the defence deck's index.
                 Case{"an empty defence deck", true, false,
                      R"({"invendatas":[{"army_idx":1,"char_code":200101,"char_pos":100},)"
                      R"({"army_idx":2,"char_code":100101,"char_pos":12}], "deckIdx":3})"},
                 Case{"no inventory yet", false, false, std::nullopt},
             }) {
            Restart();
            SetUp();
            if (c.normal) {
                GameData::InvenData.RefreshInvenData(ZUG::eDeckIndex::Normal,
                                                     {unit(1, 200101, 100), unit(2, 100101, 12)});
                GameData::InvenData.RefreshInvenData(
                    ZUG::eDeckIndex::ArenaDef,
                    {unit(1, 200101, -1), unit(2, 100101, c.defencePlaced ? 7 : -1)});
            }
            EnterArenaTab();
            const std::size_t before = transport_->Requests().size();
            OpenLadder(*ladder);
            const std::string at = std::string(ladder->name) + ": " + c.name;
            std::optional<std::string> body;
            int saves = 0;
            for (std::size_t i = before; i < transport_->Requests().size(); ++i) {
                const auto& request = *transport_->Requests()[i];
                if (request.Url().find("users/deck/json/77") != std::string::npos) {
                    ++saves;
                    body = request.Body();
                    EXPECT_EQ(request.Method(), "PUT") << at;
                }
            }
            EXPECT_EQ(saves, c.body ? 1 : 0) << at;
            EXPECT_EQ(body, c.body) << at;
            // The local defence deck is not changed by the save.
            if (c.normal) {
                EXPECT_EQ(
                    GameData::InvenData.GetInvenData(ZUG::eDeckIndex::ArenaDef)->back()->char_pos,
                    c.defencePlaced ? 7 : -1)
                    << at;
            }
            // Once per lobby scene: a second showing saves nothing more.
            TapScreen(*ladder, "BackBtn");
            TapPath(ladder->card);
            EXPECT_EQ(SentCount("users/deck/json/77"), saves) << at;
        }
    }
}

TEST_F(ArenaScreenTest, OneBackPressClosesOneThing) {
    EnterArenaTab();
    OpenLadderWith(kArena, RankReply(3, OwnEntry(4, 200)));
    H().StepFrames(1);
    // The profile popup over the screen takes the key first.
    TapPath("ArenaUI/PvpRankScroll/Viewport/Content/RankItemTemplate(Clone)/Bg");
    AnswerHeld("users/profile/1001", R"({"nickname":"P1","level":3})");
    ASSERT_TRUE(Shown("AnotherPlayerInfoUI"));
    BackKey();
    EXPECT_FALSE(Shown("AnotherPlayerInfoUI"));
    EXPECT_TRUE(Shown("ArenaUI"));
    // A notice too.
    data_->SetServerTime({2026, 12, 1, 2, 0, 0});
    TapPath("ArenaUI/StartBtn");
    ASSERT_EQ(Notice(), Str("20383"));
    BackKey();
    EXPECT_EQ(Notice(), "");
    EXPECT_TRUE(Shown("ArenaUI"));
    // The match list keeps the screen as long as it is open.
    data_->SetServerTime(kMidSeason);
    TapPath("ArenaUI/StartBtn");
    Wait(2.1);
    ASSERT_TRUE(Shown("ArenaUI/BattleMatchUI"));
    BackKey();
    EXPECT_TRUE(Shown("ArenaUI/BattleMatchUI"));
    TapPath("ArenaUI/BattleMatchUI/ExitBtn");
    // With nothing over it the key goes back to the chooser, bars and all.
    BackKey();
    EXPECT_FALSE(Shown("ArenaUI"));
    EXPECT_TRUE(Shown("ArenaSelectUI"));
    EXPECT_TRUE(Shown("TopUI"));
    EXPECT_TRUE(Shown("BottomUI"));
    EXPECT_EQ(Hub()->GetCurrentUI(), UIManager::CurrentMainUI::CU_Arena);
}

}  // namespace
