// The nickname window: the client's checks in their order, the payment, one request per press,
// the server's answers and what a success changes.

#include <string>
#include <vector>

#include "characters/NameChangeUI.h"
#include "characters/ProfileFixture.h"
#include "engine/ui/InputField.h"
#include "shop/ShopUI.h"
#include "state/UserGuildData.h"

namespace {

// Plays the nickname window through taps and checks what it sends, says and changes. A press runs
// the text through length, characters and banned words, then looks at jewels or a free change, and
// then sends the request. The request stays held until the test answers it, and a press during
// that time sends nothing, so a case that goes on in the same window must answer first. Typing
// adds to the field, so cases sharing a window clear it between texts.
class NameChangeTest : public ProfileFixture {
protected:
    NameChangeUI* Window() { return Profile()->_nameChangeUI.Get(); }
    void OpenWindow() {
        // Needs the profile to be open already. A failed ASSERT here leaves this helper but not
        // the calling test.
        TapPath("PlayerInfoUI/Profile/NameChangeBtn");
        ASSERT_TRUE(Shown("PlayerInfoUI/NameChangeUI"));
    }
    /// Taps the field and types the text, as the keyboard does.
    void Type(const std::string& text) {
        engine::InputField* field = Window()->_inputField.Get();
        H().Tap(*field->GetGameObject());
        // Adds to what the field holds: typing "Ragnar" over a kept "Ragnar" would give
        // "RagnarRagnar".
        field->AppendText(text);
    }
    void TapChange() { TapPath("PlayerInfoUI/NameChangeUI/ChangeBtn"); }
    int Changes() const { return SentCount("users/changeNick/77"); }
};

TEST_F(NameChangeTest, TheChecksRunInOrderAndTheFirstThatFailsSaysWhy) {
    // 500 jewels is exactly the price, so the payment step lets each text through that passes the
    // text checks.
    SetMoney(0, 500);
    OpenProfile();
    OpenWindow();
    struct Case {
        const char* name;
        std::string text;
        const char* notice;  // empty: the change is sent
    };
    // The order shows in the notices: three blanks break both the length and the character rule
    // but get 20164, the length notice, while four blanks get as far as 20165. Four characters is
    // the shortest text sent here. The banned word is found inside a longer text.
    for (const Case& c : {
             Case{"empty", "", "20585"},
             Case{"three letters", "abc", "20164"},
             Case{"three blanks", "   ", "20164"},
             Case{"four Hangul syllables", "가나다라", ""},
             Case{"a caret passes", "ab^cd", ""},
             Case{"letters and digits", "Ragna77", ""},
             Case{"four blanks", "    ", "20165"},
             Case{"a blank", "ab cd", "20165"},
             Case{"an underscore", "ab_cd", "20165"},
             Case{"an accented letter", "abcé", "20165"},
             Case{"an emoji", "abc\xF0\x9F\x98\x80", "20165"},
             Case{"a full-width letter", "abc\xEF\xBC\xA1", "20165"},
             Case{"a banned word in other letter case", "xxCHEATyy", "20166"},
         }) {
        // Earlier cases in the same window have already sent requests, so the count is compared
        // with its value before this press.
        const int before = Changes();
        Type(c.text);
        TapChange();
        if (*c.notice) {
            EXPECT_EQ(Notice(), Str(c.notice)) << c.name;
            EXPECT_EQ(Changes(), before) << c.name;
            // Closes the notice, so that a later case that is sent can expect Notice() to read
            // empty.
            TapPath("PopupUI/NoticePopup/CheckBtn");
            // The text stays in the field.
            EXPECT_EQ(Window()->_inputField->GetText(), c.text) << c.name;
        } else {
            EXPECT_EQ(Notice(), "") << c.name;
            // Has to stop the test: the next check takes the last body, and there may be none if
            // nothing was sent.
            ASSERT_EQ(Changes(), before + 1) << c.name;
            EXPECT_EQ(BodiesTo("users/changeNick/77").back(),
                      R"({"newNick":")" + c.text + R"(","cash":"500"})")
                << c.name;
            // A refusal frees the window for the next press and keeps it open with the name
            // unchanged, so the following cases can go on in it.
            ASSERT_TRUE(AnswerHeld("users/changeNick/77", "-2"));
            TapPath("PopupUI/NoticePopup/CheckBtn");
        }
        Window()->_inputField->SetText("");
    }
}

TEST_F(NameChangeTest, WithoutJewelsOrAFreeChangeTheShopIsOfferedAndNothingIsSent) {
    struct Case {
        const char* name;
        int cash;
        int free;
        bool sends;
    };
    // The limit from both sides: 499 is one short of the price and is refused, 500 is just enough,
    // and a free change lets 499 through.
    for (const Case& c :
         {Case{"499 jewels", 499, 0, false}, Case{"499 jewels and a free change", 499, 1, true},
          Case{"500 jewels", 500, 0, true}}) {
        // Each case gets a fresh game, so Changes() starts from zero and can be compared with
        // plain 1 or 0.
        Restart();
        SetUp();
        SetMoney(0, c.cash, {}, c.free);
        OpenProfile();
        OpenWindow();
        // The labels: the free change or the price.
        EXPECT_EQ(Shown("PlayerInfoUI/NameChangeUI/ChangeBtn/FirstTimeTxt"), c.free != 0);
        EXPECT_EQ(Shown("PlayerInfoUI/NameChangeUI/ChangeBtn/PriceTxt"), c.free == 0);
        Type("Ragnar");
        TapChange();
        EXPECT_EQ(Changes(), c.sends ? 1 : 0) << c.name;
        if (c.sends) {
            // The price goes in the body with a free change too.
            EXPECT_EQ(BodiesTo("users/changeNick/77").back(),
                      R"({"newNick":"Ragnar","cash":"500"})");
            // The request stays unanswered; this case is about sending alone.
            continue;
        }
        // The offer is a question in the check popup, not a notice, because the player can accept
        // it and be taken to the shop.
        EXPECT_EQ(Check(), Str("20516")) << c.name;
        TapPath("PopupUI/CheckPopup/CheckBtn");
        EXPECT_EQ(Hub()->GetCurrentUI(), UIManager::CurrentMainUI::CU_Shop);
        EXPECT_EQ(Hub()->_shopUI->_shopGoto, ShopUI::ShopGoTo::Jewel);
        EXPECT_FALSE(Shown("PlayerInfoUI"));
        EXPECT_FALSE(Shown("PlayerInfoUI/NameChangeUI"));
    }
}

TEST_F(NameChangeTest, TheServersAnswerBecomesANoticeAndOnlyASuccessChangesTheName) {
    struct Case {
        std::optional<std::string> reply;
        const char* notice;
    };
    // Enough for the price, so each press reaches the server and the notice comes from its answer.
    SetMoney(0, 900);
    data_->userNick = "Ragna";
    OpenProfile();
    OpenWindow();
    // Success is the exact reply "1". "11" starts with it and still gets the general failure
    // 20168, like "0" and an empty body. An absent reply stands for a request that failed and has
    // its own notice.
    for (const Case& c :
         {Case{"-1", "20166"}, Case{"-3", "20166"}, Case{"-2", "20625"}, Case{"0", "20168"},
          Case{"", "20168"}, Case{"11", "20168"}, Case{std::nullopt, "20036"}}) {
        // The previous round leaves its text in the field, as checked below, so it must go before
        // typing again.
        Window()->_inputField->SetText("");
        Type("Ragnar");
        TapChange();
        ASSERT_TRUE(AnswerHeld("users/changeNick/77", c.reply));
        EXPECT_EQ(Notice(), Str(c.notice)) << c.reply.value_or("(failed)");
        EXPECT_EQ(data_->UserNick(), "Ragna");
        EXPECT_FALSE(data_->is_changed_nick);
        // The window stays with the text.
        EXPECT_TRUE(Shown("PlayerInfoUI/NameChangeUI"));
        EXPECT_EQ(Window()->_inputField->GetText(), "Ragnar");
        TapPath("PopupUI/NoticePopup/CheckBtn");
    }
}

TEST_F(NameChangeTest, ASuccessRenamesTheLobbyOnceAndReadsTheMoneyBack) {
    SetMoney(0, 900);
    data_->userNick = "Ragna";
    data_->_userGuildData = UserGuildData{};
    // The short name gives the "WV_" prefix expected on the profile and in the lobby; the window
    // itself shows the bare nickname.
    data_->_userGuildData->guild_short_name = "WV";
    OpenProfile({.nickname = "Ragna"});
    OpenWindow();
    // Shown: the current name as it stands, an empty field with its hint.
    EXPECT_EQ(TextOf("PlayerInfoUI/NameChangeUI/CurrentName"), "Ragna");
    // With rich text off, markup in a name is shown as typed.
    EXPECT_FALSE(Window()->_currentNameTxt->supportRichText);
    EXPECT_EQ(Window()->_inputField->GetText(), "");
    EXPECT_EQ(TextOf("PlayerInfoUI/NameChangeUI/ChangeName/InputField/Placeholder"), Str("20550"));

    Type("Ragnar");
    TapChange();
    // The second press comes while the first request is still held. It must send nothing, or one
    // change could be charged twice.
    TapChange();
    EXPECT_EQ(Changes(), 1);
    // Taken before the answer, so that the difference counts just the reads a success sets off.
    const int moneyReads = SentCount("users/currency/all/77");
    ASSERT_TRUE(AnswerHeld("users/changeNick/77", "1"));
    EXPECT_EQ(data_->UserNick(), "Ragnar");
    EXPECT_TRUE(data_->is_changed_nick);
    EXPECT_EQ(Notice(), Str("20167"));
    EXPECT_FALSE(Shown("PlayerInfoUI/NameChangeUI"));
    EXPECT_EQ(TextOf("PlayerInfoUI/Profile/Name"), "WV_Ragnar");
    EXPECT_EQ(TextOf("MainLobby/PlayerInfo/Name"), "WV_Ragnar");
    // The request's own re-read and the window's.
    EXPECT_EQ(SentCount("users/currency/all/77"), moneyReads + 2);
    const int topBar = Hub()->topUIRefreshes;
    // The money now reads 400, below the price of 500, but with one free change, which is what
    // pays for the second rename below.
    AnswerPending(R"([{"gold":0,"cash":400,"free_change_nickname":1}])");
    EXPECT_GT(Hub()->topUIRefreshes, topBar);

    // Opened again, the window is free for another change.
    TapPath("PopupUI/NoticePopup/CheckBtn");
    OpenWindow();
    EXPECT_EQ(TextOf("PlayerInfoUI/NameChangeUI/CurrentName"), "Ragnar");
    Type("Ragnarok");
    TapChange();
    // A success must also lift the block on repeated presses, or this second change would not go
    // out.
    EXPECT_EQ(Changes(), 2);
}

}  // namespace
