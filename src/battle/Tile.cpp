#include "battle/Tile.h"

#include "engine/Reflection.h"
#include "engine/Transform.h"

ENGINE_REGISTER_COMPONENT(Tile);

void Tile::Reflect(engine::TypeBuilder<Tile>& b) {
    b.Field("index_", &Tile::index_);
}

void Tile::SetOnTile(engine::GameObject* obj) {
    ontileCharacterobject = obj;
    isOnUnit = true;
}

void Tile::ResetTile() {
    ontileCharacterobject = nullptr;
    isOnUnit = false;
}

glm::vec3 Tile::GetTilePosition() const {
    return GetTransform()->Position();
}
