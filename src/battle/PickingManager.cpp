#include "battle/PickingManager.h"

#include "battle/Tile.h"
#include "battle_ui/StageUIController.h"
#include "engine/Reflection.h"

ENGINE_REGISTER_COMPONENT(PickingManager);

namespace {

// The position of the tile at `index`, or of the tile at `fallback` when there is none (no
// fallback: -1); the zero point when neither stands.
glm::vec3 PositionIn(const PickingManager::TileMap& tiles, int index, int fallback) {
    for (const int key : {index, fallback}) {
        if (key < 0 && key != index)
            continue;
        if (const auto at = tiles.find(key); at != tiles.end())
            if (const Tile* tile = at->second.Get())
                return tile->GetTilePosition();
    }
    return glm::vec3(0.0f);
}

}  // namespace

void PickingManager::PickingUpdate() {}

glm::vec3 PickingManager::GetTilePos(ZUG::eTileType kind, int index) const {
    constexpr int kNoFallback = -1;
    switch (kind) {
        case ZUG::eTileType::PlayerNormal:
            return PositionIn(PlayerNormalTile, index, 0);
        case ZUG::eTileType::EnemyNormal:
            return PositionIn(EnemyNormalTile, index, 0);
        case ZUG::eTileType::PlayerHero:
            return PositionIn(PlayerHeroTile, index, 100);
        case ZUG::eTileType::EnemyHero:
            return PositionIn(EnemyHeroTile, index, 100);
        case ZUG::eTileType::PlayerPublic:
            return PositionIn(PlayerNormalTile, index, kNoFallback);
        case ZUG::eTileType::EnemyPublic:
            return PositionIn(EnemyNormalTile, index, kNoFallback);
        default:
            return glm::vec3(0.0f);
    }
}
