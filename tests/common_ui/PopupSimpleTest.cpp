/*
 * Puts the simple message box and the full-screen loading overlay through what a player would see:
 * a prefab is instantiated, a show call or a timer is started, and a tap or a run of fixed-length
 * frames moves it on. The checks then read the texts and active flags of the widgets themselves. A
 * test reuses one box or overlay for several steps, so later steps also show whether something
 * from an earlier one lingers. The overlay tests build the lobby hub as well, because the time-out
 * ends in a notice box that belongs to that hub.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "common_ui/LoadingFullScreen.h"
#include "common_ui/NoticePopupUI.h"
#include "common_ui/PopupSimple.h"
#include "common_ui/StageRewardUIUnit.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "state/LocalManager.h"
#include "tables/StageRewardDatas.h"

namespace {

using popuptest::GameContentTest;
using popuptest::LobbyPopupTest;

// Gives each test a fresh box straight from its prefab, without the lobby hub, so the box is shown
// to work on its own.
class PopupSimpleTest : public GameContentTest {
protected:
    void SetUp() override {
        GameContentTest::SetUp();
        engine::GameObject* go = H().Instantiate("prefab/PopupSimple");
        // A fatal failure here leaves SetUp at once and GoogleTest then skips the test body, so
        // the tests can use box_ without checking it again.
        ASSERT_NE(go, nullptr);
        box_ = go->GetComponent<PopupSimple>();
        ASSERT_NE(box_, nullptr);
    }
    // The path is relative to the box and has to name an existing child with a Button, since the
    // lookup result is used directly.
    engine::Button* ButtonAt(const char* path) {
        return box_->GetGameObject()->FindChild(path)->GetComponent<engine::Button>();
    }
    // Reads the group's own flag, not its state in the hierarchy, so the answer does not depend on
    // whether the box around it is active.
    bool GroupShown(const engine::Ref<engine::GameObject>& group) { return group->ActiveSelf(); }

    PopupSimple* box_ = nullptr;
};

TEST_F(PopupSimpleTest, LayoutsTextsAndDefaults) {
    const std::string defaultTitle = LocalManager::GetStr("20056");
    // A missing key yields "None_" plus the key. Ruling that out first keeps the title checks
    // below from comparing two such placeholders.
    ASSERT_NE(defaultTitle, "None_20056");

    box_->ShowMessageBox("Server is busy", "Retry", nullptr);
    EXPECT_TRUE(box_->isActive);
    EXPECT_TRUE(box_->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(GroupShown(box_->messageBox));
    EXPECT_TRUE(GroupShown(box_->oneButton));
    EXPECT_FALSE(GroupShown(box_->twoButtons));
    EXPECT_FALSE(GroupShown(box_->itemGet));
    EXPECT_EQ(box_->txtTitle->text, defaultTitle);
    EXPECT_EQ(box_->txtMessage->text, "Server is busy");
    EXPECT_EQ(box_->txtButtonOne->text, "Retry");

    // With four arguments the first one is the title, which replaces the default.
    box_->ShowMessageBox(std::string("Update"), "A new version", "Store", nullptr);
    EXPECT_EQ(box_->txtTitle->text, "Update");

    box_->ShowMessageBoxOKButton("Saved", nullptr);
    EXPECT_EQ(box_->txtButtonOne->text, LocalManager::GetStr("20001"));

    // Also proves that the layout is switched both ways and that "Update" from two calls ago is
    // gone: a call without a title brings the default back.
    box_->ShowMessageBoxYesNoTwoButton("Quit the game?", nullptr, nullptr);
    EXPECT_FALSE(GroupShown(box_->oneButton));
    EXPECT_TRUE(GroupShown(box_->twoButtons));
    EXPECT_EQ(box_->txtButtonLeft->text, LocalManager::GetStr("20152"));
    EXPECT_EQ(box_->txtButtonRight->text, LocalManager::GetStr("20153"));
    EXPECT_EQ(box_->txtTitle->text, defaultTitle);

    // The two nullopt arguments leave title and message to their defaults, texts 20056 and 20077,
    // while the button text is given.
    box_->ShowMessageBoxItem(RewardItem(202005, 1234567), std::nullopt, std::nullopt,
                             std::string("Claim"), nullptr);
    EXPECT_FALSE(GroupShown(box_->messageBox));
    EXPECT_FALSE(GroupShown(box_->oneButton));
    EXPECT_FALSE(GroupShown(box_->twoButtons));
    EXPECT_TRUE(GroupShown(box_->itemGet));
    EXPECT_EQ(box_->txtTitle->text, defaultTitle);
    EXPECT_EQ(box_->txtItemMessage->text, LocalManager::GetStr("20077"));
    EXPECT_EQ(box_->txtItemButtonOne->text, "Claim");
    EXPECT_EQ(box_->itemUI->itemAmount->text, "X1,234,567");
    // The item is shrunk in x and y only; z stays at 1.
    EXPECT_EQ(box_->itemUI->GetTransform()->LocalScale(), glm::vec3(0.8f, 0.8f, 1.0f));

    box_->ShowMessageBoxItemSimple(RewardItem(202005, 3));
    EXPECT_EQ(box_->txtItemMessage->text, LocalManager::GetStr("20077"));
    // The short form passes no button text, and the "Claim" of the previous call must not remain.
    EXPECT_EQ(box_->txtItemButtonOne->text, "");
}

// Runs each button against a new log. Comparing the whole list catches a second run as well as a
// callback that belongs to another button.
TEST_F(PopupSimpleTest, EachButtonClosesAndRunsItsOwnCallbackOnce) {
    struct Case {
        const char* name;
        const char* button;
        bool twoButtons;
        bool item;
        std::vector<std::string> expected;
    } cases[] = {
        {"one button", "OneButton/Button", false, false, {"one"}},
        {"left", "TwoButtons/LeftButton", true, false, {"left"}},
        {"right", "TwoButtons/RightButton", true, false, {"right"}},
        {"item button", "ItemGet/Button", false, true, {"one"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        // Builds a callback that appends its own label; the label is captured by value because it
        // must outlast the call to note.
        auto note = [&log](const char* what) { return [&log, what] { log.push_back(what); }; };
        if (c.twoButtons)
            box_->ShowMessageBoxTwoButton("m", "L", "R", note("left"), note("right"));
        else if (c.item)
            box_->ShowMessageBoxItem(RewardItem(202005, 1), std::nullopt, std::nullopt,
                                     std::string("OK"), note("one"));
        else
            box_->ShowMessageBox("m", "OK", note("one"));
        H().Tap(*ButtonAt(c.button));
        EXPECT_EQ(log, c.expected) << c.name;
        EXPECT_FALSE(box_->isActive) << c.name;
        EXPECT_FALSE(box_->GetGameObject()->ActiveSelf()) << c.name;
    }
}

TEST_F(PopupSimpleTest, HidingRunsNothingAndACallbackMayReopenTheBox) {
    int runs = 0;
    // Hiding from code is not an answer by the player, so the counter stays at 0 although a
    // callback was set.
    box_->ShowMessageBox("m", "OK", [&runs] { ++runs; });
    box_->HideMessageBox();
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(box_->isActive);

    // A callback that opens the next box leaves that box open.
    box_->ShowMessageBox("first", "OK", [this, &runs] {
        ++runs;
        // Works only if the box closes before it runs the callback; closing afterwards would hide
        // the box that was just opened here.
        box_->ShowMessageBox("second", "OK", nullptr);
    });
    H().Tap(*ButtonAt("OneButton/Button"));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(box_->isActive);
    EXPECT_EQ(box_->txtMessage->text, "second");
}

// Sits on the lobby fixture because the time-out test needs hub_ and control_, which that SetUp
// creates; the overlay itself is a separate object.
class LoadingFullScreenTest : public LobbyPopupTest {
protected:
    void SetUp() override {
        LobbyPopupTest::SetUp();
        engine::GameObject* go = H().Instantiate("prefab/LoadingFullScreen");
        ASSERT_NE(go, nullptr);
        overlay_ = go->GetComponent<LoadingFullScreen>();
        ASSERT_NE(overlay_, nullptr);
    }
    LoadingFullScreen* overlay_ = nullptr;
};

TEST_F(LoadingFullScreenTest, SpinnerTurnsWhileShown) {
    overlay_->ShowLoading();
    EXPECT_TRUE(overlay_->isShow);
    H().StepFrames(1);  // starts
    // The angle is taken after the first frame, so only the turn of the following frames is
    // measured.
    const float before = overlay_->circleImage->GetTransform()->LocalEulerAngles().z;
    // Eight frames of 0.125 s make one second, in which the spinner turns by 45 degrees.
    H().StepFrames(8, 0.125);
    EXPECT_NEAR(overlay_->circleImage->GetTransform()->LocalEulerAngles().z - before, 45.0f, 1e-3f);
    overlay_->HideLoading();
    EXPECT_FALSE(overlay_->isShow);
    EXPECT_FALSE(overlay_->GetGameObject()->ActiveSelf());
}

// The empty std::function covers an end time without an action: the overlay must still hide, and
// must not call it.
TEST_F(LoadingFullScreenTest, EndTimeRunsTheActionOnceAndHides) {
    struct Case {
        const char* name;
        bool withAction;
    } cases[] = {{"with action", true}, {"without action", false}};
    for (const Case& c : cases) {
        int runs = 0;
        std::function<void()> act;
        if (c.withAction)
            act = [&runs] { ++runs; };
        overlay_->EndTimeSet(2.0f, act);
        EXPECT_TRUE(overlay_->GetGameObject()->ActiveSelf()) << c.name;
        H().StepFrames(7, 0.25);  // 1.75 s
        EXPECT_EQ(runs, 0) << c.name;
        EXPECT_TRUE(overlay_->GetGameObject()->ActiveSelf()) << c.name;
        // Brings the total to 2.25 s, past the 2 s limit. Stopping at 1.75 s and then going beyond
        // the limit avoids depending on which frame lands exactly on it.
        H().StepFrames(2, 0.25);
        EXPECT_EQ(runs, c.withAction ? 1 : 0) << c.name;
        EXPECT_FALSE(overlay_->GetGameObject()->ActiveSelf()) << c.name;
        // Two more seconds would let a timer that restarts itself fire again.
        H().StepFrames(8, 0.25);
        EXPECT_EQ(runs, c.withAction ? 1 : 0) << c.name;
    }
}

TEST_F(LoadingFullScreenTest, TimeOutOpensTheLobbyNotice) {
    overlay_->ShowLoading();
    // ShowLoading is not relied on for the time limit; the test starts the coroutine itself.
    overlay_->StartCoroutine(overlay_->TimeOut());
    H().StepFrames(39, 0.25);  // 9.75 s
    NoticePopupUI* notice = control_->_noticePopupUI;
    EXPECT_FALSE(notice->GetGameObject()->ActiveSelf());
    // Now at 10.25 s, so the notice has to open between 9.75 s and this point.
    H().StepFrames(2, 0.25);
    ASSERT_TRUE(notice->GetGameObject()->ActiveSelf());
    EXPECT_EQ(notice->_txt->text, "Server Connection Timeout");
    EXPECT_EQ(notice->_btnTxt->text, LocalManager::GetStr("20001"));
    EXPECT_TRUE(hub_->isPopupOn);
}

}  // namespace
