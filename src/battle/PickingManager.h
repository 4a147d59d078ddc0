#pragma once

#include <optional>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "events/RaidInfo.h"
#include "foundation/MonoSingleton.h"

class StageUIController;

/// The placement board's manager. Here: the battle screen and the parents of both sides' unit
/// objects, wired by the battle scene, the per-frame placement step of the frame loop, and the
/// raid boss the boss-raid entry hands to the raid battle.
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
    /// The raid boss to fight: the boss-raid state as the last raid-state reply gave it; absent
    /// before one was read. Kept across scene changes.
    std::optional<RaidInfo> CurrentBossInfo;
};
