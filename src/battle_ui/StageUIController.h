#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

/// The battle's heads-up display on the scene object "StageUIController". The battle core reaches
/// it for the unit counts of both sides and for the canvas its world-space unit labels live on.
class StageUIController : public engine::Component {
    ENGINE_COMPONENT(StageUIController)
public:
    static void Reflect(engine::TypeBuilder<StageUIController>& builder);

    /// Refreshes the unit counts from BattleManager's team lists: 0 the friendly side, 1 the
    /// opposing side, 2 both; any other value changes nothing.
    void UpdateBattleStation(int teamType);

    /// Canvas for popups and tutorials.
    engine::Ref<engine::GameObject> mainCanvas;
    /// Canvas of the world-space unit labels (HP bars, tier stars).
    engine::Ref<engine::GameObject> FieldUnitUICanvas;

    /// The unit counts the battle station shows for each side.
    int FriendStationCount = 0;
    int EnemyStationCount = 0;
};
