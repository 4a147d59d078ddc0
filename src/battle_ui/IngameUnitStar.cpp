/*
 * Shows a unit's tier as stars and keeps them over the unit on the screen. SetParentUnit binds the
 * unit, fills the stars and leaves the object hidden; once it is shown, LateUpdate projects the
 * unit's position to a screen point and from there into the canvas rectangle. The canvas found in
 * SetParentUnit supplies RectParent and UICamera for that last step, so without it the stars are
 * not moved.
 */
#include "battle_ui/IngameUnitStar.h"

#include "battle/ScreenPrefabs.h"

#include <string>

#include "battle/Unit.h"
#include "battle_ui/StageUIController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

ENGINE_REGISTER_COMPONENT(IngameUnitStar);

namespace {

// The battle core places this screen on its own (see battle/ScreenPrefabs.h).
const bool kIngameUnitStarPlacedByTheCore = ScreenPrefabs::Register("prefab/Ingame/IngameUnitStar");

}  // namespace

void IngameUnitStar::Reflect(engine::TypeBuilder<IngameUnitStar>& b) {
    b.Child("_highStar", &IngameUnitStar::_highStar, "BG/HighStar")
        .Child("_highStarText", &IngameUnitStar::_highStarText, "BG/HighStar/Text")
        .Field("Offset", &IngameUnitStar::Offset);
}

void IngameUnitStar::Awake() {
    engine::LinkChildren(*this);
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* star = GetGameObject()->FindChild("BG/Star_" + std::to_string(i));
        _normalStar[i] = star ? star->GetComponent<engine::Image>() : nullptr;
    }
}

void IngameUnitStar::OnEnable() {
    // Once, when first shown: the stars float above the unit.
    if (raised_)
        return;
    // The offset change adds to the stored value, so the flag must be set before it: a y of 10
    // becomes 50 at the first showing and stays 50, where repeated showings would otherwise give
    // 90, 130 and so on.
    raised_ = true;
    Offset.x = 0.0f;
    Offset.y += 40.0f;
}

void IngameUnitStar::SetParentUnit(Unit* _ParentUnit) {
    if (_ParentUnit != nullptr) {
        ParentUnit = _ParentUnit;
        TargetTransform = _ParentUnit->GetTransform();
        SetStar(_ParentUnit->myUnitData.tier);
    }
    // The move comes before the canvas search, because GetComponentInParent looks upwards from the
    // new parent.
    StageUIController::MoveToFieldCanvas(*GetGameObject());
    IngameCanvas = GetGameObject()->GetComponentInParent<engine::Canvas>();
    if (engine::Canvas* canvas = IngameCanvas.Get()) {
        UICamera = canvas->worldCamera;
        RectParent = dynamic_cast<engine::RectTransform*>(canvas->GetTransform());
    }
    MyRectTransform = dynamic_cast<engine::RectTransform*>(GetTransform());
    GetTransform()->SetLocalScale(glm::vec3(1.0f));
    GetGameObject()->SetActive(false);
}

void IngameUnitStar::SetStar(int star) {
    auto show = [](const engine::Ref<engine::Image>& image, bool on) {
        if (engine::Image* target = image.Get())
            target->GetGameObject()->SetActive(on);
    };
    // Clearing all small stars first lets a lower tier replace a higher one. Tier 3 lights Star_0
    // to Star_2, tier 0 lights none, and tier 5 leaves them dark and writes "5" on the large star.
    for (const auto& image : _normalStar)
        show(image, false);
    if (star < 5) {
        for (int i = 0; i < star && i < 4; ++i)
            show(_normalStar[i], true);
        show(_highStar, false);
    } else {
        show(_highStar, true);
        if (engine::Text* text = _highStarText.Get())
            text->text = std::to_string(star);
    }
}

void IngameUnitStar::LateUpdate() {
    const Unit* unit = ParentUnit.Get();
    // A unit that is gone, or was never bound, takes the whole overlay object with it.
    if (unit == nullptr) {
        Destroy(GetGameObject());
        return;
    }
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr || RectParent == nullptr)
        return;
    const glm::vec2 screen =
        engine::RectTransformUtility::WorldToScreenPoint(camera, unit->Position() + Offset);
    LocalPos = glm::vec2(0.0f);
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(RectParent, screen,
                                                                     UICamera.Get(), LocalPos);
    GetTransform()->SetLocalPosition({LocalPos.x, LocalPos.y, 0.0f});
}
