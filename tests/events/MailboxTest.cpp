// The mailbox as the top bar's mail button opens it: titles, texts, counts and the time left of
// each mail, single receipts with their list reload and press lock, the received-character
// panel, and receive-all in turn behind the overlay, also when one of its receipts fails.

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "events/RewardWindowFixture.h"
#include "platform/DateTime.h"
#include "state/MailList.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"
#include "tables/ItemDatas.h"

namespace {

// Parent object of the mail rows. Rows are found by their position below it, so an index in these
// tests means a place in the list and not a mail's number.
constexpr const char* kMailList = "PostUI/Scroll/Content";
// The server time at which the lists arrive. The default expiry, 2027-01-05 10:00:00, lies exactly
// eight days later, which is why most cases expect 8 in the day unit.
const platform::DateTime kMailClock{2026, 12, 28, 10, 0, 0};

// One mail of a scripted list. The tests fill it with designated initializers, so the order of the
// fields matters: C++ accepts the names only in the order of their declaration.
struct MailboxMail {
    int idx;
    int type = 1;
    // Decides what the row's text is: left empty, the row shows the item's name and count;
    // otherwise the message itself, even when an item is attached.
    std::string message = "";
    // The tests rely on four values: 0 hides the reward, 1 is a plain item, 3 goes on to register
    // a character, and 7 leaves the mail in place after its receipt.
    int attach = 1;
    int item = 2010006;
    int count = 100;
    std::string expire = "2027-01-05 10:00:00";
};

// Builds the body of a list reply for user 77. Messages and dates go in unescaped, so they must
// hold no quote or backslash. An empty vector gives "[]", the reply of an empty mailbox.
std::string MailJson(const std::vector<MailboxMail>& mails) {
    std::string out = "[";
    for (std::size_t i = 0; i < mails.size(); ++i) {
        const MailboxMail& m = mails[i];
        // The comma goes before each mail but the first, so no trailing comma has to be removed.
        // The std::string in the middle is needed because two character pointers cannot be added.
        out += (i ? "," : "") + std::string(R"({"idx":)") + std::to_string(m.idx) +
               R"(,"receive_user_id":77,"mail_type":)" + std::to_string(m.type) +
               R"(,"message":")" + m.message + R"(","expire_date":")" + m.expire +
               R"(","attach_type":)" + std::to_string(m.attach) + R"(,"item_code":)" +
               std::to_string(m.item) + R"(,"item_count":)" + std::to_string(m.count) + "}";
    }
    return out + "]";
}

/// Mails with the messages "mail <idx>", so that each row tells which mail it shows.
std::vector<MailboxMail> Numbered(const std::vector<int>& ids) {
    // The ids keep their order, and with it the rows: {11, 12} gives "mail 11" in row 0 and "mail
    // 12" in row 1.
    std::vector<MailboxMail> mails;
    for (const int id : ids)
        mails.push_back({.idx = id, .message = "mail " + std::to_string(id)});
    return mails;
}

// Drives the mailbox through taps and scripted replies. A request stays open until a test answers
// it, so the state between a press and its reply can be checked as well.
class MailboxTest : public RewardWindowFixture {
protected:
    // Stops with the list request still unanswered; AnswerList has to follow before there are
    // rows. A failed ASSERT here only leaves this helper, and the calling test runs on.
    void Open() {
        Enter();
        TapPath("TopUI/SettingButton");
        TapPath("TopUI/SettingList/PostButton");
        ASSERT_TRUE(Shown("PostUI"));
    }
    /// Lets the waiting list arrive (nothing: a failed transfer) without moving the clock.
    void AnswerList(const std::optional<std::string>& body) {
        // Set right before the reply is delivered, because the time left is worked out against
        // this clock. Half an hour of drift would already change the hours some cases expect.
        data_->SetServerTime(kMailClock);
        if (body) {
            transport_->Script({.urlContains = "mail/list/", .body = *body});
        } else {
            // Status 0 with a connection error stands for a transfer that got no answer. The error
            // text matters: the notice of a failed list load ends with it.
            transport_->Script({.urlContains = "mail/list/",
                                .status = 0,
                                .result = platform::WebRequestResult::ConnectionError,
                                .error = "no route"});
        }
        // Two frames deliver the reply and let the window act on it. Their length of zero keeps
        // the server time at the value set above.
        H().StepFrames(2, 0.0);
    }
    // The usual start of a test: afterwards one list request has been sent and answered, which is
    // why later counts of list requests begin at 1.
    void OpenWith(const std::vector<MailboxMail>& mails) {
        Open();
        AnswerList(MailJson(mails));
    }
    // Looks the row up at each call. Lists that arrive later rebind or remove rows, so a pointer
    // kept from before an answer may show another mail or none.
    engine::GameObject* MailRow(std::size_t i) { return Row(kMailList, i); }
    // Reads the texts from top to bottom, so that one comparison covers the number of rows, their
    // order and the mail each one shows.
    std::vector<std::string> RowTexts() {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < RowCount(kMailList); ++i)
            out.push_back(TextIn(MailRow(i), "Desc"));
        return out;
    }
    // The table entry is used without a check, so the code must exist in the item table.
    static std::string ItemName(int code) {
        return LocalManager::GetStr(GameBalance::itemData->GetItem(code)->stringIndex);
    }
    // Composes the expected label from the number, the unit's text and a closing word. Unit
    // "20040" goes with whole days and "20041" with hours, so 20 hours left is Left(20, "20041").
    static std::string Left(int number, const char* unit) {
        return std::to_string(number) + Str(unit) + " " + Str("20302");
    }
};

// With no mails there is nothing to start, so the button must neither send a receipt nor raise the
// overlay, which no reply would then take down.
TEST_F(MailboxTest, AnEmptyMailboxShowsNoRowsAndReceiveAllDoesNothing) {
    OpenWith({});
    EXPECT_EQ(SentCount("mail/list/77"), 1);
    EXPECT_TRUE(Hub()->shipPaused);
    EXPECT_EQ(TextOf("PostUI/MailCount/Text"), "0");
    EXPECT_EQ(RowCount(kMailList), 0u);
    TapPath("PostUI/ReceiveAllBtn");
    EXPECT_EQ(SentCount("mail/attach/"), 0);
    EXPECT_FALSE(Hub()->loadingScreenOpen);
}

// All cases are loaded as one mailbox, and case i is checked against row i. A new case must
// therefore only be added to the table, with an idx of its own.
TEST_F(MailboxTest, EachMailShowsItsTitleTextCountAndTimeLeft) {
    // The title is a string code that is looked up at the comparison, while desc, count and left
    // hold the finished text.
    struct Case {
        const char* name;
        MailboxMail mail;
        const char* title;
        std::string desc;
        bool attachment;
        std::string count;
        std::string left;
    };
    const std::string gold = ItemName(2010001);
    // Types 1 and 10 share a title, 11 and 12 another, 13 has its own, and the rest fall back to
    // "20057". Counts are written out below a million and in thousands from there: 999,999 stays,
    // 1,500,000 becomes 1,500K. Three jewels show 60, so one item counts as 20. Time left is cut
    // to whole days, or to hours below one day: 3 days 5 hours gives 3, 30 minutes gives 0, and a
    // mail that ran out an hour ago also gives 0.
    const Case cases[] = {
        {"type 1",
         {.idx = 1, .type = 1},
         "20058",
         ItemName(2010006) + " x100",
         true,
         "100",
         Left(8, "20040")},
        {"type 10",
         {.idx = 2, .type = 10},
         "20058",
         ItemName(2010006) + " x100",
         true,
         "100",
         Left(8, "20040")},
        {"type 11",
         {.idx = 3, .type = 11},
         "25170",
         ItemName(2010006) + " x100",
         true,
         "100",
         Left(8, "20040")},
        {"type 12",
         {.idx = 4, .type = 12},
         "25170",
         ItemName(2010006) + " x100",
         true,
         "100",
         Left(8, "20040")},
        {"type 13",
         {.idx = 5, .type = 13},
         "25179",
         ItemName(2010006) + " x100",
         true,
         "100",
         Left(8, "20040")},
        {"type 14 falls back",
         {.idx = 6, .type = 14},
         "20057",
         ItemName(2010006) + " x100",
         true,
         "100",
         Left(8, "20040")},
        {"a negative type falls back",
         {.idx = 7, .type = -1},
         "20057",
         ItemName(2010006) + " x100",
         true,
         "100",
         Left(8, "20040")},
        // Gold is counted in gold: 2,000 items of 1,000 gold.
        {"gold in thousands",
         {.idx = 8, .item = 2010001, .count = 2000, .expire = "2026-12-31 15:00:00"},
         "20058",
         gold + " x2000",
         true,
         "2,000K",
         Left(3, "20040")},
        {"gold below a million",
         {.idx = 9, .item = 2010001, .count = 5, .expire = "2026-12-29 06:00:00"},
         "20058",
         gold + " x5",
         true,
         "5,000",
         Left(20, "20041")},
        {"jewels",
         {.idx = 10, .item = 2020101, .count = 3, .expire = "2026-12-28 10:30:00"},
         "20058",
         ItemName(2020101) + " x3",
         true,
         "60",
         Left(0, "20041")},
        {"another kind keeps its count",
         {.idx = 11, .item = 2040001, .count = 1500000, .expire = "2026-12-28 09:00:00"},
         "20058",
         ItemName(2040001) + " x1500000",
         true,
         "1,500K",
         Left(0, "20041")},
        {"just below a million",
         {.idx = 12, .item = 2040001, .count = 999999},
         "20058",
         ItemName(2040001) + " x999999",
         true,
         "999,999",
         Left(8, "20040")},
        // The server's message is shown as written, tags and all.
        {"a message without attachment",
         {.idx = 13, .type = 0, .message = "Hi <b>all</b>", .attach = 0},
         "20057",
         "Hi <b>all</b>",
         false,
         "100",
         Left(8, "20040")},
    };
    // Copied in table order, since the loop below pairs rows and cases by index.
    std::vector<MailboxMail> mails;
    for (const Case& c : cases)
        mails.push_back(c.mail);
    OpenWith(mails);
    EXPECT_EQ(TextOf("PostUI/MailCount/Text"), std::to_string(std::size(cases)));
    // An ASSERT, because the loop would otherwise look for rows that do not exist.
    ASSERT_EQ(RowCount(kMailList), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        engine::GameObject* row = MailRow(i);
        EXPECT_EQ(TextIn(row, "Title"), Str(c.title)) << c.name;
        EXPECT_EQ(TextIn(row, "Desc"), c.desc) << c.name;
        // Rich text is on only for the text the client puts together itself. With a server message
        // it must be off, or "<b>" would turn into bold type and vanish from view.
        EXPECT_EQ(row->FindChild("Desc")->GetComponent<engine::Text>()->supportRichText,
                  c.mail.message.empty())
            << c.name;
        EXPECT_EQ(ShownIn(row, "Reward"), c.attachment) << c.name;
        // Checked for a hidden reward too: the mail without attachment still has 100 in its count
        // label.
        EXPECT_EQ(TextIn(row, "Reward/Count"), c.count) << c.name;
        EXPECT_EQ(TextIn(row, "RemainDate"), c.left) << c.name;
    }
    // The icon's longer side is 65.
    auto* icon = MailRow(0)->FindChild("Reward/Icon")->GetComponent<engine::Image>();
    ASSERT_NE(icon->sprite, nullptr);
    const auto rect = icon->GetRectTransform()->GetRect();
    // Taking the larger side makes the check hold for wide and tall sprites alike.
    EXPECT_FLOAT_EQ(std::max(rect.width, rect.height), 65.0f);
}

// Follows the press lock over both steps of a receipt, the attach request and the list reload, and
// then checks that rows are bound anew by position.
TEST_F(MailboxTest, ReceivingTheThirdOfFiveRebindsTheRowsInTheNewListsOrder) {
    OpenWith(Numbered({11, 12, 13, 14, 15}));
    TapIn(MailRow(2), "ReceiveBtn");
    // The second press comes before any answer and must be swallowed; otherwise the same mail
    // would be requested twice.
    TapIn(MailRow(2), "ReceiveBtn");
    // The address ends in the mail's idx and the user's id, so 13-77 proves that the third row
    // sent its own mail.
    EXPECT_EQ(SentTo("mail/attach/"), std::vector<std::string>{"GET mail/attach/13-77"});

    ASSERT_TRUE(AnswerHeld("mail/attach/13-77", "{}"));
    // One request came from opening the window, the second follows from the receipt that went
    // through.
    EXPECT_EQ(SentCount("mail/list/77"), 2);
    // Until the list is in, the row is still held.
    TapIn(MailRow(2), "ReceiveBtn");
    EXPECT_EQ(SentCount("mail/attach/"), 1);
    // Mail 13 is gone, so row 2 now stands for mail 14 and row 3 for mail 15.
    AnswerList(MailJson(Numbered({11, 12, 14, 15})));
    EXPECT_EQ(TextOf("PostUI/MailCount/Text"), "4");
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"mail 11", "mail 12", "mail 14", "mail 15"}));

    // A list that came back shorter than the rows keeps no row without a mail.
    TapIn(MailRow(0), "ReceiveBtn");
    ASSERT_TRUE(AnswerHeld("mail/attach/11-77", "{}"));
    // The reply also lacks mails 12 and 14, so four rows have to shrink to one at once and not
    // merely by the mail just received.
    AnswerList(MailJson(Numbered({15})));
    EXPECT_EQ(RowTexts(), std::vector<std::string>{"mail 15"});
    TapIn(MailRow(0), "ReceiveBtn");
    ASSERT_TRUE(AnswerHeld("mail/attach/15-77", "{}"));
    AnswerList("[]");
    EXPECT_EQ(RowCount(kMailList), 0u);
    EXPECT_EQ(TextOf("PostUI/MailCount/Text"), "0");
}

// Covers three ways a receipt can end badly: its transfer fails, the reload after it fails, or the
// mail is no longer in the held list.
TEST_F(MailboxTest, AReceiptThatFailsOrCannotStartFreesItsRowAndShowsTheNotice) {
    OpenWith(Numbered({11, 12}));
    // The transfer fails: the notice, and the row takes a press again.
    TapIn(MailRow(0), "ReceiveBtn");
    ASSERT_TRUE(AnswerHeld("mail/attach/11-77", std::nullopt));
    // The notice of a failed receipt carries no transfer error, unlike that of a failed list load
    // further down, which adds "no route".
    EXPECT_EQ(Notice(), Str("20036"));
    EXPECT_FALSE(Hub()->loadingScreenOpen);
    // Still the request from opening: a receipt that failed does not read the list again.
    EXPECT_EQ(SentCount("mail/list/77"), 1);
    TapPath("PopupUI/NoticePopup/CheckBtn");
    TapIn(MailRow(0), "ReceiveBtn");
    // The first request failed and this is the second, so the lock was released by the failure.
    EXPECT_EQ(SentCount("mail/attach/11-77"), 2);

    // The receipt goes through but the list does not come back: the rows are free again.
    ASSERT_TRUE(AnswerHeld("mail/attach/11-77", "{}"));
    AnswerList(std::nullopt);
    EXPECT_EQ(Notice(), Str("20036") + "no route");
    TapPath("PopupUI/NoticePopup/CheckBtn");
    TapIn(MailRow(0), "ReceiveBtn");
    EXPECT_EQ(SentCount("mail/attach/11-77"), 3);
    ASSERT_TRUE(AnswerHeld("mail/attach/11-77", "{}"));
    AnswerList(MailJson(Numbered({12})));

    // A mail the held list no longer has cannot be received: nothing is sent.
    data_->mailList = MailList{};
    // The row still shows mail 12, but the press looks the mail up in the held list, which is now
    // empty.
    TapIn(MailRow(0), "ReceiveBtn");
    EXPECT_EQ(SentCount("mail/attach/12-77"), 0);
    EXPECT_EQ(Notice(), Str("20036"));
}

// An attach type of 7 is the exception to the usual reload: the receipt succeeds, the list request
// count stays at 1, and the lock must open without a new list.
TEST_F(MailboxTest, AMailOfKindSevenStaysWithoutAListReloadAndTakesAPressAgain) {
    OpenWith({{.idx = 21, .message = "kind 7", .attach = 7, .item = 2040001, .count = 1}});
    TapIn(MailRow(0), "ReceiveBtn");
    ASSERT_TRUE(AnswerHeld("mail/attach/21-77", "{}"));
    EXPECT_EQ(SentCount("mail/list/77"), 1);
    EXPECT_EQ(RowTexts(), std::vector<std::string>{"kind 7"});
    TapIn(MailRow(0), "ReceiveBtn");
    EXPECT_EQ(SentCount("mail/attach/21-77"), 2);
}

// Two requests in a row lead to the panel: the receipt, then the registration under users/deck.
// The second round lets the registration fail, which must end in a notice in place of the panel.
TEST_F(MailboxTest, ACharacterReceivedFromItsRowIsShownOnceTheServerTookItIn) {
    for (const bool registered : {true, false}) {
        Restart();
        // GoogleTest calls SetUp once per test, so a round that needs a fresh game has to call it
        // itself after Restart.
        SetUp();
        // The tables of this engine's boot.
        const CharacterData* unit = GameBalance::characterData->GetCharacter(100101);
        ASSERT_NE(unit, nullptr);
        OpenWith({{.idx = 31, .attach = 3, .item = 100101, .count = 1}});
        TapIn(MailRow(0), "ReceiveBtn");
        ASSERT_TRUE(AnswerHeld("mail/attach/31-77", "{}"));
        // The receipt alone must not open the panel; the registration is still unanswered here.
        EXPECT_FALSE(Shown("PostUI/ReceiveUI"));
        ASSERT_TRUE(AnswerHeld("users/deck/77",
                               registered ? std::optional<std::string>("1") : std::nullopt));
        EXPECT_EQ(Shown("PostUI/ReceiveUI"), registered) << registered;
        if (!registered) {
            EXPECT_EQ(Notice(), Str("20036"));
            // Without a registration there is no panel whose picture, name and button could be
            // checked.
            continue;
        }
        EXPECT_EQ(SpriteOf("PostUI/ReceiveUI/Image"), "UITexture/Character/" + unit->thumbnail);
        EXPECT_EQ(TextOf("PostUI/ReceiveUI/Name"), Str(unit->stringIndex.c_str()));
        TapPath("PostUI/ReceiveUI/CheckBtn");
        EXPECT_FALSE(Shown("PostUI/ReceiveUI"));
    }
}

// The run is a chain: the answer to one receipt sends the next. The list is read again once at the
// end and not after each mail.
TEST_F(MailboxTest, ReceiveAllTakesTheMailsInTurnAndReadsTheListAgain) {
    std::vector<MailboxMail> mails = Numbered({41, 42});
    mails.push_back({.idx = 43, .attach = 3, .item = 100101, .count = 1});
    OpenWith(mails);
    TapPath("PostUI/ReceiveAllBtn");
    EXPECT_TRUE(Hub()->loadingScreenOpen);
    // Only the first receipt is on its way, although three mails are waiting.
    EXPECT_EQ(SentTo("mail/attach/"), std::vector<std::string>{"GET mail/attach/41-77"});
    ASSERT_TRUE(AnswerHeld("mail/attach/41-77", "{}"));
    EXPECT_EQ(SentCount("mail/attach/42-77"), 1);
    EXPECT_TRUE(Hub()->loadingScreenOpen);
    ASSERT_TRUE(AnswerHeld("mail/attach/42-77", "{}"));
    ASSERT_TRUE(AnswerHeld("mail/attach/43-77", "{}"));
    // Done: the rows are gone, the overlay is down, the lobby's notice shows and the list and
    // its count are read again.
    EXPECT_FALSE(Hub()->loadingScreenOpen);
    EXPECT_EQ(Notice(), Str("20044"));
    EXPECT_EQ(RowCount(kMailList), 0u);
    EXPECT_FALSE(data_->mailRecieveAction);
    // The opening's request and the one after the last receipt; a reload per mail would give four.
    EXPECT_EQ(SentCount("mail/list/77"), 2);
    // The character of the last mail is registered, without its panel during a receive-all.
    ASSERT_TRUE(AnswerHeld("users/deck/77", "1"));
    EXPECT_FALSE(Shown("PostUI/ReceiveUI"));
    AnswerList(MailJson(Numbered({44})));
    EXPECT_EQ(TextOf("PostUI/MailCount/Text"), "1");
    // The held list must follow the reply as the rows do, since receipts look their mail up in it.
    EXPECT_EQ(data_->mailList->mailList.size(), 1u);
    EXPECT_EQ(RowTexts(), std::vector<std::string>{"mail 44"});

    // The button is free again.
    TapPath("PopupUI/NoticePopup/CheckBtn");
    TapPath("PostUI/ReceiveAllBtn");
    EXPECT_EQ(SentCount("mail/attach/44-77"), 1);
}

// The same outcome is expected for both causes, a failed transfer and a mail that left the held
// list. Only the number of requests for mail 52 differs.
TEST_F(MailboxTest, ReceiveAllStopsAtTheFirstReceiptThatFailsOrCannotStart) {
    for (const bool fails : {true, false}) {
        Restart();
        SetUp();
        OpenWith(Numbered({51, 52, 53}));
        TapPath("PostUI/ReceiveAllBtn");
        if (!fails) {
            // Mail 52 left the held list meanwhile: its receipt cannot start.
            MailList held;
            held.mailList = data_->mailList->mailList;
            // Position 1 is mail 52. The change is made on a copy that then replaces the held list
            // while the receipt of mail 51 is still open.
            held.mailList.erase(held.mailList.begin() + 1);
            data_->mailList = held;
        }
        // This answer makes the run move on to mail 52, where it has to stop.
        ASSERT_TRUE(AnswerHeld("mail/attach/51-77", "{}"));
        if (fails) {
            ASSERT_TRUE(AnswerHeld("mail/attach/52-77", std::nullopt));
        }
        // A failing transfer was sent once; a mail missing from the list is noticed before
        // anything is sent.
        EXPECT_EQ(SentCount("mail/attach/52-77"), fails ? 1 : 0) << fails;
        EXPECT_EQ(SentCount("mail/attach/53-77"), 0) << fails;
        EXPECT_FALSE(Hub()->loadingScreenOpen) << fails;
        EXPECT_EQ(Notice(), Str("20036")) << fails;
        EXPECT_FALSE(data_->mailRecieveAction) << fails;
        // The list is read again even after a stop, because mail 51 was taken and must leave the
        // rows.
        EXPECT_EQ(SentCount("mail/list/77"), 2) << fails;
        AnswerList(MailJson(Numbered({52, 53})));
        EXPECT_EQ(RowTexts(), (std::vector<std::string>{"mail 52", "mail 53"})) << fails;
        // Nothing of the stopped run goes on, and a new run starts from the new list.
        H().StepFrames(3);
        EXPECT_EQ(SentCount("mail/attach/53-77"), 0) << fails;
        TapPath("PopupUI/NoticePopup/CheckBtn");
        TapPath("PostUI/ReceiveAllBtn");
        // The new run begins with mail 52 again: its second request if the first one failed,
        // otherwise its first.
        EXPECT_EQ(SentCount("mail/attach/52-77"), fails ? 2 : 1) << fails;
    }
}

// Closing has to undo what opening did, both when the window shuts itself for lack of a user and
// when the player leaves it.
TEST_F(MailboxTest, WithoutAUserTheMailboxClosesAtOnceAndLeavingDestroysTheRows) {
    Enter();
    // Removed only after entering, so that the lobby itself still starts with a user.
    data_->userId.reset();
    TapPath("TopUI/SettingButton");
    TapPath("TopUI/SettingList/PostButton");
    EXPECT_FALSE(Shown("PostUI"));
    EXPECT_FALSE(Hub()->ObjClickOff());
    EXPECT_FALSE(Hub()->shipPaused);

    // The same window is opened again with a user, which shows that the refused opening left
    // nothing behind that blocks it.
    data_->userId = "77";
    TapPath("TopUI/SettingButton");
    TapPath("TopUI/SettingList/PostButton");
    AnswerList(MailJson(Numbered({61, 62})));
    ASSERT_EQ(RowCount(kMailList), 2u);
    TapPath("PostUI/BackBtn");
    // A frame passes before the rows are counted, so that their removal has taken effect.
    H().StepFrames(1);
    EXPECT_FALSE(Shown("PostUI"));
    EXPECT_FALSE(Hub()->ObjClickOff());
    EXPECT_EQ(RowCount(kMailList), 0u);
}

}  // namespace
