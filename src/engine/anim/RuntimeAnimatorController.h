#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationClip.h"

namespace engine {

// The states an animator can play: one per clip, named after it, plus the default state.
// The clip list keeps every clip in the given order; when two clips share a name, the state of
// that name plays the first of them. The default state is the named one when a clip has that
// name, else the first clip's.
class RuntimeAnimatorController {
public:
    explicit RuntimeAnimatorController(std::vector<AnimationClip> clips,
                                       std::string defaultState = {});

    const std::vector<std::shared_ptr<const AnimationClip>>& AnimationClips() const {
        return clips_;
    }
    const std::string& DefaultState() const { return defaultState_; }
    // Index into AnimationClips() of the state's clip; -1 when there is no such state.
    int StateIndex(std::string_view stateName) const;
    int DefaultStateIndex() const { return StateIndex(defaultState_); }
    std::vector<AnimationClip> ClipValues() const;
    // The requested default state (as given, even when no clip has that name).
    const std::string& RequestedDefaultState() const { return requestedDefault_; }

    // One clip description: {"name": "Idle", "length": 1.0, "frameRate": 30, "loop": true}.
    // Name and a non-negative length are required; frame rate (positive) defaults to 30,
    // loop to false. Throws std::runtime_error with the reason otherwise.
    static AnimationClip ReadClip(const nlohmann::json& description);

private:
    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::string requestedDefault_;
    std::string defaultState_;
};

}  // namespace engine
