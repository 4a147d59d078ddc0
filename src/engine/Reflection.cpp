#include "engine/Reflection.h"

#include "engine/Transform.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = types_.find(std::string(name));
    return it == types_.end() ? nullptr : &it->second;
}

void ComponentRegistry::Add(ComponentType type) {
    std::string name = type.name;
    types_.insert_or_assign(std::move(name), std::move(type));
}

}  // namespace engine
