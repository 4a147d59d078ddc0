#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

class Unit;

/// The fading level-up label over a unit that a merge made (least form).
class MergeLevelUpUI : public engine::Component {
    ENGINE_COMPONENT(MergeLevelUpUI)
public:
    /// How long the label fades before it goes, in seconds of game time.
    static constexpr float kFadeSeconds = 1.0f;

    /// Places the label above the unit under the battle screen's unit canvas (scale 0.8) and
    /// starts its fade, after which it goes; nothing for a null unit.
    void SetParentUnitdata(Unit* obj);

    engine::Ref<Unit> ParentUnit;
};
