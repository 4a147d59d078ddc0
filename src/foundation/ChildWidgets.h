#pragma once

#include <string_view>

#include "engine/GameObject.h"
#include "engine/Ref.h"

// Screens find their child widgets by fixed paths when they are created, unless the prefab
// already linked them.
template <class T>
void FindUnlessSet(engine::GameObject* root, engine::Ref<T>& field, std::string_view path) {
    if (field)
        return;
    if (engine::GameObject* child = root->FindChild(path))
        field = child->GetComponent<T>();
}
