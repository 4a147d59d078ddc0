/*
 * Works out a canvas's pixel size, scale and event camera, and places a root canvas's rectangle
 * from them. PixelSize feeds ScaleFactor, and CanvasSize divides the first by the second, so
 * canvas size times scale gives the pixels back, which DriveRoot relies on. The event camera and
 * the draw order go by the outermost canvas, found by climbing the parents. The scale is kept in a
 * mutable memo, so a const call can write to the canvas.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/scene/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Canvas);

void Canvas::Reflect(TypeBuilder<Canvas>& b) {
    b.Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("uiScaleMode", &Canvas::uiScaleMode)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("scaleFactor", &Canvas::scaleFactor);
}

glm::vec2 Canvas::PixelSize() const {
    if (renderMode == RenderMode::ScreenSpaceCamera && worldCamera) {
        return worldCamera->PixelRect().Size();
    }
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

float Canvas::ScaleFactor() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize)
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    const glm::vec2 px = PixelSize();
    // An empty screen or reference gives 1, which keeps zero and negative ratios out of the
    // logarithms below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || px.x <= 0 || px.y <= 0)
        return 1.0f;
    ScaleMemo& m = scaleMemo_;
    // The memo starts with negative pixels, which cannot match here, so the first call always
    // computes.
    if (m.pixels == px && m.reference == referenceResolution && m.match == matchWidthOrHeight)
        return m.result;
    const float lw = std::log2(px.x / referenceResolution.x);
    const float lh = std::log2(px.y / referenceResolution.y);
    // Blending exponents gives a geometric mean: 2160x1920 pixels on a 1080x1920 reference have
    // logs 1 and 0, so a match of 0.5 gives 2^0.5, about 1.41, not 1.5.
    m = {px, referenceResolution, matchWidthOrHeight,
         std::exp2(lw + (lh - lw) * matchWidthOrHeight)};
    return m.result;
}

glm::vec2 Canvas::CanvasSize() const {
    return PixelSize() / ScaleFactor();
}

Camera* Canvas::EventCamera() const {
    const Canvas* root = RootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay)
        return nullptr;
    // Reached only after the overlay case, so a camera left set on an overlay is ignored.
    if (root->worldCamera)
        return root->worldCamera.Get();
    return root->renderMode == RenderMode::WorldSpace ? Camera::Main() : nullptr;
}

Canvas* Canvas::RootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // Climbs to the very top rather than stopping at the first canvas found, so the last one kept
    // is the outermost.
    for (GameObject* o = GetGameObject()->Parent(); o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>())
            root = c;
    return root;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> canvases;
    Engine::Current().GetWorld().Index().ForEachEnabled<Canvas>([&](Canvas* c) {
        if (c->IsRootCanvas())
            canvases.push_back(c);
    });
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder)
            return a->sortingOrder < b->sortingOrder;
        return a->InstanceId() < b->InstanceId();
    });
    return canvases;
}

void Canvas::DriveRoot(RectTransform& rect) const {
    const float s = ScaleFactor();
    const glm::vec2 size = CanvasSize();
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchorMin({0.5f, 0.5f});
    rect.SetAnchorMax({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    if (renderMode == RenderMode::ScreenSpaceCamera && worldCamera) {
        // A plane facing the camera at planeDistance that exactly fills its view.
        const Camera& cam = *worldCamera;
        const Transform* ct = cam.GetTransform();
        // The height the camera sees at the plane: an orthographicSize of 5 gives 10, and a 60
        // degree view at distance 100 gives about 115.5.
        const float viewHeight =
            cam.orthographic
                ? 2.0f * cam.orthographicSize
                : 2.0f * planeDistance * std::tan(glm::radians(cam.fieldOfView) * 0.5f);
        const float unit = size.y > 0 ? viewHeight / size.y : 1.0f;
        rect.SetLocalPosition(ct->Position() + ct->Forward() * planeDistance);
        rect.SetLocalRotation(ct->Rotation());
        rect.SetLocalScale({unit, unit, unit});
        return;
    }
    const glm::vec2 px = PixelSize();
    // With the pivot in the centre, half the pixel size puts one corner at the origin: 1080x1920
    // pixels place the centre at (540, 960).
    rect.SetLocalPosition({px.x * 0.5f, px.y * 0.5f, 0.0f});
    rect.SetLocalRotation(glm::quat(1, 0, 0, 0));
    rect.SetLocalScale({s, s, s});
}

}  // namespace engine
