/*
 * Adds the battle core's component types to the engine's shared registry in one call, managers
 * first and then the scene components.
 */
#include "battle/BattleComponents.h"

#include "battle/BattleManager.h"
#include "battle/ColliderProjectile.h"
#include "battle/CollisionManager.h"
#include "battle/ModeManager.h"
#include "battle/NormalStageControl.h"
#include "battle/PickingManager.h"
#include "battle/Projectile.h"
#include "battle/ProjectilePool.h"
#include "battle/Tile.h"
#include "battle/UnitManager.h"
#include "battle/UnitSkillManager.h"
#include "engine/Reflection.h"

// Another type registered this way needs its header included above, since Register takes the class
// itself, and its own call here.
void RegisterBattleComponents() {
    auto& r = engine::ComponentRegistry::Instance();
    // Managers.
    r.Register<BattleManager>();
    r.Register<PickingManager>();
    r.Register<UnitManager>();
    r.Register<CollisionManager>();
    r.Register<ModeManager>();
    r.Register<UnitSkillManager>();
    r.Register<ProjectilePool>();
    // Scene components.
    r.Register<NormalStageControl>();
    r.Register<Tile>();
    r.Register<Projectile>();
    r.Register<ColliderProjectile>();
}
