#include "battle_ui/UITest.h"

#include "engine/Easing.h"
#include "engine/Reflection.h"
#include "engine/Tween.h"
#include "engine/Tweens.h"

ENGINE_REGISTER_COMPONENT(UITest);

void UITest::Start() {
    engine::Tweens::Scale(GetTransform(), glm::vec3(4.0f), 2.0f).SetEase(engine::Ease::OutBounce);
}
