/*
 * Passes scene requests and queries on to the current engine's world and stores nothing itself.
 * Both load calls only file a request, so code right after them still runs with the old scene
 * active.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"

namespace engine {

void SceneManager::LoadScene(std::string_view name) {
    Engine::Current().GetWorld().RequestScene(std::string(name));
}

void SceneManager::LoadScene(int buildIndex) {
    Engine::Current().GetWorld().RequestScene(buildIndex);
}

Scene& SceneManager::GetActiveScene() {
    return Engine::Current().GetWorld().ActiveScene();
}

Event<Scene&>& SceneManager::SceneLoaded() {
    return Engine::Current().GetWorld().SceneLoadedEvent();
}

std::vector<std::string> SceneManager::TakeLoadErrors() {
    return Engine::Current().GetWorld().TakeSceneErrors();
}

}  // namespace engine
