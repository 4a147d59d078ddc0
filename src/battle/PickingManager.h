#pragma once

#include <map>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "enums/BoardEnums.h"
#include "enums/ModeEnums.h"
#include "events/RaidInfo.h"
#include "foundation/MonoSingleton.h"

class StageUIController;
class Tile;

/// The placement board's manager. Here: the battle screen and the parents of both sides' unit
/// objects, wired by the battle scene, the per-frame placement step of the frame loop, the board's
/// tiles by kind and index with their positions, and the raid boss the boss-raid entry hands to
/// the raid battle.
class PickingManager : public MonoSingleton<PickingManager> {
    ENGINE_COMPONENT(PickingManager)
public:
    /// Placement, swap and merge by pointer; runs every frame before the battle, also while the
    /// battle is paused. Nothing to place yet.
    void PickingUpdate();

    /// The world position of a tile of a kind (ZUG::eTileType). A missing index falls back to
    /// tile 0 of the army-unit tiles and to tile 100 of the hero tiles; public tiles and any
    /// other kind give the zero point for a missing index or kind.
    glm::vec3 GetTilePos(ZUG::eTileType kind, int index) const;

    using TileMap = std::map<int, engine::Ref<Tile>>;
    /// The friendly army-unit tiles by index (in a hero battle the friendly public tiles).
    TileMap PlayerNormalTile;
    /// The friendly hero tiles by index.
    TileMap PlayerHeroTile;
    /// The opposing army-unit tiles by index (in a hero battle the opposing public tiles).
    TileMap EnemyNormalTile;
    /// The opposing hero tiles by index.
    TileMap EnemyHeroTile;

    /// The deck the next battle is played with; chosen by the screen that starts it.
    ZUG::eDeckIndex CurrentDeckIndex = ZUG::eDeckIndex::Non;

    /// The battle screen; set by the battle scene.
    engine::Ref<StageUIController> UIController;
    /// Parents of the friendly and of the opposing unit objects; set by the battle scene.
    engine::Ref<engine::GameObject> friendUnitParent;
    engine::Ref<engine::GameObject> enemyUnitParent;
    /// The raid boss to fight: the boss-raid state as the last raid-state reply gave it; absent
    /// before one was read. Kept across scene changes.
    std::optional<RaidInfo> CurrentBossInfo;
};
