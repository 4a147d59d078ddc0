/*
 * Keeps a boss pinned in place through the fixed step and, when an Enemy boss is destroyed, brings
 * down the units left on its side.
 */
#include "battle/RaidBossUnit.h"

#include "battle/BattleManager.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(RaidBossUnit);

RaidBossUnit::RaidBossUnit() {
    isRaidBoss_ = true;
}

void RaidBossUnit::UnitFixedUpdate() {
    Unit::UnitFixedUpdate();
    // Comes after the base step, so any movement made there is overwritten.
    GetTransform()->SetPosition(FixPosition);
}

void RaidBossUnit::OnDestroy() {
    Unit::OnDestroy();
    if (teamtype != ZUG::eUnitTeamType::Enemy)
        return;
    // Found, never made: at the engine's teardown the battle may already be gone.
    BattleManager* battle = engine::Object::FindObjectOfType<BattleManager>();
    if (battle == nullptr)
        return;
    for (const engine::Ref<Unit>& unit : battle->EnemyList)
        if (Unit* live = unit.Get())
            live->SetCurrentHP(0);
}
