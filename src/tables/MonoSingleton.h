#pragma once

#include <mutex>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "tables/RecursiveLock.h"

// Base of the game's manager components: at most one per type, reached from anywhere through
// GetInstance, which never fails. It returns the known manager; else the first live component of
// the type in the loaded scenes (which stays owned by its scene); else it attaches a new one to
// an object named after the type (found or created), kept across scene loads.
// T declares its name with ENGINE_COMPONENT(T) and registers itself in its .cpp
// (ENGINE_REGISTER_COMPONENT).
template <class T>
class MonoSingleton : public engine::Component {
public:
    static T* GetInstance() {
        std::lock_guard<RecursiveLock> lock(_syncObj);
        if (!_instance) {
            if (T* found = engine::Object::FindObjectOfType<T>())
                _instance = found;
        }
        if (!_instance) {
            engine::GameObject* host = engine::GameObject::Find(T::kTypeName);
            if (!host)
                host = engine::GameObject::Create(T::kTypeName);
            engine::Object::DontDestroyOnLoad(host);
            // The component's Awake runs inside AddComponent; a manager asking for itself
            // there finds this very component through the scan above.
            _instance = host->AddComponent<T>();
        }
        return _instance.Get();
    }

private:
    // Re-entrant: creating one manager may ask for others inside its creation callback.
    static inline RecursiveLock _syncObj;
    static inline engine::Ref<T> _instance;
};

// The same idea for plain classes; nothing derives from it today.
template <class T>
class Singleton_Nomal {
public:
    static T& Instance() {
        std::lock_guard<std::recursive_mutex> lock(_syncObj);
        if (!_instance)
            _instance = new T();
        return *_instance;
    }

private:
    static inline std::recursive_mutex _syncObj;
    static inline T* _instance = nullptr;
};
