/*
 * Reads and adjusts the current engine's frame clock, fetched anew on each call, so no time state
 * is kept here.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

namespace {
FrameTime& T() {
    return Engine::Current().GetTime();
}
}  // namespace

float Time::DeltaTime() {
    return T().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
    return T().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // Zero and negative steps are raised to the minimum: -1 is stored as 0.0001.
    T().fixedDeltaTime = std::max(0.0001f, seconds);
}
float Time::TimeScale() {
    return T().timeScale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale is stored as 0, so -2 stops scaled time and cannot reverse it.
    T().timeScale = std::max(0.0f, scale);
}
double Time::ScaledTime() {
    return T().time;
}
double Time::UnscaledTime() {
    return T().unscaledTime;
}
std::int64_t Time::FrameCount() {
    return T().frameCount;
}
float Time::MaximumDeltaTime() {
    return T().maximumDeltaTime;
}
bool Time::InFixedStep() {
    return T().inFixedStep;
}

}  // namespace engine
