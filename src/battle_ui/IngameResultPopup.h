#pragma once

#include <optional>
#include <string>

#include "battle/ReciveStageReward.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "platform/RewardedAdService.h"
#include "state/RequestCallback.h"
#include "tables/StageRewardDatas.h"

class IngamePopup;
class BattleInfoPopup;

/// The end-of-battle popup of the normal stages and the three daily dungeons: victory or
/// defeat, the stage number, the rewards the server granted with their bonus parts, and the
/// ways on: OK (the final report without a video, then the lobby), retry after a defeat and a
/// rewarded video after a victory. With daily auto on it reports by itself after 3 seconds and
/// reloads the scene for the next daily stage.
class IngameResultPopup : public engine::Component {
    ENGINE_COMPONENT(IngameResultPopup)
public:
    static void Reflect(engine::TypeBuilder<IngameResultPopup>& builder);

    static constexpr const char* kRewardKey = "20242";
    static constexpr const char* kRetryKey = "20578";
    static constexpr const char* kVideoKey = "20092";
    static constexpr const char* kOkKey = "20001";
    static constexpr const char* kNoVideoNotice = "20118";
    static constexpr const char* kVideoFailedNotice = "20119";
    static constexpr const char* kVideoPaidNotice = "20120";
    static constexpr const char* kRewardSlotPath = "prefab/Ingame/IngameResultRewardUnit";
    static constexpr const char* kBattleInfoPath = "prefab/Ingame/IngameBattleInfoPopup";
    /// Gold: its icon stands for every gold amount.
    static constexpr int kGoldItem = 2010006;
    /// The item drawn with a taller icon.
    static constexpr int kTallItem = 2020007;

    engine::Ref<engine::GameObject> VictoryParent;
    engine::Ref<engine::GameObject> DefeadParent;
    /// The object named "Canvas": parent of the notices and the statistics sheet.
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::Text> StageMapCount;
    engine::Ref<engine::Text> StageCount;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Text> ResultGoldCount;
    engine::Ref<engine::Text> ResultCashCount;
    engine::Ref<engine::Button> RetryBtn;
    engine::Ref<engine::Text> RetryBtnText;
    engine::Ref<engine::Button> ADBtn;
    engine::Ref<engine::Text> ADBtnText;
    engine::Ref<engine::Button> OKBtn;
    engine::Ref<engine::Text> OKBtnText;
    engine::Ref<engine::Button> BattleReault;
    engine::Ref<engine::GameObject> RewardParent;
    engine::Ref<engine::GameObject> RewardGoldParent;
    engine::Ref<engine::GameObject> RewardGemParent;
    engine::Ref<engine::GameObject> GoldPetBonusParent;
    engine::Ref<engine::Text> GoldPetBonusCount;
    engine::Ref<engine::GameObject> GemPetBonusParent;
    engine::Ref<engine::Text> GemPetBonusCount;
    engine::Ref<engine::GameObject> PetBonusImage;
    engine::Ref<engine::GameObject> GoldEventBounsParent;
    engine::Ref<engine::Text> GoldEventBouneCount;
    engine::Ref<engine::GameObject> GemEventBonusParent;
    engine::Ref<engine::Text> GemEventBonusCount;
    /// The static reward row of the stage (normal mode), when it has one.
    std::optional<StageRewardData> stageReward;
    /// The server's reward record of the stage report (normal mode).
    std::optional<ReciveStageReward> ServerReciveReward;
    /// The last notice this popup opened.
    engine::Ref<IngamePopup> ingamePopup;
    /// The statistics sheet, made on the first press of the statistics button.
    engine::Ref<BattleInfoPopup> battleInfoPopup;
    /// Normal mode: the gold of the OK report (every part shown) and of the video report
    /// (without the pet and event bonuses).
    int StageGoldReward = 0;
    int baseStageGoldReward = 0;
    /// A rewarded video has paid out: OK then reports nothing.
    bool issawAD = false;
    engine::Ref<engine::HorizontalLayoutGroup> RewardLayoutGroup;
    /// Daily modes: the gold of the OK and automatic reports, and of the video report.
    int DailyRewardgold = 0;
    int baseDailyRwrardgold = 0;
    int DailyRewardGem = 0;
    /// The running automatic repeat, if any.
    engine::RoutineHandle AutoCoroutine;
    /// A report of this battle reached the server: OK sends no second one.
    bool ReportSucceeded = false;

    /// Fills the popup for the mode and the result and wires its buttons. Called once by the
    /// heads-up display.
    void InitResultPopup();
    /// Time scale 1; unless a video paid out or a report already went through, the final report
    /// without a video; in a daily mode the daily auto ends; then the lobby at once.
    void OnClickOKBtn();
    /// Resets the battle and plays the same battle again; nothing is reported.
    void OnClickReTry();
    /// Shows a rewarded video ("20118" when none is ready); stops the daily auto repeat.
    void OnClickADBtn();
    /// The video paid out: the video report, the notice "20120", the video button off; in
    /// daily auto the scene restarts 3 seconds later.
    void WatchADCompleted(const std::string& str, const platform::AdReward& reward);
    /// A video failed to load while the popup is shown: the notice "20119".
    void WatchADFailed(const std::string& str, const std::string& error);
    /// Opens the battle statistics sheet (made on first use).
    void OnCLickBattleInfo();
    /// The daily-info reply: the repeat starts only from a record that was read.
    void SetDailyCount(const WebRequestPtr& www, bool parsed);
    /// The automatic report's reply: a success refreshes the money.
    void ResultCallBack(const WebRequestPtr& www);
    /// The money refresh: a success reloads the scene for the next daily stage.
    void RestartCurrentScene(const WebRequestPtr& www, bool isSuccess);
    /// Waits 3 seconds of game time, then sends the automatic report in daily auto.
    engine::Routine AutoDailyScene();
    /// Waits 3 seconds of game time, then reloads the scene (after a paid-out video).
    engine::Routine ReStartScene();

    /// The counter of the current daily mode in the daily info (0 without one).
    static int DailyCounter();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FillNormal();
    void FillDaily();
    void AddRewardSlot(int itemCode, int amount);
    void ShowNotice(const std::string& key);
    void Reload();
    bool IsDailyMode() const;
};
