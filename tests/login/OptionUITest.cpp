/*
 * Drives the settings window through taps, against a fake platform and a fake web transport, and
 * checks the saved settings, the notices, the active scene and the calls the fakes recorded.
 * Prepare builds the hub with its message boxes and the window; Open then shows it, so a test can
 * script failures or mappings between the two. Tests that loop over cases call Restart and then
 * Prepare for each case, because Prepare reassigns the fixture's pointers and the counts of
 * recorded calls have to start again.
 */
#include "common_ui/CheckPopupUI.h"
#include "common_ui/NoticePopupUI.h"
#include "common_ui/PopupControlUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "lobby/UIManager.h"
#include "login/OptionCoupon.h"
#include "login/OptionUI.h"
#include "platform/GamePlatformPush.h"
#include "platform/WebRequest.h"
#include "state/GameData.h"
#include "state/GameNetwork.h"
#include "state/LocalFile.h"
#include "state/LocalManager.h"
#include "support/FakeGamePlatform.h"
#include "support/FakeWebTransport.h"
#include "support/GameHarness.h"
#include "tables/JsonParser.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::GamePlatformError;
using testsupport::FakeGamePlatform;
using testsupport::FakeWebTransport;

// The settings window open over a lobby hub with its message boxes, user 77 signed in.
class OptionUITest : public testsupport::GameTest {
public:
    void SetUp() override { Prepare(); }

    // Order matters: the transport is installed before the hub exists because the hub sends
    // requests of its own on entry, and a given settings text is written before SettingLoadOnly
    // reads the file. With null nothing is written here.
    void Prepare(const char* settings = nullptr) {
        platform_ = &FakeGamePlatform::Install();
        transport_ = &FakeWebTransport::InstallOn(H().GetEngine());
        GameNetwork::SetServerIP("game.test:15000");
        GameData* data = GameData::GetInstance();
        data->userId = "77";
        if (settings != nullptr) {
            LocalFile::Write(data->GetLocalFilePath(LocalFilePath::mySetting), settings);
        }
        data->SettingLoadOnly();
        hub_ = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
        engine::GameObject* popups = H().Instantiate("prefab/PopupUI", hub_->GetGameObject());
        hub_->_popupUI = popups->GetComponent<PopupControlUI>();
        window_ = H().Instantiate("prefab/Option/OptionUI");
        option_ = window_->GetComponent<OptionUI>();
    }

    /// The coupon requests sent so far; the hub's own entry requests are not the window's.
    std::vector<std::shared_ptr<platform::WebRequest>> CouponRequests() const {
        std::vector<std::shared_ptr<platform::WebRequest>> out;
        for (const auto& request : transport_->Requests()) {
            if (request->Url().find("/coupon/") != std::string::npos) {
                out.push_back(request);
            }
        }
        return out;
    }

    void Open() {
        window_->SetActive(true);
        H().StepFrames(1);
    }

    engine::GameObject& At(const char* path) {
        engine::GameObject* object = window_->FindChild(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    void Tap(const char* path) { TapObject(At(path)); }
    // Steps one frame so that the effects of the tap are in place for the caller's checks; slower
    // results, such as a web reply or a scene change, need further frames.
    void TapObject(const engine::GameObject& object) {
        H().Tap(object);
        H().StepFrames(1);
    }

    // Gives an empty string while the box is hidden, so text left over from an earlier notice is
    // not mistaken for a new one.
    std::string NoticeShown() {
        NoticePopupUI* notice = hub_->_popupUI->_noticePopupUI;
        return notice->GetGameObject()->ActiveInHierarchy() ? notice->_txt->text : std::string();
    }
    void ConfirmNotice() { TapObject(*hub_->_popupUI->_noticePopupUI->_checkBtn->GetGameObject()); }

    std::string SavedSetting(const char* name) {
        UserSetting saved;
        LocalFile::Read(GameData::GetInstance()->GetLocalFilePath(LocalFilePath::mySetting), saved);
        return saved.GetValue(name).value_or("<none>");
    }

    FakeGamePlatform* platform_ = nullptr;
    FakeWebTransport* transport_ = nullptr;
    UIManager* hub_ = nullptr;
    engine::GameObject* window_ = nullptr;
    OptionUI* option_ = nullptr;
};

TEST_F(OptionUITest, EachSwitchWritesAndSavesItsSetting) {
    Open();
    // Off comes before On for BGM and NOTIFY, so the later 1 has to replace a 0 that was just
    // saved. The Alarm rows are also the last ones that register push, and the checks after the
    // loop count back from the end of the list; a later row that registered too would shift them.
    const struct {
        const char* tab;
        const char* entry;
        const char* saved;
    } cases[] = {
        {"BGM/Off", "BGM", "0"},
        {"BGM/On", "BGM", "1"},
        {"EffectSound/Off", "EFFECT", "0"},
        {"Alarm/Off", "NOTIFY", "0"},
        {"Alarm/On", "NOTIFY", "1"},
        {"OneLineChat/Off", "ONELINECHAT", "0"},
        {"UserChat/On", "USERCHAT", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        Tap(c.tab);
        EXPECT_EQ(SavedSetting(c.entry), c.saved);
    }
    const auto& calls = platform::GamePlatformPush::Current().registrations;
    ASSERT_GE(calls.size(), 2u);
    // Alarm/Off is second to last and Alarm/On is last. Switching off also takes back the
    // advertising consent.
    EXPECT_FALSE(calls[calls.size() - 2].configuration.pushEnabled);
    EXPECT_FALSE(calls[calls.size() - 2].configuration.adAgreement);
    EXPECT_TRUE(calls.back().configuration.pushEnabled);
}

TEST_F(OptionUITest, OpeningTheWindowAppliesTheStoredSwitchesAndRegistersPush) {
    const std::size_t before = platform::GamePlatformPush::Current().registrations.size();
    Open();
    const auto& calls = platform::GamePlatformPush::Current().registrations;
    ASSERT_EQ(calls.size(), before + 1);
    EXPECT_TRUE(calls.back().configuration.pushEnabled);
    EXPECT_EQ(option_->_usnText->text, "ID : 77");
    EXPECT_FALSE(option_->_appleBtn->GetGameObject()->ActiveSelf());
    EXPECT_EQ(option_->_optionText->text, LocalManager::GetStr("20096"));
}

TEST_F(OptionUITest, ASwitchWhoseEntryIsMissingAddsIt) {
    Restart();
    Prepare(R"({"userSettingDatas":[{"settingName":"BGM","settingValue":"1"},)"
            R"({"settingName":"LANGUAGE","settingValue":"en"}]})");
    Open();
    Tap("EffectSound/On");
    // EFFECT has no entry in the settings given above, so the tap has to add one. The file and the
    // copy in memory are checked separately, as one could change without the other.
    EXPECT_EQ(SavedSetting("EFFECT"), "1");
    EXPECT_TRUE(GameData::mySettingData->GetEffect());
}

TEST_F(OptionUITest, TheCouponIsSentAsTypedInOneFormFieldAndItsReplyDecides) {
    struct Case {
        const char* reply;
        platform::WebRequestResult result;
        const char* key;
        bool staysOpen;
    };
    // Four negative codes have a notice of their own; a reply that is no known code, such as
    // surprise, falls back to 20252. A failed connection shows the same 20252 but closes the
    // popup, which is why the result is part of the case.
    const Case cases[] = {
        {"1", platform::WebRequestResult::Success, "20251", false},
        {"-100002", platform::WebRequestResult::Success, "20250", true},
        {"-100005", platform::WebRequestResult::Success, "20253", true},
        {"-100008", platform::WebRequestResult::Success, "20254", true},
        {"-100011", platform::WebRequestResult::Success, "20255", true},
        {"surprise", platform::WebRequestResult::Success, "20252", true},
        {"", platform::WebRequestResult::ConnectionError, "20252", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        Restart();
        Prepare();
        transport_->Script({.urlContains = "coupon/get/77", .body = c.reply, .result = c.result});
        Open();
        Tap("BgBox/CouponBtn");
        ASSERT_TRUE(At("CouponPopup").ActiveSelf());
        // Nothing has been typed yet, so this tap must end in notice 20249 without a request.
        Tap("CouponPopup/ReceiveBtn");
        EXPECT_EQ(NoticeShown(), LocalManager::GetStr("20249"));
        ConfirmNotice();
        EXPECT_TRUE(CouponRequests().empty());

        // The text looks as if it carried a second field. Encoding turns the space into +, & into
        // %26 and = into %3D, so all of it stays inside couponCode and the real storeCode=GG
        // follows.
        At("CouponPopup/InputField")
            .GetComponent<engine::InputField>()
            ->SetText("A 1&storeCode=WIN");
        Tap("CouponPopup/ReceiveBtn");
        H().StepFrames(3);
        ASSERT_EQ(CouponRequests().size(), 1u);
        const auto& body = CouponRequests()[0]->Body();
        ASSERT_TRUE(body);
        EXPECT_EQ(*body, "couponCode=A+1%26storeCode%3DWIN&storeCode=GG");
        EXPECT_EQ(NoticeShown(), LocalManager::GetStr(c.key));
        // Taken before the notice is confirmed, because confirming may itself close the popup.
        // After a connection error the popup must already be gone at this point.
        const bool openBeforeOk = At("CouponPopup").ActiveSelf();
        ConfirmNotice();
        EXPECT_EQ(At("CouponPopup").ActiveSelf(), c.staysOpen);
        if (c.result == platform::WebRequestResult::ConnectionError) {
            EXPECT_FALSE(openBeforeOk);
        }
        if (c.staysOpen) {
            EXPECT_EQ(At("CouponPopup/InputField").GetComponent<engine::InputField>()->GetText(),
                      "A 1&storeCode=WIN");
        }
    }
}

TEST_F(OptionUITest, AWithdrawalThePlatformRefusesKeepsThePlayerSignedIn) {
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused);
        Restart();
        Prepare();
        if (refused) {
            // The message starts with a space because the notice is text 20036 with this message
            // directly behind it.
            platform_->withdrawError = FakeGamePlatform::Failure(3, " not now");
        }
        Open();
        Tap("BgBox/DrawBtn");
        CheckPopupUI* check = hub_->_popupUI->_checkPopupUI;
        ASSERT_TRUE(check->GetGameObject()->ActiveInHierarchy());
        EXPECT_EQ(check->_txt->text, OptionUI::kDrawMessage);
        TapObject(*check->_checkBtn->GetGameObject());
        EXPECT_EQ(platform_->withdrawals, 1);
        if (refused) {
            EXPECT_EQ(NoticeShown(), LocalManager::GetStr("20036") + " not now");
            EXPECT_EQ(GameData::GetInstance()->loginSceneparam, LoginSceneLoadParam::None);
            // One more frame gives an unwanted scene change the time to show up.
            H().StepFrames(1);
            EXPECT_NE(engine::SceneManager::GetActiveScene().Name(), "LoginScene");
        } else {
            // The login scene took the logout marker and logged out.
            H().StepFrames(2);
            EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "LoginScene");
            EXPECT_EQ(platform_->logouts, 1);
        }
    }
}

TEST_F(OptionUITest, CancellingTheWithdrawalDoesNothing) {
    Open();
    Tap("BgBox/DrawBtn");
    TapObject(*hub_->_popupUI->_checkPopupUI->_cancleBtn->GetGameObject());
    EXPECT_EQ(platform_->withdrawals, 0);
    // The marker is checked too, because the login scene logs out when it finds one.
    EXPECT_EQ(GameData::GetInstance()->loginSceneparam, LoginSceneLoadParam::None);
}

TEST_F(OptionUITest, LogoutReturnsToTheLoginSceneWhichLogsOut) {
    Open();
    Tap("BgBox/LogoutBtn");
    // It is the login scene that performs the logout, so the scene change and the scene's first
    // steps need these extra frames.
    H().StepFrames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "LoginScene");
    EXPECT_EQ(platform_->logouts, 1);
    EXPECT_EQ(platform_->initializations.size(), 1u);
}

TEST_F(OptionUITest, LinkingGoogleReportsItsOutcome) {
    struct Case {
        const char* label;
        std::optional<GamePlatformError> error;
        // Without an error this is a text id to look up; with one it is the full text the player
        // sees.
        std::string notice;
    };
    // Codes 110 and 3302 have a fixed wording and need no message from the platform. Code 42 has
    // none, so the platform's own message, odd, follows the number.
    const Case cases[] = {
        {"linked", std::nullopt, "20601"},
        {"socket", FakeGamePlatform::Failure(110),
         "Add Mapping failed - Error Number : 110 Socket Error"},
        {"other member", FakeGamePlatform::Failure(3302),
         "Add Mapping failed - Error Number : 3302 Already Mapped To Other Member"},
        {"other", FakeGamePlatform::Failure(42, "odd"),
         "Add Mapping failed - Error Number : 42 odd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Restart();
        Prepare();
        platform_->mappingList = std::vector<std::string>{"guest"};
        platform_->addMappingError = c.error;
        Open();
        EXPECT_TRUE(option_->_googleBtn->Enabled());
        if (!c.error) {
            // The Google button is enabled while google is absent from this list. The list changes
            // before the tap, so the window finds google in it after linking and disables the
            // button.
            platform_->mappingList = std::vector<std::string>{"guest", "google"};
        }
        Tap("BgBox/GoogleBtn");
        EXPECT_EQ(platform_->mappings, std::vector<std::string>{"google"});
        EXPECT_EQ(NoticeShown(), c.error ? c.notice : LocalManager::GetStr(c.notice));
        EXPECT_EQ(option_->_googleBtn->Enabled(), c.error.has_value());
    }
}

TEST_F(OptionUITest, TheLanguagePopupStoresTheChoiceAndTheWindowFollows) {
    Open();
    Tap("BgBox/LanguageBtn");
    ASSERT_TRUE(At("LanguagePopup").ActiveSelf());
    Tap("LanguagePopup/Languages/Korean");
    Tap("LanguagePopup/CheckBtn");
    EXPECT_FALSE(At("LanguagePopup").ActiveSelf());
    EXPECT_EQ(SavedSetting("LANGUAGE"), "kr");
    EXPECT_EQ(option_->_optionText->text, "설정");
}

TEST_F(OptionUITest, TheAccountPanelLinksGoogleAndShowsNothingOfTheOutcome) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        Restart();
        Prepare();
        if (fails) {
            platform_->addMappingError = FakeGamePlatform::Failure(3303);
        }
        Open();
        At("AccountPopup").SetActive(true);
        Tap("AccountPopup/Google");
        EXPECT_EQ(platform_->mappings, std::vector<std::string>{"google"});
        // Success and error 3303 look the same here: no notice appears and the panel stays,
        // whereas the window's own Google button reports both outcomes.
        EXPECT_EQ(NoticeShown(), "");
        EXPECT_TRUE(At("AccountPopup").ActiveSelf());
        Tap("AccountPopup/Logout");
        EXPECT_EQ(platform_->logouts, 0);
    }
}

}  // namespace
