#pragma once

#include <optional>

#include "events/RaidInfo.h"
#include "foundation/MonoSingleton.h"

/// The placement-board singleton, created on first use and kept for the whole run. Only what the
/// boss-raid entry hands to the raid battle is here so far.
class PickingManager : public MonoSingleton<PickingManager> {
    ENGINE_COMPONENT(PickingManager)
public:
    /// The raid boss to fight: the boss-raid state as the last raid-state reply gave it; absent
    /// before one was read.
    std::optional<RaidInfo> CurrentBossInfo;
};
