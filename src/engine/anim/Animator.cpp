/*
 * Runs a state machine whose states are the clips of a shared controller, addressed by index, with
 * -1 for none. Play and the cross-fade calls check the layer and name and end in StartState, which
 * sets the new state, its clock and the fade; Step then advances both clocks. A fade is only
 * timed, with no blending of poses. Replacing the controller or activating the object goes through
 * Rebind, which returns to the default state.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimationClipCodec.h"
#include "engine/core/Reflection.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator);

void Animator::Reflect(TypeBuilder<Animator>& b) {
    b.Property<std::vector<AnimationClip>>(
        "clips",
        [](const Animator& a) {
            return a.controller_ ? a.controller_->ClipValues() : std::vector<AnimationClip>{};
        },
        [](Animator& a, std::vector<AnimationClip> clips) {
            // Each of these two setters builds a new controller and carries the other's value
            // over, so clips and defaultState can be read in either order.
            std::string def = a.controller_ ? a.controller_->RequestedDefaultState() : "";
            a.SetRuntimeController(
                std::make_shared<RuntimeAnimatorController>(std::move(clips), std::move(def)));
        });
    b.Property<std::string>(
        "defaultState",
        [](const Animator& a) {
            return a.controller_ ? a.controller_->RequestedDefaultState() : std::string();
        },
        [](Animator& a, std::string def) {
            auto clips = a.controller_ ? a.controller_->ClipValues() : std::vector<AnimationClip>{};
            a.SetRuntimeController(
                std::make_shared<RuntimeAnimatorController>(std::move(clips), std::move(def)));
        });
    b.Field("speed", &Animator::speed).Field("applyRootMotion", &Animator::applyRootMotion);
}

// Rebinding is required here, because state_ and stateLength_ refer to the clip list of the
// previous controller.
void Animator::SetRuntimeController(std::shared_ptr<const RuntimeAnimatorController> controller) {
    controller_ = std::move(controller);
    Rebind();
}

const std::vector<std::shared_ptr<const AnimationClip>>& Animator::Clips() const {
    static const std::vector<std::shared_ptr<const AnimationClip>> none;
    return controller_ ? controller_->AnimationClips() : none;
}

bool Animator::HasState(int layer, std::string_view stateName) const {
    return IsLayer(layer) && controller_ && controller_->StateIndex(stateName) >= 0;
}

// A state of 0 or more implies a controller, since such indices come from the controller itself
// and Rebind resets them when it changes.
float Animator::StateLength(int state) const {
    return state >= 0 ? controller_->AnimationClips()[static_cast<std::size_t>(state)]->length
                      : 0.0f;
}

void Animator::StartState(int state, double time, double fadeSeconds) {
    fadeFrom_ = state_;
    state_ = state;
    stateLength_ = StateLength(state);
    time_ = std::max(0.0, time);
    fadeElapsed_ = 0;
    fadeLength_ = fadeSeconds;
    // A fade needs a positive length and a state to leave; otherwise the switch is immediate.
    fading_ = fadeSeconds > 0 && fadeFrom_ >= 0;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!HasState(layer, stateName))
        return;
    const int s = controller_->StateIndex(stateName);
    // Turns a fraction of the clip into seconds: 0.5 of a 4-second clip starts at 2.
    StartState(s, static_cast<double>(normalizedTime) * StateLength(s), 0.0);
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    if (!HasState(layer, stateName))
        return;
    const int s = controller_->StateIndex(stateName);
    // The duration is a fraction of the current state, the offset a fraction of the target.
    // Leaving a 2-second state for a 4-second one with 0.25 and 0.5 gives a fade of 0.5 seconds,
    // starting 2 seconds in. Without a current state the length is 0, so there is no fade.
    CrossFadeInFixedTime(stateName, normalizedTransitionDuration * StateLength(state_), layer,
                         normalizedTimeOffset * StateLength(s));
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration,
                                    int layer, float fixedTimeOffset) {
    if (!HasState(layer, stateName))
        return;
    const int s = controller_->StateIndex(stateName);
    // Lets a caller repeat the request every frame; without this the fade and the target's clock
    // would restart each time.
    if (fading_ && s == state_)
        return;  // already fading there
    StartState(s, fixedTimeOffset, std::max(0.0f, fixedTransitionDuration));
}

bool Animator::IsInTransition(int layer) const {
    return IsLayer(layer) && fading_;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!IsLayer(layer) || state_ < 0)
        return info;
    const AnimationClip& clip = *controller_->AnimationClips()[static_cast<std::size_t>(state_)];
    info.name = clip.name;
    info.length = clip.length;
    info.loop = clip.isLooping;
    info.speed = speed;
    info.normalizedTime = NormalizedTimeIn(clip.length);
    return info;
}

float Animator::CurrentNormalizedTime(int layer) const {
    if (!IsLayer(layer) || state_ < 0)
        return 0.0f;
    return NormalizedTimeIn(stateLength_);
}

float Animator::NormalizedTimeIn(float length) const {
    // Not limited to 1: 3 seconds into a 2-second clip gives 1.5. A clip without length counts as
    // finished, which also avoids dividing by zero.
    return length > 0.0f ? static_cast<float>(time_ / static_cast<double>(length)) : 1.0f;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    if (!IsLayer(layer) || state_ < 0)
        return {};
    return {
        AnimatorClipInfo{controller_->AnimationClips()[static_cast<std::size_t>(state_)], 1.0f}};
}

void Animator::Rebind() {
    state_ = controller_ ? controller_->DefaultStateIndex() : -1;
    stateLength_ = StateLength(state_);
    time_ = 0;
    fading_ = false;
    fadeFrom_ = -1;
    fadeElapsed_ = 0;
    fadeLength_ = 0;
}

void Animator::Step(float scaledDeltaTime) {
    if (state_ < 0)
        return;
    const double dt = static_cast<double>(scaledDeltaTime) * static_cast<double>(speed);
    // A negative speed runs the clock back to 0 and holds it there.
    time_ = std::max(0.0, time_ + dt);
    if (fading_) {
        // The fade uses the same speed-scaled time, so at speed 2 a fade of 0.5 seconds lasts
        // 0.25, and at speed 0 it stays open.
        fadeElapsed_ += dt;
        if (fadeElapsed_ >= fadeLength_)
            fading_ = false;
    }
}

void Animator::OnEnable() {
    // Enabling the component again resumes where it stopped; the object becoming active
    // (or the first enable) starts over in the default state, also when the object was hidden
    // and shown while the component was disabled.
    const std::uint64_t activations = GetGameObject()->ActivationCount();
    if (!everEnabled_ || !pausedByDisable_ || activations != activationsAtDisable_)
        Rebind();
    everEnabled_ = true;
    pausedByDisable_ = false;
}

void Animator::OnDisable() {
    // If Enabled() is still true, the component's own switch did not cause this call, so the next
    // OnEnable starts over instead of resuming.
    pausedByDisable_ = !Enabled();
    activationsAtDisable_ = GetGameObject()->ActivationCount();
}

}  // namespace engine
