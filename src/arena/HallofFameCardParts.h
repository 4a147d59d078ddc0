#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// How the hall of fame's season cards reach the parts of their places: a component at a child
/// path (an empty reference when the document lacks it) and showing or hiding a part that may be
/// missing.
class HallofFameCardParts {
public:
    template <class T>
    static engine::Ref<T> At(engine::GameObject& root, const std::string& path) {
        engine::GameObject* found = root.FindChild(path);
        return engine::Ref<T>(found ? found->GetComponent<T>() : nullptr);
    }
    static void Show(engine::Component* part, bool shown) {
        if (part)
            part->GetGameObject()->SetActive(shown);
    }
};
