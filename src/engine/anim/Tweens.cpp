/*
 * Builds tweens for values and rotation shakes and hands them to the current engine's tween
 * module. The public calls check their target, wrap the reading and writing of the value in a
 * core, and pass it to Start, which fills in the timing and registers it. The module and the
 * returned handle then share that core. When no tween can be started, the caller gets an empty
 * handle.
 */
#include "engine/anim/Tweens.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/TweenCore.h"
#include "engine/anim/TweenModule.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// a at 0, b at 1 exactly.
float Mix(float a, float b, float t) {
    // Eases that go below 0 or above 1 extrapolate past the ends here, since t is not clamped.
    return a * (1.0f - t) + b * t;
}
glm::vec2 Mix(glm::vec2 a, glm::vec2 b, float t) {
    return a * (1.0f - t) + b * t;
}
glm::vec3 Mix(glm::vec3 a, glm::vec3 b, float t) {
    return a * (1.0f - t) + b * t;
}
Color Mix(Color a, Color b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}
float Offset(float a, float change, double n) {
    return a + change * static_cast<float>(n);
}
glm::vec2 Offset(glm::vec2 a, glm::vec2 change, double n) {
    return a + change * static_cast<float>(n);
}
glm::vec3 Offset(glm::vec3 a, glm::vec3 change, double n) {
    return a + change * static_cast<float>(n);
}
Color Offset(Color a, Color change, double n) {
    return {Offset(a.r, change.r, n), Offset(a.g, change.g, n), Offset(a.b, change.b, n),
            Offset(a.a, change.a, n)};
}
float Change(float a, float b) {
    return b - a;
}
glm::vec2 Change(glm::vec2 a, glm::vec2 b) {
    return b - a;
}
glm::vec3 Change(glm::vec3 a, glm::vec3 b) {
    return b - a;
}
Color Change(Color a, Color b) {
    return {b.r - a.r, b.g - a.g, b.b - a.b, b.a - a.a};
}

// Moves a value of type T between the one its getter returns at the start and a fixed end, writing
// through the setter. T needs matching Mix, Offset and Change overloads above.
template <class T>
class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<T()> get, std::function<void(T)> set, T to)
        : get_(std::move(get)), set_(std::move(set)), end_(to) {}

protected:
    void Begin() override { start_ = get_(); }
    void Apply(float eased, double increments) override {
        if (increments == 0.0) {
            set_(Mix(start_, end_, eased));
            return;
        }
        const T change = Change(start_, end_);
        // Both ends shift by whole changes. From 1 to 3 with 2 increments, the loop runs from 5 to
        // 7, and an eased 0.5 writes 6.
        set_(Mix(Offset(start_, change, increments), Offset(end_, change, increments), eased));
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T start_{};
    T end_;
};

// Swings through precomputed offsets (degrees, local Euler) and back to the start rotation.
class ShakeTween final : public TweenCore {
public:
    ShakeTween(Transform* target, std::vector<glm::vec3> points)
        : target_(target), points_(std::move(points)) {}

protected:
    void Begin() override { start_ = target_->LocalRotation(); }
    // The increments are ignored, so Incremental loops of a shake repeat the same swings as
    // Restart.
    void Apply(float eased, double) override {
        const int segments = static_cast<int>(points_.size()) - 1;
        // SetEase can choose a curve that overshoots, and the clamp keeps the index inside the
        // points.
        const float x = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(segments);
        // At the very end with 4 segments x is 4; capping i at 3 leaves a fraction of 1, which
        // lands exactly on the last point.
        const int i = std::min(static_cast<int>(x), segments - 1);
        const glm::vec3 offset = Mix(points_[i], points_[i + 1], x - static_cast<float>(i));
        // Each offset is applied to the stored start rotation, not to the current one, so swings
        // do not pile up. Other changes to the local rotation are overwritten while the shake
        // runs.
        target_->SetLocalRotation(start_ * Transform::FromEuler(offset));
    }

private:
    Transform* target_;  // the owner: never used after its destruction
    std::vector<glm::vec3> points_;
    glm::quat start_{1.0f, 0.0f, 0.0f, 0.0f};
};

// Null when there is no current engine; callers check for it and then do nothing.
TweenModule* Module() {
    return Engine::HasCurrent() ? Engine::Current().GetModule<TweenModule>() : nullptr;
}

Tween Start(std::shared_ptr<TweenCore> core, Ref<Object> owner, float duration, Ease ease) {
    TweenModule* module = Module();
    if (!module)
        return Tween();
    core->owner = std::move(owner);
    // A negative duration becomes 0, which completes on the first step after any delay.
    core->duration = std::max(0.0f, duration);
    core->ease = ease;
    // Advance compares this with the current frame to hold back the first step until the next one.
    core->createdFrame = Time::FrameCount();
    module->Add(core);
    return Tween(std::move(core));
}

template <class T>
Tween MakeValue(Ref<Object> owner, std::function<T()> getter, std::function<void(T)> setter, T to,
                float duration) {
    // An empty std::function would throw when called during a later step, so it is refused here.
    if (!getter || !setter)
        return Tween();
    return Start(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), to),
                 std::move(owner), duration, Ease::OutQuad);
}

}  // namespace

Tween Tweens::Scale(Transform* target, glm::vec3 to, float duration) {
    if (!IsAlive(target))
        return Tween();
    // The lambdas hold a raw pointer. Making the target the owner as well is what stops the calls
    // once it is destroyed, because steps and kills check the owner first.
    return Make(
        Ref<Object>(target), [target] { return target->LocalScale(); },
        [target](glm::vec3 s) { target->SetLocalScale(s); }, to, duration);
}

Tween Tweens::AnchorPos(RectTransform* target, glm::vec2 to, float duration) {
    if (!IsAlive(target))
        return Tween();
    // The target must be the owner here too, for the same raw pointer reason as in Scale.
    return Make(
        Ref<Object>(target), [target] { return target->AnchoredPosition(); },
        [target](glm::vec2 p) { target->SetAnchoredPosition(p); }, to, duration);
}

Tween Tweens::ShakeRotation(Transform* target, float duration, glm::vec3 strength, int vibrato,
                            float randomness, bool fadeOut) {
    TweenModule* module = Module();
    if (!module || !IsAlive(target))
        return Tween();
    // A duration of 0.5 with a vibrato of 10 gives 5 segments, so 6 points and 4 swings between
    // the resting ends. The minimum of 2 guarantees at least one swing.
    const int segments =
        std::max(2, static_cast<int>(std::lround(std::max(0.0f, duration) * vibrato)));
    // A randomness of 90 gives a spread of 0.5, so each swing keeps between half and all of its
    // strength.
    const float spread = std::clamp(randomness, 0.0f, 180.0f) / 180.0f;
    std::vector<glm::vec3> points(static_cast<std::size_t>(segments) + 1, glm::vec3(0.0f));
    // The first and last points are skipped and stay zero, so the shake starts and ends at the
    // start rotation.
    for (int i = 1; i < segments; ++i) {
        // With 5 segments the four swings fade to 0.8, 0.6, 0.4 and 0.2.
        const float fade =
            fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(segments) : 1.0f;
        const float sign = i % 2 == 1 ? 1.0f : -1.0f;
        for (int axis = 0; axis < 3; ++axis) {
            // Three numbers are drawn per swing even where the strength is zero, so the strength
            // does not alter the random sequence for later shakes.
            const float swing = 1.0f - module->NextRandom() * spread;
            points[static_cast<std::size_t>(i)][axis] = strength[axis] * sign * swing * fade;
        }
    }
    return Start(std::make_shared<ShakeTween>(target, std::move(points)), Ref<Object>(target),
                 duration, Ease::Linear);
}

int Tweens::Kill(Object* owner, bool complete) {
    TweenModule* module = Module();
    return module ? module->KillOwner(owner, complete) : 0;
}

// Shakes already started keep their swings, since their points were drawn at the start; only later
// ones follow the new seed.
void Tweens::SetRandomSeed(std::uint32_t seed) {
    if (TweenModule* module = Module())
        module->Seed(seed);
}

// These overloads are the value types that To accepts; a new type needs one here as well as its
// own arithmetic helpers.
Tween Tweens::Make(Ref<Object> owner, std::function<float()> getter,
                   std::function<void(float)> setter, float to, float duration) {
    return MakeValue(std::move(owner), std::move(getter), std::move(setter), to, duration);
}
Tween Tweens::Make(Ref<Object> owner, std::function<glm::vec2()> getter,
                   std::function<void(glm::vec2)> setter, glm::vec2 to, float duration) {
    return MakeValue(std::move(owner), std::move(getter), std::move(setter), to, duration);
}
Tween Tweens::Make(Ref<Object> owner, std::function<glm::vec3()> getter,
                   std::function<void(glm::vec3)> setter, glm::vec3 to, float duration) {
    return MakeValue(std::move(owner), std::move(getter), std::move(setter), to, duration);
}
Tween Tweens::Make(Ref<Object> owner, std::function<Color()> getter,
                   std::function<void(Color)> setter, Color to, float duration) {
    return MakeValue(std::move(owner), std::move(getter), std::move(setter), to, duration);
}

}  // namespace engine
