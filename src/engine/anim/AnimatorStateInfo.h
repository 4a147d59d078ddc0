#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimationClip.h"

namespace engine {

// A snapshot of an animator's current state on one layer.
struct AnimatorStateInfo {
    std::string name;             // empty when the layer has no state
    float normalizedTime = 0.0f;  // elapsed state time / length; grows past 1 for every state
    float length = 0.0f;          // seconds
    bool loop = false;
    float speed = 0.0f;  // the animator's speed

    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

// A clip playing in an animator's current state.
struct AnimatorClipInfo {
    std::shared_ptr<const AnimationClip> clip;
    float weight = 1.0f;
};

}  // namespace engine
