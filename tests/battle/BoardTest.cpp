// The placement board in the battle scene: tiles, the deck placed from its records, the
// opposing units of the mode, and placement, swap and merge by the pointer through the camera's
// ray casts.

#include <gtest/gtest.h>

#include "BattleSceneFixture.h"
#include "battle/RaidBossUnit.h"
#include "battle_ui/IngameInvenController.h"
#include "platform/WebRequest.h"
#include "state/DailyInfo.h"
#include "state/RaidInfo.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"
#include "tables/StageDatas.h"

namespace {

using battletest::BattleSceneTest;
using namespace battletest::samples;
using battletest::Rec;
using ZUG::eDeckIndex;
using ZUG::eIngameModeType;
using ZUG::eTileType;

// Checks the board as it stands before the battle starts: first what building the scene puts on
// it, then what the pointer can change. Entering a mode creates the tiles, places friendly units
// from the deck's records and adds the mode's enemies, so the deck and the mode's data must be set
// beforehand. The records stay shared with the game, and tests read char_pos from them to see what
// a placement wrote back. A drop moves, swaps or returns a unit by itself, while a merge ends only
// with the server's reply.
class BoardTest : public BattleSceneTest {};

TEST_F(BoardTest, ModeLimits) {
    struct Case {
        eIngameModeType mode;
        int heroes;
        int army;
    };
    for (const Case c :
         {Case{eIngameModeType::Non, 1, 49}, Case{eIngameModeType::Normal, 1, 49},
          Case{eIngameModeType::BossRaid, 3, 49}, Case{eIngameModeType::HeroBattle, 5, 25},
          Case{eIngameModeType::ArenaAtt, 1, 49}}) {
        ModeManager::GetInstance()->ModeType = c.mode;
        EXPECT_EQ(ModeManager::GetInstance()->GetModeHeroPickingCount(), c.heroes)
            << static_cast<int>(c.mode);
        EXPECT_EQ(ModeManager::GetInstance()->GetModeNormalPickingCount(), c.army);
    }
}

TEST_F(BoardTest, TilesByKindAndTheirFallbacks) {
    // An empty deck still gets the full board, so the tiles can be checked without units on them.
    Deck(eDeckIndex::Normal, {});
    Enter(eIngameModeType::Normal, eDeckIndex::Normal);
    PickingManager& p = Picking();
    ASSERT_EQ(p.PlayerNormalTile.size(), 49u);
    ASSERT_EQ(p.PlayerHeroTile.size(), 3u);
    ASSERT_EQ(p.EnemyNormalTile.size(), 49u);
    ASSERT_EQ(p.EnemyHeroTile.size(), 3u);
    EXPECT_TRUE(p.IsCreatetile);
    struct Case {
        eTileType kind;
        int index;
        const Tile* expected;
    };
    // Non and PlayerPublic lead to the player's army tiles and EnemyPublic to the enemy's. Army
    // tiles count from 0 and hero tiles from 100, so PlayerHero with 5 finds nothing, nor does
    // army index 77 among 49 tiles.
    const Case cases[] = {
        {eTileType::PlayerNormal, 5, p.PlayerNormalTile.at(5).Get()},
        {eTileType::Non, 5, p.PlayerNormalTile.at(5).Get()},
        {eTileType::PlayerPublic, 5, p.PlayerNormalTile.at(5).Get()},
        {eTileType::PlayerHero, 100, p.PlayerHeroTile.at(100).Get()},
        {eTileType::EnemyNormal, 25, p.EnemyNormalTile.at(25).Get()},
        {eTileType::EnemyPublic, 25, p.EnemyNormalTile.at(25).Get()},
        {eTileType::EnemyHero, 101, p.EnemyHeroTile.at(101).Get()},
        {eTileType::PlayerHero, 5, nullptr},
        {eTileType::PlayerNormal, 77, nullptr},
        {eTileType::MAX, 5, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(p.GetTileObject(c.kind, c.index), c.expected)
            << static_cast<int>(c.kind) << " " << c.index;
    // A missing index falls back to tile 0 or 100 of its map; public kinds to the zero point.
    EXPECT_EQ(p.GetTilePos(eTileType::PlayerNormal, 77),
              p.PlayerNormalTile.at(0)->GetTilePosition());
    EXPECT_EQ(p.GetTilePos(eTileType::EnemyNormal, 77), p.EnemyNormalTile.at(0)->GetTilePosition());
    EXPECT_EQ(p.GetTilePos(eTileType::PlayerHero, 7), p.PlayerHeroTile.at(100)->GetTilePosition());
    EXPECT_EQ(p.GetTilePos(eTileType::EnemyPublic, 77), glm::vec3(0.0f));
    EXPECT_EQ(p.GetTilePos(eTileType::MAX, 0), glm::vec3(0.0f));
    // Tile 0 must not lie at the origin itself; otherwise falling back to it could not be told
    // from the zero point.
    EXPECT_NE(p.GetTilePos(eTileType::PlayerNormal, 0), glm::vec3(0.0f));

    p.DestroyAllTile();
    EXPECT_TRUE(p.PlayerNormalTile.empty());
    EXPECT_TRUE(p.EnemyHeroTile.empty());
    EXPECT_FALSE(p.IsCreatetile);
}

TEST_F(BoardTest, DeckRecordsPlacedByPosition) {
    const auto records = Deck(eDeckIndex::Normal, {{1, kGuard1, 0},
                                                   {2, kArcher1, 0},   // same tile: unplaced
                                                   {3, kGuard1, 60},   // no such tile: kept
                                                   {4, kHero, 100},    // the hero tile
                                                   {5, kArcher1, -1},  // in the inventory
                                                   {6, kArcher1, 12}});
    Enter(eIngameModeType::Normal, eDeckIndex::Normal);
    // Tile 0 goes to record 1, so record 2 finds it taken; 60 is beyond the 49 tiles and -1 is off
    // the board. That leaves records 1, 4 and 6.
    ASSERT_EQ(Battle().FriendList.size(), 3u);
    ASSERT_NE(UnitOn(0), nullptr);
    EXPECT_EQ(UnitOn(0)->myInvenData->army_idx, 1);
    ASSERT_NE(UnitOn(12), nullptr);
    EXPECT_EQ(UnitOn(12)->myInvenData->army_idx, 6);
    ASSERT_NE(UnitOn(100, eTileType::PlayerHero), nullptr);
    EXPECT_EQ(UnitOn(100, eTileType::PlayerHero)->myUnitData.characterIndex, kHero);
    EXPECT_EQ(records[1]->char_pos, -1);
    EXPECT_EQ(records[2]->char_pos, 60);
    EXPECT_EQ(Picking().GetCurrentHeroUnitCount(), 1);
    // The stage's monsters stand on the opposing board, turned towards the player.
    EXPECT_EQ(Battle().EnemyList.size(), 3u);
    EXPECT_EQ(Screen().FriendStationCount, 3);
    EXPECT_EQ(Screen().EnemyStationCount, 3);
}

TEST_F(BoardTest, EmptyArenaDeckStartsFromTheNormalPlacementAndSharesIt) {
    const auto normal = Deck(eDeckIndex::Normal, {{1, kGuard1, 3}, {2, kArcher1, -1}});
    Deck(eDeckIndex::ArenaAtt, {{1, kGuard1, -1}, {2, kArcher1, -1}});
    data_->_currentMatchRival.reset();
    Enter(eIngameModeType::ArenaAtt, eDeckIndex::ArenaAtt);
    ASSERT_NE(UnitOn(3), nullptr);
    const InventoryArray* arena = GameData::InvenData.GetInvenData(eDeckIndex::ArenaAtt);
    ASSERT_NE(arena, nullptr);
    // Compares the pointers, not the contents: the arena deck holds the same record object as the
    // normal deck, so moving the unit in one changes the other too.
    EXPECT_EQ((*arena)[0], normal[0]);
}

TEST_F(BoardTest, StageMonstersFollowTheStageRules) {
    // Past the last stage the last cleared stage is played; the last stage itself is played
    // until it is cleared.
    const int last = static_cast<int>(GameBalance::stageData->stages.size());
    struct Case {
        int cleared;
        int playedStage;
    };
    // The stage played is the cleared one plus 1, capped at the last: 0 gives 1, last - 1 gives
    // last, and last stays last. The variable is a plain copied number, so it can be used after
    // the restarts.
    for (const Case c : {Case{0, 1}, Case{last - 1, last}, Case{last, last}}) {
        Restart();
        Prepare();
        data_->clearedStage = c.cleared;
        Deck(eDeckIndex::Normal, {{1, kGuard1, 0}});
        Enter(eIngameModeType::Normal, eDeckIndex::Normal);
        const StageData* row = GameBalance::stageData->GetStages(c.playedStage);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Battle().EnemyList.size(), row->npcs.size()) << c.cleared;
    }
}

TEST_F(BoardTest, DailyMonstersScaledByTheirNpcFactors) {
    DailyInfo daily;
    daily.gold_battle = 1;
    data_->_dailyInfo = daily;
    data_->isDailyAuto = false;
    Deck(eDeckIndex::Normal, {{1, kGuard1, 0}});
    Enter(eIngameModeType::DailyGold, eDeckIndex::Normal);
    const DailyStageData& row = GameBalance::dailystagedata->GetDailyStage(5, 1);
    ASSERT_EQ(Battle().EnemyList.size(), row.npcs.size());
    const NPCData& npc = row.npcs[0];
    const CharacterData* base = GameBalance::characterData->GetCharacter(npc.ID);
    ASSERT_NE(base, nullptr);
    const Unit* first = Battle().EnemyList[0].Get();
    // The factor is multiplied first and the product cut to a whole number: 1.5 on a base of 15
    // gives 22.
    EXPECT_EQ(first->myUnitData.attack, static_cast<int>(npc.att * base->attack));
    EXPECT_EQ(first->myUnitData.defense, static_cast<int>(npc.def * base->defense));
    // HP uses the NPC's defence factor, not one of its own.
    EXPECT_EQ(first->myUnitData.hp, static_cast<int>(npc.def * base->hp));
    // An NPC without a buff factor casts no battle buff.
    for (std::size_t i = 0; i < row.npcs.size(); ++i) {
        // Only the zero factor is checked; an NPC with another factor is passed over here.
        if (row.npcs[i].buff == 0.0f) {
            EXPECT_FALSE(Battle().EnemyList[i]->myBuffskillData.has_value()) << i;
        }
    }
    // The automatic start did not come.
    EXPECT_FALSE(Screen().AutoBattleUIParent->ActiveSelf());
}

TEST_F(BoardTest, RaidBossStandsAtTheMiddleOfTheHiddenEnemyBoard) {
    RaidInfo boss;
    boss.bossCount = 910101;
    boss.bossLevel = 3;
    Picking().CurrentBossInfo = boss;
    Deck(eDeckIndex::Raid, {{1, kGuard1, 0}});
    Enter(eIngameModeType::BossRaid, eDeckIndex::Raid);
    ASSERT_EQ(Battle().EnemyList.size(), 1u);
    Unit* unit = Battle().EnemyList[0].Get();
    ASSERT_NE(unit->AsRaidBoss(), nullptr);
    const glm::vec3 spot = Picking().EnemyNormalTile.at(25)->GetTilePosition();
    EXPECT_EQ(unit->Position(), spot);
    // The boss takes the tile's position without occupying the tile, so a lookup through the tile
    // will not find it; EnemyList is the way to reach it.
    EXPECT_FALSE(Picking().EnemyNormalTile.at(25)->IsOnUnit());
    EXPECT_FALSE(Picking().enemyTileParent->ActiveSelf());
}

// --- By the pointer ------------------------------------------------------------------------

class PointerBoardTest : public BattleSceneTest {
protected:
    void SetUp() override {
        // The base has to run first, as it sets transport_, which Enter uses, and signs in the
        // user.
        BattleSceneTest::SetUp();
        // Two equal guards on 0 and 1 can merge, the archer on 2 can only swap with them, and the
        // tier 2 guard stays in the inventory, so four units stand on the board. records_[i] holds
        // army_idx i + 1.
        records_ = Deck(eDeckIndex::Normal, {{1, kGuard1, 0},
                                             {2, kGuard1, 1},
                                             {3, kArcher1, 2},
                                             {4, kGuard2, -1},
                                             {5, kHero, 100}});
        Enter(eIngameModeType::Normal, eDeckIndex::Normal);
    }
    // The same record objects the game works on, so a test sees changed positions without asking
    // the game.
    InventoryArray records_;
};

TEST_F(PointerBoardTest, DropOnAFreeTileMovesTheUnitThere) {
    Unit* unit = UnitOn(0);
    ASSERT_NE(unit, nullptr);
    DragBoard(TilePoint(0), TilePoint(10));
    // Comparing with the pointer taken before the drag shows the unit was moved, not made anew.
    EXPECT_EQ(UnitOn(10), unit);
    EXPECT_EQ(UnitOn(0), nullptr);
    EXPECT_EQ(records_[0]->char_pos, 10);
    EXPECT_EQ(Picking().pickingTargetObject.Get(), nullptr);
    EXPECT_FALSE(Picking().PutFieldUnit);
}

TEST_F(PointerBoardTest, DropOnADifferentUnitSwapsTheTwo) {
    Unit* guard = UnitOn(0);
    Unit* archer = UnitOn(2);
    DragBoard(TilePoint(0), TilePoint(2));
    EXPECT_EQ(UnitOn(2), guard);
    EXPECT_EQ(UnitOn(0), archer);
    EXPECT_EQ(records_[0]->char_pos, 2);
    EXPECT_EQ(records_[2]->char_pos, 0);
}

TEST_F(PointerBoardTest, DropOutsideTheBoardPutsTheUnitBack) {
    Unit* unit = UnitOn(1);
    // 60 units sideways from tile 6 lies beyond the tiles, so the release hits none of them.
    const glm::vec2 ground =
        ScreenOf(Picking().GetTilePos(eTileType::PlayerNormal, 6) + glm::vec3(60.0f, 0.0f, 0.0f));
    DragBoard(TilePoint(1), ground);
    EXPECT_EQ(UnitOn(1), unit);
    EXPECT_EQ(records_[1]->char_pos, 1);
    // Three army units and the hero: the unit was neither lost nor doubled.
    EXPECT_EQ(Battle().FriendList.size(), 4u);
}

TEST_F(PointerBoardTest, AHeroOnAnArmyTileGoesBack) {
    Unit* hero = UnitOn(100, eTileType::PlayerHero);
    DragBoard(TilePoint(100, eTileType::PlayerHero), TilePoint(20));
    EXPECT_EQ(UnitOn(20), nullptr);
    EXPECT_EQ(UnitOn(100, eTileType::PlayerHero), hero);
}

TEST_F(PointerBoardTest, PressingOverTheInventoryBoardLiftsNothing) {
    // Set by hand, since the pressed point itself lies on tile 0 and would otherwise lift the
    // guard there.
    IngameInvenController::Of(Picking().invenController)->pointerIn = true;
    H().GetInput().Press(TilePoint(0));
    H().StepQueuedInput();
    H().StepFrames(1);
    EXPECT_EQ(Picking().pickingTargetObject.Get(), nullptr);
    H().GetInput().Release();
    H().StepQueuedInput();
}

TEST_F(PointerBoardTest, DropOnAnEqualUnitMergesThroughTheServer) {
    Unit* target = UnitOn(1);
    ASSERT_NE(target, nullptr);
    const std::size_t before = SentCount();
    // The dragged unit's partners show the merge look while it is held.
    H().GetInput().Press(TilePoint(0));
    H().StepQueuedInput();
    H().StepFrames(1);
    // Record 2 is the only match: the archer has another code, and the tier 2 guard is neither
    // equal nor on the board.
    ASSERT_EQ(Picking().MergeAssistList.size(), 1u);
    EXPECT_EQ(Picking().MergeAssistList[0].Get(), target);
    H().GetInput().MoveTo(TilePoint(1));
    H().GetInput().Release();
    H().StepQueuedInput();
    // A single frame with no reply scripted yet, so the checks below see the state between the
    // drop and the server's answer.
    H().StepFrames(1);
    // Both sources leave the board at once; one request with the target's tile.
    EXPECT_EQ(UnitOn(0), nullptr);
    EXPECT_EQ(UnitOn(1), nullptr);
    // idx1 is the dragged record, idx2 the target, item the next tier after 100101, and pos the
    // target's tile 1, where the merged unit will stand.
    EXPECT_EQ(Sent(before),
              std::vector<std::string>{
                  "POST users/merge/manual/77 idx1=1&idx2=2&item=100102&pos=1&deckIdx=1"});
    EXPECT_TRUE(Picking().MergeAssistList.empty());
    // A second drag while the reply is on its way: the pair travels with its own request.
    DragBoard(TilePoint(2), TilePoint(30));
    transport_->Script({.urlContains = "merge/manual",
                        .body = R"({"army_idx":9,"char_code":100102,"char_pos":1})"});
    H().StepFrames(3);
    Unit* merged = UnitOn(1);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->myInvenData->army_idx, 9);
    EXPECT_EQ(merged->myUnitData.characterIndex, kGuard2);
    const InventoryArray* deck = GameData::InvenData.GetInvenData(eDeckIndex::Normal);
    ASSERT_NE(deck, nullptr);
    std::vector<int> left;
    for (const auto& r : *deck)
        left.push_back(r->army_idx);
    // The deck's listing walks it from its newest record; the merged unit joins at the end.
    EXPECT_EQ(left, (std::vector<int>{5, 4, 3, 9}));
    EXPECT_EQ(Picking().MergeTargetL, nullptr);
}

TEST_F(PointerBoardTest, AFailedMergeLeavesBothSourcesUnplaced) {
    DragBoard(TilePoint(0), TilePoint(1));
    transport_->Script({.urlContains = "merge/manual",
                        .status = 0,
                        .result = platform::WebRequestResult::ConnectionError,
                        .error = "unreachable"});
    H().StepFrames(3);
    EXPECT_EQ(UnitOn(1), nullptr);
    EXPECT_EQ(records_[0]->char_pos, -1);
    EXPECT_EQ(records_[1]->char_pos, -1);
    // The two guards are gone and nothing brings them back to their tiles after the error; the
    // archer and the hero remain.
    EXPECT_EQ(Battle().FriendList.size(), 2u);
}

TEST_F(PointerBoardTest, MergeRule) {
    const InventoryData a{1, kGuard1, 0};
    const InventoryData b{2, kGuard1, 1};
    const InventoryData sameIdx{1, kGuard1, 1};
    const InventoryData other{3, kArcher1, 2};
    const CharacterData* top = nullptr;
    // The highest tier of group 1001 is looked up so the test follows the table. The loop variable
    // must be a reference, as top keeps a pointer to the table's own row after the loop.
    for (const CharacterData& row : GameBalance::characterData->characters)
        if (row.unitGroup == 1001 && (top == nullptr || row.tier > top->tier))
            top = &row;
    ASSERT_NE(top, nullptr);
    const InventoryData capL{4, top->characterIndex, 0};
    const InventoryData capR{5, top->characterIndex, 1};
    // Two separate guards give the next tier. -1 means no merge: a record with itself, told by the
    // equal army_idx, two different characters, or a top tier with nothing above it.
    EXPECT_EQ(Picking().MergeCharacter(&a, &b), kGuard2);
    EXPECT_EQ(Picking().MergeCharacter(&a, &sameIdx), -1);
    EXPECT_EQ(Picking().MergeCharacter(&a, &other), -1);
    EXPECT_EQ(Picking().MergeCharacter(&capL, &capR), -1);
}

}  // namespace
