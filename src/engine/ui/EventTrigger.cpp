/*
 * Routes pointer events to callback lists kept in entries and matched by kind; the event system
 * passes over this component for kinds without an entry.
 */
#include "engine/ui/EventTrigger.h"

#include <algorithm>

#include "engine/core/Reflection.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(EventTrigger);

Event<PointerEventData&>& EventTrigger::AddEntry(EventTriggerType type) {
    triggers.push_back(Entry{type, {}});
    // The reference points into the triggers vector, so adding another entry may invalidate it.
    return triggers.back().callback;
}

void EventTrigger::AddListener(EventTriggerType type,
                               std::function<void(PointerEventData&)> listener) {
    AddEntry(type).AddListener(std::move(listener));
}

bool EventTrigger::AcceptsEvent(EventTriggerType type) const {
    return std::any_of(triggers.begin(), triggers.end(),
                       [type](const Entry& e) { return e.eventID == type; });
}

void EventTrigger::Fire(EventTriggerType type, PointerEventData& e) {
    // Callbacks may add entries; copy the matching lists first.
    std::vector<Event<PointerEventData&>> matching;
    // Matching entries fire in the order added, and one added by a callback first fires at the
    // next event.
    for (const Entry& entry : triggers)
        if (entry.eventID == type)
            matching.push_back(entry.callback);
    for (const auto& callback : matching)
        callback.Invoke(e);
}

}  // namespace engine
