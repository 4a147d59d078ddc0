#pragma once

#include "tables/CameraData.h"

namespace engine {
class GameObject;
}
class RaidBossUnit;

/// What the battle core asks of the battle's heads-up display: exactly the calls the battle
/// rules make on it. The display implements it and is bound by the battle scene
/// (BattleManager::UIController and PickingManager::UIController, wired when the scene's
/// controller is created); with none bound the core skips every call and the battle runs the
/// same without it.
class BattleView {
public:
    virtual ~BattleView() = default;

    // --- Start --------------------------------------------------------------------------------
    /// Presses the start button (with its placement check).
    virtual void StatrBatlle() = 0;
    /// Shows the controls of a running battle: the active-skill panel, the automatic-skill
    /// button and the speed button.
    virtual void ShowBattleControls() = 0;
    /// The speed button toggles between 1x and 2x (the player may choose the double speed).
    virtual void IngameVIPTimeScaleOpen() = 0;
    /// The speed button only shows its unlock condition.
    virtual void IngameVIPTimeScaleClose() = 0;
    /// The speed button shows the double speed (`doubled`) or the single one.
    virtual void ShowBattleTimeScale(bool doubled) = 0;
    /// Sets the display's automatic-skill switch (`useautoskill`) without applying it.
    virtual void SetUseAutoSkill(bool use) = 0;
    /// Flips the automatic-skill switch and applies it to every friendly unit.
    virtual void OnClickUseAutoSkill() = 0;
    /// Shows the raid's damage counter.
    virtual void ShowDamageCountParent() = 0;
    /// Destroys the lesson of the stage, when one is shown.
    virtual void DestroyStageTutorial() = 0;
    /// The battle camera glides to `view`, its pan and zoom held meanwhile.
    virtual void SetStageCameraView(const CameraData::CameraTransform& view) = 0;
    /// Hides the merge board the display holds.
    virtual void HideInvenController() = 0;
    /// Starts the battle station's shield animation.
    virtual void StartBattleUI() = 0;
    /// Puts a unit's active-skill button under the display's skill panel.
    virtual void AddActiveSkillIcon(engine::GameObject& icon) = 0;
    /// Shows the bar of the daily dungeon's automatic battle.
    virtual void ShowAutoBattleUIParent() = 0;
    /// The display's main canvas, or null.
    virtual engine::GameObject* MainCanvas() const = 0;

    // --- The running battle -------------------------------------------------------------------
    /// Shows the arena timer with the seconds left.
    virtual void ShowArenaTimer(float secondsLeft) = 0;
    /// Shows the raid's damage counter value.
    virtual void ShowDamageCount(int totalDamage) = 0;
    /// Refreshes the unit counts from the team lists: 0 the friendly side, 1 the opposing side,
    /// 2 both.
    virtual void UpdateBattleStation(int teamType) = 0;
    /// Presses the pause button.
    virtual void OnClickIngamePause() = 0;

    // --- Board --------------------------------------------------------------------------------
    /// Recounts the unplaced records of the current deck.
    virtual void InvenUiUnitCount() = 0;
    /// Moves the friendly tile groups and units to the formation's anchors.
    virtual void HeroBattleChangeFormation(int FormationIndex) = 0;
    /// The same for the opposing side.
    virtual void HeroBattleEnemyChangeFormation(int FormationIndex) = 0;
    /// The raid boss's HP bar, bound to the boss and its level.
    virtual void CreateBossRaidHpBar(RaidBossUnit* boss, int level) = 0;
    /// Whether an in-battle popup is on screen (placement waits meanwhile).
    virtual bool IsPopupOpen() const = 0;
    /// Whether the gold summon window or, without one, the battle chat is shown (placement
    /// waits meanwhile).
    virtual bool GoldGachaOrChatShown() const = 0;
    /// Records that the arena-defence deck was edited (`ArenaDefDeckChange`).
    virtual void SetArenaDefDeckChange(bool changed) = 0;

    // --- Results ------------------------------------------------------------------------------
    /// The stage or daily-dungeon report's reply has arrived.
    virtual void ResultUICheck() = 0;
    /// Opens the arena result popup.
    virtual void SetArenaResultPopup() = 0;
    /// Opens the raid result popup with the reward and the tickets left.
    virtual void SetBossRaidResultPopup(int itemcode, int itemcount, int TicketCount) = 0;
    /// The result report failed: the display offers the way out.
    virtual void ResultReplyFailed() = 0;
};
