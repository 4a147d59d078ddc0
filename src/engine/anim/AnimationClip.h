#pragma once

#include <string>

namespace engine {

// A clip as the headless engine knows it: its name, length in seconds, frame rate and looping
// flag (the poses themselves belong to a renderer).
struct AnimationClip {
    std::string name;
    float length = 0.0f;
    float frameRate = 30.0f;
    bool isLooping = false;
};

}  // namespace engine
