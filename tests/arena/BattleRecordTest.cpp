// The battle records of both ladders as a player uses them: the six rows with the result of
// each attack and defence, rows hidden when a shorter record follows, the ticket line, a failed
// record, the profile behind a row, and the revenge with the server's ticket check.

#include <optional>
#include <string>
#include <vector>

#include "arena/ArenaFixture.h"
#include "arena/ArenaRevengeItem.h"
#include "arena/HeroArenaRevengeItem.h"
#include "battle/PickingManager.h"
#include "engine/core/Color.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

// Drives the battle-record panel of both ladders through taps and canned server replies, then
// reads back what the rows, the ticket line and the game data hold. Helpers build the reply text
// and the object paths from a ladder, so one test body can serve both screens. The usual order is
// tickets and purchases first, then opening the panel, which leaves its request waiting, then
// answering that request, and only then checking or tapping rows. Tests that loop over cases start
// each one afresh, while some deliberately reopen the same panel to see what a previous record
// leaves behind.
class BattleRecordTest : public ArenaFixture {
protected:
    // One record as the server sends it. The defaults describe a won attack without revenge, so a
    // test names only the members it cares about. The result is text because it goes into the JSON
    // unquoted, as 1, 0.5 or 0.
    struct Record {
        int idx = 1;
        int usn = 3001;
        std::string nick = "Rival";
        int score = 1500;
        const char* result = "1";
        int gap = 12;
        int isAttack = 1;
        int isAbleRevenge = 0;
        int icon = 1002;
        int frame = 2003;
    };
    // Members are spliced in without escaping, so a nickname holding a quote or a backslash would
    // break the JSON. Markup such as <b> passes through unchanged.
    static std::string Json(const Record& r) {
        return R"({"idx":)" + std::to_string(r.idx) + R"(,"rivalUsn":)" + std::to_string(r.usn) +
               R"(,"rivalNick":")" + r.nick + R"(","rivalScore":)" + std::to_string(r.score) +
               R"(,"battleResult":)" + r.result + R"(,"scoreGap":)" + std::to_string(r.gap) +
               R"(,"isAttack":)" + std::to_string(r.isAttack) + R"(,"isAbleRevenge":)" +
               std::to_string(r.isAbleRevenge) + R"(,"icon":)" + std::to_string(r.icon) +
               R"(,"borderline":)" + std::to_string(r.frame) + "}";
    }
    // The comma goes before each record but the first, so no records give "[]", a valid empty
    // list.
    static std::string List(const std::vector<Record>& records) {
        std::string list;
        for (const Record& r : records)
            list += (list.empty() ? "" : ",") + Json(r);
        return "[" + list + "]";
    }
    /// `count` attacks won against "R1" ... (user numbers 3001 ...).
    static std::string Plain(int count) {
        std::vector<Record> records;
        // Plain(2) gives R1 with idx 100 and user 3001, then R2 with idx 101 and user 3002.
        for (int i = 0; i < count; ++i)
            records.push_back(
                {.idx = 100 + i, .usn = 3001 + i, .nick = "R" + std::to_string(i + 1)});
        return List(records);
    }
    // The screen name is compared as a string, by content. A ladder with any other screen gets the
    // hero-arena path.
    static std::string RecordPath(const Ladder& ladder) {
        return ladder.screen == std::string("ArenaUI") ? "match/record/pvp/77"
                                                       : "heroMatch/record/pvp/77";
    }
    std::string Panel(const Ladder& ladder, const std::string& path = "") {
        return std::string(ladder.screen) + "/BattleRecordUI" + (path.empty() ? "" : "/" + path);
    }
    // Rows count from zero: row 1 of the arena with "Bg" is
    // ArenaUI/BattleRecordUI/MatchList/MatchItem_1/Bg. Without a path the result is the row
    // itself, with no trailing slash.
    std::string Row(const Ladder& ladder, int i, const std::string& path = "") {
        return Panel(ladder, "MatchList/MatchItem_" + std::to_string(i)) +
               (path.empty() ? "" : "/" + path);
    }
    // Replaces the whole money record, so amounts set earlier are lost. Call it before OpenRecord,
    // since the ticket line is already written while the record is awaited.
    void SetTickets(int arena, int hero) {
        data_->_moneyData = Money{};
        data_->_moneyData->pvp_ticket = arena;
        data_->_moneyData->pvp_hero_ticket = hero;
    }
    /// Enters the ladder and taps its battle-record button; the record request waits.
    void OpenRecord(const Ladder& ladder) {
        EnterArenaTab();
        OpenLadderWith(ladder, RankReply(3));
        TapPath(std::string(ladder.screen) + "/BattleRecord");
        // A fatal assertion leaves only this helper, not the test that called it, so the checks
        // after the call still run.
        ASSERT_TRUE(Shown(Panel(ladder)));
    }
    // Collects names from the shown rows alone, top to bottom, so a comparison covers both which
    // rows are visible and their order. It looks at six rows and would not notice a seventh.
    std::vector<std::string> ShownNames(const Ladder& ladder) {
        std::vector<std::string> names;
        for (int i = 0; i < 6; ++i) {
            if (Shown(Row(ladder, i)))
                names.push_back(TextOf(Row(ladder, i, "Name")));
        }
        return names;
    }
    glm::vec3 PanelPosition(const Ladder& ladder) {
        return Obj(Panel(ladder))->GetTransform()->LocalPosition();
    }
    /// The row's score change is in its win colour (true) or its lose colour (false); the two
    /// differ.
    std::optional<bool> WinColoured(const Ladder& ladder, int i) {
        const engine::Color shown =
            Obj(Row(ladder, i, "GapScore"))->GetComponent<engine::Text>()->color;
        engine::GameObject* row = Obj(Row(ladder, i));
        // A row carries the component of its own ladder, so one of these two lookups is null and
        // the other supplies the colours. A row with neither would fail on the null pointer below.
        const auto* arena = row->GetComponent<ArenaRevengeItem>();
        const auto* hero = row->GetComponent<HeroArenaRevengeItem>();
        const engine::Color win = arena ? arena->_winColor : hero->_winColor;
        const engine::Color lose = arena ? arena->_loseColor : hero->_loseColor;
        // Were the two colours equal, the first comparison would answer true for a loss as well,
        // and the result would mean nothing.
        EXPECT_NE(win, lose);
        if (shown == win)
            return true;
        if (shown == lose)
            return false;
        // Neither colour. An empty optional equals neither true nor false, so the caller's
        // comparison fails whichever colour it expects.
        return std::nullopt;
    }
};

TEST_F(BattleRecordTest, EachRowShowsItsResultAndOnlyAnOpenLostDefenceOffersRevenge) {
    struct Case {
        const char* name;
        int isAttack;
        const char* result;
        int isAbleRevenge;
        const char* icon;
        const char* gap;
        bool winColour;
        bool revenge;
    };
    // The result is told from the attacker's side: "1" on a defence means the rival won, hence
    // DefenseLose and "-12", while "0" is a defence held, "+12". A draw shows the bare 12 in the
    // win colour. Revenge is open in six of the seven rows, so the button must depend on the lost
    // defence too.
    const std::vector<Case> cases = {
        {"attack won", 1, "1", 1, "AttackWin", "+12", true, false},
        {"attack drawn", 1, "0.5", 1, "DrawIcon", "12", true, false},
        {"attack lost", 1, "0", 1, "AttackLose", "-12", false, false},
        {"defence won", 0, "0", 1, "DefenseWin", "+12", true, false},
        {"defence drawn", 0, "0.5", 1, "DrawIcon", "12", true, false},
        {"defence lost, revenge open", 0, "1", 1, "DefenseLose", "-12", false, true},
        {"defence lost, revenge closed", 0, "1", 0, "DefenseLose", "-12", false, false},
    };
    for (const Ladder* ladder : {&kArena, &kHeroArena}) {
        for (const Case& c : cases) {
            // GoogleTest calls SetUp once for each TEST_F, not for each turn of a loop, so every
            // case calls it again itself after Restart.
            Restart();
            SetUp();
            OpenRecord(*ladder);
            const std::string at = std::string(ladder->name) + ": " + c.name;
            AnswerHeld(RecordPath(*ladder), List({{.nick = "<b>Bold</b>",
                                                   .score = 2345,
                                                   .result = c.result,
                                                   .isAttack = c.isAttack,
                                                   .isAbleRevenge = c.isAbleRevenge}}));
            EXPECT_EQ(SpriteOf(Row(*ladder, 0, "ResultIcon")),
                      std::string("Sprites/Arena/ArenaRecordBattle_") + c.icon)
                << at;
            EXPECT_EQ(TextOf(Row(*ladder, 0, "GapScore")), c.gap) << at;
            EXPECT_EQ(WinColoured(*ladder, 0), c.winColour) << at;
            EXPECT_EQ(Shown(Row(*ladder, 0, "RevengeBtn")), c.revenge) << at;
            // The nickname as written, never as markup; the score plain.
            EXPECT_EQ(TextOf(Row(*ladder, 0, "Name")), "<b>Bold</b>") << at;
            // The stored text reads the same whether or not markup is rendered, so the flag has to
            // be checked as well.
            EXPECT_FALSE(
                Obj(Row(*ladder, 0, "Name"))->GetComponent<engine::Text>()->supportRichText)
                << at;
            EXPECT_EQ(TextOf(Row(*ladder, 0, "Point/Text")), "2345") << at;
            EXPECT_EQ(TextOf(Row(*ladder, 0, "RevengeBtn/Text")), Str("20395")) << at;
            // The case sets no pictures, so these come from the record's defaults: icon 1002 and
            // frame 2003.
            EXPECT_EQ(SpriteOf(Row(*ladder, 0, "Portrait")),
                      "Sprites/PlayerInfo/Profile/Icon_Emberknight")
                << at;
            EXPECT_EQ(SpriteOf(Row(*ladder, 0, "Portrait/Frame")),
                      "Sprites/PlayerInfo/Profile/Frame_Gold")
                << at;
        }
    }
}

TEST_F(BattleRecordTest, ARowRefilledWithoutPicturesShowsTheTemplatesNotThePreviousOpponents) {
    OpenRecord(kArena);
    AnswerHeld(RecordPath(kArena), Plain(1));
    // The row must really have held another picture first; otherwise finding the basic one later
    // would prove nothing about the refill.
    ASSERT_EQ(SpriteOf(Row(kArena, 0, "Portrait")), "Sprites/PlayerInfo/Profile/Icon_Emberknight");
    TapPath(Panel(kArena, "ExitBtn"));
    TapPath("ArenaUI/BattleRecord");
    // No portrait (0), and ids the profile table does not hold.
    AnswerHeld(RecordPath(kArena), List({{.nick = "Second", .icon = 0, .frame = 9999}}));
    EXPECT_EQ(TextOf(Row(kArena, 0, "Name")), "Second");
    EXPECT_EQ(SpriteOf(Row(kArena, 0, "Portrait")), "Sprites/PlayerInfo/Profile/Icon_Basic");
    EXPECT_EQ(SpriteOf(Row(kArena, 0, "Portrait/Frame")), "Sprites/PlayerInfo/Profile/Frame_Basic");
}

TEST_F(BattleRecordTest, SixRowsAtMostAndAShorterRecordHidesTheRest) {
    using Names = std::vector<std::string>;
    for (const Ladder* ladder : {&kArena, &kHeroArena}) {
        Restart();
        SetUp();
        OpenRecord(*ladder);
        // Out of sight until the record is there.
        EXPECT_EQ(PanelPosition(*ladder), glm::vec3(10000, 10000, 0)) << ladder->name;
        // Eight records for six rows: R7 and R8 are dropped, and the first six keep the server's
        // order.
        AnswerHeld(RecordPath(*ladder), Plain(8));
        EXPECT_EQ(PanelPosition(*ladder), glm::vec3(0, 0, 0)) << ladder->name;
        EXPECT_EQ(ShownNames(*ladder), (Names{"R1", "R2", "R3", "R4", "R5", "R6"})) << ladder->name;

        struct Step {
            std::string reply;
            Names shown;
        };
        // The order matters. The rows go from six to five to three, then back to five, then to
        // none, so hidden rows must also come back, and with the new names A to E instead of the
        // old ones.
        for (const Step& step :
             {Step{Plain(5), {"R1", "R2", "R3", "R4", "R5"}}, Step{Plain(3), {"R1", "R2", "R3"}},
              Step{
                  List({{.nick = "A"}, {.nick = "B"}, {.nick = "C"}, {.nick = "D"}, {.nick = "E"}}),
                  {"A", "B", "C", "D", "E"}},
              Step{"[]", {}}}) {
            TapPath(Panel(*ladder, "ExitBtn"));
            EXPECT_FALSE(Shown(Panel(*ladder))) << ladder->name;
            EXPECT_FALSE(Hub()->IsPopupOn()) << ladder->name;
            TapPath(std::string(ladder->screen) + "/BattleRecord");
            EXPECT_TRUE(Hub()->IsPopupOn()) << ladder->name;
            AnswerHeld(RecordPath(*ladder), step.reply);
            EXPECT_EQ(ShownNames(*ladder), step.shown) << ladder->name << " " << step.reply;
        }
        // An empty record still writes the ticket line.
        EXPECT_EQ(TextOf(Panel(*ladder, "TryCount/CountText")), ladder == &kArena ? "0/20" : "0/10")
            << ladder->name;
        // One request from OpenRecord and one for each of the four reopenings: the panel asks anew
        // each time and never reuses the last record.
        EXPECT_EQ(SentCount(RecordPath(*ladder)), 5) << ladder->name;
    }
}

TEST_F(BattleRecordTest, AFailedRecordClosesThePanelAndSaysSo) {
    // The first reply is a transfer that brings nothing, the second a body that is not JSON. Both
    // must end the same way.
    for (const std::optional<std::string>& reply :
         {std::optional<std::string>{}, std::optional<std::string>{"<html>busy</html>"}}) {
        Restart();
        SetUp();
        OpenRecord(kArena);
        AnswerHeld(RecordPath(kArena), reply);
        EXPECT_FALSE(Shown(Panel(kArena))) << reply.value_or("no reply");
        EXPECT_EQ(Notice(), Str("20036")) << reply.value_or("no reply");
        EXPECT_TRUE(Shown("ArenaUI")) << reply.value_or("no reply");
        // With the notice dismissed no popup may be left, so the closed panel must have stopped
        // counting as one.
        TapPath("PopupUI/NoticePopup/CheckBtn");
        EXPECT_FALSE(Hub()->IsPopupOn()) << reply.value_or("no reply");
    }
}

TEST_F(BattleRecordTest, TheTicketLineIsPlainUntilTheRecordAndThenCountsTheBonuses) {
    struct Case {
        const Ladder* ladder;
        const char* before;
        const char* after;
    };
    // The purchase raises the limit from 20 to 30 and from 10 to 15, but just the line written
    // after the record shows it. The match is exact, including the zero-width space before the
    // colour tag.
    for (const Case c : {Case{&kArena, "4/20", "4/\u200B<color=#35DAFB>30</color>"},
                         Case{&kHeroArena, "2/10", "2/\u200B<color=#35DAFB>15</color>"}}) {
        Restart();
        SetUp();
        SetTickets(4, 2);
        data_->SetIsPurchasedColloseum(true);
        OpenRecord(*c.ladder);
        EXPECT_EQ(TextOf(Panel(*c.ladder, "TryCount/CountText")), c.before) << c.ladder->name;
        AnswerHeld(RecordPath(*c.ladder), Plain(2));
        EXPECT_EQ(TextOf(Panel(*c.ladder, "TryCount/CountText")), c.after) << c.ladder->name;
        for (const char* badge : {"TicketPetBonus", "TicketVIPBonus", "TicketEventBonus"})
            EXPECT_FALSE(Shown(Panel(*c.ladder, badge))) << c.ladder->name << " " << badge;
    }
}

TEST_F(BattleRecordTest, TheRowBackgroundOpensTheOpponentsProfileOverThePanel) {
    OpenRecord(kArena);
    // The two rows have different user numbers, so a tap on row 1 that asked for row 0's opponent
    // would send 3001 and fail the count below.
    AnswerHeld(RecordPath(kArena), List({{.usn = 3001}, {.usn = 4242, .nick = "Other"}}));
    TapPath(Row(kArena, 1, "Bg"));
    ASSERT_EQ(SentCount("users/profile/4242"), 1);
    AnswerHeld("users/profile/4242", R"({"usn":4242,"nickname":"Other","level":3})");
    EXPECT_TRUE(Shown("AnotherPlayerInfoUI"));
    EXPECT_TRUE(Shown(Panel(kArena)));
}

TEST_F(BattleRecordTest, ARevengeStartsOnlyOnExactlyOneWithTheRivalMarkedAsARevenge) {
    struct Case {
        const char* name;
        const Ladder* ladder;
        int tickets;
        std::optional<std::string> reply;  // nothing: a failed transfer
        bool fights;
        bool closeFirst;  // the panel is closed before the reply arrives
    };
    const std::vector<Case> cases = {
        {"no ticket", &kArena, 0, "1", false, false},
        {"a zero", &kArena, 3, "0", false, false},
        {"a failed check", &kArena, 3, std::nullopt, false, false},
        {"exactly one", &kArena, 3, "1", true, false},
        {"exactly one after the panel closed", &kArena, 3, "1", true, true},
        {"hero arena: no ticket", &kHeroArena, 0, "1", false, false},
        {"hero arena: a zero", &kHeroArena, 2, "0", false, false},
        {"hero arena: exactly one", &kHeroArena, 2, "1", true, false},
    };
    for (const Case& c : cases) {
        Restart();
        SetUp();
        const bool hero = c.ladder == &kHeroArena;
        // The other ladder always gets 9 tickets. In the "no ticket" cases, reading the wrong
        // ladder's count would find 9 and let the revenge go on to the check.
        SetTickets(hero ? 9 : c.tickets, hero ? c.tickets : 9);
        OpenRecord(*c.ladder);
        // The record's own power and pictures do not go into the rival.
        AnswerHeld(RecordPath(*c.ladder),
                   List({{.idx = 71, .usn = 3001, .nick = "Won", .result = "0", .isAttack = 0},
                         {.idx = 72,
                          .usn = 3002,
                          .nick = "Avenge",
                          .score = 1777,
                          .result = "1",
                          .isAttack = 0,
                          .isAbleRevenge = 1,
                          .icon = 1002,
                          .frame = 2003}}));
        // The avenged record is deliberately the second one, so the index 72 and user 3002 checked
        // below cannot come from the first row by accident.
        const std::string revenge = Row(*c.ladder, 1, "RevengeBtn");
        ASSERT_TRUE(Shown(revenge)) << c.name;
        TapPath(revenge);
        // With no tickets the refusal comes before anything is sent, so the "1" in these cases is
        // never delivered.
        if (c.tickets == 0) {
            EXPECT_EQ(Notice(), Str("20382")) << c.name;
            EXPECT_EQ(SentCount(c.ladder->ticketCheck), 0) << c.name;
            continue;
        }
        // A second tap while the check is under way sends nothing.
        TapPath(revenge);
        EXPECT_EQ(SentCount(c.ladder->ticketCheck), 1) << c.name;
        // Closing the panel must not cancel a check already sent: the answer still starts the
        // fight.
        if (c.closeFirst)
            TapPath(Panel(*c.ladder, "ExitBtn"));
        AnswerTicketCheck(*c.ladder, c.reply);
        EXPECT_EQ(H().GetEngine().GetWorld().HasPendingScene(), c.fights) << c.name;
        if (!c.fights) {
            EXPECT_EQ(Notice(), Str("20382")) << c.name;
            // A refused check must leave no trace of the rival or the revenge, or a later ordinary
            // battle could start with them.
            EXPECT_FALSE(data_->IsRevenge()) << c.name;
            EXPECT_EQ(data_->PvPBattleIndex(), 0) << c.name;
            EXPECT_FALSE(data_->CurrentMatchRival().has_value()) << c.name;
            EXPECT_EQ(ModeManager::GetInstance()->ModeType, ZUG::eIngameModeType::Non) << c.name;
            // The button takes a tap again once the check answered.
            TapPath("PopupUI/NoticePopup/CheckBtn");
            TapPath(revenge);
            // One check from the first round and one from this tap. Had the button stayed blocked
            // after the refusal, the count would still be 1.
            EXPECT_EQ(SentCount(c.ladder->ticketCheck), 2) << c.name;
            continue;
        }
        EXPECT_TRUE(data_->IsRevenge()) << c.name;
        EXPECT_EQ(data_->PvPBattleIndex(), 72) << c.name;
        // Fatal on purpose, because the next line dereferences the optional.
        ASSERT_TRUE(data_->CurrentMatchRival().has_value()) << c.name;
        const PvpMatchRival& rival = *data_->CurrentMatchRival();
        EXPECT_EQ(rival.usn, 3002) << c.name;
        EXPECT_EQ(rival.nickname, "Avenge") << c.name;
        EXPECT_EQ(rival.score, 1777) << c.name;
        EXPECT_EQ(rival.power, 0) << c.name;
        EXPECT_EQ(rival.icon, 0) << c.name;
        EXPECT_EQ(rival.borderline, 0) << c.name;
        EXPECT_EQ(rival.mark, 0) << c.name;
        EXPECT_EQ(ModeManager::GetInstance()->ModeType,
                  hero ? ZUG::eIngameModeType::HeroBattle : ZUG::eIngameModeType::ArenaAtt)
            << c.name;
        EXPECT_EQ(PickingManager::GetInstance()->CurrentDeckIndex, hero ? 5 : 2) << c.name;
    }
}

}  // namespace
