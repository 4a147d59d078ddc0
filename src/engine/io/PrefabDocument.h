#pragma once

#include <nlohmann/json.hpp>

namespace engine {

/// A parsed prefab or model document, as the resource folder loads it; the prefab builder makes
/// objects from it. It carries nlohmann, so only source files include it.
struct PrefabDocument {
    nlohmann::json root;
};

}  // namespace engine
