#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
class RectTransform;
}

/// A general HP slider that stands on the screen point of a transform: its text and slider show
/// the HP it is given. Nothing in the game places one; a scene that does sets its target.
class HPSlider : public engine::Component {
    ENGINE_COMPONENT(HPSlider)
public:
    static void Reflect(engine::TypeBuilder<HPSlider>& builder);

    engine::Ref<engine::Text> HPText;
    engine::Ref<engine::Slider> slider;
    /// The transform followed; without one the slider stays where it is.
    engine::Ref<engine::Transform> targetTransform;
    /// The canvas above, its camera and rectangle, and the slider's own rectangle: found when
    /// the slider starts.
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Camera> UICamera;
    engine::RectTransform* rectParent = nullptr;
    engine::RectTransform* rectHP = nullptr;

    /// The text and the slider show `HP`.
    void SetHP(int HP);
    /// The slider runs from 0 to `maxHP`.
    void SetMaxHP(int maxHP);
    /// The slider runs from 0 to `maxHP` and is full; the text shows `maxHP`.
    void InitSlider(int maxHP);

protected:
    void Start() override;
    /// Stands on the target's screen point, converted into the canvas's rectangle.
    void LateUpdate() override;
};
