#pragma once

#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// A weak handle to a screen through one of the battle core's view interfaces (`View`): the
/// handle of the screen's component together with the interface it implements. Like
/// engine::Ref it reads as none once the component has been destroyed (at the end of the frame
/// in which it was destroyed), so the core never calls a screen that is gone; a handle never
/// bound reads as none, and the core then runs without that screen.
///
/// A screen binds itself by assigning its `this` (or the core assigns what a lookup found, e.g.
/// `GetComponent<View>()`). Only a scene component can be bound: a view that is not one reads
/// as none.
template <class View>
class ViewRef {
public:
    ViewRef() = default;
    ViewRef(std::nullptr_t) {}  // NOLINT: implicit, like assigning a reference
    /// Binds the component that implements `view` (null binds nothing).
    ViewRef(View* view)  // NOLINT: implicit, like assigning a reference
        : component_(dynamic_cast<engine::Component*>(view)), view_(component_ ? view : nullptr) {}

    /// The bound view, or null when none is bound or its component is gone.
    View* Get() const { return component_ ? view_ : nullptr; }
    View* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// The object the bound view's component sits on (for showing or hiding it), or null.
    engine::GameObject* GetGameObject() const {
        engine::Component* component = component_.Get();
        return component ? component->GetGameObject() : nullptr;
    }

private:
    engine::Ref<engine::Component> component_;
    View* view_ = nullptr;
};
