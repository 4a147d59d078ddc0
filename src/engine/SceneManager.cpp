/*
 * Passes scene calls to the current engine's world and keeps no state here; loading by name or
 * index only records a request, which the world carries out later in ApplyPendingScene.
 */
#include "engine/SceneManager.h"

#include "engine/Engine.h"
#include "engine/World.h"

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
