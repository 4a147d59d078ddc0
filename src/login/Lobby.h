#pragma once

#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "platform/GamePlatform.h"
#include "state/RequestCallback.h"
#include "state/TermsCheckData.h"

class PopupSimple;
class TermsCheckUI;
class TermsLanguageUI;

/// The controller of the login scene: starts the ad services, reads the terms consent, starts
/// the game platform, takes the game server's address and the launching status from it, and
/// signs the player in (again with the last provider, or by a login button through the consent
/// screens), on to the server login, the user record and the lobby. Every failure on the way is
/// a one-button notice; a failure after the platform login undoes it.
///
/// A sign-in runs once at a time: the login buttons are out of use from the platform login
/// until it fails (buttons back, bar hidden) or the lobby loads.
class Lobby : public engine::Component {
    ENGINE_COMPONENT(Lobby)
public:
    static void Reflect(engine::TypeBuilder<Lobby>& builder);

    static constexpr const char* AutoLoginKey = "AutoLogin";
    static constexpr const char* kStoreCode = "GG";

    engine::Ref<engine::GameObject> googleButton;
    engine::Ref<engine::GameObject> guestButton;
    engine::Ref<engine::GameObject> appleButton;
    /// The consent record read (or created) at scene load.
    std::optional<TermsCheckData> _termData;
    engine::Ref<TermsCheckUI> _terms;
    engine::Ref<TermsLanguageUI> _termsLanguage;
    engine::Ref<PopupSimple> popup;
    engine::Ref<engine::Text> serverURL;
    engine::Ref<engine::GameObject> loadingBarUI;
    engine::Ref<engine::GameObject> loadingBar;
    engine::Ref<engine::Text> loadingText;
    engine::Ref<engine::Text> versionText;
    engine::Ref<engine::GameObject> TestUIs;

    bool isGamebaseInit = false;
    int isAutoLogin = 0;
    bool isShowLoadingUI = false;
    float barPercent = 0.0f;
    /// Set at start; none before (the first scene load of a run picks English then).
    std::optional<engine::SystemLanguage> languageNum;
    std::string _termsLanguageSetting;
    /// The store page; replaced by the install address of the platform's update information.
    std::string marketLanding;
    bool _pushOn = false;

    void InitializeGamebase();
    void SetLoginButton(bool isEnable);
    void RefreshServerURL();
    void SetServerTypeDev();
    void SetServerTypeDevSSL();
    void SetServerTypeLocal();
    void SetServerTypeLive();
    void SetServerTypeLiveSSL();
    void SetServerTypeReview();
    void GoToMarketLanding();
    void HideLoadingBar();

    void GamebaseGuestLogin();
    void GamebaseGoogleLogin();
    void GamebaseAppleLogin();
    void GamebaseLogin(const std::string& provider, bool pushOn);
    void AuthUserToken(const platform::AuthToken& authToken);
    void AuthgamebaseTokenCallback(const WebRequestPtr& www);
    void GetUserInfoFromServerCallback(const WebRequestPtr& www, bool isSuccess);
    void GamebaseLogout(bool isShowpopup);
    /// Shows the Google button's image for the chosen language code.
    void GoogleBtnChange(const std::string& str);

    /// A sign-in is running (platform login started, lobby not loaded yet).
    bool SignInRunning() const { return signInRunning_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void OnSceneLoaded();
    void ReadTerms();
    void LoginButton(const std::string& provider);
    void OnLaunching(const platform::GamePlatformConfiguration& configuration,
                     const std::optional<platform::LaunchingInfo>& info,
                     const std::optional<platform::GamePlatformError>& error);
    void Notice(const std::string& message);
    /// A sign-in failed: the bar goes, the buttons come back.
    void EndSignIn();
    /// A sign-in failed past the platform login: the bar goes, `message` is shown and the
    /// platform login is undone; the sign-in ends (the buttons come back) only once the logout
    /// has answered, so no press starts a sign-in that the pending logout would undo.
    void FailSignIn(const std::string& message);
    /// The platform logout; with `endsSignIn` its completion ends the running sign-in, whatever
    /// its outcome.
    void Logout(bool isShowpopup, bool endsSignIn);

    bool signInRunning_ = false;
    // A failed sign-in waits for its logout to answer.
    bool undoingSignIn_ = false;
    // The scene was entered by a logout: its completion initialises the platform, not Start.
    bool logoutPending_ = false;
};
