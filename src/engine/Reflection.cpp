/*
 * Keeps component types by name and connects a component to the child objects that its type lists
 * by path.
 */
#include "engine/Reflection.h"

#include <cstdio>
#include <cstdlib>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Instance() {
    // Built on first use, so registrations that run before main find it whatever order the source
    // files initialise in.
    static ComponentRegistry registry;
    return registry;
}

void LinkChildren(Component& component) {
    const ComponentType* type = component.RegisteredType();
    GameObject* self = component.GetGameObject();
    if (!type || !self)
        return;
    for (const ChildPath& child : type->children) {
        // An existing link is kept unless the rule replaces it; a path that finds no child changes
        // nothing.
        if (!child.rule.replacesLink && child.access->Linked(component))
            continue;
        if (GameObject* at = self->FindChild(child.path))
            child.access->Link(component, *at);
    }
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = types_.find(std::string(name));
    return it == types_.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::Add(ComponentType type) {
    auto [it, added] = types_.try_emplace(type.name);
    if (!added && *it->second.cppType != *type.cppType) {
        // Documents could not tell the two apart; this runs before main, so it cannot throw.
        std::fprintf(stderr, "engine: two component types are registered as \"%s\"\n",
                     type.name.c_str());
        std::abort();
    }
    // Registering the same C++ type again overwrites the entry in place, so pointers to it stay
    // valid.
    it->second = std::move(type);
    return &it->second;
}

}  // namespace engine
