// The rank rows of both ladders, as the ladder screens fill them from a ranking reply: list
// rows by their place, the own row by the player's standing (medal, place, or share of all
// ranked players), the rank-group and tier icons and their sizes, and the pictures. Also the
// share helper the own rows of every ranking use.

#include <string>

#include "arena/ArenaFixture.h"
#include "common_ui/RankPercent.h"
#include "engine/ui/RectTransform.h"

namespace {

class RankRowTest : public ArenaFixture {
protected:
    /// The list row at `index` (rows are copies of one template and share its name).
    engine::GameObject* ListRow(const Ladder& ladder, int index) {
        return Obj(std::string(ladder.screen) + "/PvpRankScroll/Viewport/Content")->GetChild(index);
    }
    static engine::GameObject* Part(engine::GameObject* row, const char* path) {
        engine::GameObject* part = row->FindChild(path);
        EXPECT_NE(part, nullptr) << path;
        return part;
    }
    static std::string PartSprite(engine::GameObject* row, const char* path) {
        auto* image = Part(row, path)->GetComponent<engine::Image>();
        return image->sprite ? image->sprite->Path() : "";
    }
    static engine::Rect PartRect(engine::GameObject* row, const char* path) {
        return Part(row, path)->GetComponent<engine::RectTransform>()->GetRect();
    }
};

TEST(RankPercentTest, TheShareIsTruncatedInSinglePrecisionAndNeverAboveAHundred) {
    struct Case {
        int rank;
        int allRank;
        const char* text;
    };
    for (const Case c :
         {Case{150, 1000, "15%"}, Case{101, 101, "100%"}, Case{106, 200, "52%"},
          Case{101, 1000000, "0%"}, Case{500, 101, "100%"}, Case{2147483647, 1, "100%"},
          // No count of ranked players: the place itself.
          Case{150, 0, "150"}, Case{150, -3, "150"}}) {
        EXPECT_EQ(RankPercent::Text(c.rank, c.allRank), c.text) << c.rank << " of " << c.allRank;
    }
}

TEST_F(RankRowTest, ListRowsShowTheirPlaceAsAMedalOrANumberWithTheRankGroup) {
    for (const Ladder* ladder : {&kArena, &kHeroArena}) {
        Restart();
        SetUp();
        EnterArenaTab();
        OpenLadderWith(*ladder, RankReply(11));
        H().StepFrames(1);
        // The eleventh place comes with the second page.
        const glm::vec2 centre =
            H().ScreenPointOf(*Obj(std::string(ladder->screen) + "/PvpRankScroll"));
        H().Drag(centre + glm::vec2(0.0f, -400.0f), centre + glm::vec2(0.0f, 600.0f), 5);
        H().StepFrames(40);
        struct Case {
            int index;
            const char* medal;  // nullptr: the place as text
            const char* text;
            const char* group;
            float groupWidth;
        };
        for (const Case c : {Case{0, "Sprites/Lobby/Ranking_FirstIcon", "", "ArenaTier_R1", 100},
                             Case{2, "Sprites/Lobby/Ranking_ThirdIcon", "", "ArenaTier_R10", 120},
                             Case{3, nullptr, "4", "ArenaTier_R10", 120},
                             Case{10, nullptr, "11", "ArenaTier_R100", 150}}) {
            engine::GameObject* row = ListRow(*ladder, c.index);
            const std::string at =
                std::string(ladder->name) + " place " + std::to_string(c.index + 1);
            EXPECT_EQ(Part(row, "RankOn/RankIcon")->ActiveSelf(), c.medal != nullptr) << at;
            EXPECT_EQ(Part(row, "RankOn/RankText")->ActiveSelf(), c.medal == nullptr) << at;
            if (c.medal) {
                EXPECT_EQ(PartSprite(row, "RankOn/RankIcon"), c.medal) << at;
            } else {
                EXPECT_EQ(Part(row, "RankOn/RankText")->GetComponent<engine::Text>()->text, c.text)
                    << at;
            }
            // The medal takes its sprite's own size.
            if (c.index == 0) {
                EXPECT_EQ(PartRect(row, "RankOn/RankIcon").width, 84.0f) << at;
                EXPECT_EQ(PartRect(row, "RankOn/RankIcon").height, 90.0f) << at;
            }
            if (ladder != &kArena) {
                EXPECT_EQ(row->FindChild("RankOn/TierIcon"), nullptr) << at;
                continue;
            }
            EXPECT_EQ(PartSprite(row, "RankOn/TierIcon"), std::string("Sprites/Arena/") + c.group)
                << at;
            // The icon keeps its height and takes its sprite's proportions.
            EXPECT_EQ(PartRect(row, "RankOn/TierIcon").height, 100.0f) << at;
            EXPECT_FLOAT_EQ(PartRect(row, "RankOn/TierIcon").width, c.groupWidth) << at;
        }
    }
}

TEST_F(RankRowTest, TheOwnRowShowsAMedalAPlaceOrTheShareOfAllRankedPlayers) {
    struct Case {
        const char* name;
        int rank;
        int allRank;
        int tier;
        const char* medal;  // nullptr: the text
        const char* text;
        const char* icon;  // the arena's rank-group or tier icon
    };
    const Case cases[] = {
        {"third", 3, 1000, 5, "Sprites/Lobby/Ranking_ThirdIcon", "", "ArenaTier_R10"},
        {"a hundredth", 100, 1000, 5, nullptr, "100", "ArenaTier_R100"},
        {"a negative place", -5, 1000, 5, nullptr, "-5", "ArenaTier_R10"},
        {"150 of 1000", 150, 1000, 3, nullptr, "15%", "ArenaTier_Gold"},
        {"101 of 101", 101, 101, 1, nullptr, "100%", "ArenaTier_Bronze"},
        {"106 of 200", 106, 200, 5, nullptr, "52%", "ArenaTier_Dia"},
        {"no tier", 150, 1000, 0, nullptr, "15%", "ArenaTier_R10"},
        // Without a count of ranked players the place itself is shown.
        {"150 of none", 150, 0, 2, nullptr, "150", "ArenaTier_Silver"},
    };
    for (const Ladder* ladder : {&kArena, &kHeroArena}) {
        for (const Case& c : cases) {
            Restart();
            SetUp();
            EnterArenaTab();
            const std::string own =
                R"({"usn":77,"nickname":"Me","score":4200,"power":98765,"rank":)" +
                std::to_string(c.rank) + R"(,"allRank":)" + std::to_string(c.allRank) +
                R"(,"tier":)" + std::to_string(c.tier) + "}";
            OpenLadderWith(*ladder, RankReply(3, own));
            const std::string row = std::string(ladder->screen) + "/MyPvpRankItem";
            const std::string at = std::string(ladder->name) + ": " + c.name;
            EXPECT_TRUE(Shown(row + "/RankOn")) << at;
            EXPECT_FALSE(Shown(row + "/RankOff")) << at;
            EXPECT_EQ(Shown(row + "/RankOn/RankIcon"), c.medal != nullptr) << at;
            EXPECT_EQ(Shown(row + "/RankOn/RankText"), c.medal == nullptr) << at;
            if (c.medal) {
                EXPECT_EQ(SpriteOf(row + "/RankOn/RankIcon"), c.medal) << at;
            } else {
                EXPECT_EQ(TextOf(row + "/RankOn/RankText"), c.text) << at;
            }
            EXPECT_EQ(TextOf(row + "/RankOn/NameText"), "Me") << at;
            EXPECT_EQ(Obj(row)->FindChild("RankOn/TierIcon") != nullptr, ladder == &kArena) << at;
            EXPECT_EQ(TextOf(row + "/RankOn/Score/Text"), "4200") << at;
            EXPECT_EQ(TextOf(row + "/RankOn/PowerLabel/Text"), "98,765") << at;
            if (ladder == &kArena) {
                EXPECT_EQ(SpriteOf(row + "/RankOn/TierIcon"),
                          std::string("Sprites/Arena/") + c.icon)
                    << at;
            }
        }
    }
}

TEST_F(RankRowTest, AnUnrankedPlayerSeesTheEmptyLookAndTheOwnRowShowsTheEquippedPictures) {
    for (const Ladder* ladder : {&kArena, &kHeroArena}) {
        Restart();
        SetUp();
        data_->SetProfileIcon(1003);
        data_->SetProfileFrame(2002);
        EnterArenaTab();
        const std::string row = std::string(ladder->screen) + "/MyPvpRankItem";
        OpenLadderWith(*ladder, RankReply(3, RankEntry(77, "Me", 10, 0,
                                                       ",\"icon\":1002,\"borderline\":2003")));
        EXPECT_FALSE(Shown(row + "/RankOn")) << ladder->name;
        EXPECT_TRUE(Shown(row + "/RankOff")) << ladder->name;

        // Ranked: the pictures the player has equipped now, not what the server sent.
        TapPath(std::string(ladder->screen) + "/BackBtn");
        TapPath(ladder->card);
        AnswerHeld(ladder->rankList,
                   RankReply(3, RankEntry(77, "Me", 10, 7, ",\"icon\":1002,\"borderline\":2003")));
        EXPECT_EQ(SpriteOf(row + "/RankOn/Image"), "Sprites/PlayerInfo/Profile/Icon_Dawnseer");
        EXPECT_EQ(SpriteOf(row + "/RankOn/Portrait"), "Sprites/PlayerInfo/Profile/Frame_Silver");
        // List rows show the record's pictures; one the table lacks keeps the template's.
        H().StepFrames(1);
        const std::string listRow =
            std::string(ladder->screen) + "/PvpRankScroll/Viewport/Content/RankItemTemplate(Clone)";
        EXPECT_EQ(SpriteOf(listRow + "/RankOn/Image"), "Sprites/PlayerInfo/Profile/Icon_Basic");
        EXPECT_EQ(SpriteOf(listRow + "/RankOn/Portrait"), "Sprites/PlayerInfo/Profile/Frame_Basic");

        // Equipped pictures the table lacks: the own row falls back to the template's too.
        data_->SetProfileIcon(99);
        data_->SetProfileFrame(98);
        TapPath(std::string(ladder->screen) + "/BackBtn");
        TapPath(ladder->card);
        AnswerHeld(ladder->rankList, RankReply(3, RankEntry(77, "Me", 10, 7)));
        EXPECT_EQ(SpriteOf(row + "/RankOn/Image"), "Sprites/PlayerInfo/Profile/Icon_Basic");
        EXPECT_EQ(SpriteOf(row + "/RankOn/Portrait"), "Sprites/PlayerInfo/Profile/Frame_Basic");
    }
}

TEST_F(RankRowTest, NamesAreShownAsWrittenAndPowerIsGroupedButScoreIsNot) {
    EnterArenaTab();
    OpenLadderWith(kArena,
                   R"({"all":[{"usn":5,"nickname":"<color=red>Red</color>","score":1234567,)"
                   R"("rank":1,"power":1234567,"icon":1002,"borderline":2003}],"PrevTop3":[],)"
                   R"("user":null,"season":2,"endDate":"2026-12-31 23:59:59"})");
    H().StepFrames(1);
    const std::string row = "ArenaUI/PvpRankScroll/Viewport/Content/RankItemTemplate(Clone)";
    EXPECT_EQ(TextOf(row + "/RankOn/NameText"), "<color=red>Red</color>");
    EXPECT_FALSE(Obj(row + "/RankOn/NameText")->GetComponent<engine::Text>()->supportRichText);
    EXPECT_EQ(TextOf(row + "/RankOn/PowerLabel/Text"), "1,234,567");
    EXPECT_EQ(TextOf(row + "/RankOn/Score/Text"), "1234567");
    EXPECT_EQ(SpriteOf(row + "/RankOn/Image"), "Sprites/PlayerInfo/Profile/Icon_Emberknight");
    EXPECT_EQ(SpriteOf(row + "/RankOn/Portrait"), "Sprites/PlayerInfo/Profile/Frame_Gold");
    // Without an own entry the own row shows its empty look.
    EXPECT_TRUE(Shown("ArenaUI/MyPvpRankItem/RankOff"));
}

}  // namespace
