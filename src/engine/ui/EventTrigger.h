#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

// Pointer events routed to callbacks added at run time. It takes (and so absorbs as the
// nearest handler) only the event kinds it has an entry for.
class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public ISelectHandler,
                     public IDeselectHandler {
    ENGINE_COMPONENT(EventTrigger)
public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        Event<PointerEventData&> callback;
    };

    // Entries in the order added; several entries may have the same kind.
    std::vector<Entry> triggers;

    // Adds an entry for the kind and returns its callback list.
    Event<PointerEventData&>& AddEntry(EventTriggerType type);
    // Shorthand: a new entry with one listener.
    void AddListener(EventTriggerType type, std::function<void(PointerEventData&)> listener);

    bool AcceptsEvent(EventTriggerType type) const override;

    void OnPointerEnter(PointerEventData& e) override { Fire(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Fire(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Fire(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Fire(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Fire(EventTriggerType::PointerClick, e); }
    void OnBeginDrag(PointerEventData& e) override { Fire(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Fire(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Fire(EventTriggerType::EndDrag, e); }
    void OnSelect(PointerEventData& e) override { Fire(EventTriggerType::Select, e); }
    void OnDeselect(PointerEventData& e) override { Fire(EventTriggerType::Deselect, e); }

private:
    void Fire(EventTriggerType type, PointerEventData& e);
};

}  // namespace engine
