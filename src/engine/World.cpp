/*
 * Owns the object trees of the scenes, the flat live_ list of components that the frame phases
 * walk, and the queues for destruction and scene loading. Requests are recorded first and carried
 * out later: MarkForDestroy feeds ProcessEndOfFrameDestruction, and RequestScene feeds
 * ApplyPendingScene. A destroyed component leaves a null slot in live_ until CompactLive runs, so
 * a loop in progress keeps its indices. Roots moved to survivors_ are passed over when a scene is
 * replaced, while DestroyAll takes both scenes.
 */
#include "engine/World.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PrefabBuilder.h"
#include "engine/Resources.h"
#include "engine/RoutineScheduler.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

// Returns a separate list of pointers, so DestroySubtree can walk it while Detach removes entries
// from roots_.
std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_)
        out.push_back(r.get());
    return out;
}

// An empty valid scene stands in until the first load, so AddRoot and ActiveScene have one to work
// with.
World::World() : active_(std::make_unique<Scene>()) {
    active_->name_ = "Untitled";
    active_->valid_ = true;
    survivors_.name_ = "DontDestroyOnLoad";
    survivors_.valid_ = true;
}

World::~World() = default;

GameObject* World::AddRoot(std::unique_ptr<GameObject> object) {
    object->scene_ = active_.get();
    object->parent_ = nullptr;
    GameObject* raw = object.get();
    active_->roots_.push_back(std::move(object));
    return raw;
}

// Finds the owning list through parent_, or scene_ for a root, so these must match the real owner.
// Ownership passes to the caller: dropping the result deletes the object, and keeping it means
// setting scene_ and parent_ again.
std::unique_ptr<GameObject> World::Detach(GameObject& object) {
    auto& list = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == list.end())
        throw std::logic_error("object is not where its parent says");
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    object.parent_ = nullptr;
    object.scene_ = nullptr;
    return owned;
}

void World::MoveToSurvivors(GameObject& root) {
    if (root.scene_ == &survivors_)
        return;
    std::unique_ptr<GameObject> owned = Detach(root);
    owned->scene_ = &survivors_;
    survivors_.roots_.push_back(std::move(owned));
}

// ---- Destruction -----------------------------------------------------------------------------

void World::MarkForDestroy(Object& object, float delaySeconds) {
    // A delayed request does not set destroyMarked_, so an immediate one can still overtake it. A
    // delay of 2 asked for at time 10 is held with dueTime 12.
    if (delaySeconds > 0.0f) {
        delayedDestroy_.push_back({Ref<Object>(&object), Time::TimeSinceStart() + delaySeconds});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        // One mark is enough: a second request in the same frame must not queue the object twice.
        if (go->destroyMarked_)
            return;
        go->destroyMarked_ = true;
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        if (c->destroyMarked_)
            return;
        c->destroyMarked_ = true;
    }
    pendingDestroy_.push_back(Ref<Object>(&object));
}

void World::DestroyComponentNow(Component& c) {
    if (c.destroyed_)
        return;
    if (dynamic_cast<Transform*>(&c))
        return;  // a transform goes only with its object
    // Set before the callbacks run, so a nested call for the same component returns at the check
    // above.
    c.destroyed_ = true;
    c.SyncState();  // OnDisable when it was enabled
    if (c.awoken_)
        c.OnDestroy();
    Engine::Current().Routines().EndAllOf(c);
    GameObject* owner = c.gameObject_;
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    // Keeps the component in memory until this method returns; erasing the list entry alone would
    // delete it before the live_ cleanup and KillLife below use it.
    std::unique_ptr<Component> owned;
    if (it != list.end()) {
        owned = std::move(*it);
        list.erase(it);
    }
    // The slot is emptied rather than erased, because a frame phase may be walking live_ by index
    // and would skip a component if later ones moved down.
    std::replace(live_.begin(), live_.end(), &c, static_cast<Component*>(nullptr));
    liveDirty_ = true;
    c.KillLife();
}

// Works in full passes: every OnDisable, then every OnDestroy, then the routines and live_ slots,
// and deletion last. The list holds handles instead of pointers because a callback may itself
// destroy an object further along; each pass skips handles that have become empty.
void World::DestroySubtree(std::vector<GameObject*> roots) {
    // Collect every object of the subtrees as they are now, parent before children.
    std::vector<Ref<GameObject>> order;
    for (GameObject* r : roots) {
        r->VisitSubtree(true, [&](const GameObject& o) {
            order.push_back(Ref<GameObject>(const_cast<GameObject*>(&o)));
            return true;
        });
    }
    // OnDisable, parent before children.
    for (auto& ref : order) {
        GameObject* o = ref.Get();
        if (!o)
            continue;
        o->destroyed_ = true;
        // Indexed with the size read again each turn, so the loop stays valid if a callback adds a
        // component to this object.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            c->destroyed_ = true;
            c->SyncState();
        }
    }
    // OnDestroy, children before parent; routines, delayed calls and handles end.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        // The second pass starts only after the whole subtree has been disabled, so no OnDestroy
        // here runs ahead of a pending OnDisable.
        GameObject* o = it->Get();
        if (!o)
            continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->awoken_)
                c->OnDestroy();
        }
    }
    RoutineScheduler& routines = Engine::Current().Routines();
    for (auto& ref : order) {
        GameObject* o = ref.Get();
        if (!o)
            continue;
        for (auto& c : o->components_) {
            routines.EndAllOf(*c);
            std::replace(live_.begin(), live_.end(), c.get(), static_cast<Component*>(nullptr));
        }
    }
    liveDirty_ = true;
    for (GameObject* r : roots) {
        // A callback above may already have deleted this root, or an earlier root may have taken
        // it along.
        if (!IsAlive(r))
            continue;
        std::unique_ptr<GameObject> owned = Detach(*r);
        owned.reset();  // destructor empties every handle of the subtree
    }
}

void World::DestroyNow(Object& object) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        if (go->destroyed_)
            return;
        DestroySubtree({go});
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        DestroyComponentNow(*c);
    }
}

void World::ProcessEndOfFrameDestruction() {
    // Delayed marks that are due.
    const double now = Time::TimeSinceStart();
    std::vector<Ref<Object>> due;
    std::erase_if(delayedDestroy_, [&](const Delayed& d) {
        if (!d.object)
            return true;
        // An entry due exactly now is taken too. Entries whose object is already gone were dropped
        // by the test above.
        if (d.dueTime > now)
            return false;
        due.push_back(d.object);
        return true;
    });
    for (auto& d : due)
        if (d)
            MarkForDestroy(*d, 0.0f);
    // OnDestroy callbacks may destroy more; keep going until nothing is pending.
    while (!pendingDestroy_.empty()) {
        // Swapped out because a callback that marks another object appends to pendingDestroy_,
        // which would upset a loop over it. The outer loop then handles the new entries in the
        // same call.
        std::vector<Ref<Object>> batch;
        batch.swap(pendingDestroy_);
        for (auto& ref : batch) {
            Object* o = ref.Get();
            if (!o)
                continue;
            // A marked object under another marked object goes with its ancestor.
            DestroyNow(*o);
        }
    }
    CompactLive();
}

void World::CompactLive() {
    if (!liveDirty_)
        return;
    std::erase(live_, nullptr);
    liveDirty_ = false;
}

// ---- Scenes ----------------------------------------------------------------------------------

void World::RequestScene(std::variant<std::string, int> scene) {
    // There is one slot, so of several requests made before ApplyPendingScene the last one wins.
    pendingScene_ = std::move(scene);
}

const std::vector<std::string>& World::BuildScenes() {
    if (!buildScenes_)
        buildScenes_ = PrefabBuilder::ReadBuildScenes();
    return *buildScenes_;
}

void World::ApplyPendingScene() {
    if (!pendingScene_)
        return;
    // Taken out before any callback runs, so a scene requested from OnDestroy or from a
    // scene-loaded handler is kept for the next call instead of being wiped.
    auto request = std::move(*pendingScene_);
    pendingScene_.reset();

    std::string name;
    int index = -1;
    const auto& build = BuildScenes();
    if (std::holds_alternative<int>(request)) {
        index = std::get<int>(request);
        if (index < 0 || index >= static_cast<int>(build.size()))
            return;  // no such scene
        name = build[static_cast<std::size_t>(index)];
    } else {
        name = std::get<std::string>(request);
        // A name outside the build list is still tried and keeps index -1; only a missing document
        // rejects it.
        auto it = std::find(build.begin(), build.end(), name);
        if (it != build.end())
            index = static_cast<int>(it - build.begin());
    }
    // Read before anything is destroyed, so a failed load costs nothing.
    auto doc = PrefabBuilder::LoadSceneDocument(name);
    if (!doc)
        return;  // a missing scene leaves the loaded one in place

    // The old scene goes entirely: OnDisable, then OnDestroy, to completion.
    DestroySubtree(active_->RootObjects());
    pendingDestroy_.clear();
    CompactLive();

    auto scene = std::make_unique<Scene>();
    scene->name_ = name;
    scene->buildIndex_ = index;
    scene->valid_ = true;
    // The new scene must be the active one before building, since AddRoot puts objects into
    // active_. Replacing the pointer also frees the old Scene, so references to it end here.
    active_ = std::move(scene);
    PrefabBuilder::BuildScene(*doc, *active_);
    sceneLoaded_.Invoke(*active_);
}

// ---- Frame phases ----------------------------------------------------------------------------

template <class F>
void World::ForEachRunnable(F&& f) {
    // New components appended during the loop have not started, so they are skipped.
    for (std::size_t i = 0; i < live_.size(); ++i) {
        // Null for a component destroyed earlier in this phase or since the last CompactLive.
        Component* c = live_[i];
        if (c && c->enabledState_ && c->started_)
            f(*c);
    }
}

void World::StartPhase() {
    // Fixes the end of the walk, so components added by a Start call wait for the next StartPhase.
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count && i < live_.size(); ++i) {
        Component* c = live_[i];
        if (c && c->enabledState_ && !c->started_) {
            // Set before the call, so code reached from Start already sees the component as
            // started and cannot start it twice.
            c->started_ = true;
            c->Start();
        }
    }
}

void World::FixedUpdatePhase() {
    ForEachRunnable([](Component& c) { c.FixedUpdate(); });
}
void World::UpdatePhase() {
    ForEachRunnable([](Component& c) { c.Update(); });
}
void World::LateUpdatePhase() {
    ForEachRunnable([](Component& c) { c.LateUpdate(); });
}

// Needs only awoken_, so components that are disabled or not yet started are told as well.
void World::BroadcastPause(bool paused) {
    for (std::size_t i = 0; i < live_.size(); ++i)
        if (Component* c = live_[i]; c && c->awoken_)
            c->OnApplicationPause(paused);
}

void World::BroadcastQuit() {
    for (std::size_t i = 0; i < live_.size(); ++i)
        if (Component* c = live_[i]; c && c->awoken_)
            c->OnApplicationQuit();
}

void World::DestroyAll() {
    DestroySubtree(active_->RootObjects());
    DestroySubtree(survivors_.RootObjects());
    pendingDestroy_.clear();
    delayedDestroy_.clear();
    CompactLive();
}

// Visits the active scene before the survivors; a false result from a subtree ends the walk for
// both.
void World::VisitActive(const std::function<bool(const GameObject&)>& visit) const {
    for (const Scene* scene : {static_cast<const Scene*>(active_.get()), &survivors_}) {
        for (const auto& root : scene->roots_)
            if (!root->VisitSubtree(false, visit))
                return;
    }
}

}  // namespace engine
