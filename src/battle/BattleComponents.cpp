#include "battle/BattleComponents.h"

#include "battle/BattleManager.h"
#include "battle/CollisionManager.h"
#include "battle/NormalStageControl.h"
#include "battle/PickingManager.h"
#include "battle/Tile.h"
#include "battle/UnitManager.h"
#include "engine/Reflection.h"

void RegisterBattleComponents() {
    auto& r = engine::ComponentRegistry::Instance();
    // Managers.
    r.Register<BattleManager>();
    r.Register<PickingManager>();
    r.Register<UnitManager>();
    r.Register<CollisionManager>();
    // Scene components.
    r.Register<NormalStageControl>();
    r.Register<Tile>();
}
