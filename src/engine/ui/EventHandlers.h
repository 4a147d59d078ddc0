#pragma once

// The pointer handler interfaces. A component takes events by deriving from the interfaces it
// handles as well as from Component, e.g.
//   class Card : public Component, public IPointerDownHandler { ... };
// Events go to enabled, started components of active objects only.

namespace engine {

struct PointerEventData;

// Event kinds (as event-trigger entries).
enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Select = 9,
    Deselect = 10,
    BeginDrag = 13,
    EndDrag = 14,
};

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
    // Whether this handler takes events of the kind (an event trigger takes only the kinds it
    // has entries for); a handler that does not take a kind does not count as its handler.
    virtual bool AcceptsEvent(EventTriggerType /*type*/) const { return true; }
};

class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
// Selection follows presses: a press selects the nearest select handler of the pressed chain
// (or nothing) and deselects the previous selection.
class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect(PointerEventData& eventData) = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect(PointerEventData& eventData) = 0;
};

}  // namespace engine
