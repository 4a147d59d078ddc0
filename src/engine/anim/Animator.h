#pragma once

#include <cstdint>

#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

// Plays the states of a controller (one state per clip) on a single layer, layer 0; layer -1
// means "any layer" and addresses it too, other layers have no states.
//
//  - Play and the cross-fades take effect at once for queries: the current state is the new
//    one, from its start offset. During a fade the destination is the current state.
//  - Play always restarts. A cross-fade to the destination of a running fade is ignored; any
//    other cross-fade (to the current state too) restarts the target at its offset and blends
//    from the state left. A fade of length 0 is over at once. The last request of a frame wins.
//    Requests naming no state are ignored.
//  - The normalised time is elapsed state time / clip length and keeps growing past 1 for every
//    state (a state of length 0 reads 1). Time advances once per frame, in the animation
//    phase, by the scaled frame delta x speed; a state started earlier in the frame advances in
//    that frame too.
//  - A disabled animator holds its state and time. Activating its object (or its first enable)
//    restarts the default state at 0.
//  - Root motion is a stored switch only.
class Animator : public Component {
    ENGINE_COMPONENT(Animator)
public:
    static void Reflect(TypeBuilder<Animator>& builder);

    float speed = 1.0f;
    bool applyRootMotion = false;

    const std::shared_ptr<const RuntimeAnimatorController>& RuntimeController() const {
        return controller_;
    }
    // Replaces the states; the animator rewinds to the new default state.
    void SetRuntimeController(std::shared_ptr<const RuntimeAnimatorController> controller);
    // The controller's clips (empty without a controller).
    const std::vector<std::shared_ptr<const AnimationClip>>& Clips() const;

    int LayerCount() const { return 1; }
    bool HasState(int layer, std::string_view stateName) const;
    bool HasState(std::string_view stateName) const { return HasState(0, stateName); }

    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    // Transition length as a fraction of the length of the state being left.
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    // Transition length and offset in seconds.
    void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration,
                              int layer = -1, float fixedTimeOffset = 0.0f);
    bool IsInTransition(int layer) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The normalizedTime of GetCurrentAnimatorStateInfo(layer), without the snapshot (which
    // copies the state's name): 0 on a layer without a state.
    float CurrentNormalizedTime(int layer) const;
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;

    // Back to the first pose: the default state at time 0, no fade.
    void Rebind();

    // Advances by a scaled delta (times speed). The animation module calls it once per frame.
    void Step(float scaledDeltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static bool IsLayer(int layer) { return layer == -1 || layer == 0; }
    float StateLength(int state) const;
    // The current state's time as a fraction of a clip's length (1 for a length of 0).
    float NormalizedTimeIn(float length) const;
    void StartState(int state, double time, double fadeSeconds);

    std::shared_ptr<const RuntimeAnimatorController> controller_;
    int state_ = -1;
    // The current state's clip length, kept at every change of state: the clips of a controller
    // never change, and the normalised time is read for every unit in every frame.
    float stateLength_ = 0.0f;
    double time_ = 0;  // seconds into the current state
    bool fading_ = false;
    int fadeFrom_ = -1;
    double fadeElapsed_ = 0;
    double fadeLength_ = 0;
    bool everEnabled_ = false;
    bool pausedByDisable_ = false;
    std::uint64_t activationsAtDisable_ = 0;
};

}  // namespace engine
