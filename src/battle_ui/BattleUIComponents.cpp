/*
 * Passes three battle screen components, one after another, to the single registry that the engine
 * hands out.
 */
#include "battle_ui/BattleUIComponents.h"

#include "battle_ui/HeroUnitHpBar.h"
#include "battle_ui/IngameUnitStar.h"
#include "battle_ui/StageUIController.h"
#include "engine/Reflection.h"

void RegisterBattleUIComponents() {
    auto& r = engine::ComponentRegistry::Instance();
    r.Register<StageUIController>();
    r.Register<HeroUnitHpBar>();
    r.Register<IngameUnitStar>();
}
