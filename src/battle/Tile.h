#pragma once

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "enums/BoardEnums.h"

/// One cell of a placement board: its index (the key in the board maps and the position that
/// inventory records store) and the unit object standing on it.
class Tile : public engine::Component {
    ENGINE_COMPONENT(Tile)
public:
    static void Reflect(engine::TypeBuilder<Tile>& builder);

    /// Marks the cell occupied by `obj`.
    void SetOnTile(engine::GameObject* obj);
    /// Frees the cell.
    void ResetTile();
    /// The cell's world position.
    glm::vec3 GetTilePosition() const;
    /// The tile itself.
    Tile* GetTileObject() { return this; }

    /// A unit stands on the cell.
    bool isOnUnit = false;
    /// The tile index, set in the board template.
    int index_ = 0;
    /// The occupant's object, or none.
    engine::Ref<engine::GameObject> ontileCharacterobject;
    /// The cell's kind, set when the board is built.
    ZUG::eTileType tiletype = ZUG::eTileType::Non;
};
