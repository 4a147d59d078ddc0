#pragma once

#include <memory>
#include <string_view>

#include "engine/io/Resources.h"

namespace engine {

// A sound: its length in seconds; its name is the last segment of its resource path. Headless
// builds carry only the description (".clip": {"length": 1.5}); a sound device would add the
// samples.
class AudioClip : public Asset {
public:
    explicit AudioClip(float lengthSeconds)
        : length_(lengthSeconds > 0.0f ? lengthSeconds : 0.0f) {}
    float Length() const { return length_; }

    // Parses a clip description; throws std::runtime_error when it is not one.
    static std::shared_ptr<AudioClip> FromText(std::string_view json);

private:
    float length_;
};

}  // namespace engine
