#pragma once

#include <glm/vec3.hpp>

#include "battle/LevelUpMarker.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"

class Unit;
namespace engine {
class RectTransform;
}

/// The level-up label over a unit that a merge made ("prefab/Ingame/MergeLvUp"): placed once
/// above the unit on the display's field-unit canvas, then faded out by its FadeOut, which
/// destroys it.
class MergeLevelUpUI : public engine::Component, public LevelUpMarker {
    ENGINE_COMPONENT(MergeLevelUpUI)
public:
    static void Reflect(engine::TypeBuilder<MergeLevelUpUI>& builder);

    /// Places the label above the unit (scale 0.8; the offset moves by (-7.5, +20) at every
    /// call) and starts its fade; nothing without a unit.
    void SetParentUnitdata(Unit* _UITarget) override;

    engine::Ref<Unit> UITarget;
    engine::Ref<engine::Transform> TargetTransform;
    engine::Ref<engine::Canvas> IngameCanvas;
    engine::Ref<engine::Camera> UICamera;
    engine::RectTransform* RectParent = nullptr;
    engine::RectTransform* MyRectTransform = nullptr;
    /// From the unit's position, in world units.
    glm::vec3 Offset{0.0f};
};
