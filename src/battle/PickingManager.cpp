/*
 * Builds the tiles of both sides, fills them with units from the stored deck, the stage tables or
 * a rival's deck, and lets the player lift, drop, swap and merge friendly units with the pointer.
 * The tiles must stand before a deck is loaded, because the loaders find their places through the
 * tile maps. During a drag, pickingTargetObject is the model in hand, SelectUnitTile the tile it
 * left, and PutFieldUnit tells a unit lifted off the board from one made out of an inventory card;
 * the drop methods choose their outcome from these three, and EndRelease clears them. A merge is
 * sent to the server first, and the new unit appears once the reply reaches MergeResultCallBack.
 */
#include "battle/PickingManager.h"

#include "battle/ScreenPrefabs.h"

#include <string>
#include <utility>

#include "battle/BattleManager.h"
#include "battle/BattleReplies.h"
#include "battle/BattleView.h"
#include "battle/BoardView.h"
#include "battle/CollisionManager.h"
#include "battle/HeroUnit.h"
#include "battle/InvenCardView.h"
#include "battle/LevelUpMarker.h"
#include "battle/RaidBossUnit.h"
#include "battle/State_Die.h"
#include "battle/State_Idle.h"
#include "battle/Tile.h"
#include "battle/Unit.h"
#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/scene/Collider.h"
#include "enums/ArmyListEnums.h"
#include "platform/WebRequest.h"
#include "services/ResourceManager.h"
#include "services/SoundManager.h"
#include "state/GameData.h"
#include "state/HeroPvpRivalDeckData.h"
#include "state/InventoryData.h"
#include "state/ModeManager.h"
#include "state/PvpRivalDeckData.h"
#include "state/StageRequests.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"
#include "tables/StageDatas.h"
#include "tables/StaticTable.h"

ENGINE_REGISTER_COMPONENT(PickingManager);

namespace {

constexpr const char* kFriendHeroTag = "HeroTile";
constexpr const char* kEnemyHeroTag = "EnemyHeroTile";
constexpr const char* kTileGroups = "TileGroupParent";
constexpr const char* kFormationAnchors = "FormationPosParent";

// The position of the tile at `index`, or of the tile at `fallback` when there is none (no
// fallback: -1); the zero point when neither stands.
glm::vec3 PositionIn(const PickingManager::TileMap& tiles, int index, int fallback) {
    // With index 7 and fallback 0, key 7 is tried and then key 0. With fallback -1, only 7 is
    // tried. A key whose tile reference has gone dead counts as missing and moves on to the next
    // one.
    for (const int key : {index, fallback}) {
        // Drops a negative fallback only. A negative index is still looked up, since there key
        // equals index.
        if (key < 0 && key != index)
            continue;
        if (const auto at = tiles.find(key); at != tiles.end())
            if (const Tile* tile = at->second.Get())
                return tile->GetTilePosition();
    }
    return glm::vec3(0.0f);
}

// Null covers two cases: no entry for the index, and an entry whose tile no longer exists. Callers
// need not tell them apart.
Tile* TileIn(const PickingManager::TileMap& tiles, int index) {
    const auto at = tiles.find(index);
    return at == tiles.end() ? nullptr : at->second.Get();
}

// Null also when the character table is not loaded, so the creators below have one check for both
// an unknown code and a missing table.
const CharacterData* Character(int code) {
    return GameBalance::characterData ? GameBalance::characterData->GetCharacter(code) : nullptr;
}

// The opposing side's colouring of a model: the same path with "R" as its last letter.
std::string EnemyModel(const std::string& model) {
    // Works on a copy, so the path in the shared table row stays as it is: a path ending in "B"
    // comes back ending in "R". The empty check matters because back() on an empty string is
    // undefined.
    std::string path = model;
    if (!path.empty())
        path.back() = 'R';
    return path;
}

engine::GameObject* InstantiateModel(const std::string& path) {
    return ResourceManager::GetInstance()->Instantiate(path);
}

Unit* UnitOf(engine::GameObject* object) {
    return object ? object->GetComponent<Unit>() : nullptr;
}

void ShowStar(Unit& unit, bool show) {
    if (engine::GameObject* star = unit.FieldPickingStar.GetGameObject())
        star->SetActive(show);
}

void SetCollider(Unit& unit, bool enabled) {
    if (engine::Collider* collider = unit.MyCollider.Get())
        collider->SetEnabled(enabled);
}

// The cast checks no range, so CurrentDeckIndex has to hold a real deck number before a loader or
// a merge reply uses it.
ZUG::eDeckIndex DeckOf(int index) {
    return static_cast<ZUG::eDeckIndex>(index);
}

}  // namespace

// --- The board --------------------------------------------------------------------------------

bool PickingManager::IsHeroBattle() const {
    // Read afresh on each call. The tile layout built under one mode must be used under the same
    // mode, because hero battle fills only the normal maps while the other modes split heroes off
    // into their own.
    return ModeManager::GetInstance()->ModeType == ZUG::eIngameModeType::HeroBattle;
}

// Nothing old is cleared here. Call DestroyAllTile before building a second time, or the group and
// formation lists would gain the new entries behind the old ones.
void PickingManager::CreateAllTile() {
    CreatePlayerTile();
    CreateEnemyTile();
    IsCreatetile = true;
}

void PickingManager::CreatePlayerTile() {
    CreateSideTiles(true);
}

void PickingManager::CreateEnemyTile() {
    CreateSideTiles(false);
}

// Builds one side in one of two layouts. In hero battle both unit types share the tiles, so all of
// them go into the normal map, and the tile groups and formation anchors are listed too. Otherwise
// the tag on each tile decides between the hero map and the normal map.
void PickingManager::CreateSideTiles(bool friendly) {
    TileMap& normal = friendly ? PlayerNormalTile : EnemyNormalTile;
    TileMap& heroes = friendly ? PlayerHeroTile : EnemyHeroTile;
    engine::Ref<engine::GameObject>& parent = friendly ? friendTileParent : enemyTileParent;
    if (IsHeroBattle()) {
        engine::GameObject* board =
            InstantiateModel(friendly ? kHeroBattleFriendTiles : kHeroBattleEnemyTiles);
        // Stored before the null check, so a board that could not be made leaves the parent null
        // and the maps without new entries.
        parent = board;
        if (board == nullptr)
            return;
        const auto kind = friendly ? ZUG::eTileType::PlayerPublic : ZUG::eTileType::EnemyPublic;
        ObjectList& groups = friendly ? PlayerTileGroupList : EnemyTileGroupList;
        ObjectList& anchors = friendly ? PlayerFormationList : EnemyFormationList;
        if (engine::GameObject* groupParent = board->FindChild(kTileGroups)) {
            for (int g = 0; g < groupParent->ChildCount(); ++g) {
                engine::GameObject* group = groupParent->GetChild(g);
                for (Tile* tile : group->GetComponentsInChildren<Tile>(true)) {
                    tile->tiletype = kind;
                    // index_ is the key, so it must be unique across all groups of the side; a
                    // later tile with the same index would replace the earlier one in the map.
                    normal[tile->index_] = tile;
                }
                // Groups are listed in child order, so the entry at position g is child g,
                // provided the list was empty at the start.
                groups.emplace_back(group);
            }
        }
        if (engine::GameObject* anchorParent = board->FindChild(kFormationAnchors))
            for (int a = 0; a < anchorParent->ChildCount(); ++a)
                anchors.emplace_back(anchorParent->GetChild(a));
        return;
    }
    engine::GameObject* board = InstantiateModel(friendly ? kFriendTiles : kEnemyTiles);
    parent = board;
    if (board == nullptr)
        return;
    const char* heroTag = friendly ? kFriendHeroTag : kEnemyHeroTag;
    for (Tile* tile : board->GetComponentsInChildren<Tile>(true)) {
        // Hero and normal indices should not overlap on the player's side: LoadPlayerDeck looks a
        // position up in the normal map first, and an index found there would hide the hero tile
        // with the same number.
        if (tile->GetGameObject()->CompareTag(heroTag)) {
            tile->tiletype = friendly ? ZUG::eTileType::PlayerHero : ZUG::eTileType::EnemyHero;
            heroes[tile->index_] = tile;
        } else {
            tile->tiletype = friendly ? ZUG::eTileType::PlayerNormal : ZUG::eTileType::EnemyNormal;
            normal[tile->index_] = tile;
        }
    }
}

// Removes both boards and everything that points into them, so that no later lookup returns a tile
// of a destroyed board. Units are not removed here, as they are parented to friendUnitParent and
// enemyUnitParent rather than to the board.
void PickingManager::DestroyAllTile() {
    for (engine::Ref<engine::GameObject>* board : {&friendTileParent, &enemyTileParent}) {
        if (engine::GameObject* object = board->Get())
            Destroy(object);
        *board = nullptr;
    }
    for (TileMap* map : {&PlayerNormalTile, &PlayerHeroTile, &EnemyNormalTile, &EnemyHeroTile})
        map->clear();
    for (ObjectList* list :
         {&PlayerTileGroupList, &EnemyTileGroupList, &PlayerFormationList, &EnemyFormationList})
        list->clear();
    IsCreatetile = false;
}

// Changes only whether the boards are active. The maps keep their entries, so tiles can still be
// looked up while hidden.
void PickingManager::AllTileSetActive(bool show) {
    for (const engine::Ref<engine::GameObject>* board : {&friendTileParent, &enemyTileParent})
        if (engine::GameObject* object = board->Get())
            object->SetActive(show);
}

// The public kinds of hero battle read the normal maps, where CreateSideTiles put those tiles.
// There is no fallback tile here, unlike in GetTilePos: a missing index gives null.
Tile* PickingManager::GetTileObject(ZUG::eTileType kind, int index) const {
    switch (kind) {
        case ZUG::eTileType::PlayerHero:
            return TileIn(PlayerHeroTile, index);
        case ZUG::eTileType::EnemyNormal:
        case ZUG::eTileType::EnemyPublic:
            return TileIn(EnemyNormalTile, index);
        case ZUG::eTileType::EnemyHero:
            return TileIn(EnemyHeroTile, index);
        case ZUG::eTileType::Non:
        case ZUG::eTileType::PlayerNormal:
        case ZUG::eTileType::PlayerPublic:
            return TileIn(PlayerNormalTile, index);
        default:
            return nullptr;
    }
}

// A missing normal tile falls back to tile 0 and a missing hero tile to tile 100; the public kinds
// have no fallback and give the zero point. For example, PlayerNormal with an absent index 42
// yields the position of tile 0, while PlayerPublic with 42 yields zero.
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

// Counts heroes by the tiles they occupy. Anyone on a hero tile counts without a further check,
// while a unit on a normal tile counts only if it carries a HeroUnit. PickingUpdate compares the
// result with the mode's hero limit before it accepts a drop.
int PickingManager::GetCurrentHeroUnitCount() const {
    int count = 0;
    // Hero battle puts no tiles into the hero map, so the normal map alone holds the answer there.
    if (!IsHeroBattle()) {
        for (const auto& [index, ref] : PlayerHeroTile)
            if (const Tile* tile = ref.Get(); tile && tile->isOnUnit)
                ++count;
    }
    for (const auto& [index, ref] : PlayerNormalTile) {
        const Tile* tile = ref.Get();
        if (tile && tile->isOnUnit && tile->ontileCharacterobject &&
            tile->ontileCharacterobject->GetComponent<HeroUnit>())
            ++count;
    }
    return count;
}

// Tells whether a hero stands in the same tile group, the group being the tile's parent object.
// The tile itself is among the children checked, so a hero on it counts as well. A null tile or
// one without a parent gives false, which callers read as no objection.
bool PickingManager::CheckTileGroupHeroUnit(const Tile* tile) const {
    if (tile == nullptr)
        return false;
    const engine::GameObject* group = tile->GetGameObject()->Parent();
    if (group == nullptr)
        return false;
    for (int i = 0; i < group->ChildCount(); ++i) {
        const Tile* sibling = group->GetChild(i)->GetComponent<Tile>();
        if (sibling == nullptr || !sibling->isOnUnit)
            continue;
        if (const Unit* occupant = UnitOf(sibling->ontileCharacterobject.Get());
            occupant && occupant->myUnitData.unitType == 2)
            return true;
    }
    return false;
}

// --- Decks and enemies ------------------------------------------------------------------------

Unit* PickingManager::AddUnitOfType(engine::GameObject* model, const CharacterData& row) {
    // Type 2 is a hero and type 1 an ordinary unit. Any other type adds no component and returns
    // null, on which the deck and enemy creators destroy the bare model.
    if (row.unitType == 2)
        return model->AddComponent<HeroUnit>();
    if (row.unitType == 1)
        return model->AddComponent<Unit>();
    return nullptr;
}

// Places a friendly unit for each stored record that has a board position, then refreshes the
// battle station and the inventory filter, even when there is no stored deck.
void PickingManager::LoadPlayerDeck() {
    const ZUG::eDeckIndex deck = DeckOf(CurrentDeckIndex);
    const InventoryArray* stored = GameData::InvenData.GetInvenData(deck);
    if (stored != nullptr) {
        // The array is copied because RefreshInvenData is called inside the loop below. Its
        // elements are shared pointers, so a new char_pos still reaches the one record that others
        // hold.
        InventoryArray records = *stored;
        if (deck == ZUG::eDeckIndex::ArenaAtt || deck == ZUG::eDeckIndex::ArenaDef) {
            const auto placed = GameData::InvenData.GetInventoryDataList(
                ArmyListType::OnlyInDeck, ArmyListSortType::DefaultRecent, deck);
            const InventoryArray* normal =
                GameData::InvenData.GetInvenData(ZUG::eDeckIndex::Normal);
            // An arena deck with no unit placed borrows the Normal deck. A null list does not
            // count as empty, and then the deck keeps its own records.
            if (placed && placed->empty() && normal != nullptr) {
                // Until the next inventory reply both decks share the Normal deck's records.
                records = *normal;
                GameData::InvenData.RefreshInvenData(deck, records);
                if (BoardView* board = invenController.Get())
                    board->UpdateFilterBtnCount();
                if (BattleView* screen = UIController.Get())
                    screen->InvenUiUnitCount();
            }
        }
        for (const auto& record : records) {
            const int position = record->char_pos;
            // A negative position means that the record is not on the board, the same value that
            // is written below when a tile is taken.
            if (position < 0)
                continue;
            Tile* tile = TileIn(PlayerNormalTile, position);
            if (tile == nullptr)
                tile = TileIn(PlayerHeroTile, position);
            if (tile == nullptr)
                continue;
            // The first record to take a tile keeps it. If a second record names the same tile,
            // its char_pos becomes -1, the store is refreshed with that, and no unit is made for
            // it.
            if (tile->isOnUnit) {
                record->char_pos = -1;
                GameData::InvenData.RefreshInvenData(deck, records);
                continue;
            }
            CreatePlayerCharacter(record, ZUG::eUnitTeamType::Friend, position);
        }
    }
    if (BattleView* screen = UIController.Get())
        screen->UpdateBattleStation(static_cast<int>(ZUG::eUnitTeamType::Friend));
    // The argument is a unit type, as in AddInvenItem, so the inventory opens on the type 1 units.
    if (BoardView* board = invenController.Get())
        board->OnClickUnitFilter(1);
}

// The hero battle form of LoadPlayerDeck: positions are looked up in the normal map only, whatever
// the unit type. The units are placed first, and the formation is asked from the server
// afterwards, so its reply arrives with the board already filled.
void PickingManager::LoadHeroBattlePlayerDeck() {
    if (const InventoryArray* stored = GameData::InvenData.GetInvenData(DeckOf(CurrentDeckIndex))) {
        for (const auto& record : *stored) {
            const int position = record->char_pos;
            Tile* tile = position >= 0 ? TileIn(PlayerNormalTile, position) : nullptr;
            if (tile == nullptr)
                continue;
            if (tile->isOnUnit) {
                record->char_pos = -1;
                // The record is shared with the store, so setting char_pos is enough here. No
                // refresh runs inside this loop, which is why it can walk the stored array itself.
                continue;
            }
            CreatePlayerCharacter(record, ZUG::eUnitTeamType::Friend, position);
        }
    }
    GameData::GetInstance()->Send(StageRequests::RequestGetUserHeroBattleFormation{},
                                  [](const WebRequestPtr& request, bool ok) {
                                      PickingManager::GetInstance()->ReciveMyFormation(request, ok);
                                  });
    if (BattleView* screen = UIController.Get())
        screen->UpdateBattleStation(static_cast<int>(ZUG::eUnitTeamType::Friend));
    if (BoardView* board = invenController.Get())
        board->OnClickUnitFilter(1);
}

// Handles the reply to the formation request. A failed request, a missing reply or one that cannot
// be read leaves the current formation as it was.
void PickingManager::ReciveMyFormation(const WebRequestPtr& request, bool isSuccess) {
    if (!isSuccess || !request)
        return;
    const auto formation = BattleReplies::ReadFormationIndex(request->Text());
    if (!formation)
        return;
    BattleManager::GetInstance()->HeroBattleFormationIndex = *formation;
    if (BattleView* screen = UIController.Get())
        screen->HeroBattleChangeFormation(*formation);
}

// Makes a unit from an inventory record. Returns null when the record, its character row, the
// model or a unit type is missing. Only the Friend team is also tagged, placed on a tile and
// entered in FriendList.
Unit* PickingManager::CreatePlayerCharacter(const std::shared_ptr<InventoryData>& record,
                                            ZUG::eUnitTeamType teamType, int tileIndex) {
    const CharacterData* row = record ? Character(record->char_code) : nullptr;
    if (row == nullptr)
        return nullptr;
    engine::GameObject* model = InstantiateModel(row->model);
    if (model == nullptr)
        return nullptr;
    Unit* unit = AddUnitOfType(model, *row);
    if (unit == nullptr) {
        Destroy(model);  // no unit comes of it, so no bare model is left behind
        return nullptr;
    }
    unit->SetCharacterData(row, teamType);
    // For another team the unit comes back with its character data alone; the caller would have to
    // place it and enter it in a list.
    if (teamType != ZUG::eUnitTeamType::Friend)
        return unit;
    model->SetTag("Player");
    // One kind serves both the position and the tile lookup below, so the model stands on the tile
    // that the unit is given. In hero battle the unit type plays no part in the choice.
    const ZUG::eTileType kind = IsHeroBattle()       ? ZUG::eTileType::PlayerPublic
                                : row->unitType == 2 ? ZUG::eTileType::PlayerHero
                                                     : ZUG::eTileType::PlayerNormal;
    model->GetTransform()->SetPosition(GetTilePos(kind, tileIndex));
    // The unit holds the same record as the inventory, not a copy. Merging and card removal depend
    // on this when they compare army_idx.
    unit->myInvenData = record;
    unit->SetTargetTile(GetTileObject(kind, tileIndex));
    BattleManager::GetInstance()->FriendList.emplace_back(unit);
    model->SetParent(friendUnitParent.Get());
    return unit;
}

// A path that gives no model simply leaves the battle without a new map; the callers carry on and
// create their units.
void PickingManager::PlaceMap(const std::string& path) {
    engine::GameObject* map = InstantiateModel(path);
    if (map == nullptr)
        return;
    map->SetParent(BGParent.Get(), false);
    // These values are relative to BGParent: the map sits at its origin at ten times its own
    // scale.
    map->GetTransform()->SetLocalPosition(glm::vec3(0.0f));
    map->GetTransform()->SetLocalScale(glm::vec3(10.0f));
}

// Shared by normal and daily stages; Row needs only sceneData and npcs. A null row leaves map,
// enemies and battle station untouched.
template <class Row>
void PickingManager::LoadMonsters(const Row* row) {
    if (row == nullptr)
        return;
    PlaceMap(row->sceneData);
    for (const NPCData& npc : row->npcs)
        CreateEnemyCharacter(&npc);
    if (BattleView* screen = UIController.Get())
        screen->UpdateBattleStation(static_cast<int>(ZUG::eUnitTeamType::Enemy));
}

void PickingManager::LoadStageEnemy(int StageID) {
    // Past the last stage the last cleared stage is played; the last stage itself stays
    // playable until it is cleared.
    if (StageID > GameBalance::GetInstance()->ALLSTAGECLEARED)
        StageID = GameData::GetInstance()->clearedStage;
    LoadMonsters(GameBalance::stageData ? GameBalance::stageData->GetStages(StageID) : nullptr);
}

void PickingManager::LoadDailyStageEnemy(int ModeID, int StageID) {
    const DailyStageData* row = nullptr;
    if (GameBalance::dailystagedata) {
        // GetDailyStage reports a missing row by throwing. The catch turns that into a null row,
        // which LoadMonsters ignores, so an unknown mode or stage does not end the battle code
        // with an exception.
        try {
            row = &GameBalance::dailystagedata->GetDailyStage(ModeID, StageID);
        } catch (const StaticTableError&) {
            row = nullptr;
        }
    }
    LoadMonsters(row);
}

// The shared last step for stage monsters, rival units and the raid boss: it tags the object,
// enters the unit in EnemyList and hangs it under the enemy parent. It should run once for each
// unit, since each call appends another entry.
void PickingManager::FinishEnemy(Unit& unit) {
    engine::GameObject* object = unit.GetGameObject();
    object->SetTag("Enemy");
    BattleManager::GetInstance()->EnemyList.emplace_back(&unit);
    object->SetParent(enemyUnitParent.Get());
    engine::Transform* transform = unit.GetTransform();
    const glm::quat q = transform->Rotation();
    transform->SetEulerAngles({q.x, 180.0f, q.z});
}

// Makes a stage monster whose strength is the character row scaled by the factors of the stage
// entry. Returns null, leaving no model behind, if the row, the model or the unit type is missing.
Unit* PickingManager::CreateEnemyCharacter(const NPCData* npc) {
    const CharacterData* row = npc ? Character(npc->ID) : nullptr;
    if (row == nullptr)
        return nullptr;
    engine::GameObject* model = InstantiateModel(EnemyModel(row->model));
    if (model == nullptr)
        return nullptr;
    // Scaling works on a clone, because the row belongs to the shared table and other units of the
    // same character read it too.
    CharacterData scaled = row->Clone();
    // The casts cut off the fraction: a factor of 1.5 on an attack of 101 gives 151.5, stored as
    // 151.
    scaled.attack = static_cast<int>(npc->att * static_cast<float>(row->attack));
    scaled.defense = static_cast<int>(npc->def * static_cast<float>(row->defense));
    scaled.hp = static_cast<int>(npc->def * static_cast<float>(row->hp));
    Unit* unit = AddUnitOfType(model, *row);
    if (unit == nullptr) {
        Destroy(model);
        return nullptr;
    }
    const auto kind = row->unitType == 2 ? ZUG::eTileType::EnemyHero : ZUG::eTileType::EnemyNormal;
    model->GetTransform()->SetPosition(GetTilePos(kind, npc->pos));
    unit->SetTargetTile(GetTileObject(kind, npc->pos));
    unit->SetCharacterData(&scaled, ZUG::eUnitTeamType::Enemy);
    // Exactly 0 means that this enemy fights without its buff skill. Any other value leaves the
    // skill as it is; the size of the number is not used here.
    if (unit->myBuffskillData && npc->buff == 0.0f)
        unit->myBuffskillData.reset();
    FinishEnemy(*unit);
    return unit;
}

// The arena map is the same for each rival. An entry whose character cannot be created is skipped,
// and the rest of the deck still appears.
void PickingManager::LoadArenaTargetDeck(const PvpRivalDeckData& deck) {
    PlaceMap(kArenaMap);
    for (const PvpRivalDeck& entry : deck.RivalDecks)
        CreateArenaRivalDeck(entry.char_code, entry.char_pos);
    if (BattleView* screen = UIController.Get())
        screen->UpdateBattleStation(static_cast<int>(ZUG::eUnitTeamType::Enemy));
}

// Makes a rival's unit with the plain table values, without the scaling that stage monsters get.
// The caller states whether it is for hero battle, and that picks the shared tiles over the split
// between hero and normal tiles.
Unit* PickingManager::CreateRivalUnit(int Char_Index, int Pos, bool heroBattle) {
    const CharacterData* row = Character(Char_Index);
    if (row == nullptr)
        return nullptr;
    engine::GameObject* model = InstantiateModel(EnemyModel(row->model));
    if (model == nullptr)
        return nullptr;
    Unit* unit = AddUnitOfType(model, *row);
    if (unit == nullptr) {
        Destroy(model);
        return nullptr;
    }
    const auto kind = heroBattle           ? ZUG::eTileType::EnemyPublic
                      : row->unitType == 2 ? ZUG::eTileType::EnemyHero
                                           : ZUG::eTileType::EnemyNormal;
    model->GetTransform()->SetPosition(GetTilePos(kind, Pos));
    unit->SetTargetTile(GetTileObject(kind, Pos));
    unit->SetCharacterData(row, ZUG::eUnitTeamType::Enemy);
    FinishEnemy(*unit);
    return unit;
}

Unit* PickingManager::CreateArenaRivalDeck(int Char_Index, int Pos) {
    return CreateRivalUnit(Char_Index, Pos, false);
}

// The units are placed before the screen is told the rival's formation, and the battle station is
// refreshed last, when both the units and the formation index are set. No map is placed here.
void PickingManager::LoadHeroBattleRivalDeck(const HeroPvpRivalDeckData& data) {
    for (const PvpRivalDeck& entry : data.deck)
        CreateHeroBattleRivalDeck(entry.char_code, entry.char_pos);
    if (BattleView* screen = UIController.Get())
        screen->HeroBattleEnemyChangeFormation(data.formation);
    BattleManager::GetInstance()->HeroBattleEnemyForamtionIndex = data.formation;
    if (BattleView* screen = UIController.Get())
        screen->UpdateBattleStation(static_cast<int>(ZUG::eUnitTeamType::Enemy));
}

Unit* PickingManager::CreateHeroBattleRivalDeck(int Char_Index, int Pos) {
    return CreateRivalUnit(Char_Index, Pos, true);
}

// Sets up the raid boss from CurrentBossInfo, whose bossCount serves as the character code.
// Without that info or a matching row, neither map nor boss is made.
void PickingManager::LoadBossRaidEnemy() {
    if (!CurrentBossInfo)
        return;
    const CharacterData* row = Character(CurrentBossInfo->bossCount);
    if (row == nullptr)
        return;
    std::string map = kMapFolder;
    // The map depends on the boss's unit group; groups 1018 and 1023 share one.
    switch (row->unitGroup) {
        case 1016:
            map += "Dungeon_Fafnir";
            break;
        case 1017:
            map += "Dungeon_FFenrir";
            break;
        case 1018:
        case 1023:
            map += "Stage_SnowMountain";
            break;
        default:
            break;  // the folder alone: no map
    }
    PlaceMap(map);
    // The boss uses the model path unchanged, without the "R" ending given to other enemies.
    engine::GameObject* model = InstantiateModel(row->model);
    if (model == nullptr)
        return;
    // Only a position is taken from the board. The boss is given no target tile, and the same spot
    // is kept in FixPosition further down.
    const glm::vec3 spot = GetTilePos(ZUG::eTileType::EnemyNormal, kRaidBossTile);
    model->GetTransform()->SetPosition(spot);
    // The component is chosen directly instead of through AddUnitOfType, so the row's unitType
    // does not matter for a boss.
    auto* boss = model->AddComponent<RaidBossUnit>();
    boss->SetCharacterData(row, ZUG::eUnitTeamType::Enemy);
    FinishEnemy(*boss);
    boss->FixPosition = spot;
    if (BattleView* screen = UIController.Get())
        screen->CreateBossRaidHpBar(boss, CurrentBossInfo->bossLevel);
}

// --- Placement by pointer ---------------------------------------------------------------------

Unit* PickingManager::DraggedUnit() const {
    // Null both when nothing is in hand and when the held model has no Unit, so callers can use it
    // as their only check.
    return UnitOf(pickingTargetObject.Get());
}

// Advances the drag by one step. A held model follows the pointer, its release picks the outcome,
// and a new unit can be lifted only with an empty hand. While an auto pick runs or a popup, the
// gacha or the chat is showing, it returns early and leaves a held unit in hand.
void PickingManager::PickingUpdate() {
    BoardView* board = invenController.Get();
    const BattleView* screen = UIController.Get();
    if (board && (board->IsAutoPickProgress() || board->HasIngamePopup()))
        return;
    if (screen) {
        if (screen->IsPopupOpen())
            return;
        if (screen->GoldGachaOrChatShown())
            return;
    }
    CollisionManager* rays = CollisionManager::GetInstance();
    const bool overBoard = board && board->PointerIn();

    if (pickingTargetObject) {
        Unit* unit = DraggedUnit();
        if (engine::Input::PointerHeld()) {
            pickingTargetObject->GetTransform()->SetPosition(rays->RayHitPoint());
            // HasInvenMoveImage keeps this to one pointer image, as the branch is reached again on
            // each step while the button is held over the inventory board.
            if (overBoard && !board->HasInvenMoveImage() && unit)
                board->CreatePointerImgae(unit->myInvenData);
        }
        if (engine::Input::PointerUp()) {
            // Must come before the drop is worked out: the highlights are found through the
            // partners' current tiles, and a swap or merge would move those units and leave their
            // old tiles lit.
            ClearMergeAssist(unit);
            const bool heroBattle = IsHeroBattle();
            const bool hero = unit && unit->myUnitData.unitType == 2;
            const int heroLimit = ModeManager::GetInstance()->GetModeHeroPickingCount();
            // PickingCheck and DropOnUnit work on the hit object of the last ray, so the ray for
            // the matching tag has to be the last one cast before they run.
            if (rays->CheckCollRay("Tile")) {
                // Outside hero battle a "Tile" takes type 1 only, so a hero dropped there is
                // turned away inside PickingCheck. In hero battle heroes may stand here too, but
                // only below the limit: with a limit of 3 and 3 heroes counted, the drop is
                // refused.
                if (!hero || !heroBattle) {
                    PickingCheck(1, unit);
                } else if (GetCurrentHeroUnitCount() < heroLimit) {
                    PickingCheck(2, unit);
                } else {
                    SelectUnitTile = nullptr;
                    DestroyPickingTargetObject();
                }
            } else if (rays->CheckCollRay(kFriendHeroTag)) {
                // A hero tile checks the limit first and the type afterwards: an ordinary unit may
                // pass the count, but PickingCheck(2) refuses it.
                if (GetCurrentHeroUnitCount() < heroLimit) {
                    PickingCheck(2, unit);
                } else {
                    // Runs while SelectUnitTile is still set, so that a hero lifted off the board
                    // can go back to its old tile.
                    DestroyPickingTargetObject();
                    SelectUnitTile = nullptr;
                }
            } else if (rays->CheckCollRay("Player")) {
                DropOnUnit(unit, UnitOf(rays->RayHitObject()));
            } else {
                // A field unit dropped on the inventory board turns back into a card. Over the
                // sell button this is skipped, and DestroyPickingTargetObject returns the unit to
                // its tile.
                if (overBoard && PutFieldUnit && !board->SellBtnPointerIn() && unit)
                    AddInvenItem(unit->myInvenData);
                DestroyPickingTargetObject();
            }
            // Runs after each of the outcomes above, including those that changed nothing, so the
            // next press starts with an empty hand.
            EndRelease();
        }
    }

    if (!pickingTargetObject && !overBoard && engine::Input::PointerDown() &&
        rays->CheckCollRay("Player")) {
        engine::GameObject* object = rays->RayHitObject();
        Unit* unit = UnitOf(object);
        if (unit == nullptr)
            return;
        pickingTargetObject = object;
        // With its collider on, the held model could catch the "Player" ray itself and hide the
        // unit under the pointer.
        SetCollider(*unit, false);
        // The tile has to be remembered before the next line clears it; a refused drop or a swap
        // needs it later.
        SelectUnitTile = unit->targetTile.Get();
        unit->SetTargetTile(nullptr);
        PutFieldUnit = true;
        ShowStar(*unit, true);
        UnitPikcingMergeAssist(unit);
    }
}

// Turns off the star of the dragged unit and the highlight of each possible merge partner. A null
// unit is fine, and partners that have since lost their object or tile are passed over.
void PickingManager::ClearMergeAssist(Unit* dragged) {
    if (dragged)
        ShowStar(*dragged, false);
    for (const engine::Ref<Unit>& partner : MergeAssistList)
        if (const Unit* unit = partner.Get())
            if (Tile* tile = unit->targetTile.Get())
                tile->MergeAssistTexChange(false);
    MergeAssistList.clear();
}

// Lets go of the model without destroying it, so the drop must already have placed it or put it
// into its death state. It also clears the inventory flag that CreatePickingTargetCharacter set.
void PickingManager::EndRelease() {
    PutFieldUnit = false;
    pickingTargetObject = nullptr;
    SelectUnitTile = nullptr;
    if (BattleView* screen = UIController.Get())
        screen->UpdateBattleStation(static_cast<int>(ZUG::eUnitTeamType::Friend));
    if (BoardView* board = invenController.Get())
        board->SetInvenCreateUnit(false);
}

// Decides a drop onto another friendly unit. Two of the same type merge if they can and otherwise
// change places. Two of different types change places only in hero battle, and there only if no
// tile group would end up with a second hero.
void PickingManager::DropOnUnit(Unit* dragged, Unit* target) {
    if (dragged == nullptr || target == nullptr)
        return;
    const bool heroBattle = IsHeroBattle();
    const bool draggedHero = dragged->myUnitData.unitType == 2;
    if (dragged->myUnitData.unitType == target->myUnitData.unitType) {
        const int code = MergeCharacter(dragged->myInvenData.get(), target->myInvenData.get());
        if (code != -1) {
            RequestMerge(dragged, target, code, true);
            // Cleared first so that DestroyPickingTargetObject does not put the merged unit back
            // on its old tile.
            SelectUnitTile = nullptr;
            DestroyPickingTargetObject();
            return;
        }
        MergeTargetL = nullptr;
        MergeTargetR = nullptr;
        // A unit from a card takes the target's tile and sends the target back to the inventory; a
        // unit from the board trades tiles with it.
        if (!PutFieldUnit)
            InvenToFieldSwap(target, dragged);
        else
            UnitTilePositionSwap(target);
        return;
    }
    if (!PutFieldUnit) {
        if (!heroBattle)
            DestroyPickingTargetObject();
        else if (draggedHero && CheckTileGroupHeroUnit(target->targetTile.Get()))
            DestroyPickingTargetObject();
        else
            InvenToFieldSwap(target, dragged);
        return;
    }
    if (!heroBattle) {
        // Outside hero battle UnitTilePositionSwap returns at once for unlike types. It is the
        // next call that sends the dragged unit back to its own tile.
        UnitTilePositionSwap(target);
        DestroyPickingTargetObject();
        return;
    }
    // Checks the group that the hero would enter. If the hero is in hand, that is the target's
    // group; if the hero is the target, it moves to the tile the dragged unit left, so that group
    // counts.
    const Tile* groupTile = draggedHero ? target->targetTile.Get() : SelectUnitTile.Get();
    if (CheckTileGroupHeroUnit(groupTile))
        DestroyPickingTargetObject();
    else
        UnitTilePositionSwap(target);
}

// Settles a drop onto a tile; unittype is the type that the tile takes. A wrong type is refused, a
// field unit moves or swaps, and a unit from a card is placed, merged with the occupant or
// exchanged for it.
void PickingManager::PickingCheck(int unittype, Unit* unit) {
    if (unit == nullptr)
        return;
    if (unit->myUnitData.unitType != unittype) {
        DestroyPickingTargetObject();
        return;
    }
    Tile* tile = CollisionManager::GetInstance()->RayHitObject()
                     ? CollisionManager::GetInstance()->RayHitObject()->GetComponent<Tile>()
                     : nullptr;
    if (tile == nullptr)
        return;
    // Matters only when the tile is empty; an occupied tile goes to the swap or merge branches
    // instead.
    const bool heroRefused = IsHeroBattle() && unittype == 2 && CheckTileGroupHeroUnit(tile);
    Unit* occupant = tile->isOnUnit ? UnitOf(tile->ontileCharacterobject.Get()) : nullptr;
    if (PutFieldUnit) {
        if (occupant != nullptr)
            UnitTilePositionSwap(occupant);
        else if (heroRefused)
            DestroyPickingTargetObject();
        else
            unit->SetTargetTile(tile);
        return;
    }
    if (occupant == nullptr) {
        if (!invenParent)
            return;
        if (heroRefused) {
            DestroyPickingTargetObject();
            return;
        }
        DeleteInvenItem(unit->myInvenData, invenParent.Get());
        // The collider was off while the unit was carried. It has to come back on, or the placed
        // unit could not be hit by the "Player" ray and lifted again.
        SetCollider(*unit, true);
        unit->SetTargetTile(tile);
        unit->ChangeState(State_Idle::Instance());
        // A unit made from a card is not in FriendList while it is being dragged. It joins on
        // landing here or in InvenToFieldSwap.
        BattleManager::GetInstance()->FriendList.emplace_back(unit);
        if (BoardView* board = invenController.Get())
            board->UpdateFilterBtnCount();
        return;
    }
    if (occupant->myUnitData.unitType != unit->myUnitData.unitType) {
        DestroyPickingTargetObject();
        return;
    }
    const int code = MergeCharacter(unit->myInvenData.get(), occupant->myInvenData.get());
    // A unit from a card has no tile to return to, so after the request it is discarded; the
    // merged unit comes with the reply.
    if (code != -1) {
        RequestMerge(unit, occupant, code, false);
        DestroyPickingTargetObject();
        return;
    }
    MergeTargetL = nullptr;
    MergeTargetR = nullptr;
    const BoardView* board = invenController.Get();
    // The flag is set when a card becomes a model and cleared in EndRelease, which is why
    // EndRelease may run only after this check.
    if (board && board->InvenCreateUnit())
        InvenToFieldSwap(occupant, unit);
    else
        UnitTilePositionSwap(occupant);
}

// Sends a merge to the server and at once puts the merging units on the board into their death
// state. Both units must have records; a code other than -1 from MergeCharacter guarantees that.
// The target's position is sent along as TargetPos.
void PickingManager::RequestMerge(Unit* dragged, Unit* target, int code, bool effectSound) {
    MergeTargetL = dragged->myInvenData;
    MergeTargetR = target->myInvenData;
    // The pair goes with its own request: a later drag may change MergeTargetL/R before the
    // reply arrives.
    const std::shared_ptr<InventoryData> left = MergeTargetL;
    const std::shared_ptr<InventoryData> right = MergeTargetR;
    GameData::GetInstance()->Send(StageRequests::UpdateMergeResult{.ArmyIndexL = left->army_idx,
                                                                   .ArmyIndexR = right->army_idx,
                                                                   .MergeResultItemCode = code,
                                                                   .TargetPos = right->char_pos,
                                                                   .Deckindex = CurrentDeckIndex},
                                  [left, right](const WebRequestPtr& www, bool ok) {
                                      PickingManager::GetInstance()->MergeResultCallBack(
                                          www, ok, left, right);
                                  });
    SoundManager* sound = SoundManager::GetInstance();
    if (effectSound)
        sound->PlayEffectSound("INGAME_upgrade");
    else
        sound->PlayUISound("INGAME_upgrade");
    BattleManager::UnitList& friends = BattleManager::GetInstance()->FriendList;
    // Entering the death state may shorten the list, so the walk goes backwards and checks the
    // size again at each step. If two entries vanish from a list of four at i = 3, then i = 2 lies
    // past the end and is skipped. Testing before the decrement still visits index 0 without using
    // a wrapped index.
    for (std::size_t i = friends.size(); i-- > 0;) {
        if (i >= friends.size())
            continue;
        Unit* unit = friends[i].Get();
        // Compared by army_idx, so other units of the same character stay. A dragged unit from a
        // card is not in this list; the callers discard it themselves.
        if (unit && unit->myInvenData &&
            (unit->myInvenData->army_idx == left->army_idx ||
             unit->myInvenData->army_idx == right->army_idx))
            unit->ChangeState(State_Die::Instance());
    }
}

// Gives the character code that the two records would merge into, or -1 for no merge. They must be
// different units with the same char_code: army 5 and army 8, both of character 1001, are put to
// the table, while army 5 with itself is not.
int PickingManager::MergeCharacter(const InventoryData* armyindexL,
                                   const InventoryData* armyindexR) const {
    if (armyindexL == nullptr || armyindexR == nullptr ||
        armyindexL->army_idx == armyindexR->army_idx ||
        armyindexL->char_code != armyindexR->char_code || !GameBalance::characterData)
        return -1;
    return GameBalance::characterData->GetNextTierCharacterIndex(armyindexL->char_code, false);
}

// Unlike MergeCharacter it also keeps the result: the merge targets are either both set or both
// null afterwards.
int PickingManager::CheckMergeUnit(const std::shared_ptr<InventoryData>& armyindexL,
                                   const std::shared_ptr<InventoryData>& armyindexR) {
    const int code = MergeCharacter(armyindexL.get(), armyindexR.get());
    MergeTargetL = code != -1 ? armyindexL : nullptr;
    MergeTargetR = code != -1 ? armyindexR : nullptr;
    return code;
}

// Highlights the tiles whose units could merge with the one in hand and lists those units for
// ClearMergeAssist. That list is the full record of partners; the two merge targets are
// overwritten at each occupied tile, and RequestMerge sets them anew.
void PickingManager::UnitPikcingMergeAssist(Unit* CurSelectUnit) {
    if (CurSelectUnit == nullptr)
        return;
    for (const auto& [index, ref] : PlayerNormalTile) {
        Tile* tile = ref.Get();
        Unit* occupant =
            tile && tile->isOnUnit ? UnitOf(tile->ontileCharacterobject.Get()) : nullptr;
        if (occupant == nullptr)
            continue;
        if (MergeCharacter(CurSelectUnit->myInvenData.get(), occupant->myInvenData.get()) != -1) {
            MergeTargetL = CurSelectUnit->myInvenData;
            MergeTargetR = occupant->myInvenData;
            tile->MergeAssistTexChange(true);
            MergeAssistList.emplace_back(occupant);
        } else {
            MergeTargetL = nullptr;
            MergeTargetR = nullptr;
        }
    }
}

// Trades tiles between the held unit and another one. It takes the held unit from
// pickingTargetObject, so it works only during a drag.
void PickingManager::UnitTilePositionSwap(Unit* SwapTartgetUnit) {
    Unit* dragged = DraggedUnit();
    if (dragged == nullptr || SwapTartgetUnit == nullptr)
        return;
    if (!IsHeroBattle() && dragged->myUnitData.unitType != SwapTartgetUnit->myUnitData.unitType)
        return;
    // Without an old tile there is nothing to offer in exchange, as with a unit from a card, and
    // the drop is refused.
    Tile* from = SelectUnitTile.Get();
    if (from == nullptr) {
        DestroyPickingTargetObject();
        return;
    }
    // The held unit must take the target's tile first; after the next line the target's own link
    // points to the old tile, and the place to move to would be lost.
    dragged->SetTargetTile(SwapTartgetUnit->targetTile.Get());
    SwapTartgetUnit->SetTargetTile(from);
    SetCollider(*dragged, true);
    SelectUnitTile = nullptr;
    // With the hand empty, a DestroyPickingTargetObject later in the same drop finds no unit and
    // leaves the swapped one alone.
    pickingTargetObject = nullptr;
}

// Replaces a unit on the board with one made from a card. ToField must not be in FriendList yet,
// since it is added here.
void PickingManager::InvenToFieldSwap(Unit* ToInven, Unit* ToField) {
    if (ToInven == nullptr || ToField == nullptr)
        return;
    Tile* tile = ToInven->targetTile.Get();
    if (tile != nullptr)
        ToField->GetTransform()->SetPosition(tile->GetTilePosition());
    // The tile and the record are taken out before the old unit enters its death state, so neither
    // has to be read from a dying unit.
    const std::shared_ptr<InventoryData> returning = ToInven->myInvenData;
    ToInven->ChangeState(State_Die::Instance());
    ToField->SetTargetTile(tile);
    BattleManager::GetInstance()->FriendList.emplace_back(ToField);
    AddInvenItem(returning);
}

// Ends a drag that found no place. Over the sell button, or off the inventory board with an old
// tile known, the unit is handed back to SelectUnitTile. Otherwise it enters its death state, as
// with a unit from a card let go over open ground or a field unit let go over the inventory board.
// A second call does nothing, because the hand is empty by then.
void PickingManager::DestroyPickingTargetObject() {
    Unit* unit = DraggedUnit();
    if (unit == nullptr)
        return;
    BoardView* board = invenController.Get();
    const bool overSell = board && board->SellBtnPointerIn();
    const bool overBoard = board && board->PointerIn();
    if (overSell || (SelectUnitTile && !overBoard))
        unit->SetTargetTile(SelectUnitTile.Get());
    else
        unit->ChangeState(State_Die::Instance());
    SelectUnitTile = nullptr;
    pickingTargetObject = nullptr;
    if (board)
        board->UpdateCurrentCountText();
}

// Ends a drag in the same order as a release in PickingUpdate, but with no search for a drop
// target: highlights first, while the units still have their tiles, then the unit, then the shared
// state.
void PickingManager::SellPopupMouseUp() {
    Unit* unit = DraggedUnit();
    if (unit == nullptr)
        return;
    ClearMergeAssist(unit);
    DestroyPickingTargetObject();
    EndRelease();
}

// Turns an inventory card into a model in hand, one at a time. SelectUnitTile and PutFieldUnit are
// not set, and that is how the drop code knows that the unit came from a card.
void PickingManager::CreatePickingTargetCharacter(const std::shared_ptr<InventoryData>& invendata) {
    if (pickingTargetObject || !invendata)
        return;
    const CharacterData* row = Character(invendata->char_code);
    if (row == nullptr)
        return;
    engine::GameObject* model = InstantiateModel(row->model);
    if (model == nullptr)
        return;
    pickingTargetObject = model;
    // The model waits at the parked spot until PickingUpdate moves it to the pointer.
    model->GetTransform()->SetPosition(glm::vec3(kParkedCoordinate));
    Unit* unit = AddUnitOfType(model, *row);
    if (unit == nullptr)
        return;
    model->SetTag("Player");
    unit->SetCharacterData(row, ZUG::eUnitTeamType::Friend);
    model->SetParent(friendUnitParent.Get());
    unit->myInvenData = invendata;
    SetCollider(*unit, false);
    ShowStar(*unit, false);
    if (BoardView* board = invenController.Get())
        board->SetInvenCreateUnit(true);
    if (BattleView* screen = UIController.Get())
        screen->SetArenaDefDeckChange(true);
    UnitPikcingMergeAssist(unit);
}

// Stores no record; it redraws the inventory so that the returned unit's card can show. The filter
// switches to that unit's type, or to -1 when the record, its row or a known type is missing.
void PickingManager::AddInvenItem(const std::shared_ptr<InventoryData>& invendata) {
    if (BoardView* board = invenController.Get()) {
        const CharacterData* row = invendata ? Character(invendata->char_code) : nullptr;
        const int filter = row && (row->unitType == 1 || row->unitType == 2) ? row->unitType : -1;
        board->OnClickUnitFilter(filter);
        board->UpdateFilterBtnCount();
        board->InitInven(filter, board->SortType());
    }
    SoundManager::GetInstance()->PlayUISound("INGAME_cancel");
    PutFieldUnit = false;
    if (ModeManager::GetInstance()->ModeType == ZUG::eIngameModeType::ArenaDef)
        if (BattleView* screen = UIController.Get())
            screen->SetArenaDefDeckChange(true);
}

// Removes the card with the record's army_idx, at most one. A null parent or record skips only the
// search; the sound and the arena defence mark still follow.
void PickingManager::DeleteInvenItem(const std::shared_ptr<InventoryData>& invenData,
                                     engine::GameObject* InvenParent) {
    if (InvenParent != nullptr && invenData) {
        for (int i = InvenParent->ChildCount(); i-- > 0;) {
            engine::GameObject* card = InvenParent->GetChild(i);
            const InvenCardView* shown = card->GetComponent<InvenCardView>();
            if (shown && shown->InvenData() &&
                shown->InvenData()->army_idx == invenData->army_idx) {
                // Hidden first, so the card is out of sight whatever moment Destroy takes effect.
                card->SetActive(false);
                Destroy(card);
                break;
            }
        }
    }
    if (ModeManager::GetInstance()->ModeType == ZUG::eIngameModeType::ArenaDef)
        if (BattleView* screen = UIController.Get())
            screen->SetArenaDefDeckChange(true);
    SoundManager::GetInstance()->PlayUISound("INGAME_position");
}

// Completes a merge when the reply arrives. It works with the pair handed over by the request,
// because the member pair may belong to a later drag by now.
void PickingManager::MergeResultCallBack(const WebRequestPtr& www, bool isSuccess,
                                         const std::shared_ptr<InventoryData>& left,
                                         const std::shared_ptr<InventoryData>& right) {
    const auto merged = isSuccess && www ? BattleReplies::ReadMergedUnit(www->Text())
                                         : std::optional<InventoryData>();
    if (merged && left && right) {
        const ZUG::eDeckIndex deck = DeckOf(CurrentDeckIndex);
        auto list = GameData::InvenData.GetInventoryDataList(ArmyListType::OnlyNotAllDeck,
                                                             ArmyListSortType::DefaultRecent, deck);
        InventoryArray records = list ? std::move(*list) : InventoryArray{};
        // Takes both old units out of the list by army_idx. From armies 5, 8 and 9, merging 5 with
        // 8 leaves 9, and the new record is added behind it.
        for (const int armyIndex : {left->army_idx, right->army_idx}) {
            for (auto it = records.begin(); it != records.end(); ++it) {
                if ((*it)->army_idx == armyIndex) {
                    records.erase(it);
                    break;
                }
            }
        }
        auto record = std::make_shared<InventoryData>(*merged);
        // The new unit and the list share this one record, so both see the same char_pos
        // afterwards.
        MergeCreateCharacter(record, record->char_pos);
        records.push_back(record);
        GameData::InvenData.RefreshInvenData(deck, std::move(records));
        // Only the left unit can still have a card, as it was the dragged one; the right one stood
        // on the board. If the left came from the board too, no card matches and none is removed.
        DeleteInvenItem(left, invenParent.Get());
        if (BoardView* board = invenController.Get()) {
            board->InvenMergeIconUpdate(record->char_code);
            board->UpdateFilterBtnCount();
        }
        if (BattleView* screen = UIController.Get())
            screen->UpdateBattleStation(static_cast<int>(ZUG::eUnitTeamType::Friend));
        PutFieldUnit = false;
    }
    MergeTargetL = nullptr;
    MergeTargetR = nullptr;
}

// Puts the merged unit on the board and shows the level-up marker on it. It first ends a drag that
// may have begun while the reply was awaited. The tile comes from the player's normal map, which
// also holds the hero battle tiles.
Unit* PickingManager::MergeCreateCharacter(const std::shared_ptr<InventoryData>& invendata,
                                           int TileIndex) {
    DestroyPickingTargetObject();
    const CharacterData* row = invendata ? Character(invendata->char_code) : nullptr;
    if (row == nullptr)
        return nullptr;
    engine::GameObject* model = InstantiateModel(row->model);
    if (model == nullptr)
        return nullptr;
    auto* unit = model->AddComponent<Unit>();
    unit->SetCharacterData(row, ZUG::eUnitTeamType::Friend);
    model->SetTag("Player");
    model->GetTransform()->SetPosition(GetTilePos(ZUG::eTileType::PlayerNormal, TileIndex));
    unit->myInvenData = invendata;
    unit->SetTargetTile(GetTileObject(ZUG::eTileType::PlayerNormal, TileIndex));
    BattleManager::GetInstance()->FriendList.emplace_back(unit);
    model->SetParent(friendUnitParent.Get());
    // The marker is an extra: without its prefab or component the unit is still complete and is
    // returned.
    if (engine::GameObject* label = ScreenPrefabs::Instantiate(kMergeLevelUp))
        if (LevelUpMarker* levelUp = label->GetComponent<LevelUpMarker>())
            levelUp->SetParentUnitdata(unit);
    return unit;
}
