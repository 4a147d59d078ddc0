#include "engine/AnimationSystem.h"

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

void AnimationSystem::Advance() {
    // Stepping calls nothing back, so the order among animators does not matter.
    const float dt = Time::DeltaTime();
    ComponentIndex& index = Engine::Current().GetWorld().Index();
    index.ForEachEnabled<Animator>([dt](Animator* a) { a->Step(dt); });
    index.ForEachEnabled<Animation>([dt](Animation* a) { a->Step(dt); });
}

}  // namespace engine
