#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "state/RequestCallback.h"

/// The controller of the battle scene and the only place where the battle advances. At creation
/// it wires the battle singletons to the scene ("FriendList", "EnemyList", "StageUIController")
/// and sets the battle before its start; when it starts it builds the boards, decks and enemies
/// of the mode (asking the server for an arena or hero-arena rival's deck). Each frame, unless
/// the battle is paused, the battle's own step runs and then every friendly unit's and every
/// enemy unit's frame step, in list order; the late and fixed steps of the units follow the
/// same rule. Before the battle the placement step runs each frame, also while paused.
///
/// The lists are walked by index and their length is read before every step: a unit that dies
/// leaves its list at once, so the unit behind it moves up and waits for the next frame, and a
/// unit added during the pass is stepped in the same pass.
class NormalStageControl : public engine::Component {
    ENGINE_COMPONENT(NormalStageControl)
public:
    static void Reflect(engine::TypeBuilder<NormalStageControl>& builder);

    static constexpr const char* kArenaDefenceMap = "Model_zug/BG/Maps/Stage_Mountain";
    static constexpr const char* kHeroBattleMap = "Model_zug/BG/Maps/Stage_Field";
    static constexpr const char* kTutorialPrefab = "prefab/Ingame/IngameTutorial";
    /// Seconds of game time before a daily dungeon on repeat starts by itself.
    static constexpr double kAutoStartSeconds = 2.0;

    /// The lesson of the next normal stage: stage 1 placing units, 2 the gold summon, 3 merging,
    /// 6 placing a hero; none for any other stage.
    void TutorialCheck();
    /// Waits 2 s of game time, then presses the battle screen's start.
    engine::Routine AutoStagetbattleStartDelay();
    /// The arena rival's deck: on success with a deck that reads, its units are built and the
    /// deck kept; otherwise the opposing side failed to load.
    void ReciveArenaRivalDeck(const WebRequestPtr& request);
    /// The hero-arena rival: on success with a record that reads, its formation and units are
    /// built; otherwise the opposing side failed to load.
    void ReciveHeroPvpRivalDeck(const WebRequestPtr& request);

    /// Parent of the mode's map model; set in the scene.
    engine::Ref<engine::GameObject> BGParent;
    /// The pending automatic start of a daily dungeon; the battle screen's cancel stops it.
    engine::RoutineHandle AutoStartDelayRoutine;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    /// Pausing the application before the battle has ended presses the battle screen's pause.
    void OnApplicationPause(bool pause) override;

private:
    // Places a map resource under BGParent, lowered by 0.5 and at scale 10; nothing when it is
    // missing.
    void PlaceMap(const char* path);
};
