/*
 * Starting the component tweens its own transform's scale to 4 on each axis over 2 seconds.
 */
#include "battle_ui/UITest.h"

#include "engine/anim/Easing.h"
#include "engine/anim/Tween.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(UITest);

void UITest::Start() {
    engine::Tweens::Scale(GetTransform(), glm::vec3(4.0f), 2.0f).SetEase(engine::Ease::OutBounce);
}
