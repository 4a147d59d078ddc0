#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class GameObject;

// The ordered, owning list of an object's children (or of a scene's roots). Removal is O(1): it
// leaves a hole that the next read closes in one pass, so taking many objects out of one list
// (a teardown, a batch of destroyed siblings) costs one pass, not one shift per object. Every
// member knows its place (its sibling index), so finding an object in the list is O(1) too.
class ChildList {
public:
    ChildList();
    ~ChildList();
    ChildList(const ChildList&) = delete;
    ChildList& operator=(const ChildList&) = delete;

    std::size_t Size() const;
    bool Empty() const { return Size() == 0; }
    GameObject* At(std::size_t index) const;
    // The object's index in this list; the object must be a member.
    std::size_t IndexOf(const GameObject& object) const;
    // The members in order (a copy, safe against changes made while it is walked).
    std::vector<GameObject*> Snapshot() const;

    void PushBack(std::unique_ptr<GameObject> object);
    // Moves a member to `index` (already clamped by the caller).
    void Move(const GameObject& object, std::size_t index);
    // Takes a member out of the list and hands over its ownership.
    std::unique_ptr<GameObject> Remove(GameObject& object);
    // Destroys every member, in order.
    void Clear();

    // Visits the members in order; the visitor returns false to stop. The list must not change
    // while it is walked (take a Snapshot for that).
    template <class F>
    bool ForEach(F&& visit) const {
        Compact();
        for (const auto& item : items_)
            if (!visit(*item))
                return false;
        return true;
    }

private:
    void Compact() const;
    void Renumber(std::size_t from) const;
    mutable std::vector<std::unique_ptr<GameObject>> items_;
    mutable std::size_t holes_ = 0;
};

}  // namespace engine
