#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/ChildList.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentIndex.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;
class Scene;

// A node of a scene: name, tag, layer, active flag, parent and ordered children, components.
// The first component is always its Transform (or a subclass such as RectTransform).
class GameObject final : public Object {
public:
    // A new, active root object in the active scene, with a plain Transform.
    static GameObject* Create(std::string name = "GameObject");
    // A new object, in one step: under `parent` (nullptr: a root of the active scene) as its
    // last child with local position 0, no rotation and scale 1, active or not. An object
    // created inactive, or under an inactive parent, runs no callback until it is shown, so a
    // hidden popup built in code goes through no Awake/OnEnable/OnDisable while it is built.
    static GameObject* Create(std::string name, GameObject* parent, bool active = true);
    // The same with a Transform subclass (RectTransform for widgets) as its transform.
    static GameObject* Create(std::string name, std::unique_ptr<Transform> transform,
                              GameObject* parent = nullptr, bool active = true);

    ~GameObject() override;

    const std::string& Name() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    // Runs Awake (first time) and OnEnable/OnDisable across the subtree before returning.
    void SetActive(bool active);

    /// The object's transform, its first component, made with it and kept for its whole life.
    Transform* GetTransform() const { return transform_; }
    Scene* GetScene() const;

    // --- Hierarchy -------------------------------------------------------------------------
    GameObject* Parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.Size()); }
    // nullptr when the index is out of range.
    GameObject* GetChild(int index) const;
    // Child by slash path ("Top/Title/Text"), inactive children included; nullptr if none.
    GameObject* FindChild(std::string_view path) const;
    // Moves this object under `parent` (nullptr: a root of its scene). By default the world
    // position, rotation and scale stay; with keepWorld false the local values stay.
    void SetParent(GameObject* parent, bool keepWorld = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const GameObject* ancestor) const;

    // --- Components ------------------------------------------------------------------------
    // Adds a component (Awake and OnEnable run before the call returns when the object is
    // active). The transform is chosen when the object is created: adding a Transform or a
    // RectTransform throws std::logic_error and leaves the object as it was.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }
    // First component of type T on this object (enabled or not).
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = ComponentIndex::Cast<T>(c.get()); t && !c->destroyed_)
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = ComponentIndex::Cast<T>(c.get()); t && !c->destroyed_)
                out.push_back(t);
        return out;
    }
    // Depth-first, this object included; inactive objects skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const GameObject& o) {
            if (!found)
                found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitSubtree(includeInactive, [&](const GameObject& o) {
            for (T* t : o.GetComponents<T>())
                out.push_back(t);
            return true;
        });
        return out;
    }
    // This object, then its ancestors; inactive objects skipped unless asked for.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (!includeInactive && !o->ActiveInHierarchy())
                continue;
            if (T* t = o->GetComponent<T>())
                return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // --- Global finds (objects active in hierarchy only) --------------------------------------
    // By name, or by slash path from a root ("Canvas/Top/Title").
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    bool IsDestroyMarked() const { return destroyMarked_; }
    // How many times the object has become active in hierarchy (components that were disabled
    // meanwhile can tell that an activation happened).
    std::uint64_t ActivationCount() const { return activations_; }

    // Visits this object and its descendants depth-first in sibling order; the visitor returns
    // false to stop. Inactive objects (and their subtrees) are skipped unless asked for.
    template <class F>
    bool VisitSubtree(bool includeInactive, F&& visit) const {
        if (!includeInactive && !ActiveInHierarchy())
            return true;
        if (!visit(*this))
            return false;
        return children_.ForEach(
            [&](const GameObject& c) { return c.VisitSubtree(includeInactive, visit); });
    }

    // The place of this object among its siblings, for comparisons in find order: the scene
    // (the active scene before the survivors), then the sibling indexes from the root down.
    // Components of one object follow their order on it.
    static bool FindOrderLess(const Component& a, const Component& b);
    // The key that FindOrderLess compares, appended to `key`: two keys compared
    // lexicographically give the find order of their components. For ordering many components
    // at once, each key made once.
    static void AppendFindOrderKey(const Component& c, std::vector<std::size_t>& key);

private:
    friend class Object;
    friend class World;
    friend class Component;
    friend class ChildList;
    friend class LayoutRebuilder;
    friend class PrefabBuilder;
    friend class PrefabBuilderAccess;
    friend class DocumentBuild;
    GameObject(std::string name, std::unique_ptr<Transform> transform);

    void AttachComponent(std::unique_ptr<Component> component);
    // The live components of the sets that are on objects active in hierarchy, in find order
    // (only the first when `firstOnly`): the world's per-type sets, never a walk of the world.
    static std::vector<Component*> FindInSets(const std::vector<ComponentSet*>& sets,
                                              bool firstOnly);
    // The running world's component sets.
    static ComponentIndex& WorldIndex();
    // Brings every component of the subtree in line with its active state, parent first.
    void SyncSubtree();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool building_ = false;  // being built by instantiation: no callbacks yet
    bool destroyMarked_ = false;
    bool destroyed_ = false;
    bool wasActive_ = false;
    std::uint64_t activations_ = 0;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;        // for roots: the scene that owns them
    std::size_t siblingIndex_ = 0;  // kept by the list that holds it
    // Layout bookkeeping (see LayoutRebuilder): pending marks and the last pass that saw it.
    std::uint8_t layoutMarks_ = 0;
    std::uint64_t layoutPass_ = 0;
    ChildList children_;
    std::vector<std::unique_ptr<Component>> components_;
    // The first of components_, read on every pose walk up the hierarchy.
    Transform* transform_ = nullptr;
};

// ---- Component template members that need GameObject --------------------------------------
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

template <class T>
std::vector<T*> Object::FindObjectsOfType() {
    std::vector<T*> out;
    for (Component* c : GameObject::FindInSets(GameObject::WorldIndex().SetsOf<T>(), false))
        out.push_back(dynamic_cast<T*>(c));
    return out;
}
template <class T>
T* Object::FindObjectOfType() {
    const auto found = GameObject::FindInSets(GameObject::WorldIndex().SetsOf<T>(), true);
    return found.empty() ? nullptr : dynamic_cast<T*>(found.front());
}

}  // namespace engine
