/*
 * Gives each object an id and a shared life record, and offers the static calls that copy and
 * destroy objects. Copying goes to PrefabBuilder; destruction and survival across loads go to the
 * current engine's world, after an IsAlive check that turns calls on null or dead objects into
 * no-ops.
 */
#include "engine/Object.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PrefabBuilder.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {

namespace {
// Incremented before use, so the first object gets id 1.
std::uint64_t g_nextInstanceId = 0;
}

Object::Object() : life_(std::make_shared<ObjectLife>()), instanceId_(++g_nextInstanceId) {
    life_->object = this;
}

Object::~Object() {
    KillLife();
}

// Whoever still shares the record sees null from here on. Calling it again is harmless, as the
// destructor does after an earlier kill.
void Object::KillLife() {
    if (life_)
        life_->object = nullptr;
}

// Reads through the pointer, so the object's memory must still exist; a killed object not yet
// freed counts as dead.
bool IsAlive(const Object* object) {
    return object && object->Life() && object->Life()->object == object;
}

// Without a position and rotation, null pointers tell the builder that no pose was given.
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
