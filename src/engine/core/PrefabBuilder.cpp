/*
 * Builds game object trees from JSON documents and from live objects. Both ways work in two
 * passes: first the objects and their blank components, then the fields, because a field may refer
 * to an object that comes later in the tree. Until then the tree stands outside the world, so an
 * error in a document throws before any of its objects has joined. Attaching registers the
 * components and hands the tree to the world with its root marked as building. Once everything is
 * in place, the mark is cleared and a sync of the subtree runs the callbacks.
 */
#include "engine/core/PrefabBuilder.h"

#include <cxxabi.h>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"

namespace engine {

// Reaches into objects and components for the free functions and the copying code here.
// SetActiveSelf and SetBuilding write only the flag; bringing the subtree in line with it is left
// to Sync.
class PrefabBuilderAccess {
public:
    static void SetBuilding(GameObject& o, bool b) { o.building_ = b; }
    static void Sync(GameObject& o) { o.SyncSubtree(); }
    // The new component is wired to `dst` and owned by it, but only the enabled flag is copied.
    // The fields wait until the whole tree exists; the returned pointer is what the caller records
    // for that pass.
    static Component* CopyComponent(const Component& src, GameObject& dst, const ComponentType& t) {
        std::unique_ptr<Component> c = t.create();
        c->gameObject_ = &dst;
        c->transform_ = dst.GetTransform();
        c->enabled_ = src.Enabled();
        Component* raw = c.get();
        dst.components_.push_back(std::move(c));
        return raw;
    }
    // Links both the object and its transform to the parent. The move comes last because it
    // empties `child`, which the two lines before it still use.
    static void AdoptChild(GameObject& parent, std::unique_ptr<GameObject> child) {
        child->parent_ = &parent;
        child->GetTransform()->NoteParent(parent.GetTransform());
        parent.children_.PushBack(std::move(child));
    }
    static void SetActiveSelf(GameObject& o, bool active) { o.activeSelf_ = active; }
};

// A component whose fields are still to be read. The pointers own nothing: `entry` points into the
// JSON document and `component` into the tree being built, so both must live until ApplyFields has
// run.
struct PendingFields {
    Component* component;
    const ComponentType* type;
    const nlohmann::json* entry;
};

// How many objects one instantiation (or scene load) may still create. Nested prefabs multiply:
// a few small files that each hold two copies of the next can ask for millions of objects, so the
// count, not only the depth, is bounded.
struct ObjectBudget {
    std::string document;  // the prefab being instantiated, or the scene
    int remaining = 0;
};

// Builds the trees of one document. Node may run several times, once for each root of a scene,
// recording components as it goes; ApplyFields comes after the last of them, when each object that
// a reference can name exists.
class DocumentBuild {
public:
    explicit DocumentBuild(std::string documentName) : DocumentBuild(documentName, nullptr) {}

    // `depth` counts nesting across nested prefab instances too, so a prefab that contains
    // itself ends with an error instead of exhausting the stack.
    std::unique_ptr<GameObject> Node(const nlohmann::json& node, int depth = 0) {
        if (!node.is_object())
            Fail("an object entry is not a JSON object");
        if (depth > kMaxDepth)
            Fail("objects nested too deeply (a prefab that contains itself?)");
        // The entry stands for the prefab's whole tree, so "components" or "children" beside
        // "prefab" are not read. It returns before the budget is touched, and the instance is
        // counted once, by its own root.
        if (auto p = node.find("prefab"); p != node.end())
            return NestedPrefab(node, *p, depth);
        // Counted down before the test: the 10000th object brings the count to 0 and still passes,
        // the next one brings it to -1 and fails.
        if (--budget_->remaining < 0)
            Fail("\"" + budget_->document + "\" would create more than " +
                 std::to_string(kMaxObjects) + " objects");

        const nlohmann::json* components = nullptr;
        if (auto c = node.find("components"); c != node.end()) {
            if (!c->is_array())
                Fail("\"components\" is not an array");
            components = &*c;
        }
        // The transform kind comes from the document; plain Transform by default.
        const ComponentType* transformType = ComponentRegistry::Instance().Find("Transform");
        const nlohmann::json* transformEntry = nullptr;
        if (components) {
            // The transform is looked for first, wherever it stands in the list, because the
            // object's constructor needs it. If several entries are transforms, the last one is
            // used and the loop further down skips them all.
            for (const auto& e : *components) {
                const ComponentType* t = TypeOf(e);
                if (t->isTransform) {
                    transformType = t;
                    transformEntry = &e;
                }
            }
        }
        std::unique_ptr<Component> tc = transformType->create();
        // The factory hands out a Component, so ownership is moved over with release and a cast.
        // The cast holds because the type is either the plain Transform or one marked isTransform.
        std::unique_ptr<Transform> transform(static_cast<Transform*>(tc.release()));
        std::unique_ptr<GameObject> object(
            new GameObject(Text(node, "name", "GameObject"), std::move(transform)));
        object->activeSelf_ = Flag(node, "active", true);
        object->tag_ = Text(node, "tag", "Untagged");
        object->layer_ = Number(node, "layer", 0);
        // The front component is the transform given to the constructor. With no entry for it
        // there is nothing to read, and it keeps the values it was created with.
        if (transformEntry)
            pending_.push_back({object->components_.front().get(), transformType, transformEntry});
        if (components) {
            for (const auto& e : *components) {
                const ComponentType* t = TypeOf(e);
                if (t->isTransform)
                    continue;
                std::unique_ptr<Component> c = t->create();
                c->gameObject_ = object.get();
                c->transform_ = object->GetTransform();
                c->enabled_ = Flag(e, "enabled", true);
                // Recorded before the move below empties `c`. The pointer stays good, since moving
                // a unique_ptr does not move the component itself.
                pending_.push_back({c.get(), t, &e});
                object->components_.push_back(std::move(c));
            }
        }
        if (auto ch = node.find("children"); ch != node.end()) {
            if (!ch->is_array())
                Fail("\"children\" is not an array");
            for (const auto& childNode : *ch) {
                auto child = Node(childNode, depth + 1);
                child->parent_ = object.get();
                child->GetTransform()->NoteParent(object->GetTransform());
                object->children_.PushBack(std::move(child));
            }
        }
        return object;
    }

    // Reads every recorded component's fields; references resolve through `resolve`.
    void ApplyFields(const std::function<GameObject*(std::string_view)>& resolve) {
        ReadContext ctx{resolve, name_};
        // Runs in the order of recording, so when two overrides set the same field of one
        // component, the later one wins.
        for (const auto& p : pending_) {
            for (const FieldInfo& f : p.type->fields) {
                // A field that the entry leaves out keeps its value. This is what lets an override
                // list only the fields it changes.
                auto v = p.entry->find(f.name);
                if (v == p.entry->end())
                    continue;
                try {
                    f.Read(*p.component, *v, ctx);
                } catch (const std::exception& e) {
                    // Says which field, component type and object the reader's message is about;
                    // Fail puts the document's name in front.
                    Fail("field \"" + f.name + "\" of " + p.type->name + " on \"" +
                         p.component->Name() + "\": " + e.what());
                }
            }
            if (p.type->isTransform)  // the fields were written directly
                static_cast<Transform*>(p.component)->NotePoseChange();
        }
        pending_.clear();
    }

private:
    // The root is at depth 0, and depth 64 still builds. Entering a nested prefab costs a level of
    // its own, so a prefab with itself as a child uses two per round: its copies sit at 0, 2, up
    // to 64, and the child entry at 65 fails.
    static constexpr int kMaxDepth = 64;
    // Far above any screen the game builds, far below what would stall a frame for seconds.
    static constexpr int kMaxObjects = 10000;

    // A nested document shares the budget of the instantiation it is part of.
    DocumentBuild(const std::string& documentName, std::shared_ptr<ObjectBudget> budget)
        : name_(documentName.empty() ? std::string("prefab") : documentName),
          budget_(budget ? std::move(budget)
                         : std::make_shared<ObjectBudget>(ObjectBudget{name_, kMaxObjects})) {}

    std::unique_ptr<GameObject> NestedPrefab(const nlohmann::json& node, const nlohmann::json& path,
                                             int depth) {
        if (!path.is_string())
            Fail("\"prefab\" is not a path");
        auto prefab = Resources::Load<Prefab>(path.get<std::string>());
        if (!prefab)
            Fail("missing prefab \"" + path.get<std::string>() + "\"");
        // The nested document gets its own name for errors and its own list of pending fields, and
        // shares only the budget. `prefab` stays in scope past inner.ApplyFields, as the inner
        // records point into its document.
        DocumentBuild inner(prefab->Path(), budget_);
        auto object = inner.Node(prefab->Document().root, depth + 1);
        GameObject* root = object.get();
        // References written in the nested prefab are paths from its own root, with an empty path
        // for the root itself. They cannot reach objects of the document around it.
        inner.ApplyFields(
            [root](std::string_view p) { return p.empty() ? root : root->FindChild(p); });
        // The present values serve as fallbacks, so an entry without "name" or "active" leaves
        // those of the prefab.
        object->name_ = Text(node, "name", object->name_);
        object->activeSelf_ = Flag(node, "active", object->activeSelf_);
        // Set at once, while overrides of component fields wait for this document's ApplyFields.
        // An override that sets the transform's position therefore has the last word.
        if (auto pos = node.find("position"); pos != node.end()) {
            ReadContext none{};
            glm::vec3 v;
            try {
                FieldCodec<glm::vec3>::Read(*pos, v, none);
            } catch (const std::exception& e) {
                Fail("\"position\" of \"" + object->name_ + "\": " + e.what());
            }
            object->GetTransform()->SetLocalPosition(v);
        }
        if (auto overrides = node.find("overrides"); overrides != node.end()) {
            if (!overrides->is_array())
                Fail("\"overrides\" of \"" + object->name_ + "\" is not an array");
            for (const auto& entry : *overrides)
                Override(*object, entry);
        }
        return object;
    }

    // One override of a nested instance: {"object": path inside it ("" or absent for its root),
    // then either object members ("name", "active", "tag", "layer") or "type" with any fields of
    // that component (and "enabled")}. Component fields are read with the rest of this
    // document, after the nested prefab's own, so references are paths in this document.
    void Override(GameObject& instance, const nlohmann::json& entry) {
        if (!entry.is_object())
            Fail("an override of \"" + instance.name_ + "\" is not a JSON object");
        const std::string path = Text(entry, "object", "");
        GameObject* target = path.empty() ? &instance : instance.FindChild(path);
        if (!target)
            Fail("an override of \"" + instance.name_ + "\" names no object \"" + path + "\"");
        // Without "type" the entry is about the object itself. Its members change right away, and
        // those it leaves out stay as they are.
        if (entry.find("type") == entry.end()) {
            target->name_ = Text(entry, "name", target->name_);
            target->activeSelf_ = Flag(entry, "active", target->activeSelf_);
            target->tag_ = Text(entry, "tag", target->tag_);
            target->layer_ = Number(entry, "layer", target->layer_);
            return;
        }
        const ComponentType* type = TypeOf(entry);
        // The first component with the type's name takes the override, also when the object has
        // several of that type.
        for (const auto& c : target->components_) {
            if (c->TypeName() != type->name)
                continue;
            c->enabled_ = Flag(entry, "enabled", c->enabled_);
            pending_.push_back({c.get(), type, &entry});
            return;
        }
        Fail("an override of \"" + instance.name_ + "\" names no " + type->name + " on \"" +
             target->name_ + "\"");
    }

    // Optional members of an entry, with their type checked.
    std::string Text(const nlohmann::json& entry, const char* key, const std::string& fallback) {
        auto v = entry.find(key);
        if (v == entry.end())
            return fallback;
        if (!v->is_string())
            Fail(std::string("\"") + key + "\" is not a text");
        return v->get<std::string>();
    }
    bool Flag(const nlohmann::json& entry, const char* key, bool fallback) {
        auto v = entry.find(key);
        if (v == entry.end())
            return fallback;
        if (!v->is_boolean())
            Fail(std::string("\"") + key + "\" is not true or false");
        return v->get<bool>();
    }
    int Number(const nlohmann::json& entry, const char* key, int fallback) {
        auto v = entry.find(key);
        if (v == entry.end())
            return fallback;
        // The number must be written as an integer: 3.0 is parsed as a floating-point number and
        // refused.
        if (!v->is_number_integer())
            Fail(std::string("\"") + key + "\" is not a whole number");
        // Checked before get<int>, which would narrow without a word: 3000000000 would become
        // -1294967296. Signed and unsigned numbers are read apart so that a huge unsigned one is
        // not taken for a negative.
        if (!(v->is_number_unsigned() ? std::in_range<int>(v->get<std::uint64_t>())
                                      : std::in_range<int>(v->get<std::int64_t>())))
            Fail(std::string("\"") + key + "\" is " + v->dump() + ", beyond the int range");
        return v->get<int>();
    }

    // Gives a type that is not null and has a factory, or throws, so callers use the result and
    // its create without a test.
    const ComponentType* TypeOf(const nlohmann::json& entry) {
        if (!entry.is_object())
            Fail("a component entry is not a JSON object");
        auto t = entry.find("type");
        if (t == entry.end() || !t->is_string())
            Fail("a component entry has no \"type\"");
        const ComponentType* type = ComponentRegistry::Instance().Find(t->get<std::string>());
        if (!type)
            Fail("unknown component type \"" + t->get<std::string>() + "\"");
        if (!type->create)
            Fail("component type \"" + type->name + "\" is a base of other types, not placeable");
        return type;
    }

    // An error inside a nested prefab carries that prefab's name, not the outer document's,
    // because each nested document has its own build.
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error(name_ + ": " + what);
    }

    std::string name_;
    std::shared_ptr<ObjectBudget> budget_;
    std::vector<PendingFields> pending_;
};

namespace {

// Makes a finished subtree live: registers its components (depth-first) and attaches it.
GameObject* Attach(std::unique_ptr<GameObject> object, GameObject* parent) {
    World& world = Engine::Current().GetWorld();
    object->VisitSubtree(true, [&](const GameObject& o) {
        for (const auto& c : o.Components())
            world.RegisterComponent(*c);
        return true;
    });
    GameObject* raw = world.AddRoot(std::move(object));
    // The tree has joined as a root and only now moves under its parent. Without keepWorld its
    // local values stay as built, so a local position of (1, 0, 0) is then measured from the
    // parent.
    if (parent)
        raw->SetParent(parent, /*keepWorld=*/false);
    return raw;
}

}  // namespace

namespace {

// Makes a built copy live: attaches it, applies the requested pose, then runs its callbacks.
GameObject* Place(std::unique_ptr<GameObject> object, GameObject* parent, const glm::vec3* position,
                  const glm::quat* rotation) {
    // Taken before the move, which leaves `object` empty.
    GameObject* root = object.get();
    Attach(std::move(object), parent);
    // Set after parenting, so the pose is a world pose whatever the parent is, and before the
    // callbacks, so that they find the object where it was asked to be.
    if (position)
        root->GetTransform()->SetPosition(*position);
    if (rotation)
        root->GetTransform()->SetRotation(*rotation);
    // The mark has to be cleared before the sync, and not sooner: until here the parent and the
    // pose were still changing.
    PrefabBuilderAccess::SetBuilding(*root, false);
    PrefabBuilderAccess::Sync(*root);
    return root;
}

}  // namespace

GameObject* PrefabBuilder::InstantiatePrefab(const Prefab& prefab, GameObject* parent,
                                             const glm::vec3* position, const glm::quat* rotation) {
    DocumentBuild build(prefab.Path());
    auto object = build.Node(prefab.Document().root);
    GameObject* root = object.get();
    build.ApplyFields([root](std::string_view p) { return p.empty() ? root : root->FindChild(p); });
    root->SetName(root->Name() + "(Clone)");
    // Set before the tree joins the world, so that adding and parenting it does not start
    // callbacks ahead of the final pose.
    PrefabBuilderAccess::SetBuilding(*root, true);
    return Place(std::move(object), parent, position, rotation);
}

namespace {

// A source component, its blank copy and the type whose field list drives the copying. The pairs
// are collected while the tree is built and worked through once the copies all exist.
struct CopyPair {
    const Component* from;
    Component* to;
    const ComponentType* type;
};

// The registered type that reproduces `c`. A class declared without ENGINE_COMPONENT (or a
// subclass that answers with its base's type) cannot be copied: an error naming the class.
const ComponentType& CopyTypeOf(const Component& c) {
    const ComponentType* type = c.RegisteredType();
    // The exact class must match. A subclass that answers with its base's type would otherwise be
    // created as the plain base and lose its own part.
    if (type && type->create && *type->cppType == typeid(c))
        return *type;
    const char* mangled = typeid(c).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // The demangled text is a malloc buffer that the caller must free, so it is copied into the
    // string first. Freeing null is allowed, which covers a failed demangling.
    const std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    throw std::runtime_error("cannot copy \"" + c.GetGameObject()->Name() + "\": its component " +
                             name + " has no registered type of its own");
}

}  // namespace

// The first pass creates the objects and blank components and notes each old address with its new
// one in `remap`. The second copies the fields and turns references over through that map. In a
// single pass, a reference to a sibling not yet copied would still lead to the original.
GameObject* PrefabBuilder::InstantiateCopy(const GameObject& original, GameObject* parent,
                                           const glm::vec3* position, const glm::quat* rotation) {
    std::unordered_map<const Object*, Object*> remap;
    std::vector<CopyPair> pairs;
    // A std::function, because the lambda has to call itself by name for the children.
    std::function<std::unique_ptr<GameObject>(const GameObject&)> copyNode =
        [&](const GameObject& src) -> std::unique_ptr<GameObject> {
        const Transform* st = src.GetTransform();
        const ComponentType* tt = &CopyTypeOf(*st);
        std::unique_ptr<Component> tc = tt->create();
        std::unique_ptr<Transform> transform(static_cast<Transform*>(tc.release()));
        auto dst = std::unique_ptr<GameObject>(new GameObject(src.Name(), std::move(transform)));
        dst->SetTag(src.Tag());
        dst->SetLayer(src.Layer());
        remap[&src] = dst.get();
        remap[st] = dst->GetTransform();
        pairs.push_back({st, dst->GetTransform(), tt});
        // Starts at 1: component 0 is the transform, which was created above and passed to the
        // constructor.
        for (std::size_t i = 1; i < src.Components().size(); ++i) {
            const Component& sc = *src.Components()[i];
            const ComponentType* type = &CopyTypeOf(sc);
            Component* dc = PrefabBuilderAccess::CopyComponent(sc, *dst, *type);
            remap[&sc] = dc;
            pairs.push_back({&sc, dc, type});
        }
        for (int i = 0; i < src.ChildCount(); ++i) {
            auto child = copyNode(*src.GetChild(i));
            PrefabBuilderAccess::AdoptChild(*dst, std::move(child));
        }
        PrefabBuilderAccess::SetActiveSelf(*dst, src.ActiveSelf());
        return dst;
    };

    auto object = copyNode(original);
    // A reference into the copied tree moves to the copy, and one to an object outside stays. A
    // field that points at the template's own child will point at the clone's child, but one that
    // points at an object elsewhere in the scene is shared. Null is not in the map and passes
    // through.
    CopyContext ctx{[&](Object* o) -> Object* {
        auto it = remap.find(o);
        return it == remap.end() ? o : it->second;
    }};
    for (const auto& p : pairs) {
        // Only the fields registered with the type are copied; other members keep what the factory
        // gave them.
        for (const FieldInfo& f : p.type->fields)
            f.Copy(*p.from, *p.to, ctx);
        if (p.type->isTransform)  // the fields were written directly
            static_cast<Transform*>(p.to)->NotePoseChange();
    }

    GameObject* root = object.get();
    root->SetName(original.Name() + "(Clone)");
    PrefabBuilderAccess::SetBuilding(*root, true);
    if (!parent) {
        // At the template's own world position.
        const Transform* ot = original.GetTransform();
        // For a root, local and world values are the same, so world values can be written as local
        // ones. A template at local x = 1 under an unrotated, unscaled parent at x = 10 gives a
        // clone at 11. An explicit pose is applied later, in Place, and replaces position or
        // rotation.
        root->GetTransform()->SetLocalPosition(ot->Position());
        root->GetTransform()->SetLocalRotation(ot->Rotation());
        root->GetTransform()->SetLocalScale(ot->LossyScale());
    }
    return Place(std::move(object), parent, position, rotation);
}

// A missing or malformed list gives an empty result, not an error. Entries that are not strings
// are skipped, and the others keep their order.
std::vector<std::string> PrefabBuilder::ReadBuildScenes() {
    std::vector<std::string> out;
    auto asset = Resources::Load<TextAsset>("scenes/build.json");
    if (!asset)
        return out;
    auto doc = nlohmann::json::parse(asset->GetText(), nullptr, false);
    if (!doc.is_object())
        return out;
    auto list = doc.find("scenes");
    if (list == doc.end() || !list->is_array())
        return out;
    for (const auto& s : *list)
        if (s.is_string())
            out.push_back(s.get<std::string>());
    return out;
}

// Null means that there is no such scene, while a scene that exists but is no JSON object throws,
// so the caller can tell the two apart. Broken syntax also ends in the throw, as parsing then
// gives a discarded value.
std::shared_ptr<const nlohmann::json> PrefabBuilder::LoadSceneDocument(const std::string& name) {
    auto asset = Resources::Load<TextAsset>("scenes/" + name + ".scene");
    if (!asset)
        return nullptr;
    auto doc = nlohmann::json::parse(asset->GetText(), nullptr, false);
    if (!doc.is_object())
        throw std::runtime_error("scene \"" + name + "\" is not a JSON object");
    return std::make_shared<const nlohmann::json>(std::move(doc));
}

// One build serves all the roots, so references can cross from one root to another and the object
// budget counts for the whole scene. The roots come back owned by the caller and not yet in the
// world.
std::vector<std::unique_ptr<GameObject>> PrefabBuilder::BuildSceneObjects(const nlohmann::json& doc,
                                                                          const std::string& name) {
    DocumentBuild build("scene " + name);
    std::vector<std::unique_ptr<GameObject>> roots;
    // A scene without "objects" is an empty scene, not an error.
    if (auto objects = doc.find("objects"); objects != doc.end()) {
        if (!objects->is_array())
            throw std::runtime_error("scene " + name + ": \"objects\" is not an array");
        for (const auto& node : *objects)
            roots.push_back(build.Node(node));
    }
    // Paths in a scene start with a root's name: "UI/Menu/Title" is split into "UI" and
    // "Menu/Title", and the second part is looked up below that root. Without a slash the whole
    // path is the root's name.
    build.ApplyFields([&roots](std::string_view path) -> GameObject* {
        auto slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        for (auto& r : roots) {
            if (r->Name() != first)
                continue;
            if (slash == std::string_view::npos)
                return r.get();
            // When the rest is not found here, the search goes on, since another root may have the
            // same name.
            if (GameObject* g = r->FindChild(path.substr(slash + 1)))
                return g;
        }
        return nullptr;
    });
    return roots;
}

void PrefabBuilder::AttachSceneObjects(std::vector<std::unique_ptr<GameObject>> roots) {
    // Held as Ref and not as raw pointers, because a callback in the last loop can destroy a root
    // that is still waiting its turn. Get then gives null and the root is skipped.
    std::vector<Ref<GameObject>> attached;
    for (auto& r : roots) {
        PrefabBuilderAccess::SetBuilding(*r, true);
        attached.emplace_back(Attach(std::move(r), nullptr));
    }
    // The whole scene is in place (and findable) before the first Awake, as in a loaded file.
    for (const Ref<GameObject>& r : attached)
        PrefabBuilderAccess::SetBuilding(*r, false);
    // Awake and OnEnable of every initially active object, before any Start.
    for (const Ref<GameObject>& r : attached)
        if (GameObject* root = r.Get())
            root->SyncSubtree();
}

// The tree is complete and its fields are read before the first root is attached, so a document
// that throws adds no object to the world.
void PrefabBuilder::BuildScene(const nlohmann::json& doc, Scene& scene) {
    AttachSceneObjects(BuildSceneObjects(doc, scene.Name()));
}

}  // namespace engine
