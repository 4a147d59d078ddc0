/*
 * Opens the notice, confirmation and received-item boxes, closes them by button, back key or
 * hiding, and checks how often their action runs and what stays on screen. Notices mostly go
 * through hub_, which raises isPopupOn itself; a test that calls control_ directly raises the flag
 * by hand when it wants to see it fall. The boxes are children of one PopupControlUI, and their
 * order there decides which is drawn on top and which gets the back key. Most tests run a table of
 * cases on one fixture, so each case has to leave the boxes closed for the next.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "common_ui/CheckPopupUI.h"
#include "common_ui/NoticePopupUI.h"
#include "common_ui/RecievePopupUI.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/SoundManager.h"
#include "state/LocalManager.h"
#include "tables/ItemDatas.h"

namespace {

using popuptest::LobbyPopupTest;

// Only the name key varies; index and type are fixed, so the tests that use this item all get the
// same icon.
ItemData NamedItem(const std::string& nameKey) {
    ItemData item;
    item.itemIndex = 202005;
    item.itemType = "g";
    item.stringIndex = nameKey;
    return item;
}

// The button and the back key run the action once, while hiding the box from code runs it not at
// all. All three must lower isPopupOn.
TEST_F(LobbyPopupTest, NoticeClosesOnceByButtonBackKeyOrHiding) {
    struct Case {
        const char* name;
        std::function<void(LobbyPopupTest&, NoticePopupUI*)> close;
        int actions;
    } cases[] = {
        {"button", [](LobbyPopupTest& t, NoticePopupUI* n) { t.Harness().Tap(*n->_checkBtn); }, 1},
        {"back key", [](LobbyPopupTest& t, NoticePopupUI*) { t.PressBack(); }, 1},
        {"hidden by code",
         [](LobbyPopupTest&, NoticePopupUI* n) { n->GetGameObject()->SetActive(false); }, 0},
    };
    NoticePopupUI* notice = control_->_noticePopupUI;
    for (const Case& c : cases) {
        int runs = 0;
        hub_->OpenNopticePopup("Gone for maintenance", "OK", [&runs] { ++runs; });
        ASSERT_TRUE(hub_->isPopupOn) << c.name;
        ASSERT_TRUE(Shown(notice)) << c.name;
        EXPECT_EQ(notice->_txt->text, "Gone for maintenance");
        EXPECT_EQ(notice->_btnTxt->text, "OK");
        H().StepFrames(1);
        c.close(*this, notice);
        EXPECT_EQ(runs, c.actions) << c.name;
        EXPECT_FALSE(Shown(notice)) << c.name;
        EXPECT_FALSE(hub_->isPopupOn) << c.name;
        // Closed boxes take no more presses.
        PressBack();
        // The count must stay as it was, 1 or 0. For the box hidden by code this shows that the
        // action was dropped and not merely put off until the next press.
        EXPECT_EQ(runs, c.actions) << c.name;
    }
}

// The line sits at y -30 under a title and at 0 without one. The titled notice comes first, so the
// plain one has to undo both the title and the shift.
TEST_F(LobbyPopupTest, NoticeTitleShowsOrHidesAndMovesTheLine) {
    NoticePopupUI* notice = control_->_noticePopupUI;
    control_->OnNoticePopupOnTitle("Body", "Heads up", "OK", nullptr);
    EXPECT_TRUE(notice->_titleText->GetGameObject()->ActiveSelf());
    EXPECT_EQ(notice->_titleText->text, "Heads up");
    EXPECT_EQ(notice->_lineTransform->LocalPosition(), glm::vec3(0, -30, 0));

    // The notice is still open here: showing it again replaces its contents in place.
    control_->OnNoticePopup("Body again", "OK", nullptr);
    EXPECT_FALSE(notice->_titleText->GetGameObject()->ActiveSelf());
    EXPECT_EQ(notice->_lineTransform->LocalPosition(), glm::vec3(0, 0, 0));
    EXPECT_EQ(notice->_txt->text, "Body again");
    // Without an action the button still closes it.
    H().Tap(*notice->_checkBtn);
    EXPECT_FALSE(Shown(notice));
}

TEST_F(LobbyPopupTest, ConfirmationRunsItsActionOnlyOnOk) {
    struct Case {
        const char* name;
        bool ok;
        int actions;
    } cases[] = {{"ok", true, 1}, {"cancel", false, 0}};
    CheckPopupUI* check = control_->_checkPopupUI;
    for (const Case& c : cases) {
        int runs = 0;
        // OnCheckPopup is called directly, so the flag is raised by hand. Without this, the check
        // that closing clears it would pass even if nothing did.
        hub_->isPopupOn = true;
        control_->OnCheckPopup("Leave the guild?", "Leave", "Stay", [&runs] { ++runs; });
        EXPECT_EQ(check->_txt->text, "Leave the guild?");
        EXPECT_EQ(check->_btnTxt->text, "Leave");
        EXPECT_EQ(check->_btnTxt2->text, "Stay");
        H().StepFrames(1);
        // The back key leaves a confirmation alone.
        PressBack();
        ASSERT_TRUE(Shown(check)) << c.name;
        // Either button closes the box and clears the flag; only OK runs the action.
        H().Tap(*(c.ok ? check->_checkBtn : check->_cancleBtn));
        EXPECT_EQ(runs, c.actions) << c.name;
        EXPECT_FALSE(Shown(check)) << c.name;
        EXPECT_FALSE(hub_->isPopupOn) << c.name;
        // Hidden, its buttons carry no handlers: a tap where OK was reaches nothing.
        H().TapAt(H().ScreenPointOf(*check->_checkBtn->GetGameObject()));
        EXPECT_EQ(runs, c.actions) << c.name;
        // The box is used again by the next case, so a listener left on the button would still be
        // there at the next showing.
        EXPECT_EQ(check->_checkBtn->onClick.ListenerCount(), 0u) << c.name;
    }
}

TEST_F(LobbyPopupTest, ReceivedItemShowsItsTextsAndConfirmsByBackKey) {
    RecievePopupUI* received = control_->_recievePopupUI;
    int runs = 0;
    hub_->isPopupOn = true;
    control_->OnRecievePopup("Reward", "Take", NamedItem("20001"), 25, [&runs] { ++runs; });
    EXPECT_EQ(received->_titleText->text, "Reward");
    EXPECT_EQ(received->_btnText->text, "Take");
    EXPECT_EQ(received->_itemName->text, LocalManager::GetStr("20001"));
    EXPECT_EQ(received->_count->text, "x25");
    // The money icon of the content is small enough to keep its own size.
    ASSERT_NE(received->_itemImage->sprite, nullptr);
    EXPECT_EQ(received->_itemImage->sprite->Width(), 128);
    // The icon is 128 wide, under the limit of 150, so the rectangle takes the sprite's own width.
    EXPECT_FLOAT_EQ(received->_itemImage->GetRectTransform()->GetRect().width, 128);
    SoundManager* sound = SoundManager::GetInstance();
    // Opening plays the item sound only. The click sound is absent until the back key confirms,
    // which ties it to the press.
    EXPECT_EQ(sound->SoundList.count("LOBBY_getitem"), 1u);
    EXPECT_EQ(sound->SoundList.count("LOBBY_subclick"), 0u);
    PressBack();
    EXPECT_EQ(sound->SoundList.count("LOBBY_subclick"), 1u);
    EXPECT_EQ(sound->Effect_Index, 2);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(Shown(received));
    EXPECT_FALSE(hub_->isPopupOn);
}

// An action that shows its own box again (the next notice, the next received item) keeps the box
// open with the new contents, and the flag set, until that one is confirmed.
TEST_F(LobbyPopupTest, AnActionMayShowItsBoxAgain) {
    // Each case describes one box by functions, so the same sequence of open, confirm, open again
    // and confirm runs on all three.
    struct Case {
        const char* name;
        std::function<void(LobbyPopupTest&, const std::string&, std::function<void()>)> open;
        std::function<std::string(LobbyPopupTest&)> message;
        engine::Component* (*box)(PopupControlUI*);
        // The notice and the received item are confirmed with the back key, the confirmation by
        // tapping OK, because it ignores that key.
        std::function<void(LobbyPopupTest&)> confirm;
    } cases[] = {
        {"notice",
         [](LobbyPopupTest& t, const std::string& m, std::function<void()> act) {
             t.hub_->OpenNopticePopup(m, "OK", std::move(act));
         },
         [](LobbyPopupTest& t) { return t.control_->_noticePopupUI->_txt->text; },
         [](PopupControlUI* c) -> engine::Component* { return c->_noticePopupUI; },
         [](LobbyPopupTest& t) { t.PressBack(); }},
        {"received item",
         [](LobbyPopupTest& t, const std::string& m, std::function<void()> act) {
             t.hub_->isPopupOn = true;
             t.control_->OnRecievePopup(m, "OK", NamedItem("20001"), 1, std::move(act));
         },
         [](LobbyPopupTest& t) { return t.control_->_recievePopupUI->_titleText->text; },
         [](PopupControlUI* c) -> engine::Component* { return c->_recievePopupUI; },
         [](LobbyPopupTest& t) { t.PressBack(); }},
        {"confirmation",
         [](LobbyPopupTest& t, const std::string& m, std::function<void()> act) {
             t.hub_->isPopupOn = true;
             t.control_->OnCheckPopup(m, "OK", "No", std::move(act));
         },
         [](LobbyPopupTest& t) { return t.control_->_checkPopupUI->_txt->text; },
         [](PopupControlUI* c) -> engine::Component* { return c->_checkPopupUI; },
         [](LobbyPopupTest& t) { t.Harness().Tap(*t.control_->_checkPopupUI->_checkBtn); }},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        // The first action opens the second box from inside the confirm of the first. A close that
        // hid the box or cleared the flag after running the action would wipe out the second
        // showing.
        c.open(*this, "first", [&] {
            log.push_back("first");
            c.open(*this, "second", [&log] { log.push_back("second"); });
        });
        H().StepFrames(1);
        c.confirm(*this);
        // Only the first action has run: the press that confirmed the first box must not carry
        // over to the second.
        EXPECT_EQ(log, (std::vector<std::string>{"first"})) << c.name;
        EXPECT_TRUE(Shown(c.box(control_))) << c.name;
        EXPECT_EQ(c.message(*this), "second") << c.name;
        EXPECT_TRUE(hub_->isPopupOn) << c.name;
        c.confirm(*this);
        EXPECT_EQ(log, (std::vector<std::string>{"first", "second"})) << c.name;
        EXPECT_FALSE(Shown(c.box(control_))) << c.name;
        EXPECT_FALSE(hub_->isPopupOn) << c.name;
    }
}

// A box shown outside any PopupControlUI has no order to wait for: it takes every press.
TEST_F(LobbyPopupTest, ABoxOutsideTheMessageBoxesTakesTheBackKey) {
    NoticePopupUI* notice = control_->_noticePopupUI;
    engine::GameObject* own = engine::GameObject::Create("Own");
    // Taken out of the PopupControlUI, the box has no siblings to be compared with.
    notice->GetGameObject()->SetParent(own, false);
    int runs = 0;
    // Activated before the texts are set, since a box looks its widgets up when it is first shown,
    // and SetNoticePopup is called here without control_ doing it.
    notice->GetGameObject()->SetActive(true);
    notice->SetNoticePopup("alone", "OK", [&runs] { ++runs; });
    H().StepFrames(1);
    PressBack();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(Shown(notice));
}

// Two boxes open at once: one press of the back key reaches only the one shown last.
TEST_F(LobbyPopupTest, BackKeyConfirmsOnlyTheTopmostOfTwo) {
    // Names the boxes so that a case can list them in the order they are shown.
    enum class Box { Notice, Received, Check };
    struct Case {
        const char* name;
        std::vector<Box> shown;  // in order of showing
        // Actions run after the first and after the second press.
        std::vector<std::string> afterFirst, afterSecond;
    } cases[] = {
        {"received over notice",
         {Box::Notice, Box::Received},
         {"received"},
         {"received", "notice"}},
        {"notice over received", {Box::Received, Box::Notice}, {"notice"}, {"notice", "received"}},
        {"notice shown again goes on top",
         {Box::Notice, Box::Received, Box::Notice},
         {"notice"},
         {"notice", "received"}},
        {"confirmation on top takes no key", {Box::Notice, Box::Check}, {}, {}},
    };
    for (const Case& c : cases) {
        // The actions hold a reference to this log, which lives for one case; the boxes are hidden
        // at the end of the body, before it goes.
        std::vector<std::string> log;
        for (Box box : c.shown) {
            switch (box) {
                case Box::Notice:
                    // In the third case this runs twice. The second showing moves the notice above
                    // the received item and replaces its action, so the log gets "notice" once.
                    hub_->OpenNopticePopup("n", "OK", [&log] { log.push_back("notice"); });
                    break;
                case Box::Received:
                    control_->OnRecievePopup("r", "OK", NamedItem("20001"), 1,
                                             [&log] { log.push_back("received"); });
                    break;
                case Box::Check:
                    control_->OnCheckPopup("c", "OK", "No", [&log] { log.push_back("check"); });
                    break;
            }
        }
        H().StepFrames(1);
        PressBack();
        EXPECT_EQ(log, c.afterFirst) << c.name;
        PressBack();
        // The lists are cumulative, so afterSecond repeats the first entry. With a confirmation on
        // top both stay empty: it takes no key itself and also keeps the key from the notice
        // beneath it.
        EXPECT_EQ(log, c.afterSecond) << c.name;
        // Close what is left before the next case.
        for (engine::Component* box :
             {static_cast<engine::Component*>(control_->_checkPopupUI.Get()),
              static_cast<engine::Component*>(control_->_noticePopupUI.Get()),
              static_cast<engine::Component*>(control_->_recievePopupUI.Get())})
            box->GetGameObject()->SetActive(false);
    }
}

TEST_F(LobbyPopupTest, ShowingABoxDrawsItAboveTheOthers) {
    control_->OnNoticePopup("n", "OK", nullptr);
    control_->OnCheckPopup("c", "OK", "No", nullptr);
    engine::GameObject* root = control_->GetGameObject();
    // The last child is the one on top, and IsTopmost must agree with that order.
    EXPECT_EQ(root->GetChild(root->ChildCount() - 1), control_->_checkPopupUI->GetGameObject());
    EXPECT_TRUE(control_->IsTopmost(control_->_checkPopupUI.Get()));
    // The notice is still open, below the confirmation; showing it again must move it back to the
    // end.
    control_->OnNoticePopup("n", "OK", nullptr);
    EXPECT_EQ(root->GetChild(root->ChildCount() - 1), control_->_noticePopupUI->GetGameObject());
    EXPECT_TRUE(control_->IsTopmost(control_->_noticePopupUI.Get()));
}

// A sprite with a side over 150 is scaled down by its longer side with its proportions kept, and a
// smaller one is never enlarged. 300x100 is halved to 150x50, and 40x200 is scaled by 0.75 to
// 30x150. A side of exactly 150 stays.
TEST_F(LobbyPopupTest, ReceivedIconFitsIntoOneHundredFifty) {
    struct Case {
        int w, h;
        float expectW, expectH;
    } cases[] = {
        {300, 100, 150, 50},  {100, 80, 100, 80}, {100, 300, 50, 150}, {150, 150, 150, 150},
        {149, 149, 149, 149}, {150, 40, 150, 40}, {40, 200, 30, 150},
    };
    // Opened first so that the box has its image widget; the loop then swaps sprites on it and
    // calls ImageSizeSet itself.
    control_->OnRecievePopup("r", "OK", NamedItem("20001"), 1, nullptr);
    RecievePopupUI* received = control_->_recievePopupUI;
    engine::Image* icon = received->_itemImage;
    for (const Case& c : cases) {
        icon->sprite = std::make_shared<engine::Sprite>(c.w, c.h);
        received->ImageSizeSet(icon);
        const engine::Rect rect = icon->GetRectTransform()->GetRect();
        EXPECT_FLOAT_EQ(rect.width, c.expectW) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(rect.height, c.expectH) << c.w << "x" << c.h;
    }
    // No sprite: the size stays.
    icon->sprite.reset();
    received->ImageSizeSet(icon);
    // 30 is the width left by the last case, 40x200, so a case added at the end of the table
    // changes this number.
    EXPECT_FLOAT_EQ(icon->GetRectTransform()->GetRect().width, 30);
}

}  // namespace
