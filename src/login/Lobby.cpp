/*
 * Drives the login scene as a chain of callbacks. OnSceneLoaded picks the language and consent
 * record and notes a pending logout; Start then initialises the platform, directly or after that
 * logout, and OnLaunching either signs in with the last provider or frees the buttons. Both routes
 * meet in AuthUserToken, whose answer leads through AuthgamebaseTokenCallback and
 * GetUserInfoFromServerCallback to LobbyScene. signInRunning_ spans that chain, and undoingSignIn_
 * marks a failure whose platform logout has not answered yet. The steps set barPercent and Update
 * draws it, while the AutoLoginKey preference carries automatic sign-in over to the next run.
 */
#include "login/Lobby.h"

#include "common_ui/PopupSimple.h"
#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "login/TermsCheckUI.h"
#include "login/TermsLanguageUI.h"
#include "platform/BuildSettings.h"
#include "platform/RewardedAdService.h"
#include "platform/WebRequest.h"
#include "services/AdManager.h"
#include "services/GamebaseManager.h"
#include "services/SoundManager.h"
#include "state/GameData.h"
#include "state/GameNetwork.h"
#include "state/LocalFile.h"
#include "state/LocalManager.h"
#include "state/UserRequests.h"
#include "tables/JsonParser.h"

#include <utility>

ENGINE_REGISTER_COMPONENT(Lobby);

namespace {

constexpr const char* kGoogleKr = "UITexture/Lobby/Login_Btn_Google_Kr";
constexpr const char* kGoogleEn = "UITexture/Lobby/Login_Btn_Google_En";

// Null stands for an unset reference as well as for an object without a Button, so callers need a
// single test.
engine::Button* ButtonOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->GetComponent<engine::Button>() : nullptr;
}

// Looks for a child named exactly "Text"; when the object, the child or its Text component is
// absent the result is null and callers leave the label alone.
engine::Text* TextChildOf(const engine::Ref<engine::GameObject>& object) {
    if (!object) {
        return nullptr;
    }
    engine::GameObject* child = object->FindChild("Text");
    return child != nullptr ? child->GetComponent<engine::Text>() : nullptr;
}

std::string LanguageCodeOfSystem(std::optional<engine::SystemLanguage> language) {
    if (!language) {
        return UserSetting::SETTING_LANG_EN;
    }
    return LocalManager::LanguageCodeOf(*language);
}

// An absent request gives an empty text, so the failure notices can append the result without a
// test.
std::string ErrorText(const WebRequestPtr& www) {
    return www ? www->Error() : std::string();
}

// Tells only that the transfer worked; the callbacks also check userId or isSuccess before going
// on.
bool TransferSucceeded(const WebRequestPtr& www) {
    return www && www->Result() == platform::WebRequestResult::Success;
}

}  // namespace

void Lobby::Reflect(engine::TypeBuilder<Lobby>& builder) {
    builder.Field("googleButton", &Lobby::googleButton)
        .Field("guestButton", &Lobby::guestButton)
        .Field("appleButton", &Lobby::appleButton)
        .Field("_terms", &Lobby::_terms)
        .Field("_termsLanguage", &Lobby::_termsLanguage)
        .Field("popup", &Lobby::popup)
        .Field("serverURL", &Lobby::serverURL)
        .Field("loadingBarUI", &Lobby::loadingBarUI)
        .Field("loadingBar", &Lobby::loadingBar)
        .Field("loadingText", &Lobby::loadingText)
        .Field("versionText", &Lobby::versionText)
        .Field("TestUIs", &Lobby::TestUIs);
}

void Lobby::Awake() {
    const auto& settings = platform::BuildSettings::Current();
    marketLanding = settings.GetString("marketLanding", "");
    // The rewarded-video mediation starts with its key and the fixed user id (the ad unit's).
    platform::RewardedAdService& ads = platform::RewardedAdService::Current();
    ads.SetSdkKey(settings.GetString("adsSdkKey", ""));
    ads.SetUserId(settings.GetString("adsRewardedUnitId", ""));
    ads.Initialize();
    engine::Application::SetTargetFrameRate(40);
    engine::Screen::SetNeverSleep(true);
}

void Lobby::OnEnable() {
    BindWhileEnabled(engine::SceneManager::SceneLoaded(),
                     [this](engine::Scene&) { OnSceneLoaded(); });
    if (auto* guest = ButtonOf(guestButton)) {
        BindWhileEnabled(guest->onClick, [this] { GamebaseGuestLogin(); });
    }
    if (auto* google = ButtonOf(googleButton)) {
        BindWhileEnabled(google->onClick, [this] { GamebaseGoogleLogin(); });
    }
    if (auto* apple = ButtonOf(appleButton)) {
        BindWhileEnabled(apple->onClick, [this] { GamebaseAppleLogin(); });
    }
    // The developer panel's server-type buttons, by their names under the panel.
    if (TestUIs) {
        // A name without a child, or a child without a Button, is passed over, so the panel may
        // carry just some of these.
        const std::pair<const char*, void (Lobby::*)()> serverButtons[] = {
            {"Dev", &Lobby::SetServerTypeDev},         {"DevSSL", &Lobby::SetServerTypeDevSSL},
            {"Local", &Lobby::SetServerTypeLocal},     {"Live", &Lobby::SetServerTypeLive},
            {"LiveSSL", &Lobby::SetServerTypeLiveSSL}, {"Review", &Lobby::SetServerTypeReview},
        };
        for (const auto& [name, handler] : serverButtons) {
            engine::GameObject* child = TestUIs->FindChild(name);
            if (auto* button = child ? child->GetComponent<engine::Button>() : nullptr) {
                // The init-capture copies the member pointer, because the handler runs long after
                // the loop's binding is gone.
                BindWhileEnabled(button->onClick,
                                 [this, handler = handler] { (this->*handler)(); });
            }
        }
    }
}

void Lobby::ReadTerms() {
    GameData* data = GameData::GetInstance();
    // Defaults are written only over a missing or damaged file: one that cannot be read may
    // hold the player's consent and is left alone.
    TermsCheckData record =
        LocalFile::ReadOrCreate<TermsCheckData>(data->GetLocalFilePath(LocalFilePath::myTerms));
    if (!record.terms && data->userId) {
        // Consent given before the first login was kept without a user id: it is the
        // device's consent and holds for every player signing in on it.
        TermsCheckData device;
        const std::string devicePath = engine::Application::PersistentDataPath() + "/" +
                                       GameData::MYTERMSCHECKDATA_LOCALFILENAME;
        // Only a file that was really read counts; any other outcome leaves the player's record
        // without consent, and the consent screens will ask.
        if (LocalFile::Read(devicePath, device) == LocalFile::ReadOutcome::Read && device.terms) {
            // The device's consent is carried over in memory here; this method does not write it
            // to the player's own file.
            record.terms = true;
        }
    }
    _termData = record;
}

void Lobby::OnSceneLoaded() {
    std::optional<std::string> code;
    // The saved setting wins over the system language. languageNum is filled by Start, so a scene
    // load before that falls through to English.
    if (GameData::mySettingData) {
        code = GameData::mySettingData->GetLanguageStr();
    }
    ReadTerms();
    if (!code) {
        code = LanguageCodeOfSystem(languageNum);
    }
    if (engine::Text* guestText = TextChildOf(guestButton)) {
        guestText->text = LocalManager::GetStr("20217");
    }
    GoogleBtnChange(*code);
    GameData* data = GameData::GetInstance();
    if (data->loginSceneparam == LoginSceneLoadParam::Logout) {
        // The logout's completion initialises the platform again; Start must not do it too.
        logoutPending_ = true;
        // Cleared once noted, so a later load of this scene is not taken for another logout.
        data->loginSceneparam = LoginSceneLoadParam::None;
    }
    HideLoadingBar();
    RefreshServerURL();
}

void Lobby::GoogleBtnChange(const std::string& str) {
    engine::Image* image = googleButton ? googleButton->GetComponent<engine::Image>() : nullptr;
    if (image == nullptr) {
        return;
    }
    // Only the Korean code selects the Korean picture; every other code, an empty one included,
    // gets the English one.
    image->sprite = engine::Resources::Load<engine::Sprite>(
        str == UserSetting::SETTING_LANG_KR ? kGoogleKr : kGoogleEn);
    image->SetEnabled(true);
}

void Lobby::Start() {
    // The buttons stay out of use until the platform has answered, since a login needs
    // isGamebaseInit.
    SetLoginButton(false);
    if (popup) {
        popup->HideMessageBox();
    }
    SoundManager* sound = SoundManager::GetInstance();
    sound->PlayBGM("BGM_Main");
    HideLoadingBar();
    if (loadingText) {
        loadingText->text = LocalManager::GetStr("20218");
    }
    if (versionText) {
        versionText->text = "v" + engine::Application::Version();
    }
    GameNetwork::SetServerType(ServerType::Dev);
    RefreshServerURL();
    sound->BGMSoundSwitch(false);
    sound->EffectSoundSwitch(false);
    AdManager::Instance().InitAD();
    languageNum = engine::Application::GetSystemLanguage();
    if (TestUIs) {
        TestUIs->SetActive(false);
    }
    if (googleButton) {
        googleButton->SetActive(true);
    }
    if (appleButton) {
        appleButton->SetActive(false);
    }
    // The platform answers may come at once; they must find the start steps done (the
    // development server chosen above is what the launching address replaces).
    if (logoutPending_) {
        // Reset before the call, because the logout may answer at once and go straight on to
        // InitializeGamebase.
        logoutPending_ = false;
        GamebaseLogout(true);
    } else {
        InitializeGamebase();
    }
}

void Lobby::Update() {
    // An automatic sign-in also moves barPercent but does not set isShowLoadingUI, so nothing is
    // drawn for it.
    if (!isShowLoadingUI || !loadingBar) {
        return;
    }
    engine::Transform* bar = loadingBar->GetTransform();
    bar->SetLocalScale({barPercent, 1.0f, 1.0f});
    // Scaling about the centre would shrink the bar from both ends; the shift keeps the left end
    // still for a bar 500 wide. At 0.4 the centre moves to 0.6 * 500 * -0.5 = -150 and half the
    // width is 100, so the left end stays at -250, where it is for a full bar.
    bar->SetLocalPosition({(1.0f - barPercent) * 500.0f * -0.5f, 0.0f, 1.0f});
}

void Lobby::InitializeGamebase() {
    platform::GamePlatformConfiguration configuration;
    configuration.appId = GameNetwork::gamebaseAppID();
    configuration.appVersion = engine::Application::Version();
    configuration.storeCode = kStoreCode;
    configuration.enablePopup = true;
    configuration.enableBanPopup = true;
    configuration.enableKickoutPopup = true;
    configuration.enableLaunchingStatusPopup = true;
    // The answer may come after this component has gone; the callback tests the reference and then
    // does nothing. The other platform and server callbacks here follow the same pattern.
    engine::Ref<Lobby> self(this);
    platform::GamePlatform::Current().Initialize(
        configuration,
        [self, configuration](const std::optional<platform::LaunchingInfo>& info,
                              const std::optional<platform::GamePlatformError>& error) {
            if (self) {
                self->OnLaunching(configuration, info, error);
            }
        });
}

// Takes the launching answer in three stages: a failure gives at most a notice and stops, the
// status then decides whether play may continue, and last the choice falls between automatic
// sign-in and the buttons.
void Lobby::OnLaunching(const platform::GamePlatformConfiguration& configuration,
                        const std::optional<platform::LaunchingInfo>& info,
                        const std::optional<platform::GamePlatformError>& error) {
    if (platform::IsFailure(error) || !info) {
        if (error && error->code == platform::GamePlatformError::kUnregisteredClient) {
            if (error->updateInstallUrl) {
                Notice(LocalManager::GetStr("20012"));
            }
        } else {
            Notice(LocalManager::GetStr("20011") + (error ? error->message : std::string()));
        }
        return;
    }
    isGamebaseInit = true;
    // The address has to be in place before any sign-in starts, as the token and user requests go
    // to the game server.
    GameNetwork::SetServerIP(info->serverAddress);
    RefreshServerURL();
    const int status = info->status;
    // 200 to 204 go on to the sign-in, and 201 shows its notice on the way. Every other status
    // ends here: 300, 302 and 500 with a popup, one such as 303 without.
    const bool continues = status == 200 || status == 201 || (status >= 202 && status <= 204);
    if (status == 201 && popup) {
        popup->ShowMessageBoxOKButton(LocalManager::GetStr("20012"), nullptr);
    } else if (status == 300 && popup) {
        engine::Ref<Lobby> self(this);
        // marketLanding is read when the button is pressed, so the install address stored further
        // down still reaches a popup that is already showing.
        popup->ShowMessageBoxOKButton(LocalManager::GetStr("20012"), [self] {
            if (self) {
                self->GoToMarketLanding();
            }
        });
    } else if ((status == 302 || status == 500) && popup) {
        popup->ShowMessageBoxOKButton(
            LocalManager::GetStr("20011") + (error ? error->message : std::string()), nullptr);
    }
    if (!continues) {
        if (error && error->updateInstallUrl) {
            marketLanding = *error->updateInstallUrl;
        }
        return;
    }
    // The flag is 1 only after an earlier login by button. Logout stores 0, so the initialisation
    // that follows a logout ends at the buttons and does not sign the player straight back in.
    isAutoLogin = engine::PlayerPrefs::GetInt(AutoLoginKey, 0);
    platform::GamePlatform& gamePlatform = platform::GamePlatform::Current();
    const std::string last = gamePlatform.LastLoggedInProvider();
    if (last.empty() || isAutoLogin != 1 || configuration.storeCode == "WIN") {
        SetLoginButton(true);
        return;
    }
    // Set before the call, since the login may answer at once and its failure branch clears the
    // flag again.
    signInRunning_ = true;
    engine::Ref<Lobby> self(this);
    gamePlatform.Login(last, [self](const std::optional<platform::AuthToken>& token,
                                    const std::optional<platform::GamePlatformError>& loginError) {
        if (!self) {
            return;
        }
        if (!platform::IsFailure(loginError) && token) {
            self->AuthUserToken(*token);
            return;
        }
        // The platform login itself failed, so there is nothing to log out of; freeing the flag
        // and the buttons is enough.
        self->signInRunning_ = false;
        self->Notice(LocalManager::GetStr("20009") +
                     (loginError ? loginError->message : std::string()));
        self->SetLoginButton(true);
    });
}

// Changes only whether the buttons react, not whether they are visible; buttons that are not there
// are skipped.
void Lobby::SetLoginButton(bool isEnable) {
    for (auto* button : {ButtonOf(googleButton), ButtonOf(guestButton), ButtonOf(appleButton)}) {
        if (button != nullptr) {
            button->interactable = isEnable;
        }
    }
}

void Lobby::RefreshServerURL() {
    if (serverURL) {
        serverURL->text = GameNetwork::GetServerURL();
    }
}

void Lobby::SetServerTypeDev() {
    GameNetwork::SetServerType(ServerType::Dev);
    RefreshServerURL();
}

void Lobby::SetServerTypeDevSSL() {
    GameNetwork::SetServerType(ServerType::DevSSL);
    RefreshServerURL();
}

void Lobby::SetServerTypeLocal() {
    GameNetwork::SetServerType(ServerType::Local);
    RefreshServerURL();
}

void Lobby::SetServerTypeLive() {
    GameNetwork::SetServerType(ServerType::Live);
    RefreshServerURL();
}

void Lobby::SetServerTypeLiveSSL() {
    GameNetwork::SetServerType(ServerType::LiveSSL);
    RefreshServerURL();
}

void Lobby::SetServerTypeReview() {
    GameNetwork::SetServerType(ServerType::Review);
    RefreshServerURL();
}

void Lobby::GoToMarketLanding() {
    engine::Application::OpenURL(marketLanding);
}

// Resetting barPercent as well makes the next sign-in start from an empty bar, not from where the
// last one stopped.
void Lobby::HideLoadingBar() {
    if (loadingBarUI) {
        loadingBarUI->SetActive(false);
    }
    isShowLoadingUI = false;
    barPercent = 0.0f;
}

void Lobby::Notice(const std::string& message) {
    if (popup) {
        popup->ShowMessageBox(message, LocalManager::GetStr("20001"), nullptr);
    }
}

void Lobby::EndSignIn() {
    signInRunning_ = false;
    HideLoadingBar();
    SetLoginButton(true);
}

void Lobby::GamebaseGuestLogin() {
    LoginButton("guest");
}

void Lobby::GamebaseGoogleLogin() {
    LoginButton("google");
}

void Lobby::GamebaseAppleLogin() {
    LoginButton("appleid");
}

// Leads a button press to the platform login. With consent on record it goes there directly;
// otherwise the language panel opens first, then the terms panel, and the provider is carried
// through both callbacks.
void Lobby::LoginButton(const std::string& provider) {
    if (signInRunning_) {
        return;
    }
    if (_termData && _termData->terms) {
        GamebaseLogin(provider, false);
        return;
    }
    if (!_termsLanguage) {
        return;
    }
    _termsLanguage->GetGameObject()->SetActive(true);
    engine::Ref<Lobby> self(this);
    _termsLanguage->SetAction([self, provider](const std::string& code) {
        if (!self) {
            return;
        }
        self->_termsLanguageSetting = code;
        // An empty code loads the English texts, but the code itself is passed on unchanged to the
        // Google button and the terms panel.
        LocalManager::LoadLocalizedText(
            true, code.empty() ? std::string(UserSetting::SETTING_LANG_EN) : code);
        // These labels were filled in the former language, so they are set again once the new
        // texts are loaded.
        if (engine::Text* guestText = TextChildOf(self->guestButton)) {
            guestText->text = LocalManager::GetStr("20217");
        }
        if (self->loadingText) {
            self->loadingText->text = LocalManager::GetStr("20218");
        }
        self->GoogleBtnChange(code);
        if (!self->_terms) {
            return;
        }
        self->_terms->GetGameObject()->SetActive(true);
        self->_terms->SetLang(code);
        self->_terms->SetAction([self, provider](bool pushConsent) {
            if (!self) {
                return;
            }
            // The panel wrote the file; the record in memory follows it.
            TermsCheckData agreed;
            agreed.terms = true;
            // Without this a second press, say after a failed login, would open the consent
            // screens again.
            self->_termData = agreed;
            self->GamebaseLogin(provider, pushConsent);
        });
    });
}

void Lobby::GamebaseLogin(const std::string& provider, bool pushOn) {
    // Tested here again because the consent screens may have stood open since LoginButton made its
    // test, and because this method is public.
    if (signInRunning_) {
        return;
    }
    // Only remembered for now; AuthgamebaseTokenCallback applies it once the server has accepted
    // the player.
    _pushOn = pushOn;
    // This comes before signInRunning_ is set, so a press made too early leaves the buttons usable
    // for another try.
    if (!isGamebaseInit) {
        Notice(LocalManager::GetStr("20005"));
        HideLoadingBar();
        return;
    }
    signInRunning_ = true;
    SetLoginButton(false);
    isShowLoadingUI = true;
    if (loadingBarUI) {
        loadingBarUI->SetActive(true);
    }
    barPercent = 0.0f;
    engine::Ref<Lobby> self(this);
    platform::GamePlatform::Current().Login(
        provider, [self](const std::optional<platform::AuthToken>& token,
                         const std::optional<platform::GamePlatformError>& error) {
            if (!self) {
                return;
            }
            if (!platform::IsFailure(error) && token) {
                // The hand-over can fail before it returns. If its logout is still pending,
                // undoingSignIn_ is true; if that has answered too, signInRunning_ is already
                // false. Both flags are therefore needed to tell a sign-in that is still going.
                self->AuthUserToken(*token);
                // A hand-over that failed at once is logging out again: nothing to remember.
                if (self->signInRunning_ && !self->undoingSignIn_) {
                    self->barPercent = 0.3f;
                    // Stored before the server has answered; if a later step fails, FailSignIn
                    // goes through Logout, which puts the 0 back.
                    engine::PlayerPrefs::SetInt(AutoLoginKey, 1);
                    engine::PlayerPrefs::Save();
                }
                return;
            }
            self->EndSignIn();
            // A failure without error details counts as code 0 with an empty message.
            const int code = error ? error->code : 0;
            const std::string message = error ? error->message : std::string();
            if (code == platform::GamePlatformError::kBannedMember) {
                self->Notice(error->banInfo ? LocalManager::GetStr("20007")
                                            : LocalManager::GetStr("20008") + message);
            } else if (code == platform::GamePlatformError::kSocketResponseTimeout ||
                       code == platform::GamePlatformError::kSocketError) {
                self->Notice(LocalManager::GetStr("20006"));
            } else {
                self->Notice(LocalManager::GetStr("20009") + message);
            }
        });
}

// Common entry for the automatic and the button login: trades the platform's token for a login at
// the game server. It sets signInRunning_ itself, so it does not depend on the caller having done
// so.
void Lobby::AuthUserToken(const platform::AuthToken& authToken) {
    signInRunning_ = true;
    barPercent = 0.4f;
    engine::Ref<Lobby> self(this);
    const bool sent = GamebaseManager::GetInstance()->AuthGamebaseToken(
        authToken.userId, authToken.accessToken, [self](const WebRequestPtr& www) {
            if (self) {
                self->AuthgamebaseTokenCallback(www);
            }
        });
    if (!sent) {
        // A token without its user id or access token cannot sign in to the server: say so
        // and undo the platform login rather than leave the bar up with nothing running.
        FailSignIn(LocalManager::GetStr("20010"));
        return;
    }
    barPercent = 0.5f;
}

void Lobby::AuthgamebaseTokenCallback(const WebRequestPtr& www) {
    GameData* data = GameData::GetInstance();
    // A finished transfer is not enough: without a user id there is no player whose record could
    // be asked for, and the sign-in fails.
    if (TransferSucceeded(www) && data->userId) {
        barPercent = 0.7f;
        // Consent switches notifications on, but its absence does not switch them off: the stored
        // setting stays as it was.
        if (_pushOn && GameData::mySettingData) {
            GameData::mySettingData->SetNotify(true);
        }
        engine::Ref<Lobby> self(this);
        // When Send returns false the request counts as failed, and control drops to the
        // FailSignIn below.
        if (data->Send(UserRequests::GetUserInfoFromServer{},
                       [self](const WebRequestPtr& userWww, bool isSuccess) {
                           if (self) {
                               self->GetUserInfoFromServerCallback(userWww, isSuccess);
                           }
                       })) {
            return;
        }
    }
    // The transfer's error text is added only if the transfer failed; after a good transfer the
    // notice is the plain message.
    FailSignIn(LocalManager::GetStr("20010") +
               (TransferSucceeded(www) ? std::string() : ErrorText(www)));
}

// Last step of the sign-in. On success signInRunning_ is left true on purpose of the rule above:
// no second sign-in can start while the lobby scene loads.
void Lobby::GetUserInfoFromServerCallback(const WebRequestPtr& www, bool isSuccess) {
    if (TransferSucceeded(www) && isSuccess) {
        barPercent = 1.0f;
        engine::SceneManager::LoadScene("LobbyScene");
        return;
    }
    FailSignIn(LocalManager::GetStr("20010") +
               (TransferSucceeded(www) ? std::string() : ErrorText(www)));
}

void Lobby::FailSignIn(const std::string& message) {
    // Must be set before Logout, whose callback clears it; set afterwards, it would stay true if
    // the logout answered at once.
    undoingSignIn_ = true;
    HideLoadingBar();
    Notice(message);
    Logout(false, true);
}

void Lobby::GamebaseLogout(bool isShowpopup) {
    Logout(isShowpopup, false);
}

// Forgets the automatic sign-in, then logs out of the platform. isShowpopup announces a success
// and starts the platform again, as needed on entering the scene by a logout; endsSignIn closes a
// failed sign-in.
void Lobby::Logout(bool isShowpopup, bool endsSignIn) {
    isAutoLogin = 0;
    // Saved before the platform is asked, so a logout that fails or never answers still keeps the
    // next start from signing in by itself.
    engine::PlayerPrefs::SetInt(AutoLoginKey, 0);
    engine::PlayerPrefs::Save();
    engine::Ref<Lobby> self(this);
    platform::GamePlatform::Current().Logout(
        [self, isShowpopup, endsSignIn](const std::optional<platform::GamePlatformError>& error) {
            if (!self) {
                return;
            }
            // Done before the outcome is looked at, because a failed logout must not leave the
            // buttons locked.
            if (endsSignIn) {
                self->undoingSignIn_ = false;
                self->EndSignIn();
            }
            if (platform::IsFailure(error)) {
                self->Notice(LocalManager::GetStr("20014"));
            } else {
                self->SetLoginButton(true);
                if (isShowpopup) {
                    self->Notice(LocalManager::GetStr("20013"));
                }
            }
            if (isShowpopup) {
                // Runs after a failed logout too: Start left the initialisation to this callback,
                // and without it isGamebaseInit would stay false and every login would be refused.
                self->InitializeGamebase();
            }
        });
}
