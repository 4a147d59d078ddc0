// The hall of fame as a player uses it from the arena screen: page 1 with the latest season's
// winner on the model stage and the season before as a card, the page buttons in groups of five
// with their arrows, the older seasons five cards a page, and the lists that leave the window
// closed.

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <glm/vec2.hpp>

#include "arena/ArenaFixture.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "tables/ArenaData.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"

namespace {

// Opens the hall from the arena screen with a scripted list of seasons and reads the window back
// as page buttons, selection bars, cards and stage models. Season and Seasons build the reply, and
// OpenHall walks the whole way in, while TapHallButton repeats just the last step for a window
// that was closed. The helpers for buttons and bars work on five fixed slots, so a slot number
// equals the page number in the first group alone.
class HallOfFameTest : public ArenaFixture {
protected:
    static constexpr const char* kHall = "rank/hallOfFame/pvp";

    // The defaults allow {"S7a"} for a player whose score and pictures do not matter. The order of
    // the fields matters, as the tests fill them by position.
    struct Player {
        std::string nick;
        int score = 3000;
        int icon = 1004;
        int frame = 2003;
    };
    // User numbers start at 5000 again in each season, and an empty list of users gives a season
    // with "users":[]. Names are pasted in unescaped, so they must not contain quotes.
    static std::string Season(int season, const std::vector<Player>& users) {
        std::string list;
        for (std::size_t i = 0; i < users.size(); ++i) {
            const Player& u = users[i];
            list += std::string(i ? "," : "") + R"({"usn":)" + std::to_string(5000 + i) +
                    R"(,"nickname":")" + u.nick + R"(","score":)" + std::to_string(u.score) +
                    R"(,"icon":)" + std::to_string(u.icon) + R"(,"borderline":)" +
                    std::to_string(u.frame) + "}";
        }
        return R"({"season":)" + std::to_string(season) + R"(,"users":[)" + list + "]}";
    }
    /// `n` seasons, latest first (season n down to 1), each with three players "S<n>a" ...
    static std::string Seasons(int n) {
        // The reply runs from the newest season down, which is the order the page arithmetic in
        // the tests counts on: Seasons(3) lists S3, S2, S1.
        std::string list;
        for (int s = n; s >= 1; --s) {
            const std::string tag = "S" + std::to_string(s);
            list += std::string(s == n ? "" : ",") +
                    Season(s, {{tag + "a", 3000}, {tag + "b", 2000}, {tag + "c", 1000}});
        }
        return "[" + list + "]";
    }
    /// The arena screen with its ranking; the hall-of-fame button then asks for `reply`.
    void OpenHall(const std::optional<std::string>& reply) {
        // With this flag false the ranking asks for the hall list as well, as the test with two
        // lists uses on purpose. Setting it first leaves the button's request as the one to
        // answer.
        data_->SetIsSawSeasonPopup(true);
        EnterArenaTab();
        OpenLadderWith(kArena, RankReply(3));
        TapHallButton(reply);
    }
    // Needs the arena screen in front with the hall closed, so a test that reopens the window taps
    // ExitBtn first.
    void TapHallButton(const std::optional<std::string>& reply) {
        TapPath("ArenaUI/HallofFameBtn");
        AnswerHeld(kHall, reply);
    }
    static std::string Hall(const std::string& path) { return "HallofFameUI/" + path; }
    /// The numbers of the page buttons shown, left to right.
    std::vector<std::string> PageButtons() {
        // Returns the texts on the buttons, not their slots: in the second group, slot 1 reads
        // "6". Hidden slots are left out.
        std::vector<std::string> shown;
        for (int j = 1; j <= 5; ++j) {
            const std::string button = Hall("Page/Page_" + std::to_string(j));
            if (Shown(button))
                shown.push_back(TextOf(button + "/Text"));
        }
        return shown;
    }
    // Reads the first slots without checking that they are shown, which fits because the buttons
    // in use fill the slots from the left.
    std::vector<float> PageButtonX(int count) {
        std::vector<float> xs;
        for (int j = 1; j <= count; ++j)
            xs.push_back(Obj(Hall("Page/Page_" + std::to_string(j)))
                             ->GetComponent<engine::RectTransform>()
                             ->AnchoredPosition()
                             .x);
        return xs;
    }
    /// The page buttons whose selection bar shows.
    std::vector<int> Bars() {
        // Gives slot numbers, so page 6 with its bar on is reported as 1.
        std::vector<int> bars;
        for (int j = 1; j <= 5; ++j) {
            if (Shown(Hall("Page/Page_" + std::to_string(j) + "/Bar")))
                bars.push_back(j);
        }
        return bars;
    }
    // Takes the slot from 1 to 5, not the page number written on it.
    void TapPage(int button) { TapPath(Hall("Page/Page_" + std::to_string(button))); }
    /// The winner names of the cards of an older page, top to bottom.
    std::vector<std::string> Cards() {
        // Skips cards that are dead or switched off. A card that shows must have a Rank_1/Text
        // label, since it is read without a check.
        std::vector<std::string> winners;
        engine::GameObject* content = Obj(Hall("PastRanker/Viewport/Content"));
        for (int i = 0; content && i < content->ChildCount(); ++i) {
            engine::GameObject* card = content->GetChild(i);
            if (engine::IsAlive(card) && card->ActiveSelf())
                winners.push_back(
                    card->FindChild("Rank_1/Text")->GetComponent<engine::Text>()->text);
        }
        return winners;
    }
    /// The live models on the stage.
    std::vector<engine::GameObject*> Models() {
        // Unlike Cards, this counts inactive children too, so a model that was merely hidden
        // instead of removed would still be found.
        std::vector<engine::GameObject*> models;
        engine::GameObject* stage = Obj(Hall("RecentRanker/ModelStage"));
        for (int i = 0; stage && i < stage->ChildCount(); ++i) {
            if (engine::IsAlive(stage->GetChild(i)))
                models.push_back(stage->GetChild(i));
        }
        return models;
    }
    // Joins the names in order, so {"S5a", "S4a"} becomes "S5a S4a " and one string comparison
    // covers both number and order.
    static std::string Names(const std::vector<std::string>& names) {
        std::string all;
        for (const std::string& n : names)
            all += n + " ";
        return all;
    }
};

TEST_F(HallOfFameTest, TheFirstPageAndThePageButtonsFollowTheNumberOfSeasons) {
    struct Case {
        int n;
        std::vector<std::string> buttons;
        std::vector<float> x;  // anchored positions of the buttons shown
        bool card;
        bool rightArrow;
    };
    // Page 1 takes the two newest seasons and each later page up to five, so n above 2 needs 1 +
    // (n - 2) / 5 pages, rounded up. Seven seasons need 2 pages, eight need 3, 22 need 5, and 23
    // need 6, which is the first case with a right arrow. With a single page no button shows. The
    // buttons stand 50 apart and centred on 0, so four of them lie at -75, -25, 25 and 75.
    const std::vector<Case> cases = {
        {1, {}, {}, false, false},
        {2, {}, {}, true, false},
        {3, {"1", "2"}, {-25, 25}, true, false},
        {7, {"1", "2"}, {-25, 25}, true, false},
        {8, {"1", "2", "3"}, {-50, 0, 50}, true, false},
        {13, {"1", "2", "3", "4"}, {-75, -25, 25, 75}, true, false},
        {22, {"1", "2", "3", "4", "5"}, {-100, -50, 0, 50, 100}, true, false},
        {23, {"1", "2", "3", "4", "5"}, {-100, -50, 0, 50, 100}, true, true},
    };
    for (const Case& c : cases) {
        Restart();
        SetUp();
        const std::string at = "n = " + std::to_string(c.n);
        OpenHall(Seasons(c.n));
        ASSERT_TRUE(Shown("HallofFameUI")) << at;
        EXPECT_TRUE(Hub()->IsPopupOn()) << at;
        EXPECT_EQ(TextOf(Hall("RecentRanker/Rank_1/Name")), "S" + std::to_string(c.n) + "a") << at;
        EXPECT_TRUE(Shown(Hall("RecentRanker/Rank_3/Name"))) << at;
        EXPECT_FALSE(Shown(Hall("PastRanker"))) << at;
        EXPECT_EQ(Shown(Hall("BeforeRanker/RankerItem")), c.card) << at;
        if (c.card) {
            // The card holds the season right after the newest in the reply, so for n = 8 it names
            // S7a.
            EXPECT_EQ(TextOf(Hall("BeforeRanker/RankerItem/Rank_1/Text")),
                      "S" + std::to_string(c.n - 1) + "a")
                << at;
        }
        EXPECT_EQ(PageButtons(), c.buttons) << at;
        EXPECT_EQ(PageButtonX(static_cast<int>(c.x.size())), c.x) << at;
        // With a single page there is no button to mark, so no bar may show either.
        EXPECT_EQ(Bars(), c.buttons.empty() ? std::vector<int>{} : std::vector<int>{1}) << at;
        EXPECT_FALSE(Shown(Hall("Page/ArrowLeft"))) << at;
        EXPECT_EQ(Shown(Hall("Page/ArrowRight")), c.rightArrow) << at;
        EXPECT_EQ(Models().size(), 1u) << at;
    }
}

TEST_F(HallOfFameTest, OlderPagesShowUpToFiveSeasonsAsCardsLeavingOutEmptyOnes) {
    struct Case {
        std::string reply;
        int button;
        std::vector<std::string> cards;
    };
    // Page 2 covers seasons 5 to 1 here. Season 4 has no players and gets no card, which leaves
    // four cards in the order of the others.
    const std::string withEmpty = "[" + Season(7, {{"S7a"}}) + "," + Season(6, {{"S6a"}}) + "," +
                                  Season(5, {{"S5a"}}) + "," + Season(4, {}) + "," +
                                  Season(3, {{"S3a"}}) + "," + Season(2, {{"S2a"}}) + "," +
                                  Season(1, {{"S1a"}}) + "]";
    // The two seasons of page 1 are not repeated: of eight seasons, page 2 starts at S6 and ends
    // at S2, and S1 is left for page 3.
    const std::vector<Case> cases = {
        {Seasons(3), 2, {"S1a"}},
        {Seasons(7), 2, {"S5a", "S4a", "S3a", "S2a", "S1a"}},
        {Seasons(8), 2, {"S6a", "S5a", "S4a", "S3a", "S2a"}},
        {Seasons(8), 3, {"S1a"}},
        {withEmpty, 2, {"S5a", "S3a", "S2a", "S1a"}},
    };
    for (const Case& c : cases) {
        Restart();
        SetUp();
        OpenHall(c.reply);
        const std::string at = c.reply.substr(0, 40) + " page " + std::to_string(c.button);
        // The button slot equals the page here, as these cases stay within the first group.
        TapPage(c.button);
        EXPECT_EQ(Names(Cards()), Names(c.cards)) << at;
        EXPECT_EQ(Bars(), std::vector<int>{c.button}) << at;
        EXPECT_FALSE(Shown(Hall("RecentRanker"))) << at;
        EXPECT_FALSE(Shown(Hall("BeforeRanker"))) << at;
        // The latest season's model leaves with its view, and the camera with it.
        EXPECT_TRUE(Models().empty()) << at;
        EXPECT_FALSE(Obj(Hall("RecentRanker/ModelCamera"))->ActiveSelf()) << at;
        // Back on page 1 the older cards are out of sight and the winner stands again.
        TapPage(1);
        EXPECT_TRUE(Shown(Hall("RecentRanker"))) << at;
        EXPECT_FALSE(Shown(Hall("PastRanker"))) << at;
        EXPECT_EQ(Models().size(), 1u) << at;
        EXPECT_EQ(Bars(), std::vector<int>{1}) << at;
    }
}

TEST_F(HallOfFameTest, TheArrowsMoveTheButtonsByOneGroupAndReopeningStartsAtTheFirst) {
    using Buttons = std::vector<std::string>;
    // 23 seasons make six pages, so the second group consists of page 6 alone and both arrows
    // change state with one tap.
    OpenHall(Seasons(23));
    TapPath(Hall("Page/ArrowRight"));
    EXPECT_EQ(PageButtons(), Buttons{"6"});
    EXPECT_TRUE(Shown(Hall("Page/ArrowLeft")));
    EXPECT_FALSE(Shown(Hall("Page/ArrowRight")));
    // The arrows change the buttons only: page 1 is still shown, and no bar until a tap.
    EXPECT_TRUE(Shown(Hall("RecentRanker")));
    EXPECT_TRUE(Bars().empty());
    // Slot 1 now stands for page 6. Pages 1 to 5 take 2 + 4 * 5 = 22 seasons, which leaves S1 as
    // its one card.
    TapPage(1);
    EXPECT_EQ(Names(Cards()), Names({"S1a"}));
    EXPECT_EQ(Bars(), std::vector<int>{1});
    // Going back a group fills the five slots again, although four of them were hidden a moment
    // ago.
    TapPath(Hall("Page/ArrowLeft"));
    EXPECT_EQ(PageButtons(), (Buttons{"1", "2", "3", "4", "5"}));
    EXPECT_FALSE(Shown(Hall("Page/ArrowLeft")));
    EXPECT_TRUE(Shown(Hall("Page/ArrowRight")));

    // Closed on the second group, the window opens again on page 1 with the first group.
    TapPath(Hall("Page/ArrowRight"));
    TapPath(Hall("ExitBtn"));
    EXPECT_FALSE(Shown("HallofFameUI"));
    EXPECT_FALSE(Hub()->IsPopupOn());
    TapHallButton(Seasons(23));
    EXPECT_EQ(PageButtons(), (Buttons{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(Bars(), std::vector<int>{1});
    EXPECT_FALSE(Shown(Hall("Page/ArrowLeft")));
    EXPECT_TRUE(Shown(Hall("RecentRanker")));
}

TEST_F(HallOfFameTest, TwoListsForOneShowingStillMoveOneGroupATap) {
    using Buttons = std::vector<std::string>;
    // The season popup asks for the list with the ranking, and the player taps the button
    // before it arrived: two lists arrive for the one showing.
    data_->SetIsSawSeasonPopup(true);
    EnterArenaTab();
    // Cleared after the tab is entered and before the ranking arrives, so the ranking sends the
    // first of the two hall requests.
    data_->SetIsSawSeasonPopup(false);
    OpenLadderWith(kArena, RankReply(3));
    TapPath("ArenaUI/HallofFameBtn");
    // Both requests must be on their way before the replies are scripted, or the test would not
    // have two lists for one showing.
    ASSERT_EQ(SentCount(kHall), 2);
    // 60 seasons give 1 + 58 / 5 rounded up, or 13 pages, in the groups 1 to 5, 6 to 10 and 11 to
    // 13. A tap that counted twice would jump from the first group straight to the third, which a
    // list with two groups could not reveal.
    transport_->Script({.urlContains = kHall, .body = Seasons(60)});
    transport_->Script({.urlContains = kHall, .body = Seasons(60)});
    H().StepFrames(3);
    ASSERT_TRUE(Shown("HallofFameUI"));
    TapPath(Hall("Page/ArrowRight"));
    EXPECT_EQ(PageButtons(), (Buttons{"6", "7", "8", "9", "10"}));
    TapPath(Hall("Page/ArrowRight"));
    // The last group has three pages, so two slots are hidden and the right arrow goes.
    EXPECT_EQ(PageButtons(), (Buttons{"11", "12", "13"}));
    EXPECT_FALSE(Shown(Hall("Page/ArrowRight")));
    TapPath(Hall("Page/ArrowLeft"));
    EXPECT_EQ(PageButtons(), (Buttons{"6", "7", "8", "9", "10"}));
    // One exit closes it, and the flag it held is given back once.
    TapPath(Hall("ExitBtn"));
    EXPECT_FALSE(Shown("HallofFameUI"));
    EXPECT_FALSE(Hub()->IsPopupOn());
}

TEST_F(HallOfFameTest, TheWinnerStandsAsTheCharacterOfTheProfileIcon) {
    // A character row for icons that name none, as the full tables hold it.
    auto table = std::make_shared<CharacterDatas>();
    table->characters = GameBalance::characterData->characters;
    // Taken as a copy, not a pointer, because the push_back below may move the rows in memory.
    CharacterData fallback = *table->GetCharacter(200301);
    fallback.characterIndex = 1000101;
    fallback.model = "Prefabs/Units/Dawnseer_B";
    table->characters.push_back(fallback);
    // A new table object is put in place instead of adding to the current one, so whoever still
    // holds the old table sees no change.
    GameBalance::characterData = std::make_shared<CharacterDatas>();
    GameBalance::characterData->characters = table->characters;
    // The expected models are looked up in the table by character number, so they follow the data
    // if a model is renamed there.
    const std::string hero = GameBalance::characterData->GetCharacter(200215)->model;
    const std::string group = GameBalance::characterData->GetCharacter(200101)->model;
    struct Case {
        const char* name;
        int icon;
        std::string model;  // empty: none
    };
    // Four outcomes are told apart: the icon's own character, a character from the group it names,
    // the row 1000101 when it names nothing, and no model for an icon the table does not hold.
    const std::vector<Case> cases = {
        {"an icon naming a character", 1004, hero},
        {"an icon naming a hero group", 1002, group},
        {"an icon naming nothing", 1001, "Prefabs/Units/Dawnseer_B"},
        {"an icon the table lacks", 9999, ""},
    };
    OpenHall(Seasons(2));
    for (const Case& c : cases) {
        // The window is open at the start of each round, the first time from the call above the
        // loop, so it is closed before the button is tapped again.
        TapPath(Hall("ExitBtn"));
        TapHallButton("[" + Season(9, {{"Winner", 4000, c.icon}}) + "]");
        ASSERT_TRUE(Shown("HallofFameUI")) << c.name;
        const auto models = Models();
        if (c.model.empty()) {
            // An unknown icon still opens the window and shows the winner's season; just the stage
            // stays empty and its camera off.
            EXPECT_TRUE(models.empty()) << c.name;
            EXPECT_FALSE(Obj(Hall("RecentRanker/ModelCamera"))->ActiveSelf()) << c.name;
            continue;
        }
        ASSERT_EQ(models.size(), 1u) << c.name;
        // Keeps what follows the last slash, so "Prefabs/Units/Dawnseer_B" gives "Dawnseer_B". The
        // object's name has to contain this part but need not equal it.
        const std::string expected = c.model.substr(c.model.rfind('/') + 1);
        EXPECT_NE(models[0]->Name().find(expected), std::string::npos)
            << c.name << ": " << models[0]->Name();
        // The model has to sit at the origin of the stage, whatever position its prefab carries.
        EXPECT_EQ(models[0]->GetTransform()->LocalPosition(), glm::vec3(0.0f)) << c.name;
        EXPECT_TRUE(Obj(Hall("RecentRanker/ModelCamera"))->ActiveSelf()) << c.name;
    }
    // Re-tapping page 1 rebuilds it with one model on the stage.
    TapPath(Hall("ExitBtn"));
    TapHallButton(Seasons(3));
    // The first tap already rebuilds the page that opened by itself, and the second repeats it, so
    // a model left behind by either would raise the count.
    TapPage(1);
    TapPage(1);
    EXPECT_EQ(Models().size(), 1u);
    // Closing takes the model off and the camera with it.
    TapPath(Hall("ExitBtn"));
    // The stage is checked after the window is closed, which works because the helpers still find
    // the hidden window's objects.
    EXPECT_TRUE(Models().empty());
    EXPECT_FALSE(Obj(Hall("RecentRanker/ModelCamera"))->ActiveSelf());
}

TEST_F(HallOfFameTest, SeasonsAreNamedWithTheirPeriodAndMissingPlacesAreHidden) {
    for (const auto& [season, start, end] :
         {std::tuple{12, "2023-05-01 00:00:00", "2023-05-31 23:59:59"},
          std::tuple{11, "2023-04-03 00:00:00", "2023-04-30 23:59:59"}}) {
        Arena row;
        // Rows are keyed by 1000 plus the season, so season 12 finds its period in row 1012. They
        // have to be in the table before the window opens.
        row.arena = 1000 + season;
        row.start = start;
        row.end = end;
        GameBalance::arenaData->arena.push_back(row);
    }
    const std::string label = Str("20567");
    // Season 12 has one player and season 11 has two, so the big view lacks places 2 and 3 and the
    // card lacks place 3.
    OpenHall("[" + Season(12, {{"<b>Top</b>", 4321}}) + "," +
             Season(11, {{"First", 3900}, {"Second", 3800}}) + "]");
    // The period has a two-digit year, no leading zeros, and no year on its end: 2023-05-01 to
    // 2023-05-31 reads 23.5.1~5.31. The newest season puts name and period into one text, while
    // the card below splits them over two.
    EXPECT_EQ(TextOf(Hall("RecentRanker/SeasonName")), label + "_12 (23.5.1~5.31)");
    // Other players' names as written; scores plain.
    EXPECT_EQ(TextOf(Hall("RecentRanker/Rank_1/Name")), "<b>Top</b>");
    EXPECT_FALSE(
        Obj(Hall("RecentRanker/Rank_1/Name"))->GetComponent<engine::Text>()->supportRichText);
    EXPECT_EQ(TextOf(Hall("RecentRanker/Rank_1/Score")), "4321");
    // Each part of an unfilled place is checked by itself, because a leftover frame or score would
    // otherwise go unnoticed.
    for (const char* part : {"Portrait/Image", "Portrait/Frame", "Name", "Score"}) {
        EXPECT_FALSE(Shown(Hall(std::string("RecentRanker/Rank_2/") + part))) << part;
        EXPECT_FALSE(Shown(Hall(std::string("RecentRanker/Rank_3/") + part))) << part;
    }
    const std::string card = Hall("BeforeRanker/RankerItem/");
    EXPECT_EQ(TextOf(card + "SeasonTitle/SeasonName"), label + "_11");
    EXPECT_EQ(TextOf(card + "SeasonTitle/SeasonTime"), "23.4.3~4.30");
    EXPECT_EQ(TextOf(card + "Rank_2/Text"), "Second");
    EXPECT_EQ(TextOf(card + "Rank_2/Score/Text"), "3800");
    EXPECT_EQ(SpriteOf(card + "Rank_2/Image"), "Sprites/PlayerInfo/Profile/Icon_TidecallerMax");
    for (const char* part : {"Image", "Frame", "Text", "Score"})
        EXPECT_FALSE(Shown(card + "Rank_3/" + part)) << part;

    // The card shown again for a season with three players shows the third place again.
    TapPath(Hall("ExitBtn"));
    TapHallButton(Seasons(2));
    EXPECT_TRUE(Shown(card + "Rank_3/Score"));
    EXPECT_EQ(TextOf(card + "Rank_3/Text"), "S1c");
    EXPECT_TRUE(Shown(Hall("RecentRanker/Rank_3/Name")));
}

TEST_F(HallOfFameTest, AListWithoutALatestWinnerLeavesTheWindowClosed) {
    // In order: no reply, a body that is not JSON, an empty list, an object where a list is
    // expected, and a newest season without players. In the last one the older season does have a
    // winner, yet the window does not fall back to it.
    const std::vector<std::optional<std::string>> replies = {
        std::nullopt,
        "<html>busy</html>",
        "[]",
        R"({"season":3})",
        "[" + Season(3, {}) + "," + Season(2, {{"Old"}}) + "]",
    };
    for (const auto& reply : replies) {
        Restart();
        SetUp();
        OpenHall(reply);
        EXPECT_FALSE(Shown("HallofFameUI")) << reply.value_or("no reply");
        // The popup flag must be down as well, not just the window hidden, since the hub would
        // otherwise count a popup the player cannot see.
        EXPECT_FALSE(Hub()->IsPopupOn()) << reply.value_or("no reply");
        EXPECT_TRUE(Shown("ArenaUI")) << reply.value_or("no reply");
    }
}

}  // namespace
