#pragma once

#include "engine/Component.h"

/// The controller of the battle scene and the only place where the battle advances. At creation
/// it wires the battle singletons to the scene ("FriendList", "EnemyList", "StageUIController")
/// and sets the battle before its start. Each frame, unless the battle is paused, the battle's
/// own step runs and then every friendly unit's and every enemy unit's frame step, in list
/// order; the late and fixed steps of the units follow the same rule. Before the battle the
/// placement step runs each frame, also while paused.
///
/// The lists are walked by index and their length is read before every step: a unit that dies
/// leaves its list at once, so the unit behind it moves up and waits for the next frame, and a
/// unit added during the pass is stepped in the same pass.
class NormalStageControl : public engine::Component {
    ENGINE_COMPONENT(NormalStageControl)
protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
};
