#pragma once

namespace engine {

class Component;
class GameObject;

/// What the object model tells the widget layout when something layout reads changes. The object
/// model sits below the widgets, so it only declares these calls; the widget layout
/// (ui/LayoutRebuilder.cpp, ui/RectTransform.cpp) defines them, and every engine links both.
namespace layout_hooks {

/// The object's children, active state or components changed: the layout elements on it and
/// above it look again at the end of the frame.
void MarkChanged(GameObject* object);
/// The object's rectangle may have changed size: as MarkChanged, and the elements below it too.
void MarkResized(GameObject* object);
/// Whether layout reads a component of this type (graphics and layout components).
bool IsLayoutInput(const Component& component);
/// Something widgets derive their place from changed (a parent, an activation): the next sync
/// looks at every widget.
void NoteRectChange();

}  // namespace layout_hooks
}  // namespace engine
