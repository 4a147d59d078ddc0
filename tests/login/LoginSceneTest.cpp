/*
 * Drives the login scene from loading to the lobby against a fake platform and a fake game server.
 * A test first scripts answers and saved state, then loads the scene through Enter, taps objects
 * by path and steps frames until the result shows. It then reads the outcome from notices, button
 * state, saved preferences, the terms file and the calls the fakes recorded. The order matters,
 * because the scene acts on consent, auto login and launching status while it loads. Loops over
 * cases restart the game and install the fakes anew, so nothing carries over between cases.
 */
#include "common_ui/PopupSimple.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "login/Lobby.h"
#include "login/TermsCheckUI.h"
#include "login/TermsLanguageUI.h"
#include "login/WebViewObject.h"
#include "login/WebViewUI.h"
#include "platform/GamePlatformAnalytics.h"
#include "platform/GamePlatformPush.h"
#include "state/GameData.h"
#include "state/GameNetwork.h"
#include "state/LocalFile.h"
#include "state/LocalManager.h"
#include "state/TermsCheckData.h"
#include "support/FakeGamePlatform.h"
#include "support/FakeWebTransport.h"
#include "support/FileModes.h"
#include "support/GameHarness.h"
#include "tables/JsonParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::GamePlatformError;
using testsupport::FakeGamePlatform;
using testsupport::FakeWebTransport;

// The server sends the record as an array with one element. The cleared stage of 4 is the level
// that analytics is expected to report in the first test.
constexpr const char* kUserRecord = R"([{"nickname":"Tester","cleared_stage":4}])";

// The login scene on the fake platform and the fake game server.
class LoginSceneTest : public testsupport::GameTest {
public:
    // Public for the case tables.
    void SetUp() override { Prepare(); }

    // Runs again after each Restart, because both pointers must refer to the fakes of the current
    // run. Scripts set on the fakes before this call would be lost to the new run.
    void Prepare() {
        platform_ = &FakeGamePlatform::Install();
        transport_ = &FakeWebTransport::InstallOn(H().GetEngine());
    }

    // The defaults describe a successful sign-in for user 2024. Tests pass a login body of "0" for
    // a refusal and a user body of "[]" for a record that does not read.
    void ServerAnswers(const std::string& login = "2024", const std::string& user = kUserRecord) {
        transport_->Script({.urlContains = "/login/", .body = login});
        transport_->Script({.urlContains = "/users/getuser/", .body = user});
    }

    // Consent as a player gave it on this device before the first login.
    void ConsentGiven() {
        TermsCheckData agreed;
        agreed.terms = true;
        LocalFile::Write(TermsPath(), JsonParser::ObjectToJson(agreed));
    }

    // Tests use this same path to plant, damage and inspect the file, so it is built from the
    // harness data folder and the game's own file name constant.
    std::string TermsPath() {
        return (H().DataPath() / GameData::MYTERMSCHECKDATA_LOCALFILENAME).string();
    }

    // Call it after all scripting and saved state are in place. The two frames let the scene's
    // start work run, and an automatic sign-in or a launching notice is already visible on return.
    void Enter() {
        H().LoadScene("LoginScene");
        H().StepFrames(2);
        lobby_ = engine::Object::FindObjectOfType<Lobby>();
        ASSERT_NE(lobby_, nullptr);
    }

    bool InLobbyScene() { return engine::SceneManager::GetActiveScene().Name() == "LobbyScene"; }

    // The object at a path from a root, hidden ones included.
    engine::GameObject& Object(const char* path) {
        // Only the first slash splits the path: "Canvas/TermsCheckUI/AgreeBtn" becomes the root
        // "Canvas" and the child path "TermsCheckUI/AgreeBtn". A path without a slash names the
        // root itself, since substr up to npos keeps the whole text.
        const std::string text(path);
        const auto slash = text.find('/');
        engine::GameObject* root = H().Find(text.substr(0, slash));
        engine::GameObject* object = root == nullptr || slash == std::string::npos
                                         ? root
                                         : root->FindChild(text.substr(slash + 1));
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    // The extra frame lets the scene react, so a check may follow a tap directly.
    void Tap(const char* path) {
        H().Tap(Object(path));
        H().StepFrames(1);
    }
    // The guest button stands in for the sign-in buttons; the others are not looked at.
    bool ButtonsEnabled() {
        return Object("Canvas/GuestBtn").GetComponent<engine::Button>()->interactable;
    }
    // Asks for the whole parent chain, so an active object under a hidden screen counts as not
    // shown.
    bool Shown(const char* path) { return Object(path).ActiveInHierarchy(); }

    PopupSimple* Popup() { return engine::Object::FindObjectOfType<PopupSimple>(); }
    /// The open notice's message; empty when none is open.
    std::string Notice() {
        PopupSimple* popup = Popup();
        // The popup component can exist while its notice is closed, so finding it is not enough
        // and its flag decides.
        return popup != nullptr && popup->isActive ? popup->txtMessage->text : std::string();
    }

    // The consent screens with the given choices.
    void GiveConsent(bool push) {
        // The language picker comes first and its check button leads to the terms screen. Both
        // required toggles are always set here; only the push toggle depends on the argument.
        Tap("Canvas/TermsLanguageUI/CheckBtn");
        ASSERT_TRUE(Shown("Canvas/TermsCheckUI"));
        Tap("Canvas/TermsCheckUI/ServiceCheck/Toggle");
        Tap("Canvas/TermsCheckUI/PersonalCheck/Toggle");
        if (push) {
            Tap("Canvas/TermsCheckUI/PushCheck/Toggle");
        }
        Tap("Canvas/TermsCheckUI/AgreeBtn");
    }

    // An outcome other than Read gives nullopt. That keeps "no usable file" apart from a file that
    // was read and holds no consent.
    std::optional<TermsCheckData> ReadTerms(const std::string& path) {
        TermsCheckData record;
        if (LocalFile::Read(path, record) != LocalFile::ReadOutcome::Read) {
            return std::nullopt;
        }
        return record;
    }

    FakeGamePlatform* platform_ = nullptr;
    FakeWebTransport* transport_ = nullptr;
    Lobby* lobby_ = nullptr;
};

TEST_F(LoginSceneTest, FirstStartTakesConsentAndLanguageThenSignsTheGuestInAndLoadsTheLobby) {
    ServerAnswers();
    Enter();
    // The terms file exists from the first load on, without consent.
    ASSERT_TRUE(ReadTerms(TermsPath()));
    EXPECT_FALSE(ReadTerms(TermsPath())->terms);
    ASSERT_EQ(platform_->initializations.size(), 1u);
    EXPECT_EQ(platform_->initializations[0].storeCode, "GG");
    EXPECT_EQ(GameNetwork::GetServerURL(), "https://game.test:16000/");
    EXPECT_TRUE(ButtonsEnabled());
    EXPECT_FALSE(Shown("Canvas/LoadingBarUI"));

    Tap("Canvas/GuestBtn");
    ASSERT_TRUE(Shown("Canvas/TermsLanguageUI"));
    // Agreeing resumes the sign-in that the guest button began, so no second tap on that button is
    // needed.
    GiveConsent(/*push=*/true);

    EXPECT_EQ(platform_->logins, std::vector<std::string>{"guest"});
    ASSERT_TRUE(H().StepUntil([&] { return InLobbyScene(); }, 20));
    EXPECT_EQ(GameData::GetInstance()->userId, "2024");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Lobby::AutoLoginKey), 1);
    EXPECT_TRUE(ReadTerms(TermsPath())->terms);
    ASSERT_TRUE(GameData::mySettingData);
    EXPECT_TRUE(GameData::mySettingData->GetNotify());
    // Analytics heard of the player once the user record arrived.
    ASSERT_FALSE(platform::GamePlatformAnalytics::Current().userData.empty());
    EXPECT_EQ(platform::GamePlatformAnalytics::Current().userData.back().userLevel, 4);
    EXPECT_EQ(platform::GamePlatformAnalytics::Current().userData.back().channelId, "2024");
}

// No button is tapped: loading the scene must itself lead to the guest login. It needs the auto
// login flag, a last provider and consent together.
TEST_F(LoginSceneTest, AReturningPlayerIsSignedInAgainWithTheLastProvider) {
    ServerAnswers();
    ConsentGiven();
    engine::PlayerPrefs::SetInt(Lobby::AutoLoginKey, 1);
    platform_->lastProvider = "guest";
    Enter();
    EXPECT_EQ(platform_->logins, std::vector<std::string>{"guest"});
    ASSERT_TRUE(H().StepUntil([&] { return InLobbyScene(); }, 20));
}

TEST_F(LoginSceneTest, WithoutAutoLoginOrLastProviderTheButtonsWait) {
    // Each case takes away just one condition of the automatic sign-in and keeps the other, so
    // either one alone must be enough to stop it.
    const struct {
        const char* label;
        int autoLogin;
        const char* last;
    } cases[] = {{"auto login off", 0, "guest"}, {"no last provider", 1, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Restart();
        Prepare();
        engine::PlayerPrefs::SetInt(Lobby::AutoLoginKey, c.autoLogin);
        platform_->lastProvider = c.last;
        Enter();
        EXPECT_TRUE(platform_->logins.empty());
        EXPECT_TRUE(ButtonsEnabled());
    }
}

TEST_F(LoginSceneTest, EachFailureOnTheWayEndsInItsNoticeWithTheButtonsBack) {
    // The notice is a function because the table is built before Restart, while the localized text
    // should be looked up in the run that shows it. The logout count separates failures before the
    // platform login succeeded, with 0, from those after it, with 1.
    struct Case {
        const char* label;
        std::function<void(LoginSceneTest&)> script;
        std::function<std::string()> notice;
        bool buttons;
        int logouts;
    };
    const Case cases[] = {
        {"no launching information",
         [](LoginSceneTest& t) {
             // With no launching information the notice carries the platform's message directly
             // after the localized text, hence the leading space in " no launch".
             t.platform_->launching.reset();
             t.platform_->launchingError = FakeGamePlatform::Failure(1, " no launch");
         },
         [] { return LocalManager::GetStr("20011") + " no launch"; }, false, 0},
        {"launching status: service terminated",
         [](LoginSceneTest& t) { t.platform_->launching->status = 302; },
         [] { return LocalManager::GetStr("20011"); }, false, 0},
        {"the platform refuses the login",
         [](LoginSceneTest& t) {
             t.platform_->loginError = FakeGamePlatform::Failure(5, "refused");
         },
         [] { return LocalManager::GetStr("20009") + "refused"; }, true, 0},
        {"network trouble at the platform login",
         [](LoginSceneTest& t) {
             t.platform_->loginError = FakeGamePlatform::Failure(GamePlatformError::kSocketError);
         },
         [] { return LocalManager::GetStr("20006"); }, true, 0},
        {"the server refuses the login", [](LoginSceneTest& t) { t.ServerAnswers("0"); },
         [] { return LocalManager::GetStr("20010"); }, true, 1},
        {"the server login fails",
         [](LoginSceneTest& t) {
             // The connection error is scripted for the login request only, so the platform login
             // has already succeeded and one logout must follow.
             t.transport_->Script({.urlContains = "/login/",
                                   .result = platform::WebRequestResult::ConnectionError,
                                   .error = "unreachable"});
         },
         [] { return LocalManager::GetStr("20010") + "unreachable"; }, true, 1},
        {"the user record does not read", [](LoginSceneTest& t) { t.ServerAnswers("2024", "[]"); },
         [] { return LocalManager::GetStr("20010"); }, true, 1},
        {"the platform token has no user id",
         [](LoginSceneTest& t) { t.platform_->token.userId.reset(); },
         [] { return LocalManager::GetStr("20010"); }, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Restart();
        Prepare();
        ConsentGiven();
        c.script(*this);
        Enter();
        // The first two cases end while the scene loads, with the buttons off, so there is nothing
        // to tap. The test for presence comes first because the first case empties the launching
        // value, which must not be read then.
        if (platform_->launching && platform_->launching->status == 200) {
            Tap("Canvas/GuestBtn");
            H().StepFrames(5);
        }
        EXPECT_EQ(Notice(), c.notice());
        EXPECT_EQ(ButtonsEnabled(), c.buttons);
        EXPECT_FALSE(Shown("Canvas/LoadingBarUI"));
        EXPECT_FALSE(lobby_->SignInRunning());
        EXPECT_EQ(platform_->logouts, c.logouts);
        EXPECT_FALSE(InLobbyScene());
        // A failure that logs out must also leave auto login off; otherwise the next start would
        // repeat the sign-in by itself.
        if (c.logouts > 0) {
            EXPECT_EQ(engine::PlayerPrefs::GetInt(Lobby::AutoLoginKey), 0);
        }
    }
}

TEST_F(LoginSceneTest, ASecondPressWhileASignInRunsStartsNoSecondSignIn) {
    ConsentGiven();
    // Holding the platform's answer keeps the first sign-in open, so the second tap surely falls
    // inside it.
    platform_->holdLogins = true;
    Enter();
    Tap("Canvas/GuestBtn");
    EXPECT_TRUE(Shown("Canvas/LoadingBarUI"));
    Tap("Canvas/GuestBtn");
    EXPECT_EQ(platform_->logins.size(), 1u);
    // The bar is shown but stays at zero until the platform login is answered.
    EXPECT_EQ(lobby_->barPercent, 0.0f);
    // The bar follows the sign-in: handed over to the server login, then logged in.
    transport_->Script({.urlContains = "/login/", .body = "2024", .afterPolls = 3});
    // Delayed answers leave frames between the steps, so the bar's values in between can be
    // observed.
    transport_->Script({.urlContains = "/users/getuser/", .body = kUserRecord, .afterPolls = 3});
    platform_->ReleaseLogins();
    H().StepFrames(1);
    EXPECT_FLOAT_EQ(lobby_->barPercent, 0.3f);
    EXPECT_FLOAT_EQ(Object("Canvas/LoadingBarUI/Bar").GetTransform()->LocalScale().x, 0.3f);
    // The bar goes from 0.3 to 0.7. The threshold of 0.5 lies between them, so stepping stops at
    // the first value past the platform step.
    ASSERT_TRUE(H().StepUntil([&] { return lobby_->barPercent > 0.5f; }, 10));
    EXPECT_FLOAT_EQ(lobby_->barPercent, 0.7f);
    ASSERT_TRUE(H().StepUntil([&] { return InLobbyScene(); }, 20));
    // One server login and one user record; what the lobby asks for once it is in is its own.
    const auto sentTo = [&](const std::string& path) {
        // Counts requests by a part of their URL, over everything sent since the transport was
        // installed.
        const auto& requests = transport_->Requests();
        return std::count_if(requests.begin(), requests.end(), [&](const auto& request) {
            return request->Url().find(path) != std::string::npos;
        });
    };
    EXPECT_EQ(sentTo("/login/"), 1);
    EXPECT_EQ(sentTo("/users/getuser/"), 1);
}

// After a failure past the platform login the buttons wait for the logout's answer: a press in
// between would start a sign-in that the logout then undoes.
TEST_F(LoginSceneTest, AfterAFailedServerLoginTheButtonsComeBackWithTheLogoutsAnswer) {
    // The noticeAfter text is what stands once the logout has been answered. It is empty when the
    // logout succeeds, because the first notice was closed by then, and the text of 20014 when the
    // logout fails.
    struct Case {
        const char* label;
        std::function<void(LoginSceneTest&)> script;
        bool logoutFails;
        std::function<std::string()> noticeAfter;
    };
    const Case cases[] = {
        {"the server refuses", [](LoginSceneTest& t) { t.ServerAnswers("0"); }, false,
         [] { return std::string(); }},
        {"the token has no user id", [](LoginSceneTest& t) { t.platform_->token.userId.reset(); },
         false, [] { return std::string(); }},
        {"the logout fails too", [](LoginSceneTest& t) { t.ServerAnswers("0"); }, true,
         [] { return LocalManager::GetStr("20014"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Restart();
        Prepare();
        ConsentGiven();
        c.script(*this);
        // Held logouts freeze the moment between the failed login and the logout's answer, which
        // is the state the following checks describe.
        platform_->holdLogouts = true;
        if (c.logoutFails) {
            platform_->logoutError = FakeGamePlatform::Failure(9, "busy");
        }
        Enter();
        Tap("Canvas/GuestBtn");
        H().StepFrames(5);
        EXPECT_EQ(Notice(), LocalManager::GetStr("20010"));
        EXPECT_FALSE(Shown("Canvas/LoadingBarUI"));
        EXPECT_EQ(platform_->logouts, 1);
        EXPECT_FALSE(ButtonsEnabled());
        // The sign-in still counts as running although the loading bar is gone and the notice is
        // open.
        EXPECT_TRUE(lobby_->SignInRunning());
        // The notice is closed here so that a text found after the release can only come from the
        // logout's answer. The tap on the guest button then has to leave the login count at 1.
        Tap("PopupSimple/OneButton/Button");
        Tap("Canvas/GuestBtn");
        EXPECT_EQ(platform_->logins.size(), 1u);

        platform_->ReleaseLogouts();
        H().StepFrames(1);
        // The buttons return even in the case where the logout fails, so the player is not left on
        // a dead screen.
        EXPECT_TRUE(ButtonsEnabled());
        EXPECT_FALSE(lobby_->SignInRunning());
        EXPECT_EQ(Notice(), c.noticeAfter());
        EXPECT_EQ(engine::PlayerPrefs::GetInt(Lobby::AutoLoginKey), 0);
    }
}

TEST_F(LoginSceneTest, EnteringByALogoutLogsOutAndInitialisesThePlatformOnce) {
    // The entry reason is handed over in the shared GameData, so it has to be set before the scene
    // loads. Auto login is set as well, to show that the logout clears it.
    GameData::GetInstance()->loginSceneparam = LoginSceneLoadParam::Logout;
    engine::PlayerPrefs::SetInt(Lobby::AutoLoginKey, 1);
    Enter();
    EXPECT_EQ(platform_->logouts, 1);
    EXPECT_EQ(platform_->initializations.size(), 1u);
    EXPECT_EQ(Notice(), LocalManager::GetStr("20013"));
    // The parameter is used up by this entry. If it stayed at Logout, the next load of the scene
    // would log out once more.
    EXPECT_EQ(GameData::GetInstance()->loginSceneparam, LoginSceneLoadParam::None);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Lobby::AutoLoginKey), 0);
    EXPECT_TRUE(ButtonsEnabled());
}

// The consent is stored before any user id exists and has to be found again when one does. The
// test therefore goes through a full login, a logout and a second login.
TEST_F(LoginSceneTest, ConsentGivenBeforeTheFirstLoginHoldsAfterLoginAndLogout) {
    ServerAnswers();
    Enter();
    Tap("Canvas/GuestBtn");
    GiveConsent(/*push=*/false);
    ASSERT_TRUE(H().StepUntil([&] { return InLobbyScene(); }, 20));

    // Back by the settings window's logout, with the signed-in user's id still set.
    ServerAnswers();
    GameData::GetInstance()->loginSceneparam = LoginSceneLoadParam::Logout;
    Enter();
    // The scene must have loaded the record, not merely skipped the question, so its own copy is
    // checked before the button is pressed.
    ASSERT_TRUE(lobby_->_termData);
    EXPECT_TRUE(lobby_->_termData->terms);
    EXPECT_EQ(Notice(), LocalManager::GetStr("20013"));
    Tap("PopupSimple/OneButton/Button");
    Tap("Canvas/GuestBtn");
    EXPECT_FALSE(Shown("Canvas/TermsLanguageUI"));
    // The second login proves that the tap went straight through to the platform instead of
    // stopping at a consent screen.
    EXPECT_EQ(platform_->logins.size(), 2u);
}

TEST_F(LoginSceneTest, TheTermsFileIsWrittenOnlyOverAMissingOrDamagedOne) {
    namespace fs = std::filesystem;
    ConsentGiven();
    // Taking every permission away makes the file present but unreadable, which must be treated
    // differently from missing or damaged.
    fs::permissions(TermsPath(), fs::perms::none);
    {
        // A file that cannot be read may hold the consent: consent is asked again in this run,
        // and the file keeps what it holds.
        const testsupport::FileModesHold modes;
        // A process that may ignore file modes, such as one run as root, could still open the
        // file, and the checks below would then prove nothing.
        ASSERT_FALSE(std::ifstream(TermsPath())) << "the test needs a file it cannot read";
        Enter();
        Tap("Canvas/GuestBtn");
        EXPECT_TRUE(Shown("Canvas/TermsLanguageUI"));
    }
    // Reading rights have to return before the content can be compared. The consent must still be
    // there, and no copy with the damaged suffix may have been made.
    fs::permissions(TermsPath(), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(ReadTerms(TermsPath()));
    EXPECT_TRUE(ReadTerms(TermsPath())->terms);
    EXPECT_FALSE(fs::exists(TermsPath() + LocalFile::DAMAGED_SUFFIX));

    // A damaged one is kept aside and written anew without consent.
    std::ofstream(TermsPath(), std::ios::binary | std::ios::trunc) << "damaged";
    // The second load finds a file that opens but does not parse. The new file reads as a valid
    // record with terms false, and the old bytes remain under the suffixed name.
    Enter();
    ASSERT_TRUE(ReadTerms(TermsPath()));
    EXPECT_FALSE(ReadTerms(TermsPath())->terms);
    std::ifstream kept(TermsPath() + LocalFile::DAMAGED_SUFFIX, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "damaged");
}

TEST_F(LoginSceneTest, AFailedSignInAfterConsentDoesNotAskForConsentAgain) {
    // The error stays set until it is reset, so the first sign-in fails after consent was given
    // and the second, on the same scene, can succeed.
    platform_->loginError = FakeGamePlatform::Failure(5, "refused");
    Enter();
    Tap("Canvas/GuestBtn");
    GiveConsent(/*push=*/true);
    // One login shows that the consent itself went through and that the failure came from the
    // platform.
    ASSERT_EQ(platform_->logins.size(), 1u);
    Tap("PopupSimple/OneButton/Button");
    platform_->loginError.reset();
    ServerAnswers();
    Tap("Canvas/GuestBtn");
    EXPECT_FALSE(Shown("Canvas/TermsLanguageUI"));
    // The count rises from 1 to 2 because the second tap starts the platform login at once.
    EXPECT_EQ(platform_->logins.size(), 2u);
}

TEST_F(LoginSceneTest, ThePushChoiceIsTheOnlyRegistrationAndCarriesTheAdConsent) {
    for (const bool push : {false, true}) {
        SCOPED_TRACE(push);
        Restart();
        Prepare();
        ServerAnswers();
        Enter();
        Tap("Canvas/GuestBtn");
        GiveConsent(push);
        ASSERT_TRUE(H().StepUntil([&] { return InLobbyScene(); }, 20));
        const auto& calls = platform::GamePlatformPush::Current().registrations;
        // One at the consent; the server login adds one more only when push was agreed.
        ASSERT_EQ(calls.size(), push ? 2u : 1u);
        // Every registration has to carry the same choice, so a later one cannot undo what the
        // player picked. Consent to ads follows the push toggle, while consent to night ads stays
        // off in both cases.
        for (const auto& call : calls) {
            EXPECT_EQ(call.configuration.pushEnabled, push);
            EXPECT_EQ(call.configuration.adAgreement, push);
            EXPECT_FALSE(call.configuration.adAgreementNight);
        }
        EXPECT_EQ(GameData::mySettingData->GetNotify(), push);
    }
}

// With only the service toggle set, agreeing gives a notice and leaves the terms screen open.
// Disagreeing then closes it without a login, and the file still holds terms as false.
TEST_F(LoginSceneTest, ConsentNeedsBothRequiredTogglesAndDisagreeStartsNothing) {
    Enter();
    Tap("Canvas/GuestBtn");
    Tap("Canvas/TermsLanguageUI/CheckBtn");
    Tap("Canvas/TermsCheckUI/ServiceCheck/Toggle");
    Tap("Canvas/TermsCheckUI/AgreeBtn");
    EXPECT_EQ(Notice(), LocalManager::GetStr("20596"));
    EXPECT_TRUE(Shown("Canvas/TermsCheckUI"));
    Tap("PopupSimple/OneButton/Button");
    Tap("Canvas/TermsCheckUI/DisagreeBtn");
    EXPECT_FALSE(Shown("Canvas/TermsCheckUI"));
    EXPECT_TRUE(platform_->logins.empty());
    EXPECT_FALSE(ReadTerms(TermsPath())->terms);
}

TEST_F(LoginSceneTest, TheLaunchingStatusDecidesWhetherThePlayerMayGoOn) {
    // A null notice means that none may open, and an empty storeOpened skips the store check.
    // Status 201 shows a notice and still signs in, 204 signs in silently, and 303 blocks without
    // a word.
    struct Case {
        int status;
        std::optional<std::string> installUrl;
        const char* notice;
        bool signsIn;
        std::string storeOpened;
    };
    const Case cases[] = {
        {201, std::nullopt, "20012", true, ""},
        {204, std::nullopt, nullptr, true, ""},
        {300, std::nullopt, "20012", false, "https://zug.example/store"},
        {300, "https://store.example/new", "20012", false, "https://store.example/new"},
        {500, std::nullopt, "20011", false, ""},
        {303, std::nullopt, nullptr, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        Restart();
        Prepare();
        ServerAnswers();
        ConsentGiven();
        engine::PlayerPrefs::SetInt(Lobby::AutoLoginKey, 1);
        platform_->lastProvider = "guest";
        platform_->launching->status = c.status;
        // The install address arrives in the error object although launching information is
        // present too. The two cases with status 300 differ only in this: without it a default
        // store page opens, with it the given one.
        if (c.installUrl) {
            GamePlatformError info;
            info.updateInstallUrl = c.installUrl;
            platform_->launchingError = info;
        }
        Enter();
        // The server address is expected for every status in the table, including those that stop
        // the player.
        EXPECT_EQ(GameNetwork::GetServerURL(), "https://game.test:16000/");
        EXPECT_EQ(Notice(), c.notice ? LocalManager::GetStr(c.notice) : std::string());
        // Consent, auto login and a last provider are all in place, so the login count alone tells
        // whether the status let the player on: 1 if so, otherwise 0.
        EXPECT_EQ(platform_->logins.size(), c.signsIn ? 1u : 0u);
        if (!c.signsIn) {
            EXPECT_FALSE(ButtonsEnabled());
        }
        if (!c.storeOpened.empty()) {
            // The store opens when the notice is confirmed, not when it appears.
            Tap("PopupSimple/OneButton/Button");
            EXPECT_EQ(H().GetEngine().GetApplication().openedUrls,
                      std::vector<std::string>{c.storeOpened});
        }
    }
}

TEST_F(LoginSceneTest, LeavingThePickerByExitGivesEnglishPagesAndKeepsTheSavedLanguage) {
    UserSetting japanese;
    japanese.SetValue(UserSetting::SETTING_LANGUAGE, "jp");
    // The saved language has to be on disk before the scene loads. Japanese is used because it
    // differs from the English that the pages fall back to.
    LocalFile::Write((H().DataPath() / GameData::MYSETTING_LOCALFILENAME).string(),
                     JsonParser::ObjectToJson(japanese));
    ServerAnswers();
    Enter();
    Tap("Canvas/GuestBtn");
    Tap("Canvas/TermsLanguageUI/ExitBtn");
    ASSERT_TRUE(Shown("Canvas/TermsCheckUI"));
    // Leaving by the exit button goes on to the terms screen with no language chosen. The empty
    // choice is what leads to the English page checked below.
    EXPECT_EQ(lobby_->_termsLanguageSetting, "");
    Tap("Canvas/TermsCheckUI/ServiceCheck/Button");
    auto* web = Object("Canvas/WebViewUI").GetComponent<WebViewUI>();
    ASSERT_TRUE(web->webViewObject);
    EXPECT_EQ(web->webViewObject->View().Url(),
              "https://www.zug.example/policy/zug_kelvath_terms_en.html");
    // The web view lies over the terms screen, and closing it returns there so that the consent
    // can be completed.
    Tap("Canvas/WebViewUI/ExitBtn");
    EXPECT_FALSE(Shown("Canvas/WebViewUI"));
    Tap("Canvas/TermsCheckUI/ServiceCheck/Toggle");
    Tap("Canvas/TermsCheckUI/PersonalCheck/Toggle");
    Tap("Canvas/TermsCheckUI/AgreeBtn");
    ASSERT_TRUE(GameData::mySettingData);
    // Agreeing saves settings as well, and an empty language choice must not overwrite the stored
    // "jp" at that point.
    EXPECT_EQ(GameData::mySettingData->GetLanguageStr(), "jp");
    ASSERT_TRUE(H().StepUntil([&] { return InLobbyScene(); }, 20));
}

}  // namespace
