// The settings window and the web view panel as the lobby scene holds them: the top bar's entry
// opens the real window, which pauses the ship while it shows and frees the 3D lobby when it
// closes; its language popup relabels the lobby; the notice entry, the first-entry notice page
// and the policy pages open in the lobby's web view panel.

#include <string>

#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyFixture.h"
#include "lobby/LobbyTopUI.h"
#include "login/OptionUI.h"
#include "login/PolicyPageButtons.h"
#include "login/WebViewObject.h"
#include "login/WebViewUI.h"
#include "state/UserSetting.h"

namespace {

class SettingsWindowTest : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        data_->SettingLoadOnly(false);
    }

    void OpenSettings() {
        TapPath("TopUI/SettingButton");
        TapPath("TopUI/SettingList/SettingButton");
        H().StepFrames(1);
    }
    /// The address the lobby's web view panel shows; empty while the panel is hidden.
    std::string PageShown() {
        if (!Shown("WebViewUI"))
            return "";
        WebViewObject* view = Obj("WebViewUI")->GetComponent<WebViewUI>()->webViewObject.Get();
        return view ? view->View().Url() : "<no view>";
    }
    void TapChest() {
        engine::GameObject* chest = H().Find("Lobby3D/IdleChest");
        ASSERT_NE(chest, nullptr);
        const glm::vec3 point =
            engine::Camera::Main()->WorldToScreenPoint(chest->GetTransform()->Position());
        H().TapAt({point.x, point.y});
        H().StepFrames(1);
    }
    int LevelRequests() const { return SentCount("users/profile/level/"); }
};

TEST_F(SettingsWindowTest, TheSettingsEntryOpensTheWindowWhichPausesTheShipUntilItsExit) {
    Enter();
    OpenSettings();
    ASSERT_TRUE(Shown("OptionUI"));
    EXPECT_NE(Obj("OptionUI")->GetComponent<OptionUI>(), nullptr);
    EXPECT_EQ(TextOf("OptionUI/Title/Text"), Str("20096"));
    EXPECT_EQ(TextOf("OptionUI/UsnText"), "ID : 77");
    EXPECT_TRUE(Hub()->ObjClickOff());
    EXPECT_TRUE(Hub()->shipPaused);
    // While the window covers the home tab the idle chest takes no tap.
    TapChest();
    EXPECT_FALSE(Shown("IdleBoxRewardPopup"));

    TapPath("OptionUI/ExitBtn");
    EXPECT_FALSE(Shown("OptionUI"));
    EXPECT_FALSE(Hub()->ObjClickOff());
    EXPECT_FALSE(Hub()->shipPaused);
    TapChest();
    EXPECT_TRUE(Shown("IdleBoxRewardPopup"));
}

TEST_F(SettingsWindowTest, ALanguageChoiceRelabelsTheLobbyAndTheThaiNameKeepsItsFont) {
    Enter();
    const std::string englishShop = TextOf("BottomUI/Buttons/ShopButton/Text");
    OpenSettings();
    TapPath("OptionUI/BgBox/LanguageBtn");
    ASSERT_TRUE(Shown("OptionUI/LanguagePopup"));
    EXPECT_EQ(
        Obj("OptionUI/LanguagePopup/Languages/Thai/Label")->GetComponent<engine::Text>()->font,
        "Fonts/Thai");

    const int levels = LevelRequests();
    TapPath("OptionUI/LanguagePopup/Languages/Korean");
    TapPath("OptionUI/LanguagePopup/CheckBtn");
    EXPECT_FALSE(Shown("OptionUI/LanguagePopup"));
    EXPECT_EQ(GameData::mySettingData->GetLanguage(), LanguageSetting::LanguageKorean);
    // The window, the bottom bar and the home panel (shown again, so its batch goes out again)
    // read the new language.
    EXPECT_EQ(TextOf("OptionUI/Title/Text"), "설정");
    EXPECT_EQ(TextOf("BottomUI/Buttons/ShopButton/Text"), Str("20533"));
    EXPECT_NE(TextOf("BottomUI/Buttons/ShopButton/Text"), englishShop);
    EXPECT_EQ(LevelRequests(), levels + 1);
    EXPECT_TRUE(Shown("MainLobby"));
    EXPECT_EQ(Hub()->GetCurrentUI(), UIManager::CurrentMainUI::CU_Home);
}

// Every page of the lobby opens in its one web view panel: the top bar's notice and lounge
// entries, and the settings window's policy pages in the stored language's Korean or English
// form.
TEST_F(SettingsWindowTest, ThePagesOfTheLobbyOpenInItsWebViewPanel) {
    struct Case {
        const char* name;
        LanguageSetting language;
        std::vector<const char*> taps;
        std::string page;
    };
    const Case cases[] = {
        {"notice",
         LanguageSetting::LanguageEnglish,
         {"TopUI/SettingButton", "TopUI/SettingList/NoticeButton"},
         "https://notice.zug.example/notice/zug/notice.php?lang=en"},
        {"lounge, Korean",
         LanguageSetting::LanguageKorean,
         {"TopUI/SettingButton", "TopUI/SettingList/CafeButton"},
         "https://cafe.portal.example/zugmerge"},
        {"service terms, Korean",
         LanguageSetting::LanguageKorean,
         {"TopUI/SettingButton", "TopUI/SettingList/SettingButton", "OptionUI/BgBox/TermsBtn",
          "OptionUI/TermsPopup/ServiceCheck/Button"},
         PolicyPageButtons::Address("terms", true)},
        {"personal data, Thai",
         LanguageSetting::LanguageThai,
         {"TopUI/SettingButton", "TopUI/SettingList/SettingButton", "OptionUI/BgBox/TermsBtn",
          "OptionUI/TermsPopup/PersonalCheck/Button"},
         PolicyPageButtons::Address("policy", false)},
        {"push messages, English",
         LanguageSetting::LanguageEnglish,
         {"TopUI/SettingButton", "TopUI/SettingList/SettingButton", "OptionUI/BgBox/TermsBtn",
          "OptionUI/TermsPopup/PushCheck/Button"},
         PolicyPageButtons::Address("pushmessage", false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SetUp();
        GameData::mySettingData->SetLanguage(c.language);
        Enter();
        for (const char* tap : c.taps) {
            TapPath(tap);
            H().StepFrames(1);
        }
        EXPECT_EQ(PageShown(), c.page);
        EXPECT_EQ(platform::WebView::OpenCount(), 1u);
        // Its exit closes the view and the panel.
        TapPath("WebViewUI/ExitBtn");
        H().StepFrames(1);
        EXPECT_FALSE(Shown("WebViewUI"));
        EXPECT_EQ(platform::WebView::OpenCount(), 0u);
    }
}

TEST_F(SettingsWindowTest, TheFirstLobbyEntryOfARunOpensTheNoticePageOnce) {
    data_->_logined = false;
    Enter();
    EXPECT_EQ(PageShown(), LobbyTopUI::NoticePageUrl());
    // The panel lies over the home screen until the player closes it.
    TapPath("WebViewUI/ExitBtn");
    H().StepFrames(1);
    EXPECT_EQ(PageShown(), "");
    H().LoadScene("LobbyScene");
    H().StepFrames(2);
    EXPECT_EQ(PageShown(), "");
}

}  // namespace
