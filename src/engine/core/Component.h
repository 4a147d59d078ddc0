#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"

namespace engine {

class GameObject;
class Transform;
struct ComponentSet;
template <class T>
class TypeBuilder;
template <class... Args>
class Event;

struct ComponentType;

/// What a component type's registration leaves behind: its registered type.
struct ComponentRegistration {
    const ComponentType* type = nullptr;
};

/// Which per-frame callbacks a component class overrides, so that the frame phases call only
/// those who take part. `type` is the class the answer was made for: a subclass without its own
/// ENGINE_COMPONENT gets every phase.
struct FramePhases {
    const std::type_info* type = nullptr;
    bool update = true;
    bool lateUpdate = true;
    bool fixedUpdate = true;
};

/// Whether the class declares its own override of a callback (rather than inheriting the base's).
#define ENGINE_OVERRIDES(Type, Callback) \
    (!std::is_same_v<decltype(&Type::Callback), void (::engine::Component::*)()>)

/// Declares a component class's registered type name (used by prefab and scene documents) and
/// the frame phases it takes part in. The class must be registered once in its .cpp with
/// ENGINE_REGISTER_COMPONENT (see Reflection.h); without it the program does not link.
#define ENGINE_COMPONENT(Type)                                                                   \
public:                                                                                          \
    static constexpr const char* kTypeName = #Type;                                              \
    const char* TypeName() const override {                                                      \
        return kTypeName;                                                                        \
    }                                                                                            \
    const ::engine::ComponentType* RegisteredType() const override {                             \
        return kRegistration.type;                                                               \
    }                                                                                            \
    const ::engine::FramePhases& Phases() const override {                                       \
        static const ::engine::FramePhases phases{&typeid(Type), ENGINE_OVERRIDES(Type, Update), \
                                                  ENGINE_OVERRIDES(Type, LateUpdate),            \
                                                  ENGINE_OVERRIDES(Type, FixedUpdate)};          \
        return phases;                                                                           \
    }                                                                                            \
                                                                                                 \
private:                                                                                         \
    static const ::engine::ComponentRegistration kRegistration;

// Base of every component. The lifecycle callbacks run as the engine contract fixes them:
// Awake once when the object is (or first becomes) active in hierarchy, OnEnable/OnDisable as
// the component's enabled-and-active state changes, Start once before the first update,
// Update/LateUpdate/FixedUpdate each frame while enabled and active, OnDestroy at destruction
// (only for components that ran Awake), plus application pause and quit notifications.
class Component : public Object {
public:
    Component();
    ~Component() override;

    // Components come from the component pool (see ComponentPool).
    static void* operator new(std::size_t size);
    static void operator delete(void* place, std::size_t size) noexcept;

    virtual const char* TypeName() const { return "Component"; }
    /// The registered type of the component's class (nullptr for a class declared without
    /// ENGINE_COMPONENT; a subclass without it answers with its base's type).
    virtual const ComponentType* RegisteredType() const { return nullptr; }
    /// The frame phases of the component's class (see ENGINE_COMPONENT).
    virtual const FramePhases& Phases() const;
    const std::string& Name() const override;

    GameObject* GetGameObject() const { return gameObject_; }
    Transform* GetTransform() const { return transform_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, active in hierarchy, and not yet destroyed.
    bool IsActiveAndEnabled() const { return enabledState_; }
    bool HasStarted() const { return started_; }

    // Component lookups on the owning object (see GameObject for the rules).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    bool CompareTag(std::string_view tag) const;

    // --- Routines --------------------------------------------------------------------------
    // Runs the routine's body at once up to its first suspension, then once per frame as its
    // waits complete. On an object that is not active in hierarchy nothing runs and the handle
    // is empty. Every routine of a component ends when its object stops being active in
    // hierarchy or the component is destroyed. A lambda with captures is no routine body (its
    // captures die when this call returns): it is refused with std::logic_error.
    RoutineHandle StartCoroutine(Routine routine);
    RoutineHandle StartCoroutine(std::string name, Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();

    // Delayed calls on scaled time, by name. They survive the object being hidden and end when
    // the component is destroyed.
    void Invoke(std::string name, float delaySeconds, std::function<void()> call);
    void InvokeRepeating(std::string name, float delaySeconds, float repeatSeconds,
                         std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

    // --- Listeners -------------------------------------------------------------------------
    // Adds `handler` to `event` for as long as this component stays enabled and active: the
    // listener goes when the component is next disabled, hidden or destroyed, just before its
    // OnDisable. Call it from OnEnable to listen while shown; a call while the component is not
    // enabled adds nothing.
    template <class... Args, class Handler>
    void BindWhileEnabled(Event<Args...>& event, Handler&& handler) {
        if (enabledState_)
            enabledBindings_.push_back(event.Subscribe(std::forward<Handler>(handler)));
    }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class World;
    friend class Engine;
    friend class PrefabBuilderAccess;
    friend class DocumentBuild;
    friend class ComponentIndex;
    friend class RoutineScheduler;

    // Brings the callback state in line with enabled / active-in-hierarchy / destroyed.
    void SyncState();

    GameObject* gameObject_ = nullptr;
    // The object's transform, set with gameObject_ (an object keeps its transform for life).
    Transform* transform_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledState_ = false;
    bool destroyMarked_ = false;
    bool destroyed_ = false;
    std::vector<Subscription> enabledBindings_;
    // Whether a routine or delayed call was ever started on it (the scheduler skips the rest).
    bool scheduled_ = false;
    // The world's bookkeeping: registration order and places in its lists (see World).
    std::uint64_t order_ = 0;
    std::uint32_t liveSlot_ = 0;
    std::uint32_t phaseSlot_[3] = {0, 0, 0};
    ComponentSet* indexSet_ = nullptr;
    std::uint32_t indexSlot_ = 0;
    std::uint32_t enabledSlot_ = ~std::uint32_t(0);
};

}  // namespace engine
