#include "engine/core/Object.h"

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PrefabBuilder.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {

std::uint64_t g_nextInstanceId = 0;

// Every object from its construction until it is destroyed. A raw pointer's liveness is read
// here, never from the object, whose memory may be gone. An open-addressing set of addresses:
// adding and removing cost a few probes and no allocation, whatever the number of objects.
class LiveSet {
public:
    void Insert(const Object* o) {
        if ((used_ + 1) * 2 > slots_.size())
            Grow();
        std::size_t i = Home(o);
        while (slots_[i] != nullptr && slots_[i] != kGone)
            i = (i + 1) & (slots_.size() - 1);
        if (slots_[i] == nullptr)
            ++used_;
        slots_[i] = o;
    }
    void Erase(const Object* o) {
        if (const std::size_t i = Find(o); i != kNone)
            slots_[i] = kGone;  // the probe chain through it stays whole
    }
    bool Contains(const Object* o) const { return Find(o) != kNone; }

private:
    static constexpr std::size_t kNone = ~std::size_t(0);
    inline static const Object* const kGone = reinterpret_cast<const Object*>(alignof(Object));

    // Objects are at least 16 bytes apart; neighbours in memory (made one after another) get
    // neighbouring slots, so making and destroying many objects walks the table in order.
    std::size_t Home(const Object* o) const {
        return static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(o) >> 4) &
               (slots_.size() - 1);
    }
    std::size_t Find(const Object* o) const {
        if (slots_.empty() || o == nullptr || o == kGone)
            return kNone;
        for (std::size_t i = Home(o);; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i] == o)
                return i;
            if (slots_[i] == nullptr)
                return kNone;
        }
    }
    void Grow() {
        std::vector<const Object*> old;
        old.swap(slots_);
        std::size_t live = 0;
        for (const Object* o : old)
            live += o != nullptr && o != kGone;
        std::size_t size = 64;
        while (size < live * 4)
            size *= 2;
        slots_.assign(size, nullptr);
        used_ = 0;
        for (const Object* o : old)
            if (o != nullptr && o != kGone)
                Insert(o);
    }

    std::vector<const Object*> slots_;
    std::size_t used_ = 0;  // live and gone slots: a probe ends only at an empty one
};

LiveSet& LiveObjects() {
    static LiveSet* live = new LiveSet();  // never destroyed: objects may outlive statics
    return *live;
}

}  // namespace

Object::Object() : life_(std::make_shared<ObjectLife>()), instanceId_(++g_nextInstanceId) {
    life_->object = this;
    LiveObjects().Insert(this);
}

Object::~Object() {
    KillLife();
}

void Object::KillLife() {
    if (life_ && life_->object) {
        life_->object = nullptr;
        LiveObjects().Erase(this);
    }
}

bool IsAlive(const Object* object) {
    return object && LiveObjects().Contains(object);
}

GameObject* Object::Instantiate(const std::shared_ptr<Prefab>& prefab, GameObject* parent) {
    return prefab ? PrefabBuilder::InstantiatePrefab(*prefab, parent, nullptr, nullptr) : nullptr;
}

GameObject* Object::Instantiate(const GameObject* original, GameObject* parent) {
    return original ? PrefabBuilder::InstantiateCopy(*original, parent, nullptr, nullptr) : nullptr;
}

GameObject* Object::Instantiate(const std::shared_ptr<Prefab>& prefab, const glm::vec3& position,
                                const glm::quat& rotation, GameObject* parent) {
    return prefab ? PrefabBuilder::InstantiatePrefab(*prefab, parent, &position, &rotation)
                  : nullptr;
}

GameObject* Object::Instantiate(const GameObject* original, const glm::vec3& position,
                                const glm::quat& rotation, GameObject* parent) {
    return original ? PrefabBuilder::InstantiateCopy(*original, parent, &position, &rotation)
                    : nullptr;
}

void Object::Destroy(Object* object, float delaySeconds) {
    if (!IsAlive(object))
        return;
    Engine::Current().GetWorld().MarkForDestroy(*object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
    if (!IsAlive(object))
        return;
    Engine::Current().GetWorld().DestroyNow(*object);
}

void Object::DontDestroyOnLoad(GameObject* object) {
    if (!IsAlive(object))
        return;
    // Only whole root objects move; for a child, its root goes (as the original platform did).
    GameObject* root = object;
    while (root->Parent())
        root = root->Parent();
    Engine::Current().GetWorld().MoveToSurvivors(*root);
}

}  // namespace engine
