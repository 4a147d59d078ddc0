/*
 * Keeps the table of component types that documents refer to by name, and fills child-widget
 * fields from it. Registration takes an emptied entry from Begin, then the type's Reflect appends
 * to it through AddField and AddChild. LinkChildren later walks the child list for one component.
 */
#include "engine/core/Reflection.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Instance() {
    // Built on first use, because registrations run from static initialisers in other .cpp files,
    // whose order is not fixed.
    static ComponentRegistry registry;
    return registry;
}

void LinkChildren(Component& component) {
    const ComponentType* type = component.RegisteredType();
    GameObject* self = component.GetGameObject();
    if (!type || !self)
        return;
    for (const ChildPath& child : type->children) {
        if (!child.rule.replacesLink && child.access->Linked(component))
            continue;
        // A missing child leaves the field as it was, while one without the wanted component sets
        // it to none.
        if (GameObject* at = self->FindChild(child.path))
            child.access->Link(component, *at);
    }
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = types_.find(std::string(name));
    return it == types_.end() ? nullptr : &it->second;
}

ComponentType& ComponentRegistry::Begin(const char* name, const std::type_info& cppType,
                                        std::unique_ptr<Component> (*create)(), bool isTransform) {
    auto [it, added] = types_.try_emplace(name);
    ComponentType& type = it->second;
    if (!added && *type.cppType != cppType) {
        // Documents could not tell the two apart; this runs before main, so it cannot throw.
        std::fprintf(stderr, "engine: two component types are registered as \"%s\"\n", name);
        std::abort();
    }
    // Registering the same type again starts from an empty entry, so its fields are not listed
    // twice.
    type = ComponentType{};
    type.name = name;
    type.cppType = &cppType;
    type.create = create;
    type.isTransform = isTransform;
    return type;
}

namespace detail {

void AddField(ComponentType& type, std::string name, std::unique_ptr<const FieldAccess> access) {
    type.fields.push_back(FieldInfo{std::move(name), std::move(access)});
}

void AddChild(ComponentType& type, std::string field, std::string path, ChildRule rule,
              std::unique_ptr<const ChildAccess> access) {
    type.children.push_back(ChildPath{std::move(field), std::move(path), rule, std::move(access)});
}

}  // namespace detail

}  // namespace engine
