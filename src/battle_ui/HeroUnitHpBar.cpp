/*
 * Shows a hero's tier and HP on a bar that follows the hero across the screen. SetParentUnitdata
 * binds the bar to its hero, fills it and makes it visible; after that LateUpdate copies maximum
 * and current HP each frame and Follow moves the bar. The bar checks its reference to the hero
 * each frame and removes itself once the hero is destroyed.
 */
#include "battle_ui/HeroUnitHpBar.h"

#include "battle/ScreenPrefabs.h"

#include <string>

#include "battle/HeroUnit.h"
#include "battle/PickingManager.h"
#include "battle_ui/StageUIController.h"
#include "engine/core/ComponentIndex.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

ENGINE_REGISTER_COMPONENT(HeroUnitHpBar);

namespace {

// The battle core places this screen on its own (see battle/ScreenPrefabs.h).
const bool kHeroUnitHpBarPlacedByTheCore = ScreenPrefabs::Register("prefab/Ingame/HeroUnitHpBar");

}  // namespace

void HeroUnitHpBar::Reflect(engine::TypeBuilder<HeroUnitHpBar>& b) {
    b.Field("TargetUnitHpbar", &HeroUnitHpBar::TargetUnitHpbar)
        .Field("HeroLevelText", &HeroUnitHpBar::HeroLevelText)
        .Field("HPBarFillImage", &HeroUnitHpBar::HPBarFillImage);
}

void HeroUnitHpBar::SetParentUnitdata(HeroUnit* obj) {
    if (obj == nullptr)
        return;
    UITarget = obj;
    // Comes before Follow, which works out the position inside the rectangle of the bar's parent.
    StageUIController::MoveToFieldCanvas(*GetGameObject());
    GetTransform()->SetLocalScale(glm::vec3(0.8f));
    SetHpSliderData();
    if (engine::Text* level = HeroLevelText.Get())
        level->text = std::to_string(obj->myUnitData.tier);
    // Only enemy bars swap the fill sprite; others keep the one they have.
    if (engine::Image* fill = HPBarFillImage.Get();
        fill && obj->teamtype == ZUG::eUnitTeamType::Enemy)
        fill->sprite = engine::Resources::Load<engine::Sprite>(kEnemyFillSprite);
    // Placed before it is activated, so the bar does not show up at its old position first.
    Follow();
    GetGameObject()->SetActive(true);
}

void HeroUnitHpBar::SetHpSliderData() {
    const HeroUnit* hero = UITarget.Get();
    engine::Slider* slider = TargetUnitHpbar.Get();
    if (hero == nullptr || slider == nullptr)
        return;
    const float maxHp = static_cast<float>(hero->myUnitData.hp);
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(maxHp);
    // The bar starts full; the next LateUpdate puts in the hero's actual HP.
    slider->SetValueWithoutNotify(maxHp);
}

void HeroUnitHpBar::LateUpdate() {
    // An unset target and a destroyed one both test as empty. Only the destroyed one removes the
    // bar, so a bar that is not bound yet stays and waits.
    if (!UITarget) {
        if (UITarget.IsDestroyed())
            Destroy(GetGameObject());
        return;
    }
    // The maximum follows the hero's row, which buffs of maximum HP change.
    if (engine::Slider* slider = TargetUnitHpbar.Get()) {
        // The maximum is written before the value, so that HP raised together with it fits the new
        // range.
        slider->SetMaxValue(static_cast<float>(UITarget->myUnitData.hp));
        slider->SetValueWithoutNotify(static_cast<float>(UITarget->CurrentHP()));
    }
    Follow();
}

// Callers must make sure that UITarget is alive, as it is used here without a test.
void HeroUnitHpBar::Follow() {
    // The bar sits on the overlay canvas at the screen point of its hero, 20 units above it.
    const engine::Camera* camera = engine::Camera::Main();
    engine::GameObject* above = GetGameObject()->Parent();
    auto* parent = above
                       ? engine::ComponentIndex::Cast<engine::RectTransform>(above->GetTransform())
                       : nullptr;
    const engine::Canvas* canvas = GetGameObject()->GetComponentInParent<engine::Canvas>();
    const engine::Camera* canvasCamera = canvas ? canvas->worldCamera.Get() : nullptr;
    // Without a main camera or a rectangle as parent there is no screen point to convert, so the
    // bar stands in the world itself, at the same height above the hero.
    if (camera == nullptr || parent == nullptr) {
        GetTransform()->SetPosition(UITarget->Position() + glm::vec3(0.0f, kHeightOffset, 0.0f));
        return;
    }
    const glm::vec2 screen = engine::RectTransformUtility::WorldToScreenPoint(
        camera, UITarget->Position() + glm::vec3(0.0f, kHeightOffset, 0.0f));
    glm::vec2 local{0.0f};
    // A failed conversion leaves the bar at its last position.
    if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screen,
                                                                         canvasCamera, local))
        GetTransform()->SetLocalPosition({local.x, local.y, 0.0f});
}
