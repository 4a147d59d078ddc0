#include "engine/Object.h"

#include <unordered_set>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PrefabBuilder.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {

namespace {

std::uint64_t g_nextInstanceId = 0;

// Every object from its construction until it is destroyed. A raw pointer's liveness is read
// here, never from the object, whose memory may be gone.
std::unordered_set<const Object*>& LiveObjects() {
    static std::unordered_set<const Object*> live;
    return live;
}

}  // namespace

Object::Object() : life_(std::make_shared<ObjectLife>()), instanceId_(++g_nextInstanceId) {
    life_->object = this;
    LiveObjects().insert(this);
}

Object::~Object() {
    KillLife();
}

void Object::KillLife() {
    if (life_ && life_->object) {
        life_->object = nullptr;
        LiveObjects().erase(this);
    }
}

bool IsAlive(const Object* object) {
    return object && LiveObjects().count(object) != 0;
}

GameObject* Object::Instantiate(const Prefab& prefab, GameObject* parent) {
    return PrefabBuilder::InstantiatePrefab(prefab, parent, nullptr, nullptr);
}

GameObject* Object::Instantiate(const GameObject& original, GameObject* parent) {
    return PrefabBuilder::InstantiateCopy(original, parent, nullptr, nullptr);
}

GameObject* Object::Instantiate(const Prefab& prefab, const glm::vec3& position,
                                const glm::quat& rotation, GameObject* parent) {
    return PrefabBuilder::InstantiatePrefab(prefab, parent, &position, &rotation);
}

GameObject* Object::Instantiate(const GameObject& original, const glm::vec3& position,
                                const glm::quat& rotation, GameObject* parent) {
    return PrefabBuilder::InstantiateCopy(original, parent, &position, &rotation);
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
