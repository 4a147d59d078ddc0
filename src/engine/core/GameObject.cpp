#include "engine/core/GameObject.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/LayoutHooks.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {

std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string_view::npos)
            slash = path.size();
        if (slash > start)
            parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

GameObject* ChildByName(const GameObject& parent, std::string_view name, bool activeOnly) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        GameObject* c = parent.GetChild(i);
        if (c->Name() == name && (!activeOnly || c->ActiveInHierarchy()))
            return c;
    }
    return nullptr;
}

}  // namespace

GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform)
    : name_(std::move(name)) {
    transform->gameObject_ = this;
    transform->transform_ = transform.get();
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Children and components go first, so their handles are empty before ours.
    children_.Clear();
    for (auto& c : components_)
        c->KillLife();
    components_.clear();
}

GameObject* GameObject::Create(std::string name) {
    return Create(std::move(name), std::make_unique<Transform>());
}

GameObject* GameObject::Create(std::string name, GameObject* parent, bool active) {
    return Create(std::move(name), std::make_unique<Transform>(), parent, active);
}

GameObject* GameObject::Create(std::string name, std::unique_ptr<Transform> transform,
                               GameObject* parent, bool active) {
    World& world = Engine::Current().GetWorld();
    auto object =
        std::unique_ptr<GameObject>(new GameObject(std::move(name), std::move(transform)));
    object->activeSelf_ = active;
    GameObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        raw->GetTransform()->NoteParent(parent->GetTransform());
        parent->children_.PushBack(std::move(object));
    } else {
        world.AddRoot(std::move(object));
    }
    world.RegisterComponent(*raw->components_.front());
    if (parent) {
        // As for any new child: the parent's layout and the widget places are looked at again.
        layout_hooks::MarkResized(raw);
        Transform::NoteHierarchyChange();
        layout_hooks::NoteRectChange();
    }
    raw->SyncSubtree();
    return raw;
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_ || o->building_ || o->destroyed_)
            return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    layout_hooks::MarkChanged(this);
    layout_hooks::NoteRectChange();  // widgets shown again are brought in line
    SyncSubtree();
}

Scene* GameObject::GetScene() const {
    const GameObject* root = this;
    while (root->parent_)
        root = root->parent_;
    return root->scene_;
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= ChildCount())
        return nullptr;
    return children_.At(static_cast<std::size_t>(index));
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* at = this;
    for (std::string_view part : SplitPath(path)) {
        at = ChildByName(*at, part, false);
        if (!at)
            return nullptr;
    }
    return const_cast<GameObject*>(at);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == ancestor)
            return true;
    return false;
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
    if (parent == parent_ || destroyed_)
        return;  // an object being torn down stays where it is
    if (parent && parent->IsChildOf(this))
        return;  // would make a cycle
    Transform* t = GetTransform();
    const glm::vec3 worldPos = t->Position();
    const glm::quat worldRot = t->Rotation();
    const glm::vec3 worldScale = t->LossyScale();
    Scene* scene = GetScene();

    World& world = Engine::Current().GetWorld();
    layout_hooks::MarkChanged(parent_);  // the old parent loses a child
    std::unique_ptr<GameObject> self = world.Detach(*this);
    if (parent) {
        parent_ = parent;
        GetTransform()->NoteParent(parent->GetTransform());
        parent->children_.PushBack(std::move(self));
    } else {
        scene_ = scene;
        if (scene == &world.Survivors())
            world.Survivors().roots_.PushBack(std::move(self));
        else
            world.AddRoot(std::move(self));
    }
    layout_hooks::MarkResized(this);  // its size may follow the new parent's
    Transform::NoteHierarchyChange();
    layout_hooks::NoteRectChange();
    if (keepWorld) {
        t->SetPosition(worldPos);
        t->SetRotation(worldRot);
        glm::vec3 parentScale = parent ? parent->GetTransform()->LossyScale() : glm::vec3(1.0f);
        glm::vec3 local = worldScale;
        for (int i = 0; i < 3; ++i)
            local[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : worldScale[i];
        t->SetLocalScale(local);
    }
    SyncSubtree();
}

int GameObject::GetSiblingIndex() const {
    if (!parent_ && !scene_)
        return 0;
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    return static_cast<int>(list.IndexOf(*this));
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_ && !scene_)
        return;
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    const int current = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(list.Size()) - 1);
    if (index == current)
        return;
    list.Move(*this, static_cast<std::size_t>(index));
    layout_hooks::MarkChanged(this);
}

void GameObject::SetAsLastSibling() {
    if (!parent_ && !scene_)
        return;
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    SetSiblingIndex(static_cast<int>(list.Size()) - 1);
}

void GameObject::SetLayer(int layer) {
    if (layer_ == layer)
        return;
    layer_ = layer;
    Transform::NoteHierarchyChange();  // ray casts filter on cached layers
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    if (dynamic_cast<const Transform*>(component.get()))
        throw std::logic_error("AddComponent<" + std::string(component->TypeName()) + ">: \"" +
                               name_ + "\" already has its " + GetTransform()->TypeName() +
                               "; an object's transform is chosen when it is created "
                               "(GameObject::Create with a RectTransform, or the widget builders)");
    Component* raw = component.get();
    raw->gameObject_ = this;
    raw->transform_ = transform_;
    components_.push_back(std::move(component));
    if (building_)
        return;  // the builder registers and syncs the whole copy at once
    Engine::Current().GetWorld().RegisterComponent(*raw);
    raw->SyncState();
}

namespace {

// The handles a subtree walk runs over. Most objects have a few components and children: those
// stay in the walk's own frame, so a set-active allocates nothing for them.
template <class T>
class Snapshot {
public:
    explicit Snapshot(std::size_t expected) : inline_(expected <= kInline) {
        if (!inline_)
            many_.reserve(expected);
    }
    void Add(T* object) {
        if (inline_ && count_ == kInline) {
            // More than expected: go on in the heap.
            many_.reserve(kInline * 2);
            for (Ref<T>& kept : few_)
                many_.push_back(std::move(kept));
            inline_ = false;
        }
        if (inline_)
            few_[count_++] = object;
        else
            many_.emplace_back(object);
    }
    const Ref<T>* begin() const { return inline_ ? few_.data() : many_.data(); }
    const Ref<T>* end() const {
        return inline_ ? few_.data() + count_ : many_.data() + many_.size();
    }

private:
    static constexpr std::size_t kInline = 8;
    bool inline_;
    std::array<Ref<T>, kInline> few_{};
    std::size_t count_ = 0;
    std::vector<Ref<T>> many_;
};

}  // namespace

void GameObject::SyncSubtree() {
    if (building_ || destroyed_)
        return;
    // Callbacks may add, move or destroy components and children while we walk, so the walk
    // runs over a snapshot and skips whatever has gone or moved elsewhere (a moved object is
    // synced by its own SetParent).
    const Ref<GameObject> self(this);
    const bool activeNow = ActiveInHierarchy();
    if (activeNow && !wasActive_)
        ++activations_;
    wasActive_ = activeNow;
    RoutineScheduler& routines = Engine::Current().Routines();
    Snapshot<Component> components(components_.size());
    for (const auto& c : components_)
        components.Add(c.get());
    for (const Ref<Component>& ref : components) {
        Component* c = ref.Get();
        if (!c || c->gameObject_ != this)
            continue;
        // Routines end as the object stops being active, before OnDisable, so that routines
        // started by a callback that shows the object again are kept.
        if (!ActiveInHierarchy())
            routines.StopRoutinesOf(*c);
        c->SyncState();
        if (!self)
            return;  // destroyed at once by a callback
    }
    Snapshot<GameObject> children(children_.Size());
    children_.ForEach([&](const GameObject& c) {
        children.Add(const_cast<GameObject*>(&c));
        return true;
    });
    for (const Ref<GameObject>& ref : children) {
        GameObject* child = ref.Get();
        if (!child || child->parent_ != this)
            continue;
        child->SyncSubtree();
        if (!self)
            return;
    }
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    World& world = Engine::Current().GetWorld();
    if (nameOrPath.find('/') != std::string_view::npos) {
        auto parts = SplitPath(nameOrPath);
        if (parts.empty())
            return nullptr;
        for (Scene* scene : {&world.ActiveScene(), &world.Survivors()}) {
            for (GameObject* root : scene->RootObjects()) {
                if (root->Name() != parts[0] || !root->ActiveInHierarchy())
                    continue;
                GameObject* at = root;
                for (std::size_t i = 1; at && i < parts.size(); ++i)
                    at = ChildByName(*at, parts[i], true);
                if (at)
                    return at;
            }
        }
        return nullptr;
    }
    GameObject* found = nullptr;
    world.VisitActive([&](const GameObject& o) {
        if (o.Name() == nameOrPath)
            found = const_cast<GameObject*>(&o);
        return found == nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    Engine::Current().GetWorld().VisitActive([&](const GameObject& o) {
        if (o.Tag() == tag)
            found = const_cast<GameObject*>(&o);
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    Engine::Current().GetWorld().VisitActive([&](const GameObject& o) {
        if (o.Tag() == tag)
            out.push_back(const_cast<GameObject*>(&o));
        return true;
    });
    return out;
}

namespace {

// Where a component stands in find order, as a key that compares lexicographically: the scene
// (the active one first), each sibling index from the root down (plus one), then 0 and the
// component's place on its object, so that an object's components come before its children's.
void FindKey(const Component& c, std::vector<std::size_t>& key) {
    key.clear();
    GameObject::AppendFindOrderKey(c, key);
}

// Hands the parts of a component's find key to `put`, last part first (the key is built
// backwards, from the component up to the scene); stops with false when `put` does.
template <class Put>
bool FindKeyBackwards(const Component& c, Put&& put) {
    const GameObject* object = c.GetGameObject();
    const auto& comps = object->Components();
    for (std::size_t i = 0; i < comps.size(); ++i)
        if (comps[i].get() == &c && !put(i))
            return false;
    if (!put(0))
        return false;
    const GameObject* root = object;
    for (const GameObject* o = object; o; o = o->Parent()) {
        if (!put(static_cast<std::size_t>(o->GetSiblingIndex()) + 1))
            return false;
        root = o;
    }
    return put(root->GetScene() == &Engine::Current().GetWorld().Survivors() ? 1 : 0);
}

// The find key of FindKey in a fixed buffer: contacts and ray casts order their pairs and hits
// by it at every step, so the usual depths allocate nothing. False when the hierarchy is deeper
// than the buffer holds.
constexpr std::size_t kKeyRoom = 64;
bool FindKeyInPlace(const Component& c, std::size_t (&key)[kKeyRoom], std::size_t& length) {
    std::size_t n = 0;
    const bool fits = FindKeyBackwards(c, [&](std::size_t part) {
        if (n == kKeyRoom)
            return false;
        key[n++] = part;
        return true;
    });
    if (!fits)
        return false;
    std::reverse(key, key + n);
    length = n;
    return true;
}

}  // namespace

void GameObject::AppendFindOrderKey(const Component& c, std::vector<std::size_t>& key) {
    const std::size_t start = key.size();
    FindKeyBackwards(c, [&](std::size_t part) {
        key.push_back(part);
        return true;
    });
    std::reverse(key.begin() + static_cast<std::ptrdiff_t>(start), key.end());
}

bool GameObject::FindOrderLess(const Component& a, const Component& b) {
    std::size_t ka[kKeyRoom], kb[kKeyRoom];
    std::size_t na = 0, nb = 0;
    if (FindKeyInPlace(a, ka, na) && FindKeyInPlace(b, kb, nb))
        return std::lexicographical_compare(ka, ka + na, kb, kb + nb);
    std::vector<std::size_t> va, vb;
    FindKey(a, va);
    FindKey(b, vb);
    return va < vb;
}

ComponentIndex& GameObject::WorldIndex() {
    return Engine::Current().GetWorld().Index();
}

std::vector<Component*> GameObject::FindInSets(const std::vector<ComponentSet*>& sets,
                                               bool firstOnly) {
    struct Keyed {
        std::vector<std::size_t> key;
        Component* component;
    };
    std::vector<Keyed> found;
    for (const ComponentSet* set : sets) {
        for (Component* c : set->members) {
            if (c->destroyed_ || !c->GetGameObject()->ActiveInHierarchy())
                continue;
            found.push_back({{}, c});
            FindKey(*c, found.back().key);
        }
    }
    const auto less = [](const Keyed& x, const Keyed& y) { return x.key < y.key; };
    std::vector<Component*> out;
    if (firstOnly) {
        if (!found.empty())
            out.push_back(std::min_element(found.begin(), found.end(), less)->component);
        return out;
    }
    std::sort(found.begin(), found.end(), less);
    out.reserve(found.size());
    for (const Keyed& k : found)
        out.push_back(k.component);
    return out;
}

}  // namespace engine
