/*
 * Stores the boss reference and its level, and draws nothing itself.
 */
#include "battle_ui/RaidBossHpBar.h"

#include "battle/RaidBossUnit.h"
#include "engine/Reflection.h"

ENGINE_REGISTER_COMPONENT(RaidBossHpBar);

void RaidBossHpBar::SetBoss(RaidBossUnit* boss, int level) {
    Boss = boss;
    BossLevel = level;
}
