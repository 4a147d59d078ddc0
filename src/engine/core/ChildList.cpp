/*
 * Owns child objects in order and stores each one's slot in the child itself, so finding or
 * removing a child needs no search. Remove leaves an empty slot behind instead of shifting the
 * rest, which keeps the stored slots valid. Calls that depend on position first close those gaps
 * through Compact.
 */
#include "engine/core/ChildList.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"

namespace engine {

ChildList::ChildList() = default;
ChildList::~ChildList() = default;

// Changes the list although it is const, as reads trigger it. With A, a gap and C, C moves from
// slot 2 to 1 and is renumbered.
void ChildList::Compact() const {
    if (holes_ == 0)
        return;
    std::erase(items_, nullptr);
    holes_ = 0;
    Renumber(0);
}

void ChildList::Renumber(std::size_t from) const {
    for (std::size_t i = from; i < items_.size(); ++i)
        items_[i]->siblingIndex_ = i;
}

std::size_t ChildList::Size() const {
    return items_.size() - holes_;
}

GameObject* ChildList::At(std::size_t index) const {
    Compact();
    return index < items_.size() ? items_[index].get() : nullptr;
}

std::size_t ChildList::IndexOf(const GameObject& object) const {
    Compact();
    const std::size_t i = object.siblingIndex_;
    if (i < items_.size() && items_[i].get() == &object)
        return i;
    throw std::logic_error("object is not where its parent says");
}

std::vector<GameObject*> ChildList::Snapshot() const {
    Compact();
    std::vector<GameObject*> out;
    out.reserve(items_.size());
    for (const auto& item : items_)
        out.push_back(item.get());
    return out;
}

void ChildList::PushBack(std::unique_ptr<GameObject> object) {
    // The slot counts gaps too, matching the real position in the vector until the next Compact.
    object->siblingIndex_ = items_.size();
    items_.push_back(std::move(object));
}

// The index counts positions after the object is taken out, and must not exceed the number left.
// Moving A to 2 in A B C D gives B C A D.
void ChildList::Move(const GameObject& object, std::size_t index) {
    const std::size_t current = IndexOf(object);
    auto self = std::move(items_[current]);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(current));
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    // Slots before the smaller of the two positions have not shifted, so they keep their numbers.
    Renumber(std::min(current, index));
}

std::unique_ptr<GameObject> ChildList::Remove(GameObject& object) {
    // Holes keep every other member's index valid until the next read compacts the list.
    const std::size_t i = object.siblingIndex_;
    if (i >= items_.size() || items_[i].get() != &object)
        throw std::logic_error("object is not where its parent says");
    std::unique_ptr<GameObject> owned = std::move(items_[i]);
    // The last slot can simply go, as nothing follows it; any other becomes a gap that Size
    // subtracts.
    if (i + 1 == items_.size())
        items_.pop_back();
    else
        ++holes_;
    return owned;
}

void ChildList::Clear() {
    // Resets the gap count, which would otherwise outlive the cleared items and make Size wrong.
    Compact();
    items_.clear();
}

}  // namespace engine
