/*
 * Places a label above a unit in one pass and hands it to FadeOut. Nothing here runs per frame, so
 * the label does not follow a unit that moves afterwards.
 */
#include "battle_ui/MergeLevelUpUI.h"

#include "battle/ScreenPrefabs.h"

#include "battle/Unit.h"
#include "battle_ui/StageUIController.h"
#include "common_ui/FadeOut.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

ENGINE_REGISTER_COMPONENT(MergeLevelUpUI);

namespace {

// The battle core places this screen on its own (see battle/ScreenPrefabs.h).
const bool kMergeLevelUpUIPlacedByTheCore = ScreenPrefabs::Register("prefab/Ingame/MergeLvUp");

}  // namespace

void MergeLevelUpUI::Reflect(engine::TypeBuilder<MergeLevelUpUI>& b) {
    b.Field("Offset", &MergeLevelUpUI::Offset);
}

void MergeLevelUpUI::SetParentUnitdata(Unit* _UITarget) {
    UITarget = _UITarget;
    if (_UITarget == nullptr)
        return;
    TargetTransform = _UITarget->GetTransform();
    // The canvas lookup below searches the parents, so the object must already be under the field
    // canvas.
    StageUIController::MoveToFieldCanvas(*GetGameObject());
    IngameCanvas = GetGameObject()->GetComponentInParent<engine::Canvas>();
    if (engine::Canvas* canvas = IngameCanvas.Get()) {
        UICamera = canvas->worldCamera;
        RectParent = dynamic_cast<engine::RectTransform*>(canvas->GetTransform());
    }
    MyRectTransform = dynamic_cast<engine::RectTransform*>(GetTransform());
    GetTransform()->SetLocalScale(glm::vec3(0.8f));
    // Must happen before the projection, which reads Offset. Starting from (0, 0), the first call
    // places the label at (-7.5, 20) from the unit.
    Offset.x = Offset.x - 7.5f;
    Offset.y = Offset.y + 20.0f;
    // Without a main camera or a canvas rectangle the label keeps its position, but the fade below
    // still starts.
    if (const engine::Camera* camera = engine::Camera::Main(); camera && RectParent) {
        const glm::vec2 screen = engine::RectTransformUtility::WorldToScreenPoint(
            camera, _UITarget->Position() + Offset);
        glm::vec2 local{0.0f};
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(RectParent, screen,
                                                                         UICamera.Get(), local);
        GetTransform()->SetLocalPosition({local.x, local.y, 0.0f});
    }
    if (FadeOut* fade = GetGameObject()->GetComponent<FadeOut>())
        fade->StartFadeOut();
}
