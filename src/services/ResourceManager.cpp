#include "services/ResourceManager.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(ResourceManager);

engine::GameObject* ResourceManager::Instantiate(const std::string& path) {
    std::shared_ptr<engine::Asset> asset;
    if (auto it = ResourceContainer.find(path); it != ResourceContainer.end()) {
        asset = it->second;
    } else {
        asset = engine::Resources::Load<engine::Asset>(path);
        // A missing asset is not remembered: the next call tries again.
        if (asset)
            ResourceContainer.emplace(path, asset);
    }
    if (!asset)
        return nullptr;
    auto prefab = std::dynamic_pointer_cast<engine::Prefab>(asset);
    if (!prefab)
        return nullptr;  // only object templates can be copied into the scene
    return engine::Object::Instantiate(prefab);
}

std::shared_ptr<engine::Asset> ResourceManager::Load(const std::string& path) {
    return engine::Resources::Load<engine::Asset>(path);
}
