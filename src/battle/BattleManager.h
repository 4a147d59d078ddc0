#pragma once

#include "foundation/MonoSingleton.h"

/// The battle singleton, created on first use and kept for the whole run, so its fields survive
/// scene changes. Only what the server requests read of it is here so far.
class BattleManager : public MonoSingleton<BattleManager> {
    ENGINE_COMPONENT(BattleManager)
public:
    /// The kill bonus that a friendly hero's battle buff grants in the current battle; 0 at
    /// creation. The result reports send it as "heroPassiveBonus".
    int HeroBuffKillBouns = 0;
};
