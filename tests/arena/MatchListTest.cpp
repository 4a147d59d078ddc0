// The match lists of both ladders as a player uses them: the ticket line and its badges, the
// six opponent rows (fewer when the server sends fewer), a refresh that fails, and the fight
// button with the server's ticket check.

#include <string>
#include <vector>

#include "arena/ArenaFixture.h"
#include "battle/PickingManager.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "state/BonusEventData.h"
#include "state/UserPetData.h"
#include "tables/GameBalance.h"
#include "tables/PetData.h"

namespace {

// Plays the match lists of both ladders through taps and scripted server replies, then reads back
// texts, sprites, visibility and game state. The setters put tickets, pets and events into data_
// first; OpenMatchList then taps its way to the panel and leaves the opponent request waiting.
// AnswerOpponentsAtMidSeason fixes the clock and delivers the rows, after which the badges, rows
// and fight button can be checked. Tests with a table of cases call Restart() and SetUp() before
// each case, and the state has to be set again after that.
class MatchListTest : public ArenaFixture {
protected:
    // The base runs first because the loop appends through GameBalance::petData. Tests with
    // several cases call this again after Restart(), so it must work more than once in one test.
    void SetUp() override {
        ArenaFixture::SetUp();
        // Two arena-ticket pets beside the table's own pets.
        for (const auto& [group, amount] : {std::pair{8101, 5}, std::pair{8102, 3}}) {
            // The amount is what the badge shows: group 8101 gives "MAX+5" and group 8102 gives
            // "MAX+3".
            Pet pet;
            pet.unitGroup = group;
            pet.content = "arenaticket";
            pet.amount = amount;
            GameBalance::petData->pet.push_back(pet);
        }
    }
    // Starts from a fresh Money, so whatever other balances were there are dropped, not kept.
    void SetTickets(int arena, int hero) {
        data_->_moneyData = Money{};
        data_->_moneyData->pvp_ticket = arena;
        data_->_moneyData->pvp_hero_ticket = hero;
    }
    // Keeps the order given, which matters when two ticket pets are owned: the later one decides
    // the bonus.
    void SetPets(const std::vector<int>& groups) {
        UserPetData pets;
        for (const int group : groups) {
            UserPet pet;
            pet.pet_unit_group = group;
            pets.userPetList.push_back(pet);
        }
        data_->SetUserPet(std::move(pets));
    }
    struct Event {
        int mode;
        int value;
        platform::TimeSpan endFromNow;
    };
    void SetEvents(const std::vector<Event>& events) {
        BonusEventData data;
        // The list is created even when no events are passed, so "no events" means an empty list
        // and not an absent one.
        data._bonusEvent.emplace();
        for (const Event& e : events) {
            BonusEvent row;
            row.bonus_mode_type = e.mode;
            row.bonus_value = e.value;
            // The start lies a day after the clock used for the reply, yet the cases expect such
            // events to count. A check added on the start date would therefore turn those cases
            // red.
            row.start_date = DateText(kMidSeason + platform::TimeSpan::FromDays(1));
            row.end_date = DateText(kMidSeason + e.endFromNow);
            data._bonusEvent->push_back(row);
        }
        data_->SetCurrentBonusEventData(std::move(data));
    }
    // Builds one opponent as JSON text. The nickname goes in unescaped, so a quote or backslash in
    // it would break the reply; angle brackets are fine. The default icon and frame are ones the
    // profile table knows.
    static std::string Opponent(int usn, const std::string& nick, int score = 1200,
                                int power = 34000, int icon = 1002, int frame = 2003) {
        return R"({"usn":)" + std::to_string(usn) + R"(,"nickname":")" + nick + R"(","score":)" +
               std::to_string(score) + R"(,"power":)" + std::to_string(power) + R"(,"icon":)" +
               std::to_string(icon) + R"(,"borderline":)" + std::to_string(frame) +
               R"(,"mark":3002})";
    }
    // User numbers and names run in step: entry 0 is 2001 "Rival1", entry 1 is 2002 "Rival2". A
    // count of 0 gives "[]".
    static std::string Opponents(int count) {
        std::string list;
        for (int i = 0; i < count; ++i)
            list += (i ? "," : "") + Opponent(2001 + i, "Rival" + std::to_string(i + 1));
        return "[" + list + "]";
    }
    /// Opens the ladder's match list through its start button.
    void OpenMatchList(const Ladder& ladder) {
        // On return the panel is open but its opponents have not arrived, so a test can still look
        // at the state before the reply. The ASSERT at the end leaves only this helper when it
        // fails; the calling test goes on.
        EnterArenaTab();
        OpenLadderWith(ladder, RankReply(3));
        TapPath(std::string(ladder.screen) + "/StartBtn");
        // The refresh test sees the loading screen up right after its tap and gone after this same
        // wait.
        Wait(2.1);
        ASSERT_TRUE(Shown(std::string(ladder.screen) + "/BattleMatchUI"));
    }
    /// Answers the waiting opponent request with the server clock exactly at kMidSeason when
    /// the reply is taken (frames without time), so an event ending now is on its boundary.
    void AnswerOpponentsAtMidSeason(const Ladder& ladder, const std::string& reply) {
        data_->SetServerTime(kMidSeason);
        transport_->Script({.urlContains = ladder.matchList, .body = reply});
        H().StepFrames(3, 0.0);
    }
    std::string Panel(const Ladder& ladder, const std::string& path) {
        return std::string(ladder.screen) + "/BattleMatchUI/" + path;
    }
    glm::vec2 PositionOf(const std::string& path) {
        return Obj(path)->GetComponent<engine::RectTransform>()->AnchoredPosition();
    }
    // Collects names from visible rows in order and skips hidden ones, so text left over in a
    // hidden row does not count. A gap in the middle would not be visible in the result, only a
    // missing name.
    std::vector<std::string> ShownRivals(const Ladder& ladder) {
        std::vector<std::string> names;
        for (int i = 0; i < 6; ++i) {
            const std::string row = Panel(ladder, "MatchList/MatchItem_" + std::to_string(i));
            if (Shown(row))
                names.push_back(TextOf(row + "/Name"));
        }
        return names;
    }
};

// Opens a list per case and reads the ticket line twice, before and after the opponents arrive.
// The second text is the owned tickets over the maximum, coloured once a bonus raises it.
TEST_F(MatchListTest, TheTicketLineShowsTheMaximumAndItsBadges) {
    using platform::TimeSpan;
    // Added to kMidSeason this gives an end date equal to the clock at the reply, the last moment
    // that still counts. One second less is the first that does not.
    const TimeSpan endsNow = TimeSpan::Zero();
    const TimeSpan endedASecondAgo = TimeSpan::FromSeconds(-1);
    const TimeSpan tomorrow = TimeSpan::FromDays(1);
    // The position is that of the badge's Bonus object. Text and position are compared only when
    // shown is true, so the values in a hidden badge are never read.
    struct Badge {
        bool shown;
        const char* text;
        glm::vec2 bonus;
    };
    struct Case {
        const char* name;
        const Ladder* ladder;
        bool purchased;
        std::vector<int> pets;
        std::vector<Event> events;
        const char* line;
        Badge pet;
        Badge event;
    };
    const Badge none{false, "", {0, 0}};
    const std::string coloured = "/\u200B<color=#35DAFB>";
    // The maximum starts at 20 for the arena and 10 for the hero arena; the purchase adds 10 or 5.
    // A pet with 5 and an event with 4 on top of the purchase give 20 + 10 + 5 + 4 = 39. Bonuses
    // of one kind do not add up: pets 5 then 3 and mode 3 events 4 then 6 give 20 + 3 + 6 = 29,
    // while the mode 5 event counts for the hero arena alone. The zero-width space before the
    // colour tag is part of the expected text.
    const std::vector<Case> cases = {
        {"nothing", &kArena, false, {}, {}, "5/20", none, none},
        {"the purchase alone",
         &kArena,
         true,
         {},
         {},
         "5/\u200B<color=#35DAFB>30</color>",
         none,
         none},
        {"a ticket pet alone",
         &kArena,
         false,
         {8001, 8101},
         {},
         "5/\u200B<color=#35DAFB>25</color>",
         {true, "MAX+5", {0, 0}},
         none},
        {"a running event alone",
         &kArena,
         false,
         {},
         {{3, 4, tomorrow}},
         "5/\u200B<color=#35DAFB>24</color>",
         none,
         {true, "MAX+4", {-3, 0}}},
        {"a pet and an event",
         &kArena,
         true,
         {8101},
         {{3, 4, tomorrow}},
         "5/\u200B<color=#35DAFB>39</color>",
         {true, "MAX+5", {0, 14}},
         {true, "MAX+4", {-3, -26}}},
        {"an event ending at this very second counts",
         &kArena,
         false,
         {},
         {{3, 4, endsNow}},
         "5/\u200B<color=#35DAFB>24</color>",
         none,
         {true, "MAX+4", {-3, 0}}},
        {"an event that ended a second ago does not",
         &kArena,
         false,
         {},
         {{3, 4, endedASecondAgo}},
         "5/20",
         none,
         none},
        {"the last pet and the last event win",
         &kArena,
         false,
         {8101, 8102},
         {{3, 4, tomorrow}, {5, 9, tomorrow}, {3, 6, tomorrow}},
         "5/\u200B<color=#35DAFB>29</color>",
         {true, "MAX+3", {0, 14}},
         {true, "MAX+6", {-3, -26}}},
        {"hero arena: nothing", &kHeroArena, false, {8101}, {{3, 4, tomorrow}}, "2/10", none, none},
        {"hero arena: the purchase",
         &kHeroArena,
         true,
         {},
         {},
         "2/\u200B<color=#35DAFB>15</color>",
         none,
         none},
        {"hero arena: its event, never a pet",
         &kHeroArena,
         false,
         {8101},
         {{5, 2, tomorrow}},
         "2/\u200B<color=#35DAFB>12</color>",
         none,
         {true, "MAX+2", {-3, 0}}},
    };
    for (const Case& c : cases) {
        // The test framework has already run SetUp once before the body, so even the first case
        // restarts.
        Restart();
        SetUp();
        SetTickets(5, 2);
        data_->SetIsPurchasedColloseum(c.purchased);
        SetPets(c.pets);
        SetEvents(c.events);
        OpenMatchList(*c.ladder);
        const Ladder& ladder = *c.ladder;
        // Until the opponents arrive the line is the plain one.
        EXPECT_EQ(TextOf(Panel(ladder, "TryCount/CountText")),
                  ladder.screen == std::string("ArenaUI") ? "5/20" : "2/10")
            << c.name;
        AnswerOpponentsAtMidSeason(ladder, Opponents(6));
        EXPECT_EQ(TextOf(Panel(ladder, "TryCount/CountText")), c.line) << c.name;
        // Expected hidden in the purchased cases too: the purchase raises the maximum without a
        // badge.
        EXPECT_FALSE(Shown(Panel(ladder, "TicketVIPBonus"))) << c.name;
        EXPECT_EQ(Shown(Panel(ladder, "TicketPetBonus")), c.pet.shown) << c.name;
        if (c.pet.shown) {
            EXPECT_EQ(TextOf(Panel(ladder, "TicketPetBonus/Bonus/Text")), c.pet.text) << c.name;
            // The picture stays put whether or not the event badge is there too; only the Bonus
            // part moves, from 0 to 14.
            EXPECT_EQ(PositionOf(Panel(ladder, "TicketPetBonus/Image")), glm::vec2(-300, 26.8f))
                << c.name;
            EXPECT_EQ(PositionOf(Panel(ladder, "TicketPetBonus/Bonus")), c.pet.bonus) << c.name;
        }
        EXPECT_EQ(Shown(Panel(ladder, "TicketEventBonus")), c.event.shown) << c.name;
        if (c.event.shown) {
            EXPECT_EQ(TextOf(Panel(ladder, "TicketEventBonus/Bonus/Text")), c.event.text) << c.name;
            EXPECT_EQ(PositionOf(Panel(ladder, "TicketEventBonus/Bonus")), c.event.bonus) << c.name;
        }
    }
}

// Sends seven, three and then no opponents to the same open list, without a restart, so that rows
// filled earlier could show through if they were not hidden.
TEST_F(MatchListTest, RowsShowTheOpponentsAndARowWithoutOneIsHidden) {
    SetTickets(5, 5);
    OpenMatchList(kArena);
    // A nickname is shown as written, never as markup; the power grouped, the score plain.
    AnswerOpponentsAtMidSeason(kArena, "[" + Opponent(2001, "<b>Bold</b>", 1234567, 1234567) + "," +
                                           Opponent(2002, "Plain", 80, 0, 9999, 9998) + "," +
                                           Opponent(2003, "C") + "," + Opponent(2004, "D") + "," +
                                           Opponent(2005, "E") + "," + Opponent(2006, "F") + "," +
                                           Opponent(2007, "Seventh") + "]");
    // Seven were sent for six rows, so "Seventh" must not appear.
    EXPECT_EQ(ShownRivals(kArena),
              (std::vector<std::string>{"<b>Bold</b>", "Plain", "C", "D", "E", "F"}));
    const std::string first = Panel(kArena, "MatchList/MatchItem_0/");
    EXPECT_FALSE(Obj(first + "Name")->GetComponent<engine::Text>()->supportRichText);
    // Power and score were sent as the same number, so the two texts differ by formatting alone.
    EXPECT_EQ(TextOf(first + "Power/Text"), "1,234,567");
    EXPECT_EQ(TextOf(first + "Point/Text"), "1234567");
    EXPECT_EQ(TextOf(first + "StartBtn/Text"), Str("20244"));
    EXPECT_EQ(SpriteOf(first + "Portrait"), "Sprites/PlayerInfo/Profile/Icon_Emberknight");
    EXPECT_EQ(SpriteOf(first + "Portrait/Frame"), "Sprites/PlayerInfo/Profile/Frame_Gold");
    // Pictures the profile table does not know keep the row's own.
    const std::string second = Panel(kArena, "MatchList/MatchItem_1/");
    EXPECT_EQ(TextOf(second + "Power/Text"), "0");
    EXPECT_EQ(SpriteOf(second + "Portrait"), "Sprites/PlayerInfo/Profile/Icon_Basic");
    EXPECT_EQ(SpriteOf(second + "Portrait/Frame"), "Sprites/PlayerInfo/Profile/Frame_Basic");
    // The row background is out of use: a tap on the row opens no profile.
    EXPECT_FALSE(Obj(first + "Bg")->GetComponent<engine::Button>()->interactable);
    TapPath(first + "Bg");
    EXPECT_EQ(SentCount("users/profile/2001"), 0);

    // A shorter list hides the rows past its end instead of leaving earlier opponents there.
    TapPath(Panel(kArena, "RefreshButton"));
    Wait(2.1);
    AnswerOpponentsAtMidSeason(kArena, Opponents(3));
    EXPECT_EQ(ShownRivals(kArena), (std::vector<std::string>{"Rival1", "Rival2", "Rival3"}));
    TapPath(Panel(kArena, "RefreshButton"));
    Wait(2.1);
    // An empty array is a valid answer that clears the list, unlike the object in the failed
    // refresh test, which counts as a failure and keeps the rows.
    AnswerOpponentsAtMidSeason(kArena, "[]");
    EXPECT_TRUE(ShownRivals(kArena).empty());
}

// Fills the list once, then lets the refresh fail in two ways that must look the same to the
// player.
TEST_F(MatchListTest, AFailedRefreshKeepsTheRowsAndBadgesAndSaysSo) {
    for (const char* failure : {"no reply", "not a list"}) {
        Restart();
        SetUp();
        SetTickets(5, 5);
        data_->SetIsPurchasedColloseum(true);
        SetEvents({{3, 4, platform::TimeSpan::FromDays(1)}});
        OpenMatchList(kArena);
        AnswerOpponentsAtMidSeason(kArena, Opponents(6));
        // 20 + 10 for the purchase + 4 for the event. It is asserted because the later return to
        // "5/20" would prove nothing if the bonus had never been shown.
        ASSERT_EQ(TextOf(Panel(kArena, "TryCount/CountText")), "5/\u200B<color=#35DAFB>34</color>");
        TapPath(Panel(kArena, "RefreshButton"));
        EXPECT_TRUE(Shown("LoadingFullScreen")) << failure;
        Wait(2.1);
        EXPECT_FALSE(Shown("LoadingFullScreen")) << failure;
        // The second failure is well-formed JSON with an object where the array of opponents
        // belongs, so parsing alone does not catch it.
        if (std::string(failure) == "no reply")
            AnswerHeld(kArena.matchList, std::nullopt);
        else
            AnswerHeld(kArena.matchList, R"({"_rivals":[]})");
        EXPECT_EQ(Notice(), Str("20036")) << failure;
        EXPECT_EQ(ShownRivals(kArena).size(), 6u) << failure;
        EXPECT_EQ(TextOf(Panel(kArena, "MatchList/MatchItem_0/Name")), "Rival1") << failure;
        // The line went back to its plain form when the refresh was sent; the badge stays.
        EXPECT_EQ(TextOf(Panel(kArena, "TryCount/CountText")), "5/20") << failure;
        EXPECT_TRUE(Shown(Panel(kArena, "TicketEventBonus"))) << failure;
    }
}

// Taps the second row's fight button and follows it through both gates: the client's own ticket
// count, then the server's reply.
TEST_F(MatchListTest, AFightStartsOnlyOnExactlyOneAndATapWaitsForItsCheck) {
    struct Case {
        const char* name;
        const Ladder* ladder;
        int tickets;
        std::optional<std::string> reply;  // nothing: a failed transfer
        bool fights;
    };
    // "1 " would pass if the reply were read as a number, so that case holds the comparison to the
    // exact text. With no tickets the reply is never used, as no check is sent.
    const std::vector<Case> cases = {
        {"no ticket", &kArena, 0, "1", false},
        {"a one and a space", &kArena, 3, "1 ", false},
        {"a zero", &kArena, 3, "0", false},
        {"an empty reply", &kArena, 3, "", false},
        {"a failed check", &kArena, 3, std::nullopt, false},
        {"exactly one", &kArena, 3, "1", true},
        {"hero arena: no ticket", &kHeroArena, 0, "1", false},
        {"hero arena: exactly one", &kHeroArena, 2, "1", true},
    };
    for (const Case& c : cases) {
        Restart();
        SetUp();
        const bool hero = c.ladder == &kHeroArena;
        // The other ladder gets 9 tickets, so a client that read the wrong counter would let the
        // "no ticket" cases through.
        SetTickets(hero ? 9 : c.tickets, hero ? c.tickets : 9);
        OpenMatchList(*c.ladder);
        AnswerOpponentsAtMidSeason(*c.ladder, Opponents(6));
        const std::string fight = Panel(*c.ladder, "MatchList/MatchItem_1/StartBtn");
        TapPath(fight);
        if (c.tickets == 0) {
            EXPECT_EQ(Notice(), Str("20382")) << c.name;
            // The notice is the same as for a refused check, so the request count is what shows
            // that the client stopped by itself.
            EXPECT_EQ(SentCount(c.ladder->ticketCheck), 0) << c.name;
            continue;
        }
        // A second tap while the check is under way sends nothing.
        TapPath(fight);
        EXPECT_EQ(SentCount(c.ladder->ticketCheck), 1) << c.name;
        AnswerTicketCheck(*c.ladder, c.reply);
        // A pending scene change is the sign that the fight starts; it must be there for the exact
        // "1" and absent otherwise.
        EXPECT_EQ(H().GetEngine().GetWorld().HasPendingScene(), c.fights) << c.name;
        if (!c.fights) {
            EXPECT_EQ(Notice(), Str("20382")) << c.name;
            // A refused check must leave no trace: no rival chosen, no mode set, and the list
            // still open.
            EXPECT_FALSE(data_->CurrentMatchRival().has_value()) << c.name;
            EXPECT_EQ(ModeManager::GetInstance()->ModeType, ZUG::eIngameModeType::Non) << c.name;
            EXPECT_TRUE(Shown(std::string(c.ladder->screen) + "/BattleMatchUI")) << c.name;
            // The button takes a tap again once the check answered.
            TapPath("PopupUI/NoticePopup/CheckBtn");
            TapPath(fight);
            // Two in total: the first check and this new one.
            EXPECT_EQ(SentCount(c.ladder->ticketCheck), 2) << c.name;
            continue;
        }
        // Asserted because the lines below dereference the rival. Row 1 holds the second opponent,
        // hence user number 2002 with the default score of 1200.
        ASSERT_TRUE(data_->CurrentMatchRival().has_value()) << c.name;
        EXPECT_EQ(data_->CurrentMatchRival()->usn, 2002) << c.name;
        EXPECT_EQ(data_->CurrentMatchRival()->score, 1200) << c.name;
        EXPECT_EQ(ModeManager::GetInstance()->ModeType,
                  hero ? ZUG::eIngameModeType::HeroBattle : ZUG::eIngameModeType::ArenaAtt)
            << c.name;
        EXPECT_EQ(PickingManager::GetInstance()->CurrentDeckIndex, hero ? 5 : 2) << c.name;
        // The client spends no ticket itself.
        EXPECT_EQ(hero ? data_->PvpHeroTicket() : data_->PvpTicket(), c.tickets) << c.name;
    }
}

}  // namespace
