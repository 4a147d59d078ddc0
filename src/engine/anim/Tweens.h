#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/Tween.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;
class RectTransform;

// Starting tweens. Each returns a handle whose settings chain (Tween). Defaults: ease OutQuad
// (shakes: Linear), one loop, no delay, scaled time. A tween reads its start value at its first
// step, in the frame after it was started, and stops quietly when its owner is destroyed.
class Tweens {
public:
    // The local scale to `to` over `duration` seconds (owner: the transform).
    static Tween Scale(Transform* target, glm::vec3 to, float duration);
    // A widget's anchored position to `to` over `duration` seconds (owner: the rect transform).
    static Tween AnchorPos(RectTransform* target, glm::vec2 to, float duration);
    // Shakes the local rotation around its start value and returns to it: about `vibrato`
    // swings per second in alternating directions, each of up to `strength` degrees per axis;
    // `randomness` (0..180) lowers each swing by a random share of up to randomness/180; with
    // `fadeOut` the swings shrink to nothing by the end. The random draws are made when the
    // tween is started, from the module's seeded source (SetRandomSeed).
    static Tween ShakeRotation(Transform* target, float duration, glm::vec3 strength,
                               int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    // Any value through a getter and a setter (float, glm::vec2, glm::vec3, Color).
    template <class T>
    static Tween To(Ref<Object> owner, std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T to, float duration) {
        return Make(std::move(owner), std::move(getter), std::move(setter), to, duration);
    }

    // Kills every tween of `owner` (with `complete`: each jumps to its end and completes).
    static int Kill(Object* owner, bool complete = false);
    // Reseeds the random source of shakes.
    static void SetRandomSeed(std::uint32_t seed);

private:
    static Tween Make(Ref<Object> owner, std::function<float()> getter,
                      std::function<void(float)> setter, float to, float duration);
    static Tween Make(Ref<Object> owner, std::function<glm::vec2()> getter,
                      std::function<void(glm::vec2)> setter, glm::vec2 to, float duration);
    static Tween Make(Ref<Object> owner, std::function<glm::vec3()> getter,
                      std::function<void(glm::vec3)> setter, glm::vec3 to, float duration);
    static Tween Make(Ref<Object> owner, std::function<Color()> getter,
                      std::function<void(Color)> setter, Color to, float duration);
};

}  // namespace engine
