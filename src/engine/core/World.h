#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/ComponentIndex.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

namespace engine {

class Component;
class GameObject;

// The objects of the running engine: the active scene, the objects kept across scene loads,
// the live components in creation order, pending destruction and the pending scene change.
class World {
public:
    World();
    ~World();

    Scene& ActiveScene() { return *active_; }
    Scene& Survivors() { return survivors_; }

    // Takes ownership of a new root object in the active scene.
    GameObject* AddRoot(std::unique_ptr<GameObject> object);
    // Removes an object from its parent's children or its scene's roots.
    std::unique_ptr<GameObject> Detach(GameObject& object);
    void MoveToSurvivors(GameObject& root);

    // A component joins the world (findable, frame phases) and leaves it when destroyed.
    void RegisterComponent(Component& component);
    void UnregisterComponent(Component& component);
    // Called as a component's enabled-and-active state flips.
    void NoteEnabledChange(Component& component);
    // The live components by type (for finds and modules).
    ComponentIndex& Index() { return index_; }

    // Destruction.
    void MarkForDestroy(Object& object, float delaySeconds);
    void DestroyNow(Object& object);
    void ProcessEndOfFrameDestruction();

    // Scenes.
    void RequestScene(std::variant<std::string, int> scene);
    bool HasPendingScene() const { return pendingScene_.has_value(); }
    // The scene asked for and not yet loaded (a name or a build index), if any.
    const std::optional<std::variant<std::string, int>>& PendingScene() const {
        return pendingScene_;
    }
    void ApplyPendingScene();
    Event<Scene&>& SceneLoadedEvent() { return sceneLoaded_; }
    // Why requested scenes failed to load (malformed documents), oldest first. Taken once.
    std::vector<std::string> TakeSceneErrors();
    // Names of the scenes in build order (read from "scenes/build.json" on first use).
    const std::vector<std::string>& BuildScenes();

    // Frame phases over the live components in creation order.
    void StartPhase();
    void FixedUpdatePhase();
    void UpdatePhase();
    void LateUpdatePhase();
    void BroadcastPause(bool paused);
    void BroadcastQuit();
    // Destroys every object of every scene (engine shutdown).
    void DestroyAll();

    // Every game object active in hierarchy: scene roots, then survivors; depth-first.
    void VisitActive(const std::function<bool(const GameObject&)>& visit) const;

private:
    void DestroySubtree(std::vector<GameObject*> roots);
    void DestroyComponentNow(Component& component);
    void CompactLive();
    template <class F>
    void ForEachRunnable(int phase, F&& f);

    std::unique_ptr<Scene> active_;
    Scene survivors_;
    ComponentIndex index_;
    // Every registered component in registration order (pause and quit), and per frame phase
    // (Update, LateUpdate, FixedUpdate) those whose class overrides it. A destroyed component
    // leaves a hole that a later compaction closes, so leaving costs O(1).
    std::vector<Component*> live_;
    std::vector<Component*> phases_[3];
    std::size_t liveHoles_ = 0;
    std::uint64_t nextOrder_ = 0;
    // Components that became enabled and have not started, in the order they became so.
    std::vector<Ref<Component>> pendingStart_;
    std::size_t pendingStartKept_ = 0;
    struct Delayed {
        Ref<Object> object;
        double dueTime;
    };
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<Delayed> delayedDestroy_;
    std::optional<std::variant<std::string, int>> pendingScene_;
    Event<Scene&> sceneLoaded_;
    std::optional<std::vector<std::string>> buildScenes_;
    std::vector<std::string> sceneErrors_;
};

}  // namespace engine
