#include "battle_ui/BattleUIComponents.h"

#include "battle_ui/ActiveSkillIconUnit.h"
#include "battle_ui/ArmyUIUnit.h"
#include "battle_ui/HeroUnitHpBar.h"
#include "battle_ui/IngameCamera.h"
#include "battle_ui/IngameInvenController.h"
#include "battle_ui/IngameTutorial.h"
#include "battle_ui/IngameUnitStar.h"
#include "battle_ui/MergeLevelUpUI.h"
#include "battle_ui/RaidBossHpBar.h"
#include "battle_ui/StageUIController.h"
#include "engine/Reflection.h"

void RegisterBattleUIComponents() {
    auto& r = engine::ComponentRegistry::Instance();
    r.Register<StageUIController>();
    r.Register<HeroUnitHpBar>();
    r.Register<IngameUnitStar>();
    r.Register<IngameInvenController>();
    r.Register<ArmyUIUnit>();
    r.Register<IngameCamera>();
    r.Register<ActiveSkillIconUnit>();
    r.Register<MergeLevelUpUI>();
    r.Register<IngameTutorial>();
    r.Register<RaidBossHpBar>();
}
