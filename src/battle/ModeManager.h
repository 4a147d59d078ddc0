#pragma once

#include "enums/ModeEnums.h"
#include "foundation/MonoSingleton.h"

/// The battle mode about to be played or just played. Lives for the whole run; the screens that
/// start a battle set the mode, and the battle reads it.
class ModeManager : public MonoSingleton<ModeManager> {
    ENGINE_COMPONENT(ModeManager)
public:
    /// The mode; Non until a screen chooses one.
    ZUG::eIngameModeType ModeType = ZUG::eIngameModeType::Non;
    /// Kept with the mode; nothing reads it.
    int DailyStageCount = 0;
};
