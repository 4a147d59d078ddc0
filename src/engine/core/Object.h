#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/fwd.hpp>

namespace engine {

struct ObjectLife;
class GameObject;
class Component;
class Prefab;

// Base of everything that lives in a scene: game objects and components. Holds the life token
// that handles (Ref<T>) watch, and the static operations on scene objects.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // The object's name; a component answers with its game object's name.
    virtual const std::string& Name() const = 0;
    std::uint64_t InstanceId() const { return instanceId_; }
    const std::shared_ptr<ObjectLife>& Life() const { return life_; }

    // --- Static operations -------------------------------------------------------------------
    // A deep copy of a prefab or of a live object, with fresh components. The root is named
    // "<name>(Clone)". Without a parent the copy is a root of the active scene at the template's
    // own position; with one, it keeps the template's local values under that parent. A null
    // template makes nothing and gives nullptr.
    static GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab,
                                   GameObject* parent = nullptr);
    static GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
    static GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, const glm::vec3& position,
                                   const glm::quat& rotation, GameObject* parent = nullptr);
    static GameObject* Instantiate(const GameObject* original, const glm::vec3& position,
                                   const glm::quat& rotation, GameObject* parent = nullptr);

    // Marks a game object (with its subtree) or a component for destruction at the end of the
    // frame. With a delay, the mark is set once that many seconds of scaled time have passed.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    // Destroys at once (tools and tests).
    static void DestroyImmediate(Object* object);
    // Keeps a root object (and its subtree) alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    // All live components of type T on objects active in hierarchy in the loaded scenes, in
    // find order (scene roots, then survivors; depth-first; sibling order).
    template <class T>
    static std::vector<T*> FindObjectsOfType();
    template <class T>
    static T* FindObjectOfType();

protected:
    friend class Engine;
    friend class World;
    void KillLife();

private:
    std::shared_ptr<ObjectLife> life_;
    std::uint64_t instanceId_;
};

// The engine's null test: true for a live object, false for null or a destroyed one. It never
// reads the object (a destroyed object's memory is gone): it looks the address up among the live
// objects. An address the allocator has since handed to a new object reads as that object; a
// Ref<T> is the exact test for one particular object.
bool IsAlive(const Object* object);

}  // namespace engine
