#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

class Object;

// Shared between an object and every handle to it; cleared when the object is destroyed.
struct ObjectLife {
    Object* object = nullptr;
};

// A weak handle to a scene object or component. It tests false once the object has been
// destroyed (at the end of the frame in which it was destroyed), so "a destroyed object
// counts as none" holds wherever game code keeps a reference.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object);  // NOLINT: implicit, like assigning a reference
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : life_(other.life_), ptr_(other.ptr_) {}

    T* Get() const { return (life_ && life_->object) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }  // NOLINT

    // True when the handle was once set and its object has since been destroyed.
    bool IsDestroyed() const { return life_ && !life_->object; }
    void Reset() {
        life_.reset();
        ptr_ = nullptr;
    }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return Get() == o.Get();
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* o) const { return Get() == o; }

private:
    template <class U>
    friend class Ref;
    std::shared_ptr<ObjectLife> life_;
    T* ptr_ = nullptr;
};

}  // namespace engine

#include "engine/core/Object.h"

namespace engine {
template <class T>
Ref<T>::Ref(T* object) : life_(object ? object->Life() : nullptr), ptr_(object) {}
}  // namespace engine
