// The older home screen ("OldLobbyScene"): its shell (currency labels, exit question), the home
// panel (idle-chest gauge and collection, mail badge, advertisement balloon, reward chest), the
// mail popup with its rows, the received-character popup, the growth help popup and the mover.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Image.h"
#include "lobby/GrowthHelpController.h"
#include "lobby/LobbyAdMove.h"
#include "lobby/LobbyFixture.h"
#include "platform/Format.h"
#include "services/AdManager.h"
#include "state/Army.h"
#include "state/ArmyData.h"
#include "state/InventoryData.h"
#include "state/Money.h"
#include "state/RewardChest.h"
#include "state/UserRewardChest.h"

namespace {

/// One mail as the list reply carries it.
struct Mail {
    // Becomes the first number of the receipt request: mail 12 of user 77 is asked for as
    // "mail/attach/12-77".
    int idx;
    // Selects the title of the row: 0 gives text 20057, 1 gives 20058 and 2 gives 20060.
    int mailType;
    // With 0 nothing is attached and the row offers deletion; the other values used here (1, 2 and
    // 4) get a receive button and an amount.
    int attachType;
    int itemCode;
    // Counted in units of the item, so 3 of the gold item stand for 3000 gold; with attach type 4
    // the number is shown as it is, 1234 for 1234.
    int itemCount;
    std::string message;
};

// Builds the JSON text by hand. The message goes in without escaping, so a test message must hold
// no quote, backslash or line break.
std::string MailListReply(const std::vector<Mail>& mails) {
    std::string out = "[";
    for (const Mail& m : mails) {
        // The text starts as "[", so a length above 1 means a mail has already been written and a
        // comma has to come first.
        if (out.size() > 1)
            out += ",";
        // Doubled braces are literal braces to the formatter, so "{5}}}" prints the count and then
        // closes the object. The numbers tie each field to its argument below.
        out += platform::Format(
            R"({{"idx":{0},"receive_user_id":77,"mail_type":{1},"message":"{2}",)"
            R"("expire_date":"2027-01-01 00:00:00","attach_type":{3},"item_code":{4},)"
            R"("item_count":{5}}})",
            m.idx, m.mailType, m.message, m.attachType, m.itemCode, m.itemCount);
    }
    // With no mails the result is "[]", the reply of an empty mailbox.
    return out + "]";
}

constexpr int kGoldItem = 2010001;     // type "g", 1000 gold a unit
constexpr int kUnitItem = 100101;      // type "c"
constexpr int kEpicUnitItem = 100201;  // type "c": a tier-1 epic character

// Paths in the helpers start below the root canvas. The screen has two message boxes, one in the
// shell and one in the home panel, each with its own reader. Requests stay held until a test
// answers them, which lets a test look at the state between sending and reply.
class OldHomeScreenTest : public LobbyFixture {
protected:
    /// Loads the screen as it is met after a login: the data are initialised already.
    void EnterOld(bool afterLogin = true) {
        // Has to be set before the scene loads, because the shell looks at it while starting and
        // initialises the data itself when it is false.
        data_->isInitialized = afterLogin;
        H().LoadScene("OldLobbyScene");
        H().StepFrames(2);
    }
    /// The object at `path` under the root canvas, shown or hidden.
    engine::GameObject* Under(const std::string& path) {
        // The canvas is looked up again on each call, since loading a scene or restarting the game
        // replaces it and a kept pointer would dangle.
        engine::GameObject* canvas = H().Find("Canvas");
        return canvas ? canvas->FindChild(path) : nullptr;
    }
    // Like Under, but a missing object fails the test. The failure does not stop it, so a null
    // still reaches the caller.
    engine::GameObject* At(const std::string& path) {
        engine::GameObject* found = Under(path);
        EXPECT_NE(found, nullptr) << path;
        return found;
    }
    // A missing object counts as hidden and raises no failure. An object under a hidden parent
    // counts as hidden too, even if its own switch is on.
    bool Visible(const std::string& path) {
        engine::GameObject* o = Under(path);
        return o && o->ActiveInHierarchy();
    }
    // An object without a text component reads as an empty string; only a missing object is
    // reported, through At.
    std::string Label(const std::string& path) {
        engine::GameObject* o = At(path);
        auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "";
    }
    // The frame after the tap lets the screen react before the test looks at it. Effects that need
    // longer get more frames from the caller.
    void TapOn(const std::string& path) {
        if (engine::GameObject* o = At(path))
            H().Tap(*o);
        H().StepFrames(1);
    }
    /// The home panel's message box text while it is open; empty otherwise.
    std::string PanelBox() {
        // Visibility is checked first because the box keeps its object while closed, so its label
        // alone does not tell whether a notice is showing.
        return Visible("Home/PopupSimple") ? Label("Home/PopupSimple/MessageBox/Text") : "";
    }
    std::string ShellBox() {
        return Visible("PopupSimple") ? Label("PopupSimple/MessageBox/Text") : "";
    }
    // Goes through the same record that a server reply is read into, and sets gold and cash
    // together.
    void SetMoney(int gold, int cash) {
        data_->LoadMoneyFromServer(platform::JsonToRecord<::Money>(
            platform::Format(R"({{"gold":{0},"cash":{1}}})", gold, cash)));
    }
    /// Opens the mail popup and answers its list request.
    void OpenMail(const std::vector<Mail>& mails) {
        TapOn("Home/Default/MailButton");
        // An ASSERT inside a helper leaves only the helper. The test that called it goes on,
        // already marked as failed.
        ASSERT_TRUE(Visible("Home/PopupCanvas/MailPopup(Clone)"));
        ASSERT_TRUE(AnswerHeld("mail/list/77", MailListReply(mails)));
    }
    std::string Mails(const std::string& path) {
        return "Home/PopupCanvas/MailPopup(Clone)/" + path;
    }
    // The rows are the direct children of the background, in the order of the list reply, so row 1
    // is the second mail.
    engine::GameObject* Rows() { return At(Mails("Background")); }
    // Neither the row nor the child is checked for null, so the list must have been answered and
    // the row must exist before this is called.
    std::string RowText(int row, const std::string& child) {
        auto* text = Rows()->GetChild(row)->FindChild(child)->GetComponent<engine::Text>();
        return text ? text->text : "";
    }
    bool RowShows(int row, const std::string& child) {
        // Reads the child's own switch, which makes the result independent of whether the popup
        // around it is showing.
        return Rows()->GetChild(row)->FindChild(child)->ActiveSelf();
    }
    void TapRow(int row, const std::string& child) {
        H().Tap(*Rows()->GetChild(row)->FindChild(child));
        H().StepFrames(1);
    }
    /// The body of the last request sent to a path starting with `prefix`.
    std::optional<std::string> BodyOf(const std::string& prefix) {
        const auto& requests = transport_->Requests();
        // Searches from the newest request backwards, so after a repeated request the body of the
        // latest one is returned.
        for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
            // rfind with start position 0 can match only at the beginning, which makes this a
            // starts-with test on the full address.
            if ((*it)->Url().rfind(std::string(kBase) + prefix, 0) == 0)
                return (*it)->Body();
        }
        ADD_FAILURE() << "nothing sent to " << prefix;
        return std::nullopt;
    }
};

TEST_F(OldHomeScreenTest, AfterALoginTheShellStartsWithoutAFailureNoticeAndShowsTheMoney) {
    // The money is in place before the screen loads, so the labels have to show it from their
    // first fill, without a later change to trigger them.
    SetMoney(1234567, 890);
    EnterOld();
    EXPECT_EQ(ShellBox(), "");
    EXPECT_EQ(Label("TopUI/Coin/Text"), "1,234,567");
    EXPECT_EQ(Label("TopUI/Cash/Text"), "890");
    EXPECT_TRUE(Visible("TopUI"));
    EXPECT_TRUE(Visible("BottomUI"));
    EXPECT_EQ(Label("Home/Default/BeginnerButton/Text"), Str("20020"));
    EXPECT_EQ(Label("Home/Default/PremiumButton/Text"), Str("20021"));
    EXPECT_EQ(Label("Home/Default/EventButton/Text"), Str("20154"));
    EXPECT_EQ(Label("Home/Default/RankButton/Text"), Str("20155"));
    EXPECT_EQ(Label("Home/Default/MissionButton/Text"), Str("20035"));
    EXPECT_EQ(Label("Home/Default/IdleChest/Name"), Str("20108"));
    // Both requests leave on entry without a tap and are still unanswered here; the screen above
    // has to be usable without them.
    EXPECT_TRUE(IsHeld("users/attendance/info/77"));
    EXPECT_TRUE(IsHeld("mail/count/77"));
    EXPECT_FALSE(Visible("Home/AdBalloon"));
}

TEST_F(OldHomeScreenTest, TheShellReportsOnlyAnInitialisationThatDidNotHappen) {
    // The first start of a run initialises the data: no notice either.
    EnterOld(false);
    // Nothing but the screen's own start can have turned this on, as EnterOld has just set it to
    // false.
    EXPECT_TRUE(data_->isInitialized);
    EXPECT_EQ(ShellBox(), "");

    // Tables that cannot be read leave the data uninitialised: that is the failure.
    const std::filesystem::path broken =
        std::filesystem::path(testing::TempDir()) / "old-lobby-without-items";
    // A run that stopped halfway may have left this folder behind, and copying onto existing files
    // would throw.
    std::filesystem::remove_all(broken);
    // The test works on a copy, so removing a table leaves the real resources alone for the other
    // tests.
    std::filesystem::copy(ZUG_GAME_RESOURCES, broken, std::filesystem::copy_options::recursive);
    std::filesystem::remove(broken / "json" / "items.bytes");
    testsupport::GameHarnessOptions options;
    options.resources = broken;
    options.boot.tables = false;
    Restart(options);
    SetUp();
    EnterOld(false);
    EXPECT_FALSE(data_->isInitialized);
    EXPECT_EQ(ShellBox(), Str("20025"));
    EXPECT_EQ(Label("PopupSimple/OneButton/Button/Text"), Str("20001"));
    // The game is restarted on its default resources before the folder goes, so nothing still
    // points into it when it is deleted.
    Restart(testsupport::GameHarnessOptions{});
    std::filesystem::remove_all(broken);
}

TEST_F(OldHomeScreenTest, TheShellRevivesTheArmyOutsideTheDefenceDeck) {
    // The army must exist before the screen is entered, because the revival happens on entry.
    GameData::myArmy = std::make_unique<Army>();
    for (int i = 0; i < 3; ++i) {
        ArmyData unit = ArmyData::Create(i, kUnitItem);
        unit.isDead = true;
        // Units 0 and 1 go into deck 0 and unit 2 into deck 3, the defence deck. All three start
        // dead, so the deck is the only thing that sets them apart.
        unit.SetIsDeck(i == 2 ? 3 : 0, true);
        GameData::myArmy->armyDatas.push_back(unit);
    }
    EnterOld();
    const auto& units = GameData::myArmy->armyDatas;
    EXPECT_FALSE(units[0].isDead);
    EXPECT_FALSE(units[1].isDead);
    EXPECT_TRUE(units[2].isDead) << "the defence deck's unit stays as it was";
}

TEST_F(OldHomeScreenTest, TheBackKeyAsksBeforeQuittingAndASecondPressTakesTheQuestionBack) {
    EnterOld();
    // Counts boxes by name among the canvas's direct children. A path lookup would find one box
    // and could not show that a second had been stacked on it.
    const auto exitBoxes = [&] {
        int n = 0;
        engine::GameObject* canvas = H().Find("Canvas");
        for (int i = 0; i < canvas->ChildCount(); ++i)
            n += canvas->GetChild(i)->Name() == "popupSimple(Clone)" ? 1 : 0;
        return n;
    };
    BackKey();
    ASSERT_EQ(exitBoxes(), 1);
    EXPECT_EQ(Label("popupSimple(Clone)/MessageBox/Text"), Str("20257"));
    EXPECT_EQ(Label("popupSimple(Clone)/TwoButtons/LeftButton/Text"), Str("20152"));
    EXPECT_EQ(Label("popupSimple(Clone)/TwoButtons/RightButton/Text"), Str("20153"));
    BackKey();
    // The box is counted a frame later, once the closed one has left the canvas.
    H().StepFrames(1);
    EXPECT_EQ(exitBoxes(), 0);
    BackKey();
    EXPECT_EQ(exitBoxes(), 1);

    // "No" takes the question back, "Yes" quits.
    TapOn("popupSimple(Clone)/TwoButtons/RightButton");
    H().StepFrames(1);
    EXPECT_EQ(exitBoxes(), 0);
    // Checked before "Yes" is pressed, so the request seen at the end can come only from that
    // button.
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    BackKey();
    TapOn("popupSimple(Clone)/TwoButtons/LeftButton");
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

TEST_F(OldHomeScreenTest, TheIdleChestGaugeFillsOverADayFromItsLeftEnd) {
    struct Case {
        double minutes;
        const char* text;
        float scale;
    };
    // The label is 1000 * minutes / 1440, rounded: 59 minutes give 40.97 and show 41, where
    // cutting off would show 40. 3000 minutes stop at the full 1440, and a collection time 30
    // minutes in the future counts as empty.
    for (const Case& c : {Case{0, "0 / 1000", 0.0f}, Case{59, "41 / 1000", 59.0f / 1440},
                          Case{720, "500 / 1000", 0.5f}, Case{1440, "1000 / 1000", 1.0f},
                          Case{3000, "1000 / 1000", 1.0f}, Case{-30, "0 / 1000", 0.0f}}) {
        // Each case runs in a fresh game, and SetUp must follow Restart to prepare the fixture
        // again before the times are set.
        Restart();
        SetUp();
        data_->SetServerTime(kNow);
        data_->chestCollectTime = kNow.AddMinutes(-c.minutes);
        EnterOld();
        EXPECT_EQ(Label("Home/Default/IdleChest/Text"), c.text) << c.minutes;
        // The bar is scaled about its middle, so it also has to move. At half fill the scale is
        // 0.5 and x is -45, and -45 - 90 * 0.5 gives -90, the left edge.
        const engine::Transform* bar = At("Home/Default/IdleChest/Gauge/Front")->GetTransform();
        EXPECT_NEAR(bar->LocalScale().x, c.scale, 1e-4) << c.minutes;
        // The left end stays at the bar's left edge (-90) whatever the fill.
        EXPECT_NEAR(bar->LocalPosition().x - 90 * c.scale, -90.0f, 1e-3) << c.minutes;
    }

    // The gauge follows the clock every second.
    Restart();
    SetUp();
    data_->SetServerTime(kNow);
    data_->chestCollectTime = kNow.AddMinutes(-720);
    EnterOld();
    // Changed behind the screen's back, with no event sent, so only the gauge's own periodic
    // refresh can pick it up.
    data_->chestCollectTime = kNow.AddMinutes(-1440);
    H().StepFrames(70);
    EXPECT_EQ(Label("Home/Default/IdleChest/Text"), "1000 / 1000");
}

TEST_F(OldHomeScreenTest, TheMailBadgeShowsTheServersCount) {
    EnterOld();
    // The badge is filled from this small count reply; the mail list has not been requested at
    // this point.
    ASSERT_TRUE(AnswerHeld("mail/count/77", R"({"mailCount":3})"));
    EXPECT_TRUE(Visible("Home/Default/MailButton/Badge"));
    EXPECT_EQ(Label("Home/Default/MailButton/Badge/Text"), "3");

    Restart();
    SetUp();
    EnterOld();
    ASSERT_TRUE(AnswerHeld("mail/count/77", R"({"mailCount":0})"));
    EXPECT_FALSE(Visible("Home/Default/MailButton/Badge"));
}

TEST_F(OldHomeScreenTest, TheMailPopupShowsFiftyRowsAndTheBadgeCountsEveryMail) {
    EnterOld();
    std::vector<Mail> mails;
    for (int i = 1; i <= 60; ++i)
        mails.push_back({i, 0, 0, kGoldItem, 0, "Hello " + std::to_string(i)});
    OpenMail(mails);
    EXPECT_EQ(Label(Mails("Title")), Str("20187"));
    EXPECT_EQ(Rows()->ChildCount(), 50);
    EXPECT_FALSE(Visible(Mails("NoMail")));
    // The stored count is the length of the whole reply, 60, and not the 50 rows that were built
    // from it.
    EXPECT_EQ(data_->mailCount, 60);
    // The badge is read a frame after the count changes, which gives the panel time to take it
    // over.
    H().StepFrames(1);
    EXPECT_EQ(Label("Home/Default/MailButton/Badge/Text"), "60");

    // Closed: the popup goes and the panel comes back.
    TapOn(Mails("CloseButton"));
    H().StepFrames(1);
    // Under also finds hidden objects, so a null here means that the popup was removed and not
    // just switched off.
    EXPECT_EQ(Under("Home/PopupCanvas/MailPopup(Clone)"), nullptr);
    EXPECT_TRUE(Visible("Home/Default/ChestButton"));

    // An empty mailbox.
    TapOn("Home/Default/MailButton");
    ASSERT_TRUE(AnswerHeld("mail/list/77", "[]"));
    EXPECT_TRUE(Visible(Mails("NoMail")));
    EXPECT_EQ(Label(Mails("NoMail")), Str("20059"));
    EXPECT_EQ(Rows()->ChildCount(), 0);
    EXPECT_EQ(data_->mailCount, 0);
    H().StepFrames(1);
    EXPECT_FALSE(Visible("Home/Default/MailButton/Badge"));

    // A failed list keeps the rows and says so.
    TapOn(Mails("CloseButton"));
    TapOn("Home/Default/MailButton");
    // An empty optional stands for a request that failed, as opposed to "[]", which is a
    // successful reply without mails.
    ASSERT_TRUE(AnswerHeld("mail/list/77", std::nullopt));
    // Only the start is compared, since the notice may carry the reason of the failure after the
    // fixed text.
    EXPECT_EQ(PanelBox().rfind(Str("20036"), 0), 0u) << PanelBox();
}

TEST_F(OldHomeScreenTest, WithoutAUserTheMailPopupSaysSoAndCloses) {
    EnterOld();
    // Cleared after entry, so the screen itself starts with a user and only the mail popup meets
    // the missing one.
    data_->userId = std::nullopt;
    TapOn("Home/Default/MailButton");
    H().StepFrames(1);
    EXPECT_EQ(PanelBox(), Str("20036"));
    EXPECT_EQ(Under("Home/PopupCanvas/MailPopup(Clone)"), nullptr);
    // Searches the whole scene, which also catches a popup left behind outside its usual parent.
    EXPECT_EQ(H().Find("MailPopup(Clone)"), nullptr);
}

TEST_F(OldHomeScreenTest, EachMailRowShowsItsKindAndAmount) {
    EnterOld();
    OpenMail({{1, 0, 0, kGoldItem, 0, "Welcome"},
              {2, 1, 1, kGoldItem, 3, ""},
              {3, 2, 4, kGoldItem, 1234, ""},
              {4, 0, 2, kUnitItem, 2, ""}});
    ASSERT_EQ(Rows()->ChildCount(), 4);
    struct Row {
        const char* title;
        std::string content;
        bool count;
        std::string countText;
        bool receive;
    };
    // Row 2 has 3 units of 1000 gold: the content names 3 and the amount shows 3000. Row 3, with
    // attach type 4, has no item name and no multiplication. The content groups thousands
    // ("1,234") while the amount does not ("1234").
    const Row expected[] = {
        {"20057", "Welcome", false, "", false},
        {"20058", Str("31003") + " x 3", true, "3000", true},
        {"20060", " x 1,234", true, "1234", true},
        {"20057", Str("10010") + " x 2", true, "2", true},
    };
    for (int i = 0; i < 4; ++i) {
        const Row& r = expected[i];
        EXPECT_EQ(RowText(i, "Title"), Str(r.title)) << i;
        EXPECT_EQ(RowText(i, "Content"), r.content) << i;
        EXPECT_EQ(RowShows(i, "ItemCount"), r.count) << i;
        // A row without an attachment hides its amount, so whatever text lies in the hidden label
        // is of no interest.
        if (r.count) {
            EXPECT_EQ(RowText(i, "ItemCount/Text"), r.countText) << i;
        }
        EXPECT_EQ(RowShows(i, "ReceiveButton"), r.receive) << i;
        // Exactly one of the two buttons shows on a row, so the delete button is expected wherever
        // the receive button is not.
        EXPECT_EQ(RowShows(i, "DeleteButton"), !r.receive) << i;
    }
    // The first mail carries the gold item code but attach type 0; the letter picture shows that
    // the type decides and not the code.
    auto* picture = Rows()->GetChild(0)->FindChild("ItemImage")->GetComponent<engine::Image>();
    ASSERT_NE(picture->sprite, nullptr);
    EXPECT_EQ(picture->sprite->Path(), "UITexture/public/Common_Btn_Mail");
}

TEST_F(OldHomeScreenTest, ReceivingAndDeletingSendTheMailAndAskForTheListAgain) {
    SetMoney(100, 0);
    EnterOld();
    OpenMail({{11, 0, 0, kGoldItem, 0, "Hi"}, {12, 0, 1, kGoldItem, 2, ""}});

    TapRow(1, "ReceiveButton");
    ASSERT_TRUE(AnswerHeld("mail/attach/12-77", "1"));
    // 100 gold at the start plus 2 units of 1000 gives 2100.
    EXPECT_EQ(data_->Coin(), 2100);
    EXPECT_EQ(PanelBox(), "");
    // One request came from opening the popup and the second from the receipt, which fetches the
    // list afresh.
    EXPECT_EQ(SentCount("mail/list/77"), 2);

    // A failed receipt says so and still reloads the list.
    ASSERT_TRUE(AnswerHeld("mail/list/77", MailListReply({{11, 0, 0, kGoldItem, 0, "Hi"},
                                                          {12, 0, 1, kGoldItem, 2, ""}})));
    H().StepFrames(1);
    TapRow(1, "ReceiveButton");
    // The receipt fails although the same mail was accepted before; the list above was answered
    // with it still inside, so the row could be tapped again.
    ASSERT_TRUE(AnswerHeld("mail/attach/12-77", std::nullopt));
    EXPECT_EQ(PanelBox(), Str("20038"));
    EXPECT_EQ(SentCount("mail/list/77"), 3);
    TapOn("Home/PopupSimple/OneButton/Button");

    // A plain mail is deleted by the same request.
    ASSERT_TRUE(AnswerHeld("mail/list/77", MailListReply({{11, 0, 0, kGoldItem, 0, "Hi"}})));
    H().StepFrames(1);
    TapRow(0, "DeleteButton");
    EXPECT_EQ(SentCount("mail/attach/11-77"), 1);
}

TEST_F(OldHomeScreenTest, AUnitMailPastTheUnitLimitIsRefusedBeforeAnythingIsSent) {
    EnterOld();
    auto& normal = GameData::InvenData.invenList[ZUG::eDeckIndex::Normal];
    // 299 units lie one below the limit of 300: two more would make 301 and are refused, one more
    // makes exactly 300 and passes.
    for (int i = 0; i < 299; ++i) {
        auto unit = std::make_shared<InventoryData>();
        unit->army_idx = i;
        unit->char_code = kUnitItem;
        normal.push_back(unit);
    }
    OpenMail({{21, 0, 1, kUnitItem, 2, ""},
              {22, 0, 1, kUnitItem, 1, ""},
              {23, 0, 1, RewardChest::kNormalChest, 5, ""}});
    TapRow(0, "ReceiveButton");
    EXPECT_EQ(PanelBox(), platform::Format(Str("20216"), 300));
    // The refusal comes from the client's own count, so no request may be waiting.
    EXPECT_FALSE(IsHeld("mail/attach/21-77"));
    TapOn("Home/PopupSimple/OneButton/Button");

    // One more unit still fits; a chest is no unit.
    TapRow(1, "ReceiveButton");
    // Left unanswered on purpose: the stock stays at 299 and the list stays open for the next row.
    EXPECT_TRUE(IsHeld("mail/attach/22-77"));
    TapRow(2, "ReceiveButton");
    // Counted as units, the 5 chests would bring the stock to 304 and be refused.
    EXPECT_TRUE(IsHeld("mail/attach/23-77"));
}

TEST_F(OldHomeScreenTest, AReceivedCharacterIsPresentedAndOkHidesItAndReopensTheMail) {
    EnterOld();
    OpenMail({{31, 0, 1, kEpicUnitItem, 1, ""}});
    TapRow(0, "ReceiveButton");
    ASSERT_TRUE(AnswerHeld("mail/attach/31-77", "1"));
    // A character takes two replies: the receipt of the mail first, then the deck request that
    // follows it. The order of the answers has to match.
    ASSERT_TRUE(AnswerHeld("users/deck/77", "1"));
    const std::string popup = "Home/PopupCanvas/NewCharacterPopup(Clone)/";
    ASSERT_TRUE(Visible("Home/PopupCanvas/NewCharacterPopup(Clone)"));
    // The mail popup has made way for the character, which is why OK has to open it again below.
    EXPECT_EQ(Under("Home/PopupCanvas/MailPopup(Clone)"), nullptr);
    EXPECT_EQ(Label(popup + "Title"), Str("20090"));
    EXPECT_EQ(Label(popup + "Name"), Str("10020"));
    EXPECT_EQ(Label(popup + "RarityBack/Text"), Str("20061"));
    EXPECT_EQ(At(popup + "RarityBack")->GetComponent<engine::Image>()->sprite->Path(),
              "UITexture/public/Img_Epic");
    EXPECT_EQ(At(popup + "Character")->GetComponent<engine::Image>()->sprite->Path(),
              "UITexture/Character/Sparkarcher_01");
    EXPECT_EQ(At(popup + "Stars")->ChildCount(), 2) << "the hidden template and one star";
    EXPECT_TRUE(Visible(popup + "New"));
    EXPECT_EQ(Label(popup + "OKButton/Text"), Str("20001"));

    // Taken before the tap so that the check below measures only the request which reopening the
    // mail causes.
    const int lists = SentCount("mail/list/77");
    TapOn(popup + "OKButton");
    H().StepFrames(1);
    EXPECT_FALSE(Visible("Home/PopupCanvas/NewCharacterPopup(Clone)"));
    EXPECT_TRUE(Visible("Home/PopupCanvas/MailPopup(Clone)"));
    EXPECT_EQ(SentCount("mail/list/77"), lists + 1);
}

TEST_F(OldHomeScreenTest, TheReceivedCharacterPopupIsReusedWithFreshStars) {
    EnterOld();
    // In the second pass the deck request fails. The character is still presented, but without the
    // "new" mark.
    for (const bool registered : {true, false}) {
        OpenMail({{41, 0, 1, kEpicUnitItem, 1, ""}});
        TapRow(0, "ReceiveButton");
        ASSERT_TRUE(AnswerHeld("mail/attach/41-77", "1"));
        ASSERT_TRUE(AnswerHeld("users/deck/77",
                               registered ? std::optional<std::string>("1") : std::nullopt));
        const std::string popup = "Home/PopupCanvas/NewCharacterPopup(Clone)/";
        ASSERT_TRUE(Visible("Home/PopupCanvas/NewCharacterPopup(Clone)")) << registered;
        // Stars of the previous pass may still be attached until the frame ends; counting earlier
        // could include them.
        H().StepFrames(1);
        EXPECT_EQ(At(popup + "Stars")->ChildCount(), 2) << registered;
        EXPECT_EQ(Visible(popup + "New"), registered);
        TapOn(popup + "OKButton");
        H().StepFrames(1);
        TapOn(Mails("CloseButton"));
        H().StepFrames(1);
    }
    // The character popup is hidden and kept, the mail popup is removed. Two passes therefore
    // leave one child; a second copy of the character popup would make it two.
    EXPECT_EQ(At("Home/PopupCanvas")->ChildCount(), 1);
}

TEST_F(OldHomeScreenTest, TheAdBalloonPaysTwentyJewelsOnceTheServerTookThem) {
    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "taken" : "refused");
        Restart();
        SetUp();
        SetMoney(0, 5);
        // The login scene starts the ads service; it prepares a video at once.
        AdManager::Instance().InitAD();
        EnterOld();
        // The balloon appears only after a delay on the home panel, so it needs these frames
        // beyond the usual two.
        H().StepFrames(65);
        ASSERT_TRUE(Visible("Home/AdBalloon"));
        TapOn("Home/AdBalloon");
        EXPECT_EQ(PanelBox(), platform::Format(Str("20330"), 20));
        // Remembers how many requests were sent so far; Sent(before) then lists only those that
        // the video caused, in order.
        const std::size_t before = transport_->Requests().size();
        TapOn("Home/PopupSimple/TwoButtons/LeftButton");
        EXPECT_EQ(ads_->shows, 1);
        EXPECT_FALSE(Visible("Home/AdBalloon"));

        // Watched to its reward: the game server hears of the video and of the jewels, which
        // wait for its answer.
        H().StepFrames(1);
        ASSERT_EQ(Sent(before),
                  (std::vector<std::string>{"GET mission/ad/77", "PUT users/money/77"}));
        // The body carries the change and not the new total: 20 jewels on top of the 5 already
        // held.
        EXPECT_EQ(BodyOf("users/money/77"),
                  std::optional<std::string>(R"({"gold":"0","cash":"20"})"));
        // The jewels are booked only after the answer; adding them earlier would leave 25 on
        // screen even when the server refuses.
        EXPECT_EQ(data_->Cash(), 5);
        EXPECT_EQ(PanelBox(), "");

        ASSERT_TRUE(
            AnswerHeld("users/money/77", taken ? std::optional<std::string>("1") : std::nullopt));
        H().StepFrames(1);
        EXPECT_EQ(data_->Cash(), taken ? 25 : 5);
        EXPECT_EQ(data_->isAdBallonWatched, taken);
        // A failed request adds the transport's reason to the text, here "no route".
        EXPECT_EQ(PanelBox(), taken ? Str("20120") : Str("20036") + "no route");
        EXPECT_EQ(Label("TopUI/Cash/Text"), taken ? "25" : "5");
        // The balloon does not come back on this screen.
        TapOn("Home/PopupSimple/OneButton/Button");
        // Twice the 65 frames that brought the balloon up the first time, so a second appearance
        // would have had time to show.
        H().StepFrames(130);
        EXPECT_FALSE(Visible("Home/AdBalloon"));
        // One payment request for one video, whether it was taken or refused; a refusal is not
        // repeated by itself.
        EXPECT_EQ(SentCount("users/money/"), 1);
    }
}

TEST_F(OldHomeScreenTest, ABalloonVideoThatPaysNothingChangesNothing) {
    struct Case {
        const char* name;
        bool ready;
        bool failLoads;
        bool failShows;
        // With 0 the video plays and closes without granting anything, which is how a skipped
        // video is played through.
        int rewardsPerShow;
        bool goneWhenAccepted;  // the video was ready when offered and is not when accepted
        bool balloon;           // the balloon is offered
        std::string notice;     // "": no notice
        bool balloonAfter;      // the balloon still offered afterwards
    };
    const std::vector<Case> cases = {
        {"no video ready", false, false, false, 1, false, false, "", false},
        {"loads fail", true, true, false, 1, false, false, "", false},
        {"gone when accepted", true, false, false, 1, true, true, Str("20118"), true},
        {"closed before its reward", true, false, false, 0, false, true,
         Str("20119") + "\n(Error:User Skip)", false},
        {"could not play", true, false, true, 1, false, true, Str("20119") + "\n(Error:AD Failed)",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SetUp();
        SetMoney(0, 5);
        // These switches have to be set between SetUp, which prepares the fixture afresh, and
        // InitAD, which begins loading a video at once.
        ads_->ready = c.ready;
        ads_->failLoads = c.failLoads;
        ads_->failShows = c.failShows;
        ads_->rewardsPerShow = c.rewardsPerShow;
        AdManager::Instance().InitAD();
        EnterOld();
        H().StepFrames(65);
        ASSERT_EQ(Visible("Home/AdBalloon"), c.balloon);
        if (c.balloon) {
            // The balloon is already on screen, so the video vanishes between offer and
            // acceptance. This is the one case where the balloon stays for another try.
            if (c.goneWhenAccepted)
                ads_->ready = false;
            TapOn("Home/AdBalloon");
            TapOn("Home/PopupSimple/TwoButtons/LeftButton");
            H().StepFrames(1);
        }
        EXPECT_EQ(PanelBox(), c.notice);
        EXPECT_EQ(Visible("Home/AdBalloon"), c.balloonAfter);
        // Without a reward the server must hear neither of jewels nor of a watched video.
        EXPECT_EQ(SentCount("users/money/"), 0);
        EXPECT_EQ(SentCount("mission/ad/"), 0);
        EXPECT_EQ(data_->Cash(), 5);
        EXPECT_FALSE(data_->isAdBallonWatched);
    }
}

TEST_F(OldHomeScreenTest, CollectingTheIdleChestBooksOnlyWhatTheServerTook) {
    SetMoney(1000, 50);
    data_->SetServerTime(kNow);
    // An hour of filling is worth 500 gold and 5 jewels, the amounts expected in the request
    // below.
    data_->chestCollectTime = kNow.AddMinutes(-60);
    EnterOld();

    TapOn("Home/Default/IdleChest/CollectButton");
    EXPECT_EQ(BodyOf("users/collectTime/77"),
              std::optional<std::string>(R"({"gold":"500","cash":"5","isSawAD":"0"})"));
    ASSERT_TRUE(AnswerHeld("users/collectTime/77", std::nullopt));
    EXPECT_EQ(PanelBox(), Str("20026") + "no route");
    EXPECT_EQ(data_->Coin(), 1000);
    // After the failure the collection time is untouched, so the same hour can be collected again.
    EXPECT_EQ(data_->GetIdleChestMinute(), 60);
    TapOn("Home/PopupSimple/OneButton/Button");

    // The reply is prepared before the tap, so this request is answered on its own during the next
    // frames instead of being held.
    transport_->Script({.urlContains = "users/collectTime/77", .body = "1"});
    TapOn("Home/Default/IdleChest/CollectButton");
    H().StepFrames(3);
    EXPECT_EQ(PanelBox(), "");
    // 1000 plus the 500 collected. The failed first attempt added nothing, or this would be 2000.
    EXPECT_EQ(data_->Coin(), 1500);
    EXPECT_EQ(Label("TopUI/Coin/Text"), "1,500");
    EXPECT_EQ(Label("Home/Default/IdleChest/Text"), "0 / 1000");
}

TEST_F(OldHomeScreenTest, OpeningARewardChestEarlySpendsJewelsOnlyThroughTheOpenRequest) {
    data_->SetServerTime(kNow);
    GameData::myRewardChest = std::make_unique<UserRewardChest>();
    RewardChest chest(RewardChest::kNormalChest);
    chest.count = 1;
    GameData::myRewardChest->rewardChests.push_back(chest);
    // The price is taken from the chest itself, so the test follows a change of the price table.
    const int price = chest.GetPaidOpenCashPrice();
    // A price of 0 would make the "too few" case below ask for -1 jewels and prove nothing.
    ASSERT_GT(price, 0);

    // Too few jewels: the notice, nothing sent.
    SetMoney(0, price - 1);
    EnterOld();
    TapOn("Home/Default/ChestOpenButton");
    EXPECT_EQ(PanelBox(), Str("20016"));
    EXPECT_FALSE(IsHeld("gacha/box/open/77"));
    TapOn("Home/PopupSimple/OneButton/Button");

    // Enough: the open request carries the price; the jewels stay until the server's money.
    SetMoney(0, price + 10);
    const std::size_t before = transport_->Requests().size();
    TapOn("Home/Default/ChestOpenButton");
    // Compares the complete list, which also shows that no separate money request goes out beside
    // the opening.
    ASSERT_EQ(Sent(before), std::vector<std::string>{"PUT gacha/box/open/77"});
    const auto time = data_->ServerTime().ToFileTime();
    ASSERT_TRUE(time);
    const std::string body = *BodyOf("gacha/box/open/77");
    // The slot time lies in the middle of the body, so the start and the end are checked on their
    // own and the time is left open.
    EXPECT_EQ(body.rfind(platform::Format(R"({{"pkgCode":3300041,"slotTimeLong":)"), 0), 0u)
        << body;
    EXPECT_NE(body.find(platform::Format(R"(,"currency":{0}}})", price)), std::string::npos)
        << body;
    // The client does not subtract the price itself; the request is still unanswered, so the full
    // amount stands.
    EXPECT_EQ(data_->Cash(), price + 10);
    EXPECT_EQ(Label("Home/Default/IdleChest/Name"), Str("20108"));
}

TEST_F(OldHomeScreenTest, TheChestButtonNeedsAChestWithSomethingInIt) {
    EnterOld();
    // No chest has been given to the player in this test so far, so the tap has to end in the
    // notice.
    TapOn("Home/Default/ChestButton");
    EXPECT_EQ(PanelBox(), Str("20143"));
    TapOn("Home/PopupSimple/OneButton/Button");

    GameData::myRewardChest = std::make_unique<UserRewardChest>();
    RewardChest chest(RewardChest::kNormalChest);
    // A chest in the list is not enough by itself; its count says how many there are to open.
    chest.count = 2;
    GameData::myRewardChest->rewardChests.push_back(chest);
    TapOn("Home/Default/ChestButton");
    EXPECT_EQ(PanelBox(), "");
    EXPECT_TRUE(Visible("Home/Default"));
}

TEST_F(OldHomeScreenTest, TheGrowthHelpStartsOnItsFirstPageAndItsTabsSwitchPages) {
    EnterOld();
    engine::GameObject* popup =
        H().Instantiate("prefab/LobbyUI/popup/GrowthHelpPopup", H().Find("Canvas"));
    ASSERT_NE(popup, nullptr);
    H().StepFrames(1);
    // The name is read from the object because the engine may add "(Clone)" to the prefab's name.
    const std::string root = popup->Name() + "/";
    EXPECT_EQ(Label(root + "Title"), Str("20259"));
    EXPECT_EQ(Label(root + "Close/Text"), Str("20003"));
    EXPECT_EQ(Label(root + "Pages/UseShop/ShopButton/ContentSButton"), Str("20295"));
    EXPECT_EQ(Label(root + "Pages/CombatPick/Content2_4"), Str("20270"));
    const char* pages[] = {"ArmyGrowth", "CombatPick", "UseShop"};
    // Matched by index with the pages above: tab i belongs to page i, so both lists must keep the
    // same order.
    const char* tabs[] = {"ArmyGrowthBtn", "CombatPickBtn", "UseShopBtn"};
    // Checks all three pages and tabs on each call, so a page that stays open after a switch is
    // caught as well as one that fails to open.
    const auto expectPage = [&](int page) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Visible(root + "Pages/" + pages[i]), i == page) << page << " " << i;
            auto* image = At(root + "Tabs/" + tabs[i])->GetComponent<engine::Image>();
            ASSERT_NE(image->sprite, nullptr);
            EXPECT_EQ(image->sprite->Path(), i == page ? "UITexture/Common/Common_Tab_on"
                                                       : "UITexture/Common/Common_Tab_off");
            const engine::Color colour =
                At(root + "Tabs/" + tabs[i] + "/Text")->GetComponent<engine::Text>()->color;
            // Colours are stored from 0 to 1, hence the factor 255: the green part is 62 on the
            // chosen tab and 100 on the others.
            EXPECT_NEAR(colour.g * 255, i == page ? 62 : 100, 0.01) << page << " " << i;
        }
    };
    expectPage(0);
    TapOn(root + "Tabs/CombatPickBtn");
    expectPage(1);
    TapOn(root + "Tabs/UseShopBtn");
    expectPage(2);
    TapOn(root + "Close");
    H().StepFrames(1);
    // The trailing slash is cut off to get the popup's own path; a null shows that closing removes
    // it.
    EXPECT_EQ(Under(root.substr(0, root.size() - 1)), nullptr);
}

TEST_F(OldHomeScreenTest, TheMoverBouncesInsideItsRectangle) {
    EnterOld();
    engine::GameObject* balloon = At("Home/AdBalloon");
    // Switched on by hand, so the mover can be tested without a video or the balloon's delay.
    balloon->SetActive(true);
    auto* mover = balloon->GetComponent<LobbyAdMove>();
    // One frame runs before the position is set, so anything the mover does on its first frame
    // cannot overwrite the values below.
    H().StepFrames(1);
    balloon->GetTransform()->SetLocalPosition({430, 160, 0});
    // The flag reads the other way round from the movement: false carries the balloon towards
    // larger x and true towards smaller x. MoveUp follows its name.
    mover->MoveRight = false;
    mover->MoveUp = true;
    H().StepFrames(6);  // 20 units each way: past both upper bounds
    EXPECT_TRUE(mover->MoveRight);
    EXPECT_FALSE(mover->MoveUp);
    // Kept as the position just after the turn; six frames later both coordinates must be smaller.
    const glm::vec3 turned = balloon->GetTransform()->LocalPosition();
    H().StepFrames(6);
    EXPECT_LT(balloon->GetTransform()->LocalPosition().x, turned.x);
    EXPECT_LT(balloon->GetTransform()->LocalPosition().y, turned.y);

    // Just inside the lower bounds, with the flags still pointing down and left from the first
    // turn, so both have to flip back.
    balloon->GetTransform()->SetLocalPosition({-410, -165, 0});
    H().StepFrames(6);
    EXPECT_FALSE(mover->MoveRight);
    EXPECT_TRUE(mover->MoveUp);
}

}  // namespace
