/*
 * Turns changes in a component's enabled flag and its object's active state into lifecycle
 * callbacks, and passes routines and delayed calls to the running engine's scheduler. SyncState
 * compares the wanted state with the recorded one and runs only the callbacks that close the gap,
 * so calling it again with nothing changed does nothing. The world hears of each switch before the
 * matching callback runs. Starting a routine needs an object active in hierarchy, while a delayed
 * call needs only a component that is not destroyed.
 */
#include "engine/core/Component.h"

#include <stdexcept>

#include "engine/core/ComponentPool.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

Component::Component() = default;

void* Component::operator new(std::size_t size) {
    return ComponentPool::Allocate(size);
}

// The destructor is virtual, so `size` is that of the most derived class, the same as operator new
// received. The pool relies on that match.
void Component::operator delete(void* place, std::size_t size) noexcept {
    ComponentPool::Free(place, size);
}

const FramePhases& Component::Phases() const {
    static const FramePhases every{};
    return every;
}
Component::~Component() = default;

const std::string& Component::Name() const {
    static const std::string empty;
    return gameObject_ ? gameObject_->Name() : empty;
}

bool Component::CompareTag(std::string_view tag) const {
    return gameObject_ && gameObject_->CompareTag(tag);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    SyncState();
}

void Component::SyncState() {
    if (!gameObject_)
        return;
    const bool active = !destroyed_ && gameObject_->ActiveInHierarchy();
    if (active && !awoken_) {
        // Set before the call, so a SyncState reached from inside Awake does not run Awake a
        // second time.
        awoken_ = true;
        // Awake may delete this component. The reference outlives it and tells whether members may
        // still be read.
        const Ref<Component> self(this);
        Awake();
        if (!self)
            return;  // Awake destroyed it at once
    }
    // Awake may have changed things; read the state again.
    const bool wantEnabled = enabled_ && !destroyed_ && gameObject_->ActiveInHierarchy();
    if (wantEnabled && !enabledState_) {
        // Recorded before OnEnable runs: if OnEnable calls SetEnabled(false), the nested SyncState
        // sees the component as enabled and runs OnDisable at once.
        enabledState_ = true;
        Engine::Current().GetWorld().NoteEnabledChange(*this);
        OnEnable();
    } else if (!wantEnabled && enabledState_) {
        enabledState_ = false;
        Engine::Current().GetWorld().NoteEnabledChange(*this);
        // Moved out first: an OnDisable that enables the component again binds anew.
        std::vector<Subscription> ended = std::move(enabledBindings_);
        enabledBindings_.clear();
        ended.clear();
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return StartCoroutine(std::string(), std::move(routine));
}

RoutineHandle Component::StartCoroutine(std::string name, Routine routine) {
    if (routine.IsCapturingLambda())
        throw std::logic_error("StartCoroutine(\"" + name + "\") on \"" + Name() +
                               "\": a lambda with captures cannot be a routine body (its "
                               "captures end when this call returns); pass them as parameters");
    // Comes after the lambda check, so a capturing lambda throws even on an inactive object, where
    // a valid routine just gives an empty handle.
    if (!gameObject_ || destroyed_ || !gameObject_->ActiveInHierarchy() || !routine)
        return RoutineHandle();
    return RoutineHandle(
        Engine::Current().Routines().Start(*this, std::move(name), std::move(routine)));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    handle.Stop();
}

void Component::StopCoroutine(std::string_view name) {
    Engine::Current().Routines().StopRoutinesOf(*this, name);
}

void Component::StopAllCoroutines() {
    Engine::Current().Routines().StopRoutinesOf(*this);
}

void Component::Invoke(std::string name, float delaySeconds, std::function<void()> call) {
    if (destroyed_)
        return;
    Engine::Current().Routines().StartInvoke(*this, std::move(name), delaySeconds, -1.0,
                                             std::move(call));
}

void Component::InvokeRepeating(std::string name, float delaySeconds, float repeatSeconds,
                                std::function<void()> call) {
    if (destroyed_)
        return;
    // A repeat time of zero or less is passed as 0, which keeps it distinct from the -1 that
    // Invoke passes for a single call.
    Engine::Current().Routines().StartInvoke(*this, std::move(name), delaySeconds,
                                             repeatSeconds > 0 ? repeatSeconds : 0.0,
                                             std::move(call));
}

void Component::CancelInvoke(std::string_view name) {
    Engine::Current().Routines().CancelInvokes(*this, name);
}

void Component::CancelInvoke() {
    Engine::Current().Routines().CancelInvokes(*this);
}

bool Component::IsInvoking(std::string_view name) const {
    return Engine::Current().Routines().IsInvoking(*this, name);
}

bool Component::IsInvoking() const {
    return Engine::Current().Routines().IsInvoking(*this);
}

}  // namespace engine
