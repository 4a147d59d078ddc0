#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "battle/BattleView.h"
#include "battle/ViewRef.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "state/RequestCallback.h"

namespace engine {
class RectTransform;
}
class IngamePopup;
class IngameCamera;
class CharacterData;
class GachaUI;
class IngameFormationPopup;
class IngameInvenController;
class RaidBossUnit;
class UrgentNotice;

/// The battle's heads-up display on the scene object "StageUIController": it sets itself up for
/// the battle mode, keeps the battle station (counts, ratings, eased gauges) current, checks the
/// placement and starts the battle (or saves the arena-defence deck), and answers the player's
/// controls (pause, speed, auto skill, camera views, back key). Its result popups are recorded in
/// plain fields until their screens join.
class StageUIController : public engine::Component, public BattleView {
    ENGINE_COMPONENT(StageUIController)
public:
    static void Reflect(engine::TypeBuilder<StageUIController>& builder);

    /// Moves a widget that follows a unit under the running battle screen's field-unit canvas;
    /// without a battle screen or its canvas the widget stays where it is.
    static void MoveToFieldCanvas(engine::GameObject& widget);
    /// The display a binding of the battle core holds (BattleManager::UIController or
    /// PickingManager::UIController), or null when none is bound or another view is.
    static StageUIController* Of(const ViewRef<BattleView>& binding);

    static constexpr const char* kNoUnitNotice = "20552";
    static constexpr const char* kTooManyUnitsNotice = "20630";
    static constexpr const char* kPauseNotice = "20530";
    static constexpr const char* kSaveDefenceDeckNotice = "20553";
    /// Shown when the rival's deck could not be loaded: the server could not be reached.
    static constexpr const char* kRivalDeckFailedNotice = "20011";
    static constexpr const char* kOkButton = "20001";
    /// The shared notice of a request that failed.
    static constexpr const char* kRequestFailedNotice = "20036";
    static constexpr const char* kStartLabel = "20344";
    static constexpr const char* kAutoBattleLabel = "20315";
    static constexpr const char* kTimeScaleConditionLabel = "26018";
    static constexpr const char* kFormationLabel = "26025";
    /// The save button's label in arena defence: a literal, not a text key.
    static constexpr const char* kSaveLabel = "SAVE";
    static constexpr const char* kPopupPath = "prefab/Ingame/IngamePopup";
    static constexpr const char* kAutoOffSprite = "Sprites/IngameUI/Renewal/Ingame_inactive";
    static constexpr const char* kAutoOnSprite = "Sprites/IngameUI/Renewal/Ingame_active";
    static constexpr const char* kSpeedOnSprite = "Sprites/IngameUI/Renewal/Ingame_2xSpeedActive";
    static constexpr const char* kSpeedOffSprite = "Sprites/IngameUI/Renewal/Ingame_inactive";
    static constexpr const char* kFadeCoverSprite = "Sprites/Common/FadeOut";

    /// Which result popup is open.
    enum class ResultPopup { None, Stage, Arena, BossRaid };

    // --- Start, pause, speed ------------------------------------------------------------------
    /// The start button. Refuses while the opposing side is still on its way (nothing happens)
    /// or failed to load (the notice "20011"); otherwise, when at least one friendly unit is
    /// placed, the army units fit the friendly normal tiles and the heroes the mode's hero
    /// limit, starts the battle, fills the count sliders, hides the placement interface and adds
    /// a statistics row for every friendly unit; else the notice "20552" (no unit) or "20630"
    /// (too many units). Nothing once the battle has left its placement phase.
    void StatrBatlle() override;
    /// The pause: in arena defence it leaves for the lobby at time scale 1 (asking "20553"
    /// whether to save a changed deck first); otherwise, unless the battle has ended or a popup
    /// is open, the pause popup "20530" (confirm: to the lobby; cancel: the battle goes on at the
    /// chosen speed), the field interface hidden, time scale 0, the battle paused, sound muted.
    void OnClickIngamePause() override;
    /// Cancel of the pause popup: the battle goes on at its chosen speed, sound and overlays back.
    void OnClickPauseCanale();
    /// Leaves for the lobby (ending the daily auto battle of a daily mode), time scale 1.
    void OnClickChangeLobbyScene();
    /// In arena defence: with no unit placed the notice "20552"; otherwise, when the deck was
    /// edited, saves it and waits for the reply (the controls inert meanwhile) before loading
    /// the lobby; a failed or refused save shows the failure notice and stays in the editor.
    /// Without edits the lobby loads at once.
    void SaveArenaDefDeck();
    /// Stops the daily auto start, ends the daily auto battle and hides its bar.
    void OnClickAutoBattleCalcle();
    /// The speed button toggles between 1x and 2x (its click handler).
    void IngameVIPTimeScaleOpen() override;
    /// The speed button only shows its unlock condition while held.
    void IngameVIPTimeScaleClose() override;
    /// x1 <-> x2, written to "BattleTimeSacle" at every press.
    void OnClickBattleTimeSacle();
    void OnTimeScaleConditionBtnDown();
    void OnTimeScaleConditionBtnUp();
    /// Flips the automatic active skills of every friendly unit and the button's look.
    void OnClickUseAutoSkill() override;
    /// The next camera view: cycles the battle views in battle, alternates the two deck views
    /// before it; always freezes the camera's input.
    void OnClickCameraView();
    /// Opens the merge board (nothing during the daily auto battle).
    void OnClickOpenInvenTory();
    /// The back key, once per frame.
    void AndroidBackBtnCheck();
    /// The gold and gem counters.
    void UpdateGoodsCount();
    /// Eases the two unit gauges toward the live counts.
    void UpdateBattleStationGage();
    /// Fills the gold summon's price panel for the stage.
    void CheckGoldGachaEvent(int currentStage);
    /// The gold summon button: nothing during a daily auto battle; with gold for
    /// GameData::GetCoinGachaPrice() and room in the deck's inventory, opens the summon window
    /// (made and filled on first use) with the counters moved into it; otherwise the notice of
    /// what is missing.
    void OnClickOpenGachaBox();
    /// OK-only notice "20015": not enough gold.
    void OpenGachaNotEnough();
    /// OK-only notice "26019" formatted with 300: the inventory is full.
    void OpenInvenMaxPopup();
    /// After a summon's deck save: a success reloads the deck's inventory.
    void OpenGachaUpdateDeck(const WebRequestPtr& www);
    /// After an inventory reload: a success rebuilds the board and the unplaced count.
    void GetInvenUpdate(const WebRequestPtr& www, bool isSuccess);
    /// Shows the gacha reveal of `data`; `act` runs when the reveal is closed.
    void IngameOpenGachaUI(const CharacterData* data, std::function<void()> act);
    /// Shows `url` in the in-app web view (made on first use).
    void OpenWebView(const std::string& url);
    /// The formation button: shows the hero-battle formation chooser, made and filled on first
    /// use under the main canvas.
    void OnClickFormationChange();
    /// An OK-only popup of a text key.
    void ShowOnlyCheckPopup(const std::string& strIndex);
    /// Starts the battle station's shield animation.
    void StartBattleUI() override;
    /// Fades the cover made at creation out (then it destroys itself); nothing once it is gone.
    void StartSceneFadeOut();
    /// Reply of the urgent-notice request: a successful reply that reads as a notice with
    /// `isShow` 1 shows the banner with it; any other reply shows nothing.
    void UrgentNoticeSet(const WebRequestPtr& www, bool isSuccess);
    /// Shows the battle's chat screen and hides the field overlays; the chat's exit shows them.
    void OnClickChatUIBtn();
    /// Toggles the friendly buff panel (the first child of BuffStateBtn), hiding the other.
    void OnClickShowBuffState();
    /// Toggles the enemy debuff panel (the first child of DeBuffStateBtn), hiding the other.
    void OnClickShowEnemyDeBuffState();
    /// Hides both buff panels.
    void BuffStageUIOff();

    // --- What the battle core asks (see BattleView) -------------------------------------------
    void ShowBattleControls() override;
    void ShowBattleTimeScale(bool doubled) override;
    void SetUseAutoSkill(bool use) override;
    void ShowDamageCountParent() override;
    void DestroyStageTutorial() override;
    void SetStageCameraView(const CameraData::CameraTransform& view) override;
    void HideInvenController() override;
    void AddActiveSkillIcon(engine::GameObject& icon) override;
    void ShowAutoBattleUIParent() override;
    engine::GameObject* MainCanvas() const override;
    void ShowArenaTimer(float secondsLeft) override;
    void ShowDamageCount(int totalDamage) override;
    bool GoldGachaOrChatShown() const override;
    void SetArenaDefDeckChange(bool changed) override;

    // --- Results ------------------------------------------------------------------------------
    /// The stage or daily-dungeon reply has arrived. A normal victory credits the stage's reward
    /// row (when it has one) and opens the result popup; a normal defeat opens it; in the daily
    /// modes every victory and defeat opens it; a draw opens nothing.
    void ResultUICheck() override;
    /// Opens "prefab/Ingame/IngameResultPopup" under the main canvas when
    /// BattleManager.CheckStageKillRewardCallback is set, saves the speed and the automatic
    /// skill switch, keeps the daily auto bar above it and hides the field interface.
    void SetResultPopup();
    /// Shows the result backdrop.
    void StageResultBg();
    /// The result report of the battle failed: no result popup can open, and after the end
    /// neither pause nor back key acts, so the failure notice offers the way out: its OK
    /// restores time scale 1 and loads the lobby. Nothing is sent again.
    void ResultReplyFailed() override;
    /// Opens the arena result popup for BattleManager.BattleResult, hides the field interface and
    /// saves the two preferences.
    void SetArenaResultPopup() override;
    /// Opens the raid result popup with the reward and the tickets left, hides the field
    /// interface and saves the two preferences.
    void SetBossRaidResultPopup(int itemcode, int itemcount, int TicketCount) override;

    // --- Board views --------------------------------------------------------------------------
    /// Refreshes the unit counts from the team lists: 0 the friendly side, 1 the opposing side, 2
    /// both; outside a running battle also the power ratings and the sliders' maxima.
    void UpdateBattleStation(int teamType) override;
    /// How many records of the current deck are not placed; -1 when the deck has no array.
    void InvenUiUnitCount() override;
    /// Moves the friendly tile groups to the anchors the formation names (formationG1..G5 index
    /// PickingManager.PlayerFormationList), puts every friendly unit on its tile and makes it the
    /// player's formation. Nothing for an unknown formation.
    void HeroBattleChangeFormation(int FormationIndex) override;
    /// The same for the opposing side.
    void HeroBattleEnemyChangeFormation(int FormationIndex) override;
    /// The raid boss's HP bar ("prefab/Ingame/RaidBossHpBar") under the main canvas, bound to
    /// the boss and its level.
    void CreateBossRaidHpBar(RaidBossUnit* boss, int level) override;

    /// Whether an in-battle popup is on screen.
    bool IsPopupOpen() const override;

    // --- Widgets ------------------------------------------------------------------------------
    engine::Ref<engine::Button> PauseBt;
    engine::Ref<engine::Button> BattleStartBtn;
    engine::Ref<engine::Button> InvenSwitch;
    engine::Ref<engine::Button> CameraSwitch;
    engine::Ref<engine::Button> AutoBattleCancleBtn;
    engine::Ref<engine::GameObject> IngameTopUI;
    engine::Ref<engine::GameObject> BattleStationUI;
    /// The shield icon shaken during the battle.
    engine::Ref<engine::GameObject> BattleStationShield;
    engine::Ref<engine::GameObject> PriceCountUI;
    engine::Ref<engine::Slider> FriendCountSlider;
    engine::Ref<engine::Slider> EnemyCountSlider;
    engine::Ref<engine::GameObject> BeforeBattleUIParent;
    engine::Ref<engine::GameObject> BattleStationParent;
    engine::Ref<engine::GameObject> ArenaPowerRatingParent;
    engine::Ref<engine::GameObject> StageInfoParent;
    engine::Ref<engine::GameObject> BossHpBar;
    engine::Ref<engine::GameObject> InvenOpenParent;
    engine::Ref<engine::GameObject> TimeScaleConditionParent;
    engine::Ref<engine::GameObject> BuffStateUIParent;
    /// The field's pointer area, active while the board is open.
    engine::Ref<engine::GameObject> FieldEvent;
    engine::Ref<engine::Button> FormationChangeBtn;
    /// Their first children are the friendly buff panel and the enemy debuff panel.
    engine::Ref<engine::Button> BuffStateBtn;
    engine::Ref<engine::Button> DeBuffStateBtn;
    engine::Ref<engine::Button> ChatBtn;
    /// The urgent notice banner, shown when the server has a notice.
    engine::Ref<UrgentNotice> ServerNotice;
    engine::Ref<engine::GameObject> GoldGachaEventParent;
    engine::Ref<engine::Text> GoldGachaEventText;
    engine::Ref<engine::GameObject> GoldGachaPetBounsParent;
    engine::Ref<engine::Text> GoldGachaPetBonusText;
    engine::Ref<engine::Text> FriendPowerRatingCountText;
    engine::Ref<engine::Text> FriendPowerRatingCountTextArenaDef;
    engine::Ref<engine::Text> FriendCountText;
    engine::Ref<engine::Text> EnemyPowerRatingCountText;
    engine::Ref<engine::Text> EnemyCountText;
    engine::Ref<engine::Text> UserGoldCountText;
    engine::Ref<engine::Text> UserCashCountText;
    engine::Ref<engine::Text> InvenCountText;
    engine::Ref<engine::Text> GachaGoldCountText;
    engine::Ref<engine::Text> BattleStartBtnText;
    engine::Ref<engine::Text> BattleStartBtnStageCount;
    engine::Ref<engine::Text> CurrentStageID;
    engine::Ref<engine::Text> AutoBattleText;
    engine::Ref<engine::Text> TimeScaleOpenConditionText;
    engine::Ref<engine::Text> FormationChangeBtnText;
    /// The station's rectangle, its place before the battle and the place it slides to.
    engine::RectTransform* BattleStationRT = nullptr;
    glm::vec3 BattleStationOriginPos{0.0f};
    glm::vec3 BattleStationMovePos{0.0f};
    int cameraviewindex = 1;
    bool CameraViewMyDeck = true;
    /// The board is open (the camera ignores the field meanwhile).
    bool invenOpenCheck = false;
    std::shared_ptr<engine::Sprite> AutoOffImage;
    std::shared_ptr<engine::Sprite> AutoOnImage;
    /// The cover that fades the scene in, made at creation; gone once faded.
    engine::Ref<engine::GameObject> LoadSceneFadeOut;
    /// The arena-defence save is on its way: the controls do nothing until its reply.
    bool SavingArenaDefDeck = false;

    // --- Fields behind what the battle core asks (see BattleView) ---------------------------
    engine::Ref<engine::GameObject> mainCanvas;
    engine::Ref<engine::GameObject> FieldUnitUICanvas;
    engine::Ref<engine::GameObject> AutoBattleUIParent;
    engine::Ref<engine::GameObject> ActiveSkillParent;
    engine::Ref<engine::GameObject> AutoSkillBtn;
    engine::Ref<engine::GameObject> BattleTimeScaleBtn;
    std::shared_ptr<engine::Sprite> VipPet_Pressed;
    std::shared_ptr<engine::Sprite> VipPet_EnableButton;
    bool useautoskill = true;
    engine::Ref<engine::GameObject> DamageCountParent;
    engine::Ref<engine::Text> DamageCountText;
    engine::Ref<engine::GameObject> ArenaTimerParent;
    engine::Ref<engine::Text> ArenaTimer;
    engine::Ref<engine::GameObject> StageTutorial;
    engine::Ref<IngameCamera> StageCamera;
    engine::Ref<IngameInvenController> invenController;
    /// The last popup the screen opened, or none.
    engine::Ref<IngamePopup> popup;
    engine::Ref<engine::GameObject> GoldGachaUI;
    engine::Ref<engine::GameObject> IngameChat;
    /// The result backdrop behind the result popups.
    engine::Ref<engine::GameObject> CanvasBG;
    /// The result popup that is open, when one is.
    engine::Ref<engine::GameObject> ResultPopupObject;
    /// The gold summon button and the gacha reveal of the battle scene.
    engine::Ref<engine::Button> UnitGachaBtn;
    engine::Ref<GachaUI> gachaUI;
    /// The in-app web view, made on first use.
    engine::Ref<engine::GameObject> webview;
    /// The formation chooser, made on first use.
    engine::Ref<IngameFormationPopup> FormationPopupUI;
    bool ArenaDefDeckChange = false;

    // --- What the screen shows (kept instead of drawn) -----------------------------------------
    int FriendStationCount = 0;
    int EnemyStationCount = 0;
    int FriendPowerRating = 0;
    int EnemyPowerRating = 0;
    /// The count sliders: their maxima (set outside a running battle) and values at start.
    int FriendSliderMax = 0;
    int EnemySliderMax = 0;
    int FriendSliderValue = 0;
    int EnemySliderValue = 0;
    /// Unplaced records of the current deck; -1 when the deck has no array.
    int UnplacedUnitCount = -1;
    /// The speed button toggles 1x/2x (VIP) or shows its unlock condition.
    bool VipTimeScaleOpen = false;
    bool BattleStationShieldPlaying = false;
    ResultPopup ShownResult = ResultPopup::None;
    int RaidRewardItemCode = 0;
    int RaidRewardItemCount = 0;
    int RaidTicketCount = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // An OK-only popup of a text key, kept in `popup`.
    void ShowNotice(const std::string& key);
    // A two-button popup of a text key with its two actions, kept in `popup`.
    void ShowQuestion(const std::string& key, std::function<void()> yes, std::function<void()> no);
    void ClosePopup();
    void LeaveForLobby();
    void SetActive(const engine::Ref<engine::GameObject>& object, bool active);
    bool ControlsInert() const;
    void SavePreferences();
    void HideFieldInterface();
    // A result popup of `path` under the main canvas at (0, 0), kept in ResultPopupObject.
    engine::GameObject* MakeResultPopup(const char* path);
    void ChangeFormation(int FormationIndex, bool friendly);
    void MakeFadeCover();
    void ToggleBuffPanel(const engine::Ref<engine::Button>& shown,
                         const engine::Ref<engine::Button>& other);
};
