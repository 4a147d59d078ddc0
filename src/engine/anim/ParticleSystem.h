#pragma once

#include "engine/core/Component.h"

namespace engine {

// What Stop does with the particles already out.
enum class ParticleSystemStopBehavior {
    StopEmitting,          // live particles finish their life
    StopEmittingAndClear,  // live particles are removed at once
};

// A particle emitter without real particles: it emits from Play until `duration` has passed
// (for ever while `loop` is set), and the last particle dies `startLifetime` after the last
// emission. That is enough to answer IsAlive, which effects use to end themselves.
//
// A system plays on its own when its object becomes active (`playOnAwake`); leaving the active
// state stops it and removes its particles, so a hidden system is never alive. Play, Stop and
// Clear with children reach the systems of the subtree on active objects only; a system on an
// object that is not active ignores them. Time runs on the scaled clock unless
// `useUnscaledTime` is set, advanced by the particle module after the routine phase.
class ParticleSystem : public Component {
    ENGINE_COMPONENT(ParticleSystem)
public:
    static void Reflect(TypeBuilder<ParticleSystem>& builder);
    ParticleSystem();

    float duration = 5.0f;       // seconds of one emission cycle
    bool loop = true;            // start a new cycle at the end of each one
    float startLifetime = 5.0f;  // seconds each particle lives
    bool playOnAwake = true;     // play when the object becomes active
    bool useUnscaledTime = false;

    // Starts emitting from the beginning of a cycle; a system that is playing goes on as it is.
    void Play(bool withChildren = true);
    // Ends emission (playing stops at once); the particles finish or are cleared.
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    // Removes the live particles; a system that is emitting goes on emitting.
    void Clear(bool withChildren = true);
    // True while emitting or while particles remain (children: the systems of the subtree on
    // active objects).
    bool IsAlive(bool withChildren = true) const;

    // Playing from Play until Stop, or (without looping) until the last particle has died.
    bool IsPlaying() const { return playing_; }
    bool IsStopped() const { return !playing_; }
    bool IsEmitting() const { return emitting_; }
    // Seconds into the current cycle (0 once stopped).
    float GetTime() const { return cycleTime_; }

    // Moves the system on by `seconds` of its own clock (the particle module calls it).
    void Simulate(float seconds);
    // Whether Simulate has anything to do.
    bool NeedsSimulation() const { return emitting_ || lifeLeft_ > 0.0f || playing_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class F>
    void ForTargets(bool withChildren, F&& f);
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void ClearSelf();
    bool AliveSelf() const { return emitting_ || lifeLeft_ > 0.0f; }

    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0.0f;
    float lifeLeft_ = 0.0f;  // after emission ended: seconds until the last particle dies
};

}  // namespace engine
