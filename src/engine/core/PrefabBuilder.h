#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/io/PrefabDocument.h"

namespace engine {

class GameObject;
class Prefab;
class Scene;

// Builds objects from prefab and scene documents, and deep copies of live objects.
//
// Object document: {"name": "Popup", "tag": "Untagged", "layer": 0, "active": true,
//   "components": [{"type": "Transform", "position": [0, 0, 0]}, {"type": "Text", "text": "Hi",
//   "enabled": true, "target": "Top/Title"}], "children": [ ...object documents... ]}
// or a nested prefab instance: {"prefab": "prefab/Row", "name": "Row1", "active": false}.
// Reference fields hold paths from the document's root ("" is the root itself); in a scene the
// first segment names a root object. Scene document: {"objects": [ ...object documents... ]}.
class PrefabBuilder {
public:
    static GameObject* InstantiatePrefab(const Prefab& prefab, GameObject* parent,
                                         const glm::vec3* position, const glm::quat* rotation);
    static GameObject* InstantiateCopy(const GameObject& original, GameObject* parent,
                                       const glm::vec3* position, const glm::quat* rotation);

    static std::vector<std::string> ReadBuildScenes();
    // The scene document "scenes/<name>.scene"; nullptr when there is none. Throws
    // std::runtime_error when the file is not a JSON object.
    static std::shared_ptr<const nlohmann::json> LoadSceneDocument(const std::string& name);
    // Builds a scene's objects and reads their fields without running any callback. Throws
    // std::runtime_error naming the scene and the fault when the document is malformed.
    static std::vector<std::unique_ptr<GameObject>> BuildSceneObjects(const nlohmann::json& doc,
                                                                      const std::string& name);
    // Makes built objects roots of the active scene, then runs Awake and OnEnable of every
    // initially active one (all of them before any Start).
    static void AttachSceneObjects(std::vector<std::unique_ptr<GameObject>> roots);
    // Both steps into the active scene.
    static void BuildScene(const nlohmann::json& doc, Scene& scene);
};

}  // namespace engine
