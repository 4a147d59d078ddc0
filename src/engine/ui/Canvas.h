#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class RectTransform;

// The root of a widget tree. A root canvas drives its own RectTransform: in screen space its
// rectangle is the screen (or the camera's pixel rectangle) divided by the scale factor, and a
// widget's world coordinates are then screen pixels (overlay) or a plane in front of the camera.
//
// Scaling: with ScaleWithScreenSize the scale factor blends the width ratio and the height ratio
// of screen to reference resolution logarithmically, by matchWidthOrHeight (0 width, 1 height);
// with ConstantPixelSize it is scaleFactor.
//
// Draw order (and so pointer hits): canvases by sortingOrder, equal orders by creation (a later
// canvas on top). A canvas below another canvas draws as part of its parent's tree.
class Canvas : public Component {
    ENGINE_COMPONENT(Canvas)
public:
    static void Reflect(TypeBuilder<Canvas>& builder);

    enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // The camera of ScreenSpaceCamera and WorldSpace canvases (none: drawn as an overlay).
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    int sortingOrder = 0;
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;  // ConstantPixelSize only

    // The factor between canvas units and screen pixels.
    float ScaleFactor() const;
    // The size of the canvas's rectangle in canvas units (screen space).
    glm::vec2 CanvasSize() const;
    // The camera that screen points of this canvas go through: none for an overlay.
    Camera* EventCamera() const;
    // The outermost canvas above (or at) this one.
    Canvas* RootCanvas() const;
    bool IsRootCanvas() const { return RootCanvas() == this; }
    // The enabled root canvases on active objects, bottom first: by sortingOrder, equal orders
    // by creation.
    static std::vector<Canvas*> RootCanvasesInDrawOrder();

    // Places a root canvas's RectTransform from the screen (called by RectTransform).
    void DriveRoot(RectTransform& rect) const;

private:
    // The pixel size the canvas covers.
    glm::vec2 PixelSize() const;
    // The last scale worked out and what it was worked out from (widgets ask for it often).
    struct ScaleMemo {
        glm::vec2 pixels{-1.0f};
        glm::vec2 reference{0.0f};
        float match = 0.0f;
        float result = 1.0f;
    };
    mutable ScaleMemo scaleMemo_;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::Canvas::RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace);
ENGINE_ENUM_NAMES(engine::Canvas::ScaleMode, ConstantPixelSize, ScaleWithScreenSize);
