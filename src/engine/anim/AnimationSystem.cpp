#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

void AnimationSystem::Advance() {
    // Stepping calls nothing back, so the order among animators does not matter.
    const float dt = Time::DeltaTime();
    ComponentIndex& index = Engine::Current().GetWorld().Index();
    index.ForEachEnabled<Animator>([dt](Animator* a) { a->Step(dt); });
    index.ForEachEnabled<Animation>([dt](Animation* a) { a->Step(dt); });
}

}  // namespace engine
