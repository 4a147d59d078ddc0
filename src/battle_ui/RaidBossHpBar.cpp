#include "battle_ui/RaidBossHpBar.h"

#include "battle/RaidBossUnit.h"

void RaidBossHpBar::SetBoss(RaidBossUnit* boss, int level) {
    Boss = boss;
    BossLevel = level;
}
