#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/io/Resources.h"
#include "tables/MonoSingleton.h"

// Loads resources by path once per run and hands out fresh copies of object templates.
class ResourceManager : public MonoSingleton<ResourceManager> {
    ENGINE_COMPONENT(ResourceManager)
public:
    // A new copy of the object template at `path` in the current scene, or nullptr when the
    // resource is missing or is not an object template.
    engine::GameObject* Instantiate(const std::string& path);
    // The asset at `path`, loaded without the cache.
    std::shared_ptr<engine::Asset> Load(const std::string& path);

    // Every asset loaded through Instantiate, by path; entries are never removed.
    std::unordered_map<std::string, std::shared_ptr<engine::Asset>> ResourceContainer;
};
