#pragma once

#include <cstdint>

namespace engine {

// The frame clock of the running engine.
//  - DeltaTime: the scaled frame delta (the fixed delta inside a fixed step);
//  - UnscaledDeltaTime: the real frame delta;
//  - ScaledTime / UnscaledTime: the scaled / real clock at the start of this frame.
// The scaled delta is capped (MaximumDeltaTime) before scaling; time scale 0 stops the scaled
// clock, scaled waits and fixed steps. The time scale is global and survives scene loads.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);
    static double ScaledTime();
    static double UnscaledTime();
    static std::int64_t FrameCount();
    static float MaximumDeltaTime();
    static bool InFixedStep();
};

}  // namespace engine
