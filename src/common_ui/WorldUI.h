#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

/// A widget that follows a 3D object on screen. After every frame's updates it moves to the
/// object's screen point (seen through the main camera) inside the canvas; it removes itself
/// once the object is gone, or when it never had one.
class WorldUI : public engine::Component {
    ENGINE_COMPONENT(WorldUI)
public:
    static void Reflect(engine::TypeBuilder<WorldUI>& builder);

    engine::Ref<engine::Transform> targetTransform;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Camera> UICamera;
    engine::Ref<engine::RectTransform> rectParent;
    engine::Ref<engine::RectTransform> Myrect;

    /// Moves this widget under the canvas (keeping its local values), takes the canvas's camera
    /// and rectangle, halves its own scale and follows the target.
    void InitUI(engine::Canvas* uicanvas, engine::Transform* target);

protected:
    void LateUpdate() override;
};
