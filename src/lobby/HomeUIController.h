#pragma once

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "enums/HomeScreenEnums.h"
#include "state/RequestCallback.h"

#include <string>

class MainLobbyUIController;
class PopupSimple;
class PopupUIMail;
class PopupUINewCharacter;
class RewardChest;

/// The home panel of the older home screen: the idle-chest gauge (redrawn every second), the
/// mail button with its count badge, an advertisement balloon that pays 20 jewels for a
/// rewarded video, and the panel's own popups: the mail popup and the received-character popup.
/// Its buttons: "Default/MailButton" opens the mail popup, "Default/IdleChest/CollectButton"
/// collects the idle chest, "Default/EventButton", "Default/RankButton" and
/// "Default/MissionButton" ask for their popups, "Default/ChestButton" and
/// "Default/ChestOpenButton" ask for and open the reward chest of `chestCode`, "AdBalloon"
/// offers the video.
class HomeUIController : public engine::Component {
    ENGINE_COMPONENT(HomeUIController)
public:
    static void Reflect(engine::TypeBuilder<HomeUIController>& builder);

    static constexpr int kAdBalloonCash = 20;
    /// The gauge bar's full width; it grows from its left end.
    static constexpr float kGaugeWidth = 180.0f;

    engine::Ref<MainLobbyUIController> mainController;
    engine::Ref<engine::GameObject> homeUIDefault;           ///< "Default"
    engine::Ref<engine::Text> homeUIButtonBeginner;          ///< "Default/BeginnerButton/Text"
    engine::Ref<engine::Text> homeUIButtonPremium;           ///< "Default/PremiumButton/Text"
    engine::Ref<engine::Text> homeUIEventButtonName;         ///< "Default/EventButton/Text"
    engine::Ref<engine::Text> homeUIRankButtonName;          ///< "Default/RankButton/Text"
    engine::Ref<engine::Text> homeUIMissionButtonName;       ///< "Default/MissionButton/Text"
    engine::Ref<engine::Text> homeUIIdleChestName;           ///< "Default/IdleChest/Name"
    engine::Ref<engine::Text> homeUIIdleChestText;           ///< "Default/IdleChest/Text"
    engine::Ref<engine::Transform> homeUIIdleChestFrontBar;  ///< "Default/IdleChest/Gauge/Front"
    engine::Ref<engine::GameObject> homeMailNumber;          ///< "Default/MailButton/Badge"
    engine::Ref<engine::Text> homeMailNumberText;            ///< "Default/MailButton/Badge/Text"
    /// Made on their first showing.
    engine::Ref<PopupUINewCharacter> popupNewCharacter;
    engine::Ref<PopupUIMail> popupMail;
    engine::Ref<PopupSimple> popup;                 ///< "PopupSimple"
    engine::Ref<engine::GameObject> popupUICanvas;  ///< "PopupCanvas"
    engine::Ref<engine::GameObject> adUICanvas;     ///< "AdBalloon"
    engine::Ref<engine::Image> adBallonImage;       ///< "AdBalloon"
    bool isWaitingChestTIme = false;
    bool isNeedUpdateChest = true;
    bool isNeedUpdateMail = true;
    bool isShowNextPopup = false;
    HidePopupNextUI nextPopup = HidePopupNextUI::None;
    AdBallonShow adBallonStatus = AdBallonShow::NotShow;

    // What the scene binds the panel's buttons to.
    engine::Ref<engine::Button> mailButton;       ///< "Default/MailButton"
    engine::Ref<engine::Button> collectButton;    ///< "Default/IdleChest/CollectButton"
    engine::Ref<engine::Button> eventButton;      ///< "Default/EventButton"
    engine::Ref<engine::Button> rankButton;       ///< "Default/RankButton"
    engine::Ref<engine::Button> missionButton;    ///< "Default/MissionButton"
    engine::Ref<engine::Button> chestButton;      ///< "Default/ChestButton"
    engine::Ref<engine::Button> chestOpenButton;  ///< "Default/ChestOpenButton"
    engine::Ref<engine::Button> balloonButton;    ///< "AdBalloon"
    /// The reward chest the two chest buttons stand for.
    int chestCode = 3300041;

    bool IsNeedUpdateMail() const { return isNeedUpdateMail; }
    void SetIsNeedUpdateMail(bool value) { isNeedUpdateMail = value; }

    void InitUI();
    /// The idle chest's name label.
    void InitChestUI();
    /// Asks for the mail count; the badge follows a successful answer.
    void RefreshUIs();
    /// The game platform's image notices; no such service runs on this machine, so nothing shows.
    void ShowImageNotices(float colorR, float colorG, float colorB, float colorA, long timeOut);
    void OnAdballonClick();
    void ShowAdballonAD();
    void WatchADCompleted();
    void WatchADFailed(const std::string& errorMessage);
    void AttendanceInfoCallback(const WebRequestPtr& www, bool isSuccess);
    void CollectIdleChest_Clicked(bool isAdWatched);
    void ShowIdleChestPopup_Clicked() { ShowPopup(HomeUIPopup::IdleChest); }
    void ShowSettingPopup_Clicked() { ShowPopup(HomeUIPopup::Setting); }
    void ShowMailPopup_Clicked() { ShowPopup(HomeUIPopup::Mail); }
    void ShowAttendance() { ShowPopup(HomeUIPopup::Attendance); }
    void ShowRank() { ShowPopup(HomeUIPopup::RankingGamebase); }
    void ShowMission() { ShowPopup(HomeUIPopup::Mission); }
    void OpenRewardChestPopup(const RewardChest* targetChest);
    /// Opens a chest before its time for its jewel price. The jewels are spent only by the open
    /// request itself, which carries the price: the server takes them when it opens the chest,
    /// and the money is read again afterwards.
    void RewardChestOpenOnReceive(const RewardChest* targetChest);
    void HideStagePopup() { HideAllPopup(false); }
    void HideIdleChestPopup();
    void HideSettingPopup() { HideAllPopup(false); }
    /// Shows the panel's normal content again, removes the mail popup and asks the shell to
    /// redraw; a pending next popup is then due.
    void HideAllPopup(bool isInitHomeUI);
    void ShowPopup(HomeUIPopup kind, int characterIndex = 0, bool isNewCharacter = false);
    void ShowNewCharacterPopup(int characterIndex, bool isNewCharacter, HidePopupNextUI next);
    void TestIngameScene();
    /// The message box of the panel with one "20001" button.
    void ShowNotice(const std::string& message);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void DrawChestGauge();
    void DrawMailBadge();
    void CheckAttendance();
    RewardChest* Chest() const;
    engine::Routine ShowAdBalloon();
    engine::Routine WaitChestTime();
};
