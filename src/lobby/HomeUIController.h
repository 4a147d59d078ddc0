#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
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

    /// The jewels a finished balloon video pays.
    static constexpr int kAdBalloonCash = 20;
    /// The gauge bar's full width; it grows from its left end.
    static constexpr float kGaugeWidth = 180.0f;

    /// The shell, whose bars and currency labels the panel refreshes.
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
    /// A one-second wait before the next gauge redraw is running.
    bool isWaitingChestTIme = false;
    /// Pending redraws served by the next frame: the gauge and the mail badge.
    bool isNeedUpdateChest = true;
    bool isNeedUpdateMail = true;
    /// `nextPopup` is due in the next frame.
    bool isShowNextPopup = false;
    /// The popup to open again once the received-character popup is dismissed.
    HidePopupNextUI nextPopup = HidePopupNextUI::None;
    /// Where the balloon stands; it shows at most once a run.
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

    /// Labels, gauge, badge and the normal content; the balloon hidden.
    void InitUI();
    /// The idle chest's name label.
    void InitChestUI();
    /// Asks for the mail count; the badge follows a successful answer.
    void RefreshUIs();
    /// The game platform's image notices; no such service runs on this machine, so nothing shows.
    void ShowImageNotices(float colorR, float colorG, float colorB, float colorA, long timeOut);
    /// Offers the video for the balloon's jewels.
    void OnAdballonClick();
    /// Shows the ads service's video and puts the balloon away for the run; with no video
    /// ready, the notice "20118" and the balloon stays.
    void ShowAdballonAD();
    /// The video was watched: the jewels are reported, and credited once the server took them.
    void WatchADCompleted();
    /// The video failed or was closed early: the notice names the error.
    void WatchADFailed(const std::string& errorMessage);
    /// An attendance reward not taken today asks for the attendance popup.
    void AttendanceInfoCallback(const WebRequestPtr& www, bool isSuccess);
    /// Collects the idle chest; the money and the gauge change once the server took it.
    void CollectIdleChest_Clicked(bool isAdWatched);
    // The buttons' popups; only the mail popup exists on this screen.
    void ShowIdleChestPopup_Clicked() { ShowPopup(HomeUIPopup::IdleChest); }
    void ShowSettingPopup_Clicked() { ShowPopup(HomeUIPopup::Setting); }
    void ShowMailPopup_Clicked() { ShowPopup(HomeUIPopup::Mail); }
    void ShowAttendance() { ShowPopup(HomeUIPopup::Attendance); }
    void ShowRank() { ShowPopup(HomeUIPopup::RankingGamebase); }
    void ShowMission() { ShowPopup(HomeUIPopup::Mission); }
    /// A chest holding something asks for its popup; otherwise the "no chest" notice.
    void OpenRewardChestPopup(const RewardChest* targetChest);
    /// Opens a chest before its time for its jewel price. The jewels are spent only by the open
    /// request itself, which carries the price: the server takes them when it opens the chest,
    /// and the money is read again afterwards.
    void RewardChestOpenOnReceive(const RewardChest* targetChest);
    // The popups' close buttons.
    void HideStagePopup() { HideAllPopup(false); }
    void HideIdleChestPopup();
    void HideSettingPopup() { HideAllPopup(false); }
    /// Shows the panel's normal content again, removes the mail popup and asks the shell to
    /// redraw; a pending next popup is then due.
    void HideAllPopup(bool isInitHomeUI);
    /// Resets the view and opens the mail or the received-character popup; other kinds open
    /// nothing.
    void ShowPopup(HomeUIPopup kind, int characterIndex = 0, bool isNewCharacter = false);
    /// Presents a received character; `next` opens once it is dismissed.
    void ShowNewCharacterPopup(int characterIndex, bool isNewCharacter, HidePopupNextUI next);
    /// Loads the battle scene.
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
