#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayoutHooks.h"
#include "engine/core/PrefabBuilder.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"

namespace engine {

std::vector<GameObject*> Scene::RootObjects() const {
    return roots_.Snapshot();
}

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
    object->GetTransform()->NoteParent(nullptr);
    GameObject* raw = object.get();
    active_->roots_.PushBack(std::move(object));
    return raw;
}

std::unique_ptr<GameObject> World::Detach(GameObject& object) {
    auto& list = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
    std::unique_ptr<GameObject> owned = list.Remove(object);
    object.parent_ = nullptr;
    object.scene_ = nullptr;
    object.GetTransform()->NoteParent(nullptr);
    return owned;
}

void World::MoveToSurvivors(GameObject& root) {
    if (root.scene_ == &survivors_ || root.destroyed_)
        return;
    std::unique_ptr<GameObject> owned = Detach(root);
    owned->scene_ = &survivors_;
    survivors_.roots_.PushBack(std::move(owned));
}

// ---- Registration ----------------------------------------------------------------------------

void World::RegisterComponent(Component& c) {
    if (c.indexSet_)
        return;
    c.order_ = ++nextOrder_;
    c.liveSlot_ = static_cast<std::uint32_t>(live_.size());
    live_.push_back(&c);
    // Only the phases the class overrides; a class that did not say gets them all.
    const FramePhases& p = c.Phases();
    const bool known = p.type && *p.type == typeid(c);
    const bool takes[3] = {!known || p.update, !known || p.lateUpdate, !known || p.fixedUpdate};
    for (int i = 0; i < 3; ++i) {
        c.phaseSlot_[i] = ~std::uint32_t(0);
        if (takes[i]) {
            c.phaseSlot_[i] = static_cast<std::uint32_t>(phases_[i].size());
            phases_[i].push_back(&c);
        }
    }
    index_.Add(c);
}

void World::UnregisterComponent(Component& c) {
    if (!c.indexSet_)
        return;
    index_.Remove(c);
    if (c.liveSlot_ < live_.size() && live_[c.liveSlot_] == &c) {
        live_[c.liveSlot_] = nullptr;
        ++liveHoles_;
    }
    for (int i = 0; i < 3; ++i)
        if (c.phaseSlot_[i] < phases_[i].size() && phases_[i][c.phaseSlot_[i]] == &c)
            phases_[i][c.phaseSlot_[i]] = nullptr;
}

void World::NoteEnabledChange(Component& c) {
    index_.SetEnabled(c, c.enabledState_);
    if (c.enabledState_ && !c.started_) {
        // Without frames in between (tools, tests) the queue drops what died meanwhile.
        if (pendingStart_.size() >= pendingStartKept_ * 2 + 64) {
            std::erase_if(pendingStart_, [](const Ref<Component>& r) { return !r; });
            pendingStartKept_ = pendingStart_.size();
        }
        pendingStart_.emplace_back(&c);
    }
    if (c.indexSet_ && c.indexSet_->layoutInput)
        layout_hooks::MarkChanged(c.gameObject_);
}

// ---- Destruction -----------------------------------------------------------------------------

void World::MarkForDestroy(Object& object, float delaySeconds) {
    if (delaySeconds > 0.0f) {
        delayedDestroy_.push_back({Ref<Object>(&object), Time::ScaledTime() + delaySeconds});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        if (go->destroyMarked_)
            return;
        go->destroyMarked_ = true;
        layout_hooks::MarkChanged(go);  // layout leaves it out from now on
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
    c.destroyed_ = true;
    c.SyncState();  // OnDisable when it was enabled
    if (c.awoken_)
        c.OnDestroy();
    Engine::Current().Routines().EndAllOf(c);
    GameObject* owner = c.gameObject_;
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    std::unique_ptr<Component> owned;
    if (it != list.end()) {
        owned = std::move(*it);
        list.erase(it);
    }
    UnregisterComponent(c);
    layout_hooks::MarkChanged(owner);
    c.KillLife();
}

void World::DestroySubtree(std::vector<GameObject*> roots) {
    std::vector<Ref<GameObject>> rootRefs(roots.begin(), roots.end());
    RoutineScheduler& routines = Engine::Current().Routines();
    // Callbacks may add children or components to the dying subtree; those go with it in a
    // further round, so nothing is freed that still counts as live.
    for (;;) {
        // Every object of the subtrees as they are now, parent before children.
        std::vector<Ref<GameObject>> order;
        bool fresh = false;
        for (const Ref<GameObject>& r : rootRefs) {
            if (GameObject* root = r.Get()) {
                root->VisitSubtree(true, [&](const GameObject& o) {
                    order.emplace_back(const_cast<GameObject*>(&o));
                    fresh = fresh || !o.destroyed_ ||
                            std::any_of(o.components_.begin(), o.components_.end(),
                                        [](const auto& c) { return !c->destroyed_; });
                    return true;
                });
            }
        }
        if (!fresh)
            break;
        // OnDisable, parent before children.
        std::vector<std::vector<Ref<Component>>> marked(order.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            GameObject* o = order[i].Get();
            if (!o)
                continue;
            o->destroyed_ = true;
            for (std::size_t k = 0; k < o->components_.size(); ++k) {
                Component* c = o->components_[k].get();
                if (c->destroyed_)
                    continue;
                c->destroyed_ = true;
                marked[i].emplace_back(c);
                c->SyncState();
            }
        }
        // OnDestroy, children before parent.
        for (std::size_t i = order.size(); i-- > 0;) {
            for (const Ref<Component>& ref : marked[i])
                if (Component* c = ref.Get(); c && c->awoken_)
                    c->OnDestroy();
        }
        // Routines and delayed calls end; the components leave the frame phases.
        for (const auto& list : marked) {
            for (const Ref<Component>& ref : list) {
                if (Component* c = ref.Get()) {
                    routines.EndAllOf(*c);
                    UnregisterComponent(*c);
                }
            }
        }
    }
    for (const Ref<GameObject>& r : rootRefs) {
        if (GameObject* root = r.Get()) {
            layout_hooks::MarkChanged(root->parent_);
            std::unique_ptr<GameObject> owned = Detach(*root);
            owned.reset();  // destructor empties every handle of the subtree
        }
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
    CompactLive();
}

void World::ProcessEndOfFrameDestruction() {
    // Delayed marks that are due.
    const double now = Time::ScaledTime();
    std::vector<Ref<Object>> due;
    std::erase_if(delayedDestroy_, [&](const Delayed& d) {
        if (!d.object)
            return true;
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
        std::vector<Ref<Object>> batch;
        batch.swap(pendingDestroy_);
        for (auto& ref : batch) {
            Object* o = ref.Get();
            if (!o)
                continue;
            // A marked object (or component) under a marked object goes with that object, so
            // the whole subtree gets its OnDisable calls before any OnDestroy.
            const GameObject* from = nullptr;
            if (auto* go = dynamic_cast<GameObject*>(o))
                from = go->parent_;
            else if (auto* c = dynamic_cast<Component*>(o))
                from = c->gameObject_;
            bool underMarked = false;
            for (const GameObject* a = from; a && !underMarked; a = a->parent_)
                underMarked = a->destroyMarked_;
            if (!underMarked)
                DestroyNow(*o);
        }
    }
    CompactLive();
}

void World::CompactLive() {
    // Holes are skipped by every walk; closing them once they are half the list keeps a
    // removal O(1) on average.
    if (liveHoles_ * 2 <= live_.size())
        return;
    std::erase(live_, nullptr);
    for (std::size_t i = 0; i < live_.size(); ++i)
        live_[i]->liveSlot_ = static_cast<std::uint32_t>(i);
    for (int p = 0; p < 3; ++p) {
        std::erase(phases_[p], nullptr);
        for (std::size_t i = 0; i < phases_[p].size(); ++i)
            phases_[p][i]->phaseSlot_[p] = static_cast<std::uint32_t>(i);
    }
    liveHoles_ = 0;
}

// ---- Scenes ----------------------------------------------------------------------------------

void World::RequestScene(std::variant<std::string, int> scene) {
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
        auto it = std::find(build.begin(), build.end(), name);
        if (it != build.end())
            index = static_cast<int>(it - build.begin());
    }
    // The new scene's objects are built (without callbacks) before the old scene goes, so a
    // malformed document leaves the loaded scene in place, as a missing one does.
    std::vector<std::unique_ptr<GameObject>> built;
    try {
        auto doc = PrefabBuilder::LoadSceneDocument(name);
        if (!doc)
            return;
        built = PrefabBuilder::BuildSceneObjects(*doc, name);
    } catch (const std::exception& e) {
        sceneErrors_.emplace_back(e.what());
        return;
    }

    // The old scene goes entirely: OnDisable, then OnDestroy, to completion (objects its
    // callbacks create in it go too).
    while (!active_->roots_.Empty())
        DestroySubtree(active_->RootObjects());
    CompactLive();

    auto scene = std::make_unique<Scene>();
    scene->name_ = name;
    scene->buildIndex_ = index;
    scene->valid_ = true;
    active_ = std::move(scene);
    PrefabBuilder::AttachSceneObjects(std::move(built));
    sceneLoaded_.Invoke(*active_);
}

std::vector<std::string> World::TakeSceneErrors() {
    std::vector<std::string> out;
    out.swap(sceneErrors_);
    return out;
}

// ---- Frame phases ----------------------------------------------------------------------------

template <class F>
void World::ForEachRunnable(int phase, F&& f) {
    // New components appended during the loop have not started, so they are skipped.
    const std::vector<Component*>& list = phases_[phase];
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (c && c->enabledState_ && c->started_)
            f(*c);
    }
}

void World::StartPhase() {
    // Only components enabled and active as the phase begins start now; one that a Start
    // call enables or creates starts in the next frame, wherever it stands in the order.
    // They start in registration order, whatever order they became enabled in.
    std::vector<Ref<Component>> due;
    due.swap(pendingStart_);
    std::erase_if(due, [](const Ref<Component>& r) {
        const Component* c = r.Get();
        return !c || !c->enabledState_ || c->started_;
    });
    std::sort(due.begin(), due.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        return a->order_ < b->order_;
    });
    for (const Ref<Component>& ref : due) {
        Component* c = ref.Get();
        if (c && c->enabledState_ && !c->started_) {
            c->started_ = true;
            c->Start();
        }
    }
}

void World::FixedUpdatePhase() {
    ForEachRunnable(2, [](Component& c) { c.FixedUpdate(); });
}
void World::UpdatePhase() {
    ForEachRunnable(0, [](Component& c) { c.Update(); });
}
void World::LateUpdatePhase() {
    ForEachRunnable(1, [](Component& c) { c.LateUpdate(); });
}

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
    while (!active_->roots_.Empty() || !survivors_.roots_.Empty()) {
        DestroySubtree(active_->RootObjects());
        DestroySubtree(survivors_.RootObjects());
    }
    pendingDestroy_.clear();
    delayedDestroy_.clear();
    CompactLive();
}

void World::VisitActive(const std::function<bool(const GameObject&)>& visit) const {
    for (const Scene* scene : {static_cast<const Scene*>(active_.get()), &survivors_}) {
        const bool more = scene->roots_.ForEach(
            [&](const GameObject& root) { return root.VisitSubtree(false, visit); });
        if (!more)
            return;
    }
}

}  // namespace engine
