#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

class RaidBossUnit;

/// The raid boss's HP bar on the battle screen (least form): the boss it shows and its level.
class RaidBossHpBar : public engine::Component {
    ENGINE_COMPONENT(RaidBossHpBar)
public:
    /// Binds the bar to the boss and the boss's level.
    void SetBoss(RaidBossUnit* boss, int level);

    engine::Ref<RaidBossUnit> Boss;
    int BossLevel = 0;
};
