#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ChildList.h"
#include "engine/core/Event.h"

namespace engine {

class GameObject;

// A loaded scene: its name, build index and root objects.
class Scene {
public:
    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    std::vector<GameObject*> RootObjects() const;
    bool IsValid() const { return valid_; }

private:
    friend class World;
    friend class GameObject;
    std::string name_;
    int buildIndex_ = -1;
    bool valid_ = false;
    ChildList roots_;
};

// Scenes are JSON documents "scenes/<name>.scene" in the resource folder; "scenes/build.json"
// ({"scenes": ["First", "Second", ...]}) gives the build indexes. A load replaces the loaded
// scene (objects kept with DontDestroyOnLoad stay) at the start of the next frame.
class SceneManager {
public:
    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    static Scene& GetActiveScene();
    // Fires after the new scene's objects ran Awake and OnEnable, before any of their Start.
    static Event<Scene&>& SceneLoaded();
    // A requested scene whose document is malformed is not loaded (the loaded scene stays);
    // this returns the reasons, oldest first, and forgets them.
    static std::vector<std::string> TakeLoadErrors();
};

}  // namespace engine
