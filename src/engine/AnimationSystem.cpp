#include "engine/AnimationSystem.h"

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

void AnimationSystem::Advance() {
    const float dt = Time::DeltaTime();
    for (Animator* a : Object::FindObjectsOfType<Animator>())
        if (a->IsActiveAndEnabled())
            a->Step(dt);
    for (Animation* a : Object::FindObjectsOfType<Animation>())
        if (a->IsActiveAndEnabled())
            a->Step(dt);
}

}  // namespace engine
