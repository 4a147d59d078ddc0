#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "foundation/MonoSingleton.h"

class StageUIController;

/// The placement board's manager. Here: the battle screen and the parents of both sides' unit
/// objects, wired by the battle scene, and the per-frame placement step of the frame loop.
class PickingManager : public MonoSingleton<PickingManager> {
    ENGINE_COMPONENT(PickingManager)
public:
    /// Placement, swap and merge by pointer; runs every frame before the battle, also while the
    /// battle is paused. Nothing to place yet.
    void PickingUpdate();

    /// The battle screen; set by the battle scene.
    engine::Ref<StageUIController> UIController;
    /// Parents of the friendly and of the opposing unit objects; set by the battle scene.
    engine::Ref<engine::GameObject> friendUnitParent;
    engine::Ref<engine::GameObject> enemyUnitParent;
};
