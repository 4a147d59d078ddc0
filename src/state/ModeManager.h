#pragma once

#include "enums/ModeEnums.h"
#include "tables/MonoSingleton.h"

/// The battle mode about to be played or just played, and the picking limits it sets. Lives for
/// the whole run; the screens that start a battle set the mode, and the battle and the deck save
/// check read it.
class ModeManager : public MonoSingleton<ModeManager> {
    ENGINE_COMPONENT(ModeManager)
public:
    /// The mode; Non until a screen chooses one.
    ZUG::eIngameModeType ModeType = ZUG::eIngameModeType::Non;
    /// Kept with the mode; nothing reads it.
    int DailyStageCount = 0;

    /// How many heroes the player may place in the current mode: 3 in BossRaid, 5 in HeroBattle,
    /// 1 in every other mode (Non included).
    int GetModeHeroPickingCount() const;
    /// How many army units the player may place: 25 in HeroBattle, 49 in every other mode.
    int GetModeNormalPickingCount() const;
};
