#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

class IngameCamera;
class IngameInvenController;
class RaidBossUnit;

/// The battle's heads-up display on the scene object "StageUIController" (least form: what the
/// battle core calls and reads of it). Its result popups, sliders and animations are recorded in
/// plain fields instead of being drawn.
class StageUIController : public engine::Component {
    ENGINE_COMPONENT(StageUIController)
public:
    static void Reflect(engine::TypeBuilder<StageUIController>& builder);

    static constexpr const char* kNoUnitNotice = "20552";
    static constexpr const char* kTooManyUnitsNotice = "20630";
    static constexpr const char* kPauseNotice = "20530";
    static constexpr const char* kSaveDefenceDeckNotice = "20553";
    /// Shown when the rival's deck could not be loaded: the server could not be reached.
    static constexpr const char* kRivalDeckFailedNotice = "20011";
    static constexpr const char* kOkButton = "20001";

    /// Which result popup is open.
    enum class ResultPopup { None, Stage, Arena, BossRaid };

    // --- Start, pause, speed ------------------------------------------------------------------
    /// The start button. Refuses while the opposing side is still on its way (nothing happens)
    /// or failed to load (the notice "20011"); otherwise, when at least one friendly unit is
    /// placed, the army units fit the friendly normal tiles and the heroes the mode's hero
    /// limit, starts the battle, fills the count sliders, hides the placement interface and adds
    /// a statistics row for every friendly unit; else the notice "20552" (no unit) or "20630"
    /// (too many units). Nothing once the battle has left its placement phase.
    void StatrBatlle();
    /// The pause: in arena defence it leaves for the lobby at time scale 1 (asking "20553"
    /// whether to save a changed deck first); otherwise, unless the battle has ended or a popup
    /// is open, the pause popup "20530" (confirm: to the lobby; cancel: the battle goes on at the
    /// chosen speed), the field interface hidden, time scale 0, the battle paused, sound muted.
    void OnClickIngamePause();
    /// The speed button toggles between 1x and 2x.
    void IngameVIPTimeScaleOpen();
    /// The speed button only shows its unlock condition.
    void IngameVIPTimeScaleClose();
    /// Flips the automatic active skills of every friendly unit.
    void OnClickUseAutoSkill();
    /// Starts the battle station's shield animation.
    void StartBattleUI();

    // --- Results ------------------------------------------------------------------------------
    /// The stage or daily-dungeon reply has arrived: opens the result popup when
    /// BattleManager.CheckStageKillRewardCallback is set, and saves the speed and the automatic
    /// skill switch.
    void ResultUICheck();
    /// Opens the arena result popup for BattleManager.BattleResult, hides the field interface and
    /// saves the two preferences.
    void SetArenaResultPopup();
    /// Opens the raid result popup with the reward and the tickets left, hides the field
    /// interface and saves the two preferences.
    void SetBossRaidResultPopup(int itemcode, int itemcount, int TicketCount);

    // --- Board views --------------------------------------------------------------------------
    /// Refreshes the unit counts from the team lists: 0 the friendly side, 1 the opposing side, 2
    /// both; outside a running battle also the power ratings and the sliders' maxima.
    void UpdateBattleStation(int teamType);
    /// How many records of the current deck are not placed; -1 when the deck has no array.
    void InvenUiUnitCount();
    /// Moves the friendly tile groups to the anchors the formation names (formationG1..G5 index
    /// PickingManager.PlayerFormationList), puts every friendly unit on its tile and makes it the
    /// player's formation. Nothing for an unknown formation.
    void HeroBattleChangeFormation(int FormationIndex);
    /// The same for the opposing side.
    void HeroBattleEnemyChangeFormation(int FormationIndex);
    /// The raid boss's HP bar ("prefab/Ingame/RaidBossHpBar") under the main canvas, bound to
    /// the boss and its level.
    void CreateBossRaidHpBar(RaidBossUnit* boss, int level);

    /// Whether an in-battle popup is on screen.
    bool IsPopupOpen() const;

    // --- Fields the battle core reads and writes ----------------------------------------------
    engine::Ref<engine::GameObject> mainCanvas;
    engine::Ref<engine::GameObject> FieldUnitUICanvas;
    engine::Ref<engine::GameObject> AutoBattleUIParent;
    engine::Ref<engine::GameObject> ActiveSkillParent;
    engine::Ref<engine::GameObject> AutoSkillBtn;
    engine::Ref<engine::GameObject> BattleTimeScaleBtn;
    std::shared_ptr<engine::Sprite> VipPet_Pressed;
    std::shared_ptr<engine::Sprite> VipPet_EnableButton;
    bool useautoskill = false;
    engine::Ref<engine::GameObject> DamageCountParent;
    engine::Ref<engine::Text> DamageCountText;
    engine::Ref<engine::GameObject> ArenaTimerParent;
    engine::Ref<engine::Text> ArenaTimer;
    engine::Ref<engine::GameObject> StageTutorial;
    engine::Ref<IngameCamera> StageCamera;
    engine::Ref<IngameInvenController> invenController;
    /// The in-battle popup on screen (a PopupSimple), or none.
    engine::Ref<engine::GameObject> popup;
    engine::Ref<engine::GameObject> GoldGachaUI;
    engine::Ref<engine::GameObject> IngameChat;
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

private:
    // A one-button notice of a text key; closing it clears `popup`.
    void ShowNotice(const std::string& key);
    // A two-button popup; either button closes it first.
    void ShowQuestion(const std::string& key, std::function<void()> yes, std::function<void()> no);
    void ClosePopup();
    void ResumeFromPause();
    void LeaveForLobby();
    void SavePreferences();
    void HideFieldInterface();
    void ChangeFormation(int FormationIndex, bool friendly);
};
