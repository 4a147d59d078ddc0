#pragma once

#include <memory>
#include <string_view>

namespace engine {

class Prefab;
class Resources;

// Models (".model"): a prefab document (name, components, children: named bones are plain
// children) plus the root's animation clips and optional default state:
//   {"name": "Knight", "clips": [{"name": "Idle", "length": 1.0, "frameRate": 30, "loop": true}],
//    "defaultState": "Idle", "components": [...], "children": [...]}
// Loading one gives a Prefab whose root carries an Animator with those clips (an Animator
// entry already on the root receives them, unless it lists its own), so a model is
// loaded and instantiated by path like any prefab.
class ModelLoader {
public:
    // Throws std::runtime_error with the reason when the text is not a model.
    static std::shared_ptr<Prefab> FromText(std::string_view json);
    // Registers the ".model" asset kind.
    static void Register(Resources& resources);
};

}  // namespace engine
