/*
 * Tracks an emitter with two clocks instead of particles: cycleTime_ counts up during emission,
 * and lifeLeft_ counts down from its end to the last particle's death. Play, Stop and Clear choose
 * their systems through ForTargets and change each one through its Self method. Simulate moves the
 * clocks and ends playing_ when the countdown runs out.
 */
#include "engine/anim/ParticleSystem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ParticleSystem);

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& b) {
    b.Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
}

ParticleSystem::ParticleSystem() = default;

void ParticleSystem::OnEnable() {
    if (playOnAwake)
        PlaySelf();
}

// Calls StopSelf directly, so neither the children nor the active check in ForTargets is involved.
void ParticleSystem::OnDisable() {
    StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear);
}

template <class F>
void ParticleSystem::ForTargets(bool withChildren, F&& f) {
    if (!withChildren) {
        if (IsActiveAndEnabled())
            f(*this);
        return;
    }
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>())
        if (p->IsActiveAndEnabled())
            f(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForTargets(withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForTargets(withChildren, [behavior](ParticleSystem& p) { p.StopSelf(behavior); });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTargets(withChildren, [](ParticleSystem& p) { p.ClearSelf(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (!withChildren)
        return AliveSelf();
    if (AliveSelf())
        return true;
    // The systems GetComponentsInChildren would list, visited in place and left at the first
    // live one (inactive objects and what is below them are passed over).
    bool alive = false;
    GetGameObject()->VisitSubtree(false, [&](const GameObject& object) {
        for (const auto& c : object.Components()) {
            const auto* p = ComponentIndex::Cast<ParticleSystem>(c.get());
            if (p && p->IsActiveAndEnabled() && p->AliveSelf()) {
                alive = true;
                return false;
            }
        }
        return true;
    });
    return alive;
}

void ParticleSystem::PlaySelf() {
    // playing_ outlasts emission, so a Play while the last particles of a finished cycle live is
    // ignored too.
    if (playing_)
        return;
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0.0f;
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    // The countdown starts only if emission ends here; a repeated Stop must not give the remaining
    // particles a full life again.
    if (emitting_) {
        emitting_ = false;
        lifeLeft_ = startLifetime;
    }
    playing_ = false;
    cycleTime_ = 0.0f;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear)
        lifeLeft_ = 0.0f;
}

void ParticleSystem::ClearSelf() {
    if (emitting_)
        return;  // new particles keep coming
    lifeLeft_ = 0.0f;
    playing_ = false;
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds < 0.0f)
        seconds = 0.0f;
    if (emitting_) {
        cycleTime_ += seconds;
        if (loop) {
            // The remainder carries over: 4.9 plus a step of 0.3 in a 5 second cycle continues at
            // 0.2. A duration of 0 would make fmod return NaN.
            cycleTime_ = duration > 0.0f ? std::fmod(cycleTime_, duration) : 0.0f;
        } else if (cycleTime_ >= duration) {
            // The part of the step past the end already counts against the last particle: with the
            // same numbers and a lifetime of 5, 4.8 seconds remain.
            const float over = cycleTime_ - duration;
            cycleTime_ = duration;
            emitting_ = false;
            lifeLeft_ = startLifetime - over;
        }
    } else if (lifeLeft_ > 0.0f) {
        lifeLeft_ -= seconds;
    }
    // Checked in the same step that ends emission, so one long step can finish the system
    // entirely. After StopSelf playing_ is already false and lifeLeft_ may end slightly below 0,
    // which AliveSelf also reads as dead.
    if (playing_ && !emitting_ && lifeLeft_ <= 0.0f) {
        lifeLeft_ = 0.0f;
        playing_ = false;
    }
}

}  // namespace engine
