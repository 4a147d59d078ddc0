/*
 * Files live components by exact type and remembers which types answer each query, so a lookup
 * need not walk the world. Add, Remove and SetEnabled keep two dense lists per type, and each
 * component stores its own slot in both, so taking one out needs no search. Match brings a query's
 * list of sets up to date before returning it. Changes to either list raise the set's version.
 */
#include "engine/core/ComponentIndex.h"

#include <atomic>

#include "engine/core/Component.h"
#include "engine/core/LayoutHooks.h"

namespace engine {

namespace {

constexpr std::uint32_t kNoSlot = ~std::uint32_t(0);

// Swap-removes the element at `slot`; the one moved into its place learns its new slot.
void TakeOut(std::vector<Component*>& list, std::uint32_t slot,
             std::uint32_t Component::*slotField) {
    // Taking slot 0 from [A, B, C] leaves [C, B], with C's slot now 0. If the element is itself
    // the last, it is rewritten in place and then popped.
    Component* last = list.back();
    list[slot] = last;
    last->*slotField = slot;
    list.pop_back();
}

}  // namespace

ComponentIndex::ComponentIndex() = default;
ComponentIndex::~ComponentIndex() = default;

void ComponentIndex::Add(Component& c) {
    if (c.indexSet_)
        return;
    const std::type_info& type = typeid(c);
    // A reference into the map, so filling it below also fills the fast path. That map compares
    // type_info addresses; byType_ compares the types themselves and catches a second type_info
    // object for a known type.
    ComponentSet*& set = byTypeInfo_[&type];
    if (!set)
        set = byType_[std::type_index(type)];
    if (!set) {
        // Held by pointer so that a set's address survives growth of sets_; components and queries
        // keep raw pointers to it.
        sets_.push_back(std::make_unique<ComponentSet>());
        set = sets_.back().get();
        set->layoutInput = layout_hooks::IsLayoutInput(c);
        byType_[std::type_index(type)] = set;
    }
    c.indexSet_ = set;
    c.indexSlot_ = static_cast<std::uint32_t>(set->members.size());
    c.enabledSlot_ = kNoSlot;
    set->members.push_back(&c);
    ++set->version;
    if (c.IsActiveAndEnabled())
        SetEnabled(c, true);
}

void ComponentIndex::Remove(Component& c) {
    ComponentSet* set = c.indexSet_;
    if (!set)
        return;
    // Must come before indexSet_ is cleared, because SetEnabled does nothing without it.
    SetEnabled(c, false);
    TakeOut(set->members, c.indexSlot_, &Component::indexSlot_);
    c.indexSet_ = nullptr;
    ++set->version;
}

void ComponentIndex::SetEnabled(Component& c, bool enabled) {
    ComponentSet* set = c.indexSet_;
    if (!set || enabled == (c.enabledSlot_ != kNoSlot))
        return;
    if (enabled) {
        c.enabledSlot_ = static_cast<std::uint32_t>(set->enabled.size());
        set->enabled.push_back(&c);
    } else {
        TakeOut(set->enabled, c.enabledSlot_, &Component::enabledSlot_);
        // Must follow TakeOut, which writes a slot number back into `c` when `c` is the last
        // element.
        c.enabledSlot_ = kNoSlot;
    }
    ++set->version;
}

ComponentSet* ComponentIndex::SetOf(const Component* component) {
    return component ? component->indexSet_ : nullptr;
}

std::size_t ComponentIndex::NewQuery() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

const std::vector<ComponentSet*>& ComponentIndex::Match(std::size_t query,
                                                        bool (*test)(const Component*)) {
    if (queries_.size() <= query)
        queries_.resize(query + 1);
    Query& q = queries_[query];
    // Picks up only the sets created since this query last ran.
    for (; q.seen < sets_.size(); ++q.seen)
        q.untested.push_back(sets_[q.seen].get());
    // A set is tested on one of its members; a set without members waits until it has one.
    std::erase_if(q.untested, [&](ComponentSet* s) {
        if (s->members.empty())
            return false;
        if (test(s->members.front()))
            q.matching.push_back(s);
        return true;
    });
    return q.matching;
}

}  // namespace engine
