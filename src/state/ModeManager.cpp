/*
 * Derives the placement limits from ModeType on each call, so a change of mode takes effect at
 * once with nothing to refresh.
 */
#include "state/ModeManager.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(ModeManager);

int ModeManager::GetModeHeroPickingCount() const {
    switch (ModeType) {
        case ZUG::eIngameModeType::BossRaid:
            return 3;
        case ZUG::eIngameModeType::HeroBattle:
            return 5;
        // A newly added mode gets 1 hero here, and 49 units below, until it is given its own case.
        default:
            return 1;
    }
}

int ModeManager::GetModeNormalPickingCount() const {
    return ModeType == ZUG::eIngameModeType::HeroBattle ? 25 : 49;
}
