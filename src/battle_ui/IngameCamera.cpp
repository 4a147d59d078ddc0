/*
 * Drives the battle camera from one current view. A view is copied from the camera table into
 * CameraViewTransform, SetCameraView jumps to it, and each late update then either glides toward
 * it or, once InputFfreeze is cleared, turns pointer drags into panning and two touches into zoom.
 * Glide and input exclude each other within a frame. The view also supplies the limits for pan and
 * zoom, so without one neither works. Start has to find the main camera first, as the moving
 * methods go through it and cameraTransform.
 */
#include "battle_ui/IngameCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "battle/BattleManager.h"
#include "battle/PickingManager.h"
#include "battle_ui/StageUIController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"
#include "state/ModeManager.h"
#include "tables/GameBalance.h"

ENGINE_REGISTER_COMPONENT(IngameCamera);

namespace {

// Limits an interpolation factor to 0..1, so a long frame lands on the goal instead of passing it.
float Fraction(float f) {
    return std::min(1.0f, std::max(0.0f, f));
}

// The signed shortest turn from a to b, in degrees.
float TurnBetween(float a, float b) {
    // Floor brings the difference into one turn: from 350 to 10 it is -340 + 360 = 20, and from 10
    // to 350 it is 340, returned as -20. Exactly 180 stays positive.
    float delta = b - a - 360.0f * std::floor((b - a) / 360.0f);
    delta = std::clamp(delta, 0.0f, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

}  // namespace

void IngameCamera::Reflect(engine::TypeBuilder<IngameCamera>& b) {
    b.Field("MoveSpeed", &IngameCamera::MoveSpeed);
}

void IngameCamera::Select(int idx) {
    const CameraData::CameraTransform* row =
        GameBalance::cameradata ? GameBalance::cameradata->GetCameraData(idx) : nullptr;
    if (row == nullptr)
        return;
    CameraViewTransform = *row;
    SetCameraView();
    InputFfreeze = true;
}

void IngameCamera::Start() {
    MainCamera = engine::Camera::Main();
    if (engine::Camera* camera = MainCamera.Get()) {
        cameraTransform = camera->GetTransform();
        angles_ = cameraTransform->EulerAngles();
    }
    const ZUG::eIngameModeType mode = ModeManager::GetInstance()->ModeType;
    if (mode == ZUG::eIngameModeType::HeroBattle) {
        Select(14);
    } else {
        // Row 4 is applied first, so it stays in force for ArenaDef should row 6 be absent from
        // the table.
        Select(4);
        if (mode == ZUG::eIngameModeType::ArenaDef)
            Select(6);
    }
    if (engine::GameObject* hud = engine::GameObject::Find("StageUIController"))
        UIcontroller = hud->GetComponent<StageUIController>();
}

void IngameCamera::SetCameraView() {
    engine::Camera* camera = MainCamera.Get();
    if (camera == nullptr || !CameraViewTransform)
        return;
    const CameraData::CameraTransform& v = *CameraViewTransform;
    angles_ = {v.angX, v.angY, v.angZ};
    cameraTransform->SetEulerAngles(angles_);
    cameraTransform->SetPosition({v.posX, v.posY, v.posZ});
    camera->fieldOfView = v.fov;
}

void IngameCamera::LateUpdate() {
    const BattleManager* battle = BattleManager::GetInstance();
    // At battle end this branch runs even after the glide has cleared InputFfreeze, which keeps
    // the player's pan and zoom off.
    if (InputFfreeze || battle->BattleState == ZUG::eBattleState::BattleEnd) {
        UpdateCameraSmoothMove();
        return;
    }
    touchcount = engine::Input::TouchCount();
    updateMousePosition();
    // Without the heads-up display the field's state is unknown: the camera stays put.
    const StageUIController* hud = UIcontroller.Get();
    if (hud == nullptr || hud->invenOpenCheck || hud->GoldGachaUI.Get() != nullptr ||
        PickingManager::GetInstance()->pickingTargetObject.Get() != nullptr)
        return;
    mouseCheckCameraMove();
    CameraDragFov();
}

void IngameCamera::UpdateCameraSmoothMove() {
    engine::Camera* camera = MainCamera.Get();
    if (camera == nullptr || !CameraViewTransform) {
        // With nothing to glide to, the flag must still clear, or input would stay locked out.
        InputFfreeze = false;
        return;
    }
    const CameraData::CameraTransform& v = *CameraViewTransform;
    const glm::vec3 target{v.posX, v.posY, v.posZ};
    const glm::vec3 goal{v.angX, v.angY, v.angZ};
    const glm::vec3 at = cameraTransform->Position();
    const bool positionArrived = glm::length(target - at) < 1.0f;
    bool turnArrived = true;
    for (int i = 0; i < 3; ++i)
        turnArrived = turnArrived && std::fabs(TurnBetween(angles_[i], goal[i])) < kAngleArrival;
    const bool fovArrived = std::fabs(v.fov - camera->fieldOfView) < kFovArrival;
    if (positionArrived && turnArrived && fovArrived) {
        // The last fraction of a degree is put exactly on the view.
        angles_ = goal;
        cameraTransform->SetEulerAngles(angles_);
        camera->fieldOfView = v.fov;
        InputFfreeze = false;
        return;
    }
    const float dt = engine::Time::DeltaTime();
    // A frame of 0.02 s turns the camera by 0.12 of the remaining angle, so it slows as it nears
    // the view; the arrival tolerances end what would otherwise only get closer.
    const float turn = Fraction(6.0f * dt);
    for (int i = 0; i < 3; ++i)
        angles_[i] = angles_[i] + TurnBetween(angles_[i], goal[i]) * turn;
    cameraTransform->SetEulerAngles(angles_);
    cameraTransform->SetPosition(at + (target - at) * Fraction(dt * MoveSpeed));
    camera->fieldOfView = camera->fieldOfView + (v.fov - camera->fieldOfView) * turn;
}

void IngameCamera::updateMousePosition() {
    PreMousePos = CurMousePos;
    CurMousePos = engine::Input::PointerPosition();
}

void IngameCamera::mouseCheckCameraMove() {
    if (!engine::Input::PointerHeld() || !CameraViewTransform || cameraTransform == nullptr)
        return;
    glm::vec2 d = CurMousePos - PreMousePos;
    const float length = glm::length(d);
    // Only the direction counts, so a fast and a slow drag pan equally; a still pointer gives zero
    // rather than a division by zero.
    d = length > 0.00001f ? d / length : glm::vec2(0.0f);
    const glm::vec3 at = cameraTransform->Position();
    const float dt = engine::Time::DeltaTime();
    // The camera moves against the drag: a pointer going right for 0.02 s lowers x by 2. Screen y
    // drives world z, and height stays fixed.
    const float x = at.x - 100.0f * d.x * dt;
    const float z = at.z - 100.0f * d.y * dt;
    const CameraData::CameraTransform& v = *CameraViewTransform;
    if (!(v.xMin < x && x < v.xMax) || !(v.zMin < z && z < v.zMax))
        return;
    cameraTransform->SetPosition({x, at.y, z});
}

void IngameCamera::CameraDragFov() {
    const int touches = engine::Input::TouchCount();
    if (touches == 0) {
        // Lifting all fingers forgets the distance, so the next pinch does not compare with the
        // last one.
        PrePos = glm::vec2(0.0f);
        PrevDist = 0.0f;
        return;
    }
    engine::Camera* camera = MainCamera.Get();
    if (touches != 2 || camera == nullptr || !CameraViewTransform)
        return;
    const float cur =
        glm::length(engine::Input::GetTouch(0).position - engine::Input::GetTouch(1).position);
    if (PrevDist == 0.0f)
        PrevDist = cur;
    const float step = PrevDist - cur < 0.0f ? 1.0f : -1.0f;
    const float fov = camera->fieldOfView + step;
    // Both limits are exclusive: with fMax 60 a camera at 59 stays at 59.
    if (CameraViewTransform->fMin < fov && fov < CameraViewTransform->fMax)
        camera->fieldOfView = fov;
    PrevDist = cur;
}

void IngameCamera::CameraDragExit() {
    PrePos = glm::vec2(0.0f);
    PrevDist = 0.0f;
}

void IngameCamera::MoveToFixCamera() {
    if (engine::Input::TouchCount() > 0)
        Camerafreeze = true;
}
