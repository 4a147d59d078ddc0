#pragma once

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "tables/CameraData.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
class StageUIController;

/// The battle camera: it stands on a view of the camera table, glides to a newly selected view
/// and lets the player pan it by dragging and zoom it with two fingers. The screens and the
/// battle start choose the views; the camera itself only takes its first one.
class IngameCamera : public engine::Component {
    ENGINE_COMPONENT(IngameCamera)
public:
    static void Reflect(engine::TypeBuilder<IngameCamera>& builder);

    /// How close rotation (degrees per angle) and field of view (degrees) must come to the view
    /// for a glide to end; the last step then puts them exactly on it.
    static constexpr float kAngleArrival = 0.05f;
    static constexpr float kFovArrival = 0.05f;

    /// Puts the camera at once on `CameraViewTransform`.
    void SetCameraView();
    /// One glide step toward `CameraViewTransform`; the glide ends once position, rotation and
    /// field of view have all arrived.
    void UpdateCameraSmoothMove();
    /// Drag pan: 100 units per second against the pointer's movement, refused on both axes when
    /// either would leave the view's open bounds.
    void mouseCheckCameraMove();
    /// Two-finger zoom, one degree per frame inside the view's open bounds.
    void CameraDragFov();
    void updateMousePosition();
    void CameraDragExit();
    void MoveToFixCamera();

    engine::Ref<engine::Camera> MainCamera;
    engine::Transform* cameraTransform = nullptr;
    /// The current view; none before the first.
    std::optional<CameraData::CameraTransform> CameraViewTransform;
    /// A glide toward the current view is running; pan and zoom are off meanwhile.
    bool InputFfreeze = true;
    float MoveSpeed = 100.0f;
    glm::vec2 PreMousePos{0.0f};
    glm::vec2 CurMousePos{0.0f};
    int touchcount = 0;
    float PrevDist = 0.0f;
    glm::vec2 PrePos{0.0f};
    engine::Ref<StageUIController> UIcontroller;
    bool Camerafreeze = true;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Select(int idx);
    // The camera's Euler angles as the views write them: read back from a rotation they are
    // ambiguous (a camera looking straight down), so the camera keeps its own.
    glm::vec3 angles_{0.0f};
};
