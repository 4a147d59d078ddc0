#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

// One started routine or delayed call.
struct RoutineState {
    Routine::Handle handle;  // empty for delayed calls
    Component* owner = nullptr;
    std::shared_ptr<ObjectLife> ownerLife;
    std::string name;
    std::int64_t suspendedFrame = 0;
    std::int64_t lastResumedFrame = -1;
    bool running = false;   // inside its own step
    bool stopped = false;   // asked to stop; never resumes
    bool finished = false;  // body returned, or stopped and cleaned up
    // Delayed calls.
    bool isInvoke = false;
    std::function<void()> call;
    double dueTime = 0;
    double repeatSeconds = -1;  // < 0: once

    bool Alive() const { return !stopped && !finished; }
};

// Steps routines and delayed calls. Routines resume in start order, at most once per frame and
// never in the frame in which they suspended.
class RoutineScheduler {
public:
    ~RoutineScheduler();

    std::shared_ptr<RoutineState> Start(Component& owner, std::string name, Routine routine);
    void StartInvoke(Component& owner, std::string name, double delay, double repeat,
                     std::function<void()> call);

    void RoutinePhase();
    void FixedStepPhase();

    void Stop(RoutineState& state);
    // Routines of the component (not its delayed calls): when its object stops being active.
    void StopRoutinesOf(const Component& owner);
    void StopRoutinesOf(const Component& owner, std::string_view name);
    void CancelInvokes(const Component& owner);
    void CancelInvokes(const Component& owner, std::string_view name);
    bool IsInvoking(const Component& owner, std::string_view name) const;
    bool IsInvoking(const Component& owner) const;
    // Everything of the component: when it is destroyed.
    void EndAllOf(const Component& owner);
    void EndEverything();

    std::size_t ActiveCount() const;

private:
    void Resume(RoutineState& state);
    void Finish(RoutineState& state);
    bool Ready(const RoutineState& state) const;
    void Compact();
    std::vector<std::shared_ptr<RoutineState>> entries_;
    int depth_ = 0;
};

}  // namespace engine
