#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/RequestCallback.h"

class AttendenceUI;
class BoxRewardUI;
class ChatUI;
class GrowthGuideUI;
class IdleBoxRewardUI;
class MissionUI;
class RankingUI;
class RewardBox;
class RewardChest;
class StageItem;
class UrgentNotice;
class WebViewUI;

/// The panel of the lobby's Home tab: name, battle power, level gauge and portrait, the stage
/// strip with the battle start, the reward chests, the event buttons with their badges, the
/// bonus-event text and the urgent-notice banner. It keeps almost nothing of its own: each time
/// it is shown it sends its whole batch of requests and redraws from the replies as they come.
class MainLobbyUI : public engine::Component {
    ENGINE_COMPONENT(MainLobbyUI)
public:
    static void Reflect(engine::TypeBuilder<MainLobbyUI>& builder);

    static constexpr int kStageItemCount = 10;
    static constexpr int kNormalChest = 3300041;
    static constexpr int kHeroChest = 3300042;

    engine::Ref<engine::Text> _userNameTxt;        ///< "PlayerInfo/Name"
    engine::Ref<engine::Text> _battlePowerTxt;     ///< "PlayerInfo/BattlePower/Text"
    engine::Ref<engine::Text> _expTxt;             ///< "PlayerInfo/Exp/GaugeBtn/ExpTxt"
    engine::Ref<engine::Text> _startBtnStageText;  ///< "BattleStartButton/CurrentStage"
    engine::Ref<engine::Button> _StartBtn;         ///< "BattleStartButton"
    engine::Ref<engine::Button> _playerInfoBtn;    ///< "PlayerInfo/DetailButton"
    engine::Ref<engine::Button> _attendenceBtn;    ///< "TopLeftButtons/AttendButton"
    engine::Ref<engine::Button> _rankBtn;          ///< "TopLeftButtons/RankButton"
    engine::Ref<engine::Button> _missionBtn;       ///< "TopLeftButtons/MissionButton"
    engine::Ref<engine::Button> _growthGuideBtn;   ///< "TopLeftButtons/GrowthGuideButton"
    engine::Ref<engine::Button> _chatBtn;          ///< "TopLeftButtons/ChatButton"
    engine::Ref<engine::Button> _levelUpBtn;       ///< "PlayerInfo/Exp/LevelUpBtn"
    engine::Ref<engine::Image> _expGaugeImg;       ///< "PlayerInfo/Exp/Gauge"
    engine::Ref<engine::Image> _frameImg;          ///< "PlayerInfo/ProfileImage/Frame"
    engine::Ref<engine::Image> _iconImg;           ///< "PlayerInfo/ProfileImage"
    engine::Ref<engine::Image> _markImg;           ///< "PlayerInfo/Mark"
    engine::Ref<engine::Button> _bonusBtn;         ///< "TopLeftButtons/BonusButton"
    engine::Ref<engine::GameObject> _bonusObj;     ///< "Bonus"; its child "Text"
    /// The stage strip: "Stage/StageItem_0" to "Stage/StageItem_9".
    std::vector<engine::Ref<StageItem>> _stageItems;
    engine::Ref<RewardBox> _rewardBoxNormal;  ///< "Rewards/IdleBox", chest 3300041
    engine::Ref<RewardBox> _rewardBoxSilver;  ///< "Rewards/TimeBox", chest 3300042
    engine::Ref<BoxRewardUI> _boxRewardUI;
    engine::Ref<IdleBoxRewardUI> _idleBoxRewardUI;
    engine::Ref<AttendenceUI> _attendenceUI;
    engine::Ref<MissionUI> _missionUI;
    engine::Ref<RankingUI> _rankingUI;
    engine::Ref<GrowthGuideUI> _growthGuideUI;
    engine::Ref<ChatUI> _chatUI;
    /// The lobby's web view panel.
    engine::Ref<WebViewUI> _webViewUI;
    engine::Ref<engine::Text> _battleText;   ///< "BattleStartButton/Text"
    engine::Ref<engine::Text> _missionText;  ///< "TopLeftButtons/MissionButton/Text"
    engine::Ref<engine::Text> _rankText;     ///< "TopLeftButtons/RankButton/Text"
    engine::Ref<UrgentNotice> _urgentNotice;

    // --- Buttons --------------------------------------------------------------------------

    /// Leaves the lobby for a normal-stage battle.
    void ClickStartGame();
    void ClickPlayerInfoButton();
    void ClickAttendBtn();
    void ClickRankBtn();
    void ClickMissionUI();
    void ClickGrowthGuideUI();
    void ClickChatBtn();
    /// Shows and hides the bonus-event box.
    void ClickBonusBtn();
    void ClickLevelPass();

    // --- Badges and entry points ------------------------------------------------------------

    /// Asks for the event notice flags; then, whatever the outcome, redraws the three badges.
    void EventReceivableCheck();
    void AttendenceBtnNotice();
    void MissionBtnNotice();
    void GrowthBtnNotice();
    void NameChange();
    /// The portrait: frame, icon and mark from the profile items (a mark of acquire type 0 is
    /// hidden).
    void SetProfile();
    /// Opens the timed chest popup for the chest.
    void OpenBoxRewardUI(RewardChest* chest);
    void OpenIdleBoxUI();
    void EventShortCut(int eventId);
    void CloseAttendanceUI();
    /// Shows the lobby's web view panel and opens `url` in it (nothing without a panel).
    void OpenWebView(const std::string& url);
    /// Asks for the reward chests; a successful reply binds the two chest widgets again.
    void RequestRewardBox();
    void RewardBoxInit();
    /// Asks for the received level rewards and decides the level-up button.
    void LevelRewardCheck();
    /// Reloads the daily missions window, redraws the mission badge from the held flags and
    /// asks for the reward chests.
    void MissionRefresh();
    /// Redraws the growth-guide button from the held flags, asks for the flags again and, on
    /// their arrival (whatever its outcome), has the growth guide reload the missions of
    /// `missionGroup` and redraws the button.
    void GrowthGuideRefresh(int missionGroup);
    /// Lays out and fills the ten stage items.
    void SetStageItem();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    void SetUserName();
    void DrawBattlePower();
    void DrawLevel();
    void CheckRecievedLevel(const WebRequestPtr& www);
    /// The level-up button is shown when the level's experience is full or a level reward
    /// waits, once both replies of this show are in.
    void DecideLevelUpButton();
    void OpenBonusText();
    void ShowOver(engine::Component* screen);

    bool expFull_ = false;
    bool claimsKnown_ = false;
    int freeClaims_ = 0;
    int paidClaims_ = 0;
    bool levelIn_ = false;
    bool levelRewardIn_ = false;
    int show_ = 0;
};
