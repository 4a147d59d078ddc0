#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "battle/ViewRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "enums/BoardEnums.h"
#include "enums/ModeEnums.h"
#include "enums/UnitEnums.h"
#include "state/RaidInfo.h"
#include "state/RequestCallback.h"
#include "tables/MonoSingleton.h"

class BattleView;
class BoardView;
class CharacterData;
class HeroPvpRivalDeckData;
class InventoryData;
class NPCData;
class PvpRivalDeckData;
class Tile;
class Unit;

/// The placement board: both sides' tiles by kind and index, built from the board templates of
/// the battle mode; the player's saved deck placed on it; the opposing units of the mode (stage
/// monsters, an arena or hero-arena rival's deck, the raid boss); and placement, swap and merge
/// by pointer before the battle. It also holds the deck being played and the raid boss being
/// fought, which the screens that start a battle set before loading the battle scene. Created on
/// first use and kept for the whole run; the boards themselves are scene objects.
class PickingManager : public MonoSingleton<PickingManager> {
    ENGINE_COMPONENT(PickingManager)
public:
    using TileMap = std::map<int, engine::Ref<Tile>>;
    using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

    static constexpr const char* kFriendTiles = "prefab/Ingame/FriendTileList";
    static constexpr const char* kEnemyTiles = "prefab/Ingame/EnemyTileList";
    static constexpr const char* kHeroBattleFriendTiles = "prefab/Ingame/HeroBattle_FriendTileList";
    static constexpr const char* kHeroBattleEnemyTiles = "prefab/Ingame/HeroBattle_EnemyTileList";
    static constexpr const char* kArenaMap = "Model_zug/BG/Maps/Stage_Mountain";
    static constexpr const char* kMapFolder = "Model_zug/BG/Maps/";
    static constexpr const char* kMergeLevelUp = "prefab/Ingame/MergeLvUp";
    /// Where a unit taken from the inventory waits until the pointer moves it.
    static constexpr float kParkedCoordinate = 300.0f;
    /// The enemy tile the raid boss stands on.
    static constexpr int kRaidBossTile = 25;

    // --- The board ----------------------------------------------------------------------------
    /// Both boards of the mode; IsCreatetile then holds.
    void CreateAllTile();
    /// The friendly board: in a hero battle the public tiles of its five tile groups, with the
    /// groups and the formation anchors; otherwise the hero tiles (tag "HeroTile") and the army
    /// tiles.
    void CreatePlayerTile();
    /// The opposing board, the same way (tag "EnemyHeroTile" for its hero tiles).
    void CreateEnemyTile();
    /// Destroys both boards, empties the four maps and the four lists; IsCreatetile is cleared.
    void DestroyAllTile();
    /// Shows or hides both boards.
    void AllTileSetActive(bool show);
    /// The tile of a kind and index: hero kinds from their hero maps, the opposing army and
    /// public kinds from EnemyNormalTile, Non and the friendly army and public kinds from
    /// PlayerNormalTile; null for a missing index or an unknown kind.
    Tile* GetTileObject(ZUG::eTileType kind, int index) const;
    /// The world position of a tile of a kind. A missing index falls back to tile 0 of the
    /// army-unit tiles and to tile 100 of the hero tiles; public tiles and any other kind give
    /// the zero point for a missing index or kind.
    glm::vec3 GetTilePos(ZUG::eTileType kind, int index) const;
    /// Heroes on the friendly board: the occupied hero tiles (outside a hero battle) plus the
    /// army or public tiles whose occupant is a hero.
    int GetCurrentHeroUnitCount() const;
    /// Whether a sibling tile in the tile's group (same parent) carries a hero; false for a null
    /// tile or one without a parent.
    bool CheckTileGroupHeroUnit(const Tile* tile) const;

    // --- Decks and enemies --------------------------------------------------------------------
    /// Places the deck being played (an empty arena deck takes the Normal deck's placement and
    /// shares its records); a record whose position has no tile keeps it, and of two records on
    /// one position the first placed keeps it, the other becomes unplaced.
    void LoadPlayerDeck();
    /// The hero-battle deck on the public tiles, then the saved formation is asked for.
    void LoadHeroBattlePlayerDeck();
    /// A friendly hero or army unit of the record on the tile of that index; nothing for an
    /// unknown character, a missing model, another unit type or a team other than Friend
    /// (beyond the set-up).
    Unit* CreatePlayerCharacter(const std::shared_ptr<InventoryData>& record,
                                ZUG::eUnitTeamType teamType, int tileIndex);
    /// The monsters of a normal stage (a stage above the stage count plays the last cleared
    /// stage) with its map.
    void LoadStageEnemy(int StageID);
    /// The monsters of a daily-dungeon stage with its map.
    void LoadDailyStageEnemy(int ModeID, int StageID);
    /// One monster with the NPC row's factors on attack (att), defence and HP (def).
    Unit* CreateEnemyCharacter(const NPCData* npc);
    /// The arena rival's units with the arena map.
    void LoadArenaTargetDeck(const PvpRivalDeckData& deck);
    /// One unit of the arena rival's deck.
    Unit* CreateArenaRivalDeck(int Char_Index, int Pos);
    /// The hero-arena rival's units, formation and formation buff.
    void LoadHeroBattleRivalDeck(const HeroPvpRivalDeckData& data);
    /// One unit of the hero-arena rival, on the opposing public tiles.
    Unit* CreateHeroBattleRivalDeck(int Char_Index, int Pos);
    /// The raid boss of CurrentBossInfo at the spot of opposing tile 25, with its map and its HP
    /// bar.
    void LoadBossRaidEnemy();
    /// The saved hero-battle formation arrived: on success it becomes the player's formation.
    void ReciveMyFormation(const WebRequestPtr& request, bool isSuccess);

    // --- Placement by pointer -----------------------------------------------------------------
    /// Placement, swap and merge by pointer; runs every frame before the battle, also while the
    /// battle is paused.
    void PickingUpdate();
    /// A drop on the tile under the pointer for a unit of `unittype` (1 army, 2 hero).
    void PickingCheck(int unittype, Unit* unit);
    /// The character two records merge into: the next tier of their character when their
    /// army_idx differ and their char_code agree; -1 otherwise or at the tier cap.
    int MergeCharacter(const InventoryData* armyindexL, const InventoryData* armyindexR) const;
    /// MergeCharacter, also keeping the pair (or none for -1) as MergeTargetL/R.
    int CheckMergeUnit(const std::shared_ptr<InventoryData>& armyindexL,
                       const std::shared_ptr<InventoryData>& armyindexR);
    /// Highlights the tiles of the units the selected unit merges with.
    void UnitPikcingMergeAssist(Unit* CurSelectUnit);
    /// The dragged unit takes the target's tile and the target the tile the dragged unit was
    /// lifted from (nothing for different types outside a hero battle; a unit from the
    /// inventory ends its drag instead).
    void UnitTilePositionSwap(Unit* SwapTartgetUnit);
    /// `ToField` takes the tile of `ToInven`, which returns to the inventory.
    void InvenToFieldSwap(Unit* ToInven, Unit* ToField);
    /// Ends a drag without a placement: back to its tile (over the sell button, or lifted from
    /// the board and not over the inventory board), otherwise to the inventory.
    void DestroyPickingTargetObject();
    /// A drag ended over the sell button: the unit goes back to its tile.
    void SellPopupMouseUp();
    /// Starts dragging the record's unit from the inventory; nothing while a unit is dragged.
    void CreatePickingTargetCharacter(const std::shared_ptr<InventoryData>& invendata);
    /// The inventory board shows the record's type again, rebuilt with every unplaced record.
    void AddInvenItem(const std::shared_ptr<InventoryData>& invendata);
    /// Removes the record's card from the cards under `InvenParent`.
    void DeleteInvenItem(const std::shared_ptr<InventoryData>& invenData,
                         engine::GameObject* InvenParent);
    /// The reply of a merge request for the pair `left` and `right` (the pair travels with its
    /// own request): on success with a merged record, the two leave the deck and the merged
    /// unit stands on its tile; in every case MergeTargetL/R are cleared.
    void MergeResultCallBack(const WebRequestPtr& www, bool isSuccess,
                             const std::shared_ptr<InventoryData>& left,
                             const std::shared_ptr<InventoryData>& right);
    /// The merged army unit of `invendata` on the friendly army tile of that index, with its
    /// level-up label.
    Unit* MergeCreateCharacter(const std::shared_ptr<InventoryData>& invendata, int TileIndex);

    // --- Fields -------------------------------------------------------------------------------
    /// The friendly army-unit tiles by index (in a hero battle the friendly public tiles).
    TileMap PlayerNormalTile;
    /// The friendly hero tiles by index (empty in a hero battle).
    TileMap PlayerHeroTile;
    /// The opposing army-unit tiles by index (in a hero battle the opposing public tiles).
    TileMap EnemyNormalTile;
    /// The opposing hero tiles by index.
    TileMap EnemyHeroTile;
    /// Hero battle: the tile groups and the formation anchors of each side, in template order.
    ObjectList PlayerTileGroupList;
    ObjectList EnemyTileGroupList;
    ObjectList PlayerFormationList;
    ObjectList EnemyFormationList;
    /// Parent of the map model; set by the battle scene.
    engine::Ref<engine::GameObject> BGParent;
    /// Units whose tiles show the merge-partner look while a unit is dragged.
    std::vector<engine::Ref<Unit>> MergeAssistList;

    /// The battle's heads-up display; set by the battle scene, none without one.
    ViewRef<BattleView> UIController;
    /// Parents of the friendly and of the opposing unit objects; set by the battle scene.
    engine::Ref<engine::GameObject> friendUnitParent;
    engine::Ref<engine::GameObject> enemyUnitParent;
    /// The instantiated board templates.
    engine::Ref<engine::GameObject> friendTileParent;
    engine::Ref<engine::GameObject> enemyTileParent;
    /// Parent of the inventory cards and the inventory board; set by the board.
    engine::Ref<engine::GameObject> invenParent;
    /// The merge board; it binds itself when it is created, none without one.
    ViewRef<BoardView> invenController;
    /// The unit object being dragged, or none.
    engine::Ref<engine::GameObject> pickingTargetObject;
    /// The tile the dragged unit was lifted from; none for a unit from the inventory.
    engine::Ref<Tile> SelectUnitTile;
    /// The dragged unit was lifted from the board.
    bool PutFieldUnit = false;
    int TileVerticalCount = 7;
    int TileHorizontalCount = 7;
    float Tileinterval = 12.0f;
    bool IsCreatetile = false;
    float FriendPowerRating = 0.0f;
    float EnemyPowerRating = 0.0f;
    /// The pair of the merge last checked or highlighted; a merge request carries its own.
    std::shared_ptr<InventoryData> MergeTargetL;
    std::shared_ptr<InventoryData> MergeTargetR;
    /// The deck played in the battle (ZUG::eDeckIndex); -1 until a screen sets it.
    int CurrentDeckIndex = -1;
    /// The raid boss to fight; absent until the boss-raid screen read it.
    std::optional<RaidInfo> CurrentBossInfo;

private:
    // The dragged unit, or null.
    Unit* DraggedUnit() const;
    bool IsHeroBattle() const;
    // Builds one side's board from its template; `friendly` chooses the maps and lists.
    void CreateSideTiles(bool friendly);
    // A unit component of the row's type on a model (hero: HeroUnit, army: Unit); null for any
    // other type.
    static Unit* AddUnitOfType(engine::GameObject* model, const CharacterData& row);
    // The shared steps of an opposing unit: tag, list, parent and the half turn.
    void FinishEnemy(Unit& unit);
    // An opposing unit of a plain table row on the tile of that kind's index.
    Unit* CreateRivalUnit(int Char_Index, int Pos, bool heroBattle);
    // Places a map model under BGParent at scale 10.
    void PlaceMap(const std::string& path);
    // The stage monsters of a row's NPC list and map.
    template <class Row>
    void LoadMonsters(const Row* row);
    // Step 1.2.1 of a release: the pick star hidden, the merge looks cleared.
    void ClearMergeAssist(Unit* dragged);
    // The drop on a unit under the pointer.
    void DropOnUnit(Unit* dragged, Unit* target);
    // Sends the merge of the dragged unit's record and the target's, removes both sources.
    void RequestMerge(Unit* dragged, Unit* target, int code, bool effectSound);
    // Ends the drag state of a release.
    void EndRelease();
};
