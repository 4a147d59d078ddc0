#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// The identity of a battle unit: the object it sits on and its identifier, issued by
/// UnitManager when the unit is created. Units are told apart by their identifier.
class Unitbase : public engine::Component {
    ENGINE_COMPONENT(Unitbase)
public:
    /// The identifier; -1 until the unit was created.
    std::int64_t UnitGUID() const { return unitGUID; }

    /// The object the component sits on.
    engine::Ref<engine::GameObject> MyObject;

protected:
    /// Takes the object and a fresh identifier (UnitManager::createGUID).
    void Init();

    std::int64_t unitGUID = -1;
};
