#pragma once

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "battle/TierStarMarker.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Unit;
namespace engine {
class RectTransform;
}

/// The tier stars of a friendly army unit placed before the battle: hidden until the unit is
/// dragged over the field, then shown above it, following it on the screen. The star widgets
/// are the children "BG/HighStar", "BG/HighStar/Text" and "BG/Star_0".."BG/Star_3".
class IngameUnitStar : public engine::Component, public TierStarMarker {
    ENGINE_COMPONENT(IngameUnitStar)
public:
    static void Reflect(engine::TypeBuilder<IngameUnitStar>& builder);

    /// Attaches the overlay to its unit: its tier as stars, under the display's field-unit
    /// canvas at scale 1, hidden.
    void SetParentUnit(Unit* _ParentUnit) override;
    /// Below 5: that many small stars; from 5 the large star with the number.
    void SetStar(int star);

    engine::Ref<Unit> ParentUnit;
    engine::Ref<engine::Camera> UICamera;
    engine::Ref<engine::Canvas> IngameCanvas;
    engine::RectTransform* RectParent = nullptr;
    engine::RectTransform* MyRectTransform = nullptr;
    engine::Ref<engine::Image> _highStar;
    engine::Ref<engine::Text> _highStarText;
    std::array<engine::Ref<engine::Image>, 4> _normalStar;
    glm::vec2 LocalPos{0.0f};
    /// Added to the unit's position before the projection (world units).
    glm::vec3 Offset{0.0f};
    engine::Ref<engine::Transform> TargetTransform;

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    bool raised_ = false;
};
