// The merge inventory board as the player meets it in the battle scene: the cards, filters and
// counts, the tap and the long press on a card, the scroll drag, the drag card leaving and
// re-entering the board, auto placement, auto merge through the server, the field reset and
// selling on the sell button.

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleSceneFixture.h"
#include "battle/HeroUnit.h"
#include "battle_ui/ArmyUIUnit.h"
#include "battle_ui/IngameInvenController.h"
#include "battle_ui/IngamePopup.h"
#include "battle_ui/IngameSellPopup.h"
#include "battle_ui/IngameUnitStar.h"
#include "engine/core/Input.h"
#include "engine/scene/BoxCollider.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/Format.h"
#include "platform/WebRequest.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/Money.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"

namespace {

using battletest::BattleSceneTest;
using namespace battletest::samples;
using battletest::Rec;
using ZUG::eDeckIndex;
using ZUG::eIngameModeType;
using ZUG::eTileType;

// Shared setup for the board tests. Gestures are played as pointer input over stepped frames, then
// checked on three sides: the inventory records, the units on the field and the cards on the
// board. The lookups run again at each call, because Restart replaces the scene.
class MergeBoardTest : public BattleSceneTest {
protected:
    // Looked up at each use, so it follows the current scene after a Restart. A stage must have
    // been entered, as the result is dereferenced unchecked.
    IngameInvenController& Board() { return *IngameInvenController::Of(Picking().invenController); }

    /// The deck, the scene, the board opened by its button and slid up.
    void EnterWith(const std::vector<Rec>& deck, eIngameModeType mode = eIngameModeType::Normal,
                   eDeckIndex index = eDeckIndex::Normal) {
        // Keeps the inventory's own entries, so a test sees the char_pos the game writes through
        // them. Entries from before a Restart belong to the earlier deck.
        records_ = Deck(index, deck);
        Enter(mode, index);
        OpenBoard();
    }
    void OpenBoard() {
        H().Tap(*Screen().InvenSwitch);
        // 90 frames are 1.5 s at 60 frames a second, enough for the panel to finish sliding;
        // points taken on a moving panel would miss.
        H().StepFrames(90);
    }

    /// The live cards of the list, in order.
    std::vector<ArmyUIUnit*> Cards() {
        std::vector<ArmyUIUnit*> out;
        engine::GameObject* parent = Board().InvenItemParent.Get();
        // Hidden children are passed over: a card switched off may still hang under the list but
        // isn't on the board for the player.
        for (int i = 0; i < parent->ChildCount(); ++i)
            if (parent->GetChild(i)->ActiveSelf())
                if (ArmyUIUnit* card = parent->GetChild(i)->GetComponent<ArmyUIUnit>())
                    out.push_back(card);
        return out;
    }
    // Null means the unit has no card under the current filter, which tests use as "left the
    // board". A hero is found only while the hero filter is on.
    ArmyUIUnit* CardOf(int armyIdx) {
        for (ArmyUIUnit* card : Cards())
            if (card->invendata && card->invendata->army_idx == armyIdx)
                return card;
        return nullptr;
    }
    std::vector<int> CardIds() {
        std::vector<int> out;
        for (ArmyUIUnit* card : Cards())
            out.push_back(card->invendata->army_idx);
        return out;
    }

    /// Presses a card and holds it (without moving) for `seconds`, then releases.
    void HoldCard(ArmyUIUnit& card, double seconds) {
        H().GetInput().Press(H().ScreenPointOf(*card.GetGameObject()));
        H().StepQueuedInput();
        // The press step stands for one frame of the hold. For 0.4 s this steps 24 - 1 = 23 more,
        // for 0.6 s 36 - 1 = 35; adding 0.5 before the cast rounds to the nearest frame.
        H().StepFrames(static_cast<int>(seconds * 60.0 + 0.5) - 1);
        H().GetInput().Release();
        H().StepQueuedInput();
        H().StepFrames(2);
    }
    /// Presses a card, holds it past the drag threshold, then moves the pointer through
    /// `points` one frame each; the pointer stays pressed.
    void LongPressAndMove(ArmyUIUnit& card, const std::vector<glm::vec2>& points) {
        H().GetInput().Press(H().ScreenPointOf(*card.GetGameObject()));
        H().StepQueuedInput();
        // 36 frames are 0.6 s, the length that the short and long press test shows to start a drag
        // instead of a tap.
        H().StepFrames(36);
        // Each point gets its own frame, so the board sees the pointer pass over it instead of
        // jumping to the last one.
        for (const glm::vec2 p : points) {
            H().GetInput().MoveTo(p);
            H().StepQueuedInput();
            H().StepFrames(1);
        }
    }
    // Ends the press left open by LongPressAndMove and gives the drop two frames to take effect.
    void Release() {
        H().GetInput().Release();
        H().StepQueuedInput();
        H().StepFrames(2);
    }
    glm::vec2 SellPoint() { return H().ScreenPointOf(*Board().SellBtn.Get()); }
    // The title is part of the board but not a card, so a pointer here is over the board without
    // touching the list or the sell button.
    glm::vec2 BoardEmptyPoint() {
        return H().ScreenPointOf(*Board().GetGameObject()->FindChild("Title"));
    }
    // The board's own confirmation popup. Notices such as a refused sale or a failed reload appear
    // in Screen().popup instead, so tests must look in the right one.
    IngamePopup* BoardPopup() { return Board().ingamePopup.Get(); }
    void TapOk(IngamePopup& popup) {
        H().Tap(*popup.OKBtn);
        H().StepFrames(1);
    }
    // Counts the player's units in the battle itself, apart from the records, so a unit spawned
    // twice for one record would show.
    int Placed() { return static_cast<int>(Battle().FriendList.size()); }

    // One entry per deck row in the same order: records_[1] is the second Rec, not the unit with
    // id 1.
    InventoryArray records_;
};

// --- Cards, filters and counts ----------------------------------------------------------------

// The open board and the field share the screen: every tile of the player's field lies wholly
// above the board's top edge, so a unit is dropped only on a tile the player sees, and a
// release on the board (just under its edge, in every column of the field) reaches the board:
// the unit goes back into the list instead of onto a tile behind it.
TEST_F(MergeBoardTest, TheOpenBoardCoversNoTileOfTheField) {
    struct Case {
        const char* name;
        eIngameModeType mode;
        eDeckIndex deck;
    };
    for (const Case& c :
         {Case{"stage", eIngameModeType::Normal, eDeckIndex::Normal},
          Case{"hero battle", eIngameModeType::HeroBattle, eDeckIndex::HeroBattle}}) {
        SCOPED_TRACE(c.name);
        Restart();
        Prepare();
        EnterWith({{1, kGuard1, 0}, {2, kGuard1, -1}}, c.mode, c.deck);
        auto* rect = dynamic_cast<engine::RectTransform*>(Board().GetTransform());
        ASSERT_NE(rect, nullptr);
        glm::vec3 corners[4];
        // The corners run from the bottom left clockwise, so index 1 is the top left and its y is
        // the board's top edge.
        rect->GetWorldCorners(corners);
        const float boardTop = corners[1].y;  // the overlay canvas: world units are pixels

        // Tiles of one column share a pixel x and fall together here, so the costly release check
        // below runs once per column and not once per tile.
        std::set<int> columns;
        int tiles = 0;
        // Hero tiles are checked as well as army tiles, since a unit can be dropped on either.
        for (const auto* map : {&Picking().PlayerNormalTile, &Picking().PlayerHeroTile}) {
            for (const auto& [index, ref] : *map) {
                const Tile* tile = ref.Get();
                ASSERT_NE(tile, nullptr);
                SCOPED_TRACE("tile " + std::to_string(index));
                ++tiles;
                const glm::vec3 centre = tile->GetTransform()->Position();
                const auto* box = tile->GetGameObject()->GetComponent<engine::BoxCollider>();
                ASSERT_NE(box, nullptr);
                const glm::vec3 half = box->WorldHalfExtents();
                // Both depth edges are projected, not just the centre: the edge nearer the camera
                // lies lower on the screen and is the first that the board would cover.
                for (const float dz : {-half.z, half.z})
                    EXPECT_GT(ScreenOf(centre + glm::vec3(0.0f, 0.0f, dz)).y, boardTop);
                const glm::vec2 point = ScreenOf(centre);
                columns.insert(static_cast<int>(point.x));
                // Being visible isn't enough: the topmost UI object at the tile must be the
                // field's own event area, or the drop would go to something else.
                const engine::RaycastResult top = engine::EventSystem::Current()->Raycast(point);
                ASSERT_NE(top.gameObject, nullptr);
                EXPECT_TRUE(top.gameObject == Screen().FieldEvent.Get()) << top.gameObject->Name();
            }
        }
        // Without this, empty tile maps would let the loops above pass having checked nothing.
        EXPECT_GT(tiles, 0);

        for (const int x : columns) {
            SCOPED_TRACE("released at x " + std::to_string(x));
            Restart();
            Prepare();
            // A release changes the deck, so each column starts from a new scene with unit 1 back
            // on tile 0. The edge and columns measured in the first scene still hold, as the
            // layout is the same.
            EnterWith({{1, kGuard1, 0}, {2, kGuard1, -1}}, c.mode, c.deck);
            // Lifted from its tile, held over the board a moment, released there.
            H().GetInput().Press(TilePoint(0));
            H().StepQueuedInput();
            H().StepFrames(2);
            ASSERT_NE(Picking().pickingTargetObject.Get(), nullptr);
            // 20 pixels under the top edge: close enough to catch a board whose reaction starts
            // lower than its picture.
            H().GetInput().MoveTo({static_cast<float>(x), boardTop - 20.0f});
            H().StepQueuedInput();
            H().StepFrames(2);
            Release();
            // Both sides are checked: the unit has left the field, and its card is in the list
            // again.
            EXPECT_EQ(Placed(), 0);
            EXPECT_NE(CardOf(1), nullptr);
        }
    }
}

TEST_F(MergeBoardTest, TheFirstListShowsUnplacedArmyUnitsAndAFilterRebuildsIt) {
    // Unit 1 is placed and unit 4 is a hero, which leaves 2, 3 and 5 as the three cards. The
    // current count of 1 is the placed guard, not the cards.
    EnterWith(
        {{1, kGuard1, 0}, {2, kGuard1, -1}, {3, kArcher1, -1}, {4, kHero, -1}, {5, kGuard2, -1}});
    EXPECT_EQ(Board().unitFilterState, 1);
    EXPECT_EQ(Cards().size(), 3u);
    EXPECT_EQ(Board().NormalFilterBtnCount->text, "3");
    EXPECT_EQ(Board().HeroFilterBtnCount->text, "1");
    EXPECT_EQ(Board().PickingMaxCountText->text, "/ 49");
    EXPECT_EQ(Board().CurrentCountText->text, "1");
    EXPECT_EQ(Board().InvenMAXCountText->text, "/300");
    EXPECT_EQ(Board().HeroFilterBtnText->text, LocalManager::GetStr("20408"));

    // The hero filter swaps the counts too: one hero allowed in this mode, none placed yet.
    H().Tap(*Board().HeroFilterBtn);
    H().StepFrames(1);
    EXPECT_EQ(CardIds(), std::vector<int>{4});
    EXPECT_EQ(Board().PickingMaxCountText->text, "/1");
    EXPECT_EQ(Board().CurrentCountText->text, "0");
    // The selected filter once more changes nothing.
    Board().PickingMaxCountText->text = "untouched";
    H().Tap(*Board().HeroFilterBtn);
    H().StepFrames(1);
    EXPECT_EQ(Board().PickingMaxCountText->text, "untouched");
}

TEST_F(MergeBoardTest, CardsMarkAPartnerAlsoOnTheFieldButNeverAtTheTopTier) {
    // Finds the highest tier of group 1001 in the loaded table instead of naming a unit, so the
    // test holds when tiers are added.
    const CharacterData* top = nullptr;
    for (const CharacterData& row : GameBalance::characterData->characters)
        if (row.unitGroup == 1001 && (top == nullptr || row.tier > top->tier))
            top = &row;
    ASSERT_NE(top, nullptr);
    // Units 4 and 5 are equal to each other and would be partners, but there is no higher tier to
    // merge into. Unit 3 has no equal, and unit 1, being placed, has no card.
    EnterWith({{1, kGuard1, 0},
               {2, kGuard1, -1},
               {3, kArcher1, -1},
               {4, top->characterIndex, -1},
               {5, top->characterIndex, -1}});
    auto marked = [](ArmyUIUnit* card) { return card->_UpgradeMask->ActiveSelf(); };
    EXPECT_TRUE(marked(CardOf(2)));  // its twin stands on the field
    EXPECT_FALSE(marked(CardOf(3)));
    EXPECT_FALSE(marked(CardOf(4)));
    EXPECT_FALSE(marked(CardOf(5)));
}

TEST_F(MergeBoardTest, TheInventorySizeTurnsRedOnlyAboveTheCap) {
    // The cap itself is still allowed: 300 stays white and 301 is the first red count.
    for (const int size : {300, 301}) {
        Restart();
        Prepare();
        std::vector<Rec> deck;
        for (int i = 0; i < size; ++i)
            deck.push_back({i + 1, kGuard1, -1});
        EnterWith(deck);
        const engine::Text& count = *Board().InvenCrrentCountText;
        EXPECT_EQ(count.text, std::to_string(size));
        EXPECT_EQ(count.color, size > 300 ? engine::Color::Red() : engine::Color::White()) << size;
    }
}

TEST_F(MergeBoardTest, CardStarsByTier) {
    struct Case {
        int tier;
        int smallStars;
        bool high;
    };
    EnterWith({{1, kGuard1, -1}});
    // One card is enough, since SetStar is called on it directly. The tiers run on the same card,
    // so going from 4 to 5 must also switch the small stars off.
    ArmyUIUnit& card = *Cards().at(0);
    // Up to tier 4 the card shows one small star per tier; from 5 on, a single high star carries
    // the number.
    for (const Case c : {Case{4, 4, false}, Case{5, 0, true}, Case{9, 0, true}}) {
        card.SetStar(c.tier);
        int shown = 0;
        for (const auto& star : card._normalStar)
            shown += star->GetGameObject()->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.smallStars) << c.tier;
        EXPECT_EQ(card._highStar->GetGameObject()->ActiveSelf(), c.high) << c.tier;
        if (c.high) {
            EXPECT_EQ(card._highStarText->text, std::to_string(c.tier));
        }
    }
}

// --- Tap, hold and drag -------------------------------------------------------------------------

TEST_F(MergeBoardTest, AShortPressPlacesTheUnitAndALongOneDoesNot) {
    struct Case {
        double seconds;
        bool placed;
    };
    // The limit between tap and drag lies between these two lengths: 0.4 s places the unit, 0.6 s
    // starts a drag.
    for (const Case c : {Case{0.4, true}, Case{0.6, false}}) {
        Restart();
        Prepare();
        EnterWith({{1, kGuard1, -1}, {2, kArcher1, -1}});
        HoldCard(*CardOf(2), c.seconds);
        H().StepFrames(2);
        EXPECT_EQ(records_[1]->char_pos != -1, c.placed) << c.seconds;
        EXPECT_EQ(Placed(), c.placed ? 1 : 0) << c.seconds;
        if (c.placed) {
            // From the tile added last, and the card leaves the board.
            EXPECT_EQ(records_[1]->char_pos, 48);
            EXPECT_EQ(CardOf(2), nullptr);
            EXPECT_EQ(Board().NormalFilterBtnCount->text, "1");
        } else {
            // The drag released over the board drops the spawned unit; the card stays.
            EXPECT_NE(CardOf(2), nullptr);
            EXPECT_EQ(Picking().pickingTargetObject.Get(), nullptr);
            EXPECT_EQ(Board().invenMoveImage.Get(), nullptr);
        }
    }
}

TEST_F(MergeBoardTest, AScrollDragBegunOnACardPlacesNothingAndTheNextTapPlaces) {
    EnterWith({{1, kGuard1, -1}, {2, kArcher1, -1}});
    const glm::vec2 from = H().ScreenPointOf(*CardOf(1)->GetGameObject());
    // Starts on a card but moves at once, so it must count as scrolling: neither a placement nor a
    // long press.
    H().Drag(from, from + glm::vec2(0.0f, -60.0f), 4);
    H().StepFrames(2);
    EXPECT_EQ(Placed(), 0);
    EXPECT_FALSE(Board().IsInvenDrag);
    // If the scroll left its drag flag set, this tap could be taken for part of the drag; it must
    // place the unit.
    H().Tap(*CardOf(1)->_bgImage);
    H().StepFrames(2);
    EXPECT_EQ(Placed(), 1);
}

TEST_F(MergeBoardTest, TheDragCardLeavesTheBoardForTheStarsAndComesBack) {
    EnterWith({{1, kGuard1, -1}});
    const glm::vec2 tile = TilePoint(10);
    const glm::vec2 onBoard = BoardEmptyPoint();
    // Held over the board first. There the drag card stands for the unit, so the spawned unit's
    // own star is hidden.
    LongPressAndMove(*CardOf(1), {onBoard});
    ASSERT_NE(Board().invenMoveImage.Get(), nullptr);
    engine::GameObject* spawned = Picking().pickingTargetObject.Get();
    ASSERT_NE(spawned, nullptr);
    // Kept through all the moves below: crossing the edge must switch the same unit's star on and
    // off, not spawn another unit.
    auto* star =
        dynamic_cast<IngameUnitStar*>(spawned->GetComponent<Unit>()->FieldPickingStar.Get());
    ASSERT_NE(star, nullptr);
    EXPECT_FALSE(star->GetGameObject()->ActiveSelf());

    // Over the field the roles change: the drag card goes away and the star shows.
    H().GetInput().MoveTo(tile);
    H().StepQueuedInput();
    H().StepFrames(2);
    EXPECT_EQ(Board().invenMoveImage.Get(), nullptr);
    EXPECT_TRUE(star->GetGameObject()->ActiveSelf());

    // Coming back must build the drag card again, as the first one was destroyed when it left.
    H().GetInput().MoveTo(onBoard);
    H().StepQueuedInput();
    H().StepFrames(2);
    EXPECT_NE(Board().invenMoveImage.Get(), nullptr);
    EXPECT_FALSE(star->GetGameObject()->ActiveSelf());

    // The release on tile 10 ends the drag: the record takes that tile's index and the card leaves
    // the list.
    H().GetInput().MoveTo(tile);
    H().StepQueuedInput();
    H().StepFrames(1);
    Release();
    EXPECT_EQ(records_[0]->char_pos, 10);
    EXPECT_EQ(CardOf(1), nullptr);
}

TEST_F(MergeBoardTest, ATapAfterADragReleasedOnTheBoardStillPlaces) {
    EnterWith({{1, kGuard1, -1}, {2, kArcher1, -1}});
    LongPressAndMove(*CardOf(1), {BoardEmptyPoint()});
    Release();
    // Compared with the count after the drag, so this test depends only on the later tap placing
    // one more unit.
    const int afterDrag = Placed();
    H().Tap(*CardOf(2)->_bgImage);
    H().StepFrames(2);
    EXPECT_EQ(Placed(), afterDrag + 1);
}

TEST_F(MergeBoardTest, NoGestureWorksOnceTheBattleHasStarted) {
    EnterWith({{1, kGuard1, 0}, {2, kArcher1, -1}});
    ArmyUIUnit* card = CardOf(2);
    // The state is set directly, with the board still open, so what refuses the gesture is the
    // battle state and not a closed board.
    Battle().BattleState = ZUG::eBattleState::BattleInProgress;
    H().GetInput().Press(H().ScreenPointOf(*card->GetGameObject()));
    H().StepQueuedInput();
    // Five frames is a short press, which would place the unit before the battle.
    H().StepFrames(5);
    Release();
    EXPECT_EQ(records_[1]->char_pos, -1);
}

// --- Placement rules ----------------------------------------------------------------------------

TEST_F(MergeBoardTest, TapPlacementPerMode) {
    // Seven heroes are more than any of the modes takes: one in a normal stage, three in the raid,
    // five in the hero battle.
    struct Case {
        eIngameModeType mode;
        eDeckIndex deck;
        int heroes;
    };
    for (const Case c : {Case{eIngameModeType::Normal, eDeckIndex::Normal, 1},
                         Case{eIngameModeType::BossRaid, eDeckIndex::Raid, 3},
                         Case{eIngameModeType::HeroBattle, eDeckIndex::HeroBattle, 5}}) {
        Restart();
        Prepare();
        std::vector<Rec> deck;
        for (int i = 0; i < 7; ++i)
            deck.push_back({i + 1, kHero, -1});
        EnterWith(deck, c.mode, c.deck);
        H().Tap(*Board().HeroFilterBtn);
        H().StepFrames(1);
        for (int i = 0; i < 7; ++i) {
            // The first card is tapped each time. Once the limit is reached that card stays, so
            // the rest of the seven tries tap it again and must change nothing.
            ArmyUIUnit* card = Cards().empty() ? nullptr : Cards().front();
            if (card == nullptr)
                break;
            H().Tap(*card->_bgImage);
            H().StepFrames(2);
        }
        EXPECT_EQ(Picking().GetCurrentHeroUnitCount(), c.heroes) << static_cast<int>(c.mode);
        std::vector<const Tile*> groups;
        for (const auto& r : records_) {
            if (r->char_pos == -1)
                continue;
            // In the hero battle tiles are grouped under a parent object, and a group takes one
            // hero: each new tile's parent must differ from those already seen.
            if (c.mode == eIngameModeType::HeroBattle) {
                const Tile* tile = Picking().GetTileObject(eTileType::PlayerPublic, r->char_pos);
                ASSERT_NE(tile, nullptr);
                for (const Tile* seen : groups)
                    EXPECT_NE(seen->GetGameObject()->Parent(), tile->GetGameObject()->Parent());
                groups.push_back(tile);
            } else {
                // Never on an army-unit tile outside the hero battle.
                EXPECT_GE(r->char_pos, 100) << static_cast<int>(c.mode);
            }
        }
    }
}

// --- Auto placement -----------------------------------------------------------------------------

TEST_F(MergeBoardTest, AutoPlacementSpacesUnitsAndStopsAtTheFieldCapacity) {
    std::vector<Rec> deck;
    // 53 army units for 49 army tiles, plus two heroes where one is allowed, so the run has to
    // stop with units left over.
    for (int i = 0; i < 53; ++i)
        deck.push_back({i + 1, kGuard1, -1});
    deck.push_back({100, kHero, -1});
    deck.push_back({101, kHero, -1});
    EnterWith(deck);
    H().Tap(*Board().AutoPickBtn);
    H().StepFrames(1);
    ASSERT_NE(BoardPopup(), nullptr);
    EXPECT_EQ(BoardPopup()->MainText->text, LocalManager::GetStr("20564"));
    TapOk(*BoardPopup());
    EXPECT_TRUE(Board().AutoPickProgress);
    // The button stays locked during the run, so a second run can't start on top of the first.
    EXPECT_FALSE(Board().AutoPickBtn->interactable);
    // One try every 0.05 s: about ten in half a second (the second hero is refused).
    H().StepFrames(30);
    EXPECT_GE(Placed(), 8);
    EXPECT_LE(Placed(), 11);
    // All 55 units at 0.05 s each take 2.75 s, so five seconds are enough for the run to end.
    H().StepFrames(60 * 5);
    // 49 army tiles + 3 hero tiles - 2; one hero at most outside the raid and the hero battle.
    EXPECT_EQ(Placed(), 50);
    EXPECT_EQ(Picking().GetCurrentHeroUnitCount(), 1);
    EXPECT_FALSE(Board().AutoPickProgress);
    EXPECT_TRUE(Board().AutoPickBtn->interactable);
}

TEST_F(MergeBoardTest, ClosingTheBoardStopsAutoPlacement) {
    std::vector<Rec> deck;
    for (int i = 0; i < 10; ++i)
        deck.push_back({i + 1, kGuard1, -1});
    EnterWith(deck);
    H().Tap(*Board().AutoPickBtn);
    H().StepFrames(1);
    TapOk(*BoardPopup());
    // 6 frames are 0.1 s, room for about two placements, so the board is closed in the middle of
    // the run.
    H().StepFrames(6);
    H().Tap(*Board().CloseBtn);
    const int atClose = Placed();
    // The panel slides down and goes only once within 5 of its closed place.
    EXPECT_TRUE(Board().GetGameObject()->ActiveSelf());
    // Another second would allow about twenty more tries, so an unchanged count means the run has
    // really stopped.
    H().StepFrames(60);
    EXPECT_EQ(Placed(), atClose);
    // Shows that units were still waiting; had all ten been placed, the unchanged count would
    // prove nothing.
    EXPECT_LT(atClose, 10);
    EXPECT_FALSE(Board().AutoPickProgress);
    EXPECT_TRUE(Board().AutoPickBtn->interactable);
    EXPECT_FALSE(Board().GetGameObject()->ActiveSelf());
}

TEST_F(MergeBoardTest, ATapDuringAutoPlacementIsNotPlacedTwice) {
    EnterWith({{1, kGuard1, -1}, {2, kGuard1, -1}, {3, kArcher1, -1}});
    H().Tap(*Board().AutoPickBtn);
    H().StepFrames(1);
    TapOk(*BoardPopup());
    ASSERT_FALSE(Cards().empty());
    // The last card is one the run has probably not reached yet. The tap places it first, and the
    // run must then skip it instead of spawning it again.
    H().Tap(*Cards().back()->_bgImage);
    H().StepFrames(30);
    // The field count catches a double spawn, which the records alone would not show.
    EXPECT_EQ(Placed(), 3);
    for (const auto& r : records_)
        EXPECT_NE(r->char_pos, -1);
}

// --- Reset --------------------------------------------------------------------------------------

TEST_F(MergeBoardTest, ResetSendsEveryUnitBackHeroesToo) {
    EnterWith({{1, kGuard1, 0}, {2, kArcher1, 5}, {3, kHero, 100}});
    H().Tap(*Board().ResetFieldBtn);
    H().StepFrames(1);
    EXPECT_EQ(BoardPopup()->MainText->text, LocalManager::GetStr("20563"));
    TapOk(*BoardPopup());
    H().StepFrames(2);
    for (const auto& r : records_)
        EXPECT_EQ(r->char_pos, -1);
    // The army filter is on, so the list shows the guard and the archer; the hero shows only in
    // its filter's count.
    EXPECT_EQ(Cards().size(), 2u);
    EXPECT_EQ(Board().HeroFilterBtnCount->text, "1");
    EXPECT_EQ(BoardPopup(), nullptr);
}

// --- Auto merge ---------------------------------------------------------------------------------

class AutoMergeTest : public MergeBoardTest {
protected:
    // Taps through the popup and then answers the deck save, since merges are sent only after that
    // save succeeds. An ASSERT that fails here leaves this helper, not the calling test.
    void ConfirmMerge() {
        H().Tap(*Board().AutoMergeBtn);
        H().StepFrames(1);
        ASSERT_NE(BoardPopup(), nullptr);
        EXPECT_EQ(BoardPopup()->MainText->text, "오토머지 메인");
        // Taken before OK, so that the save and everything after it fall in the range that Merges
        // reads.
        from_ = SentCount();
        TapOk(*BoardPopup());
        // The deck save.
        transport_->Script({.urlContains = "users/deck/", .body = "{}"});
        H().StepFrames(4);
    }
    // The merge requests sent since the confirmation, one per pair.
    std::vector<std::string> Merges() {
        std::vector<std::string> out;
        for (const std::string& s : Sent(from_))
            if (s.find("merge") != std::string::npos)
                out.push_back(s);
        return out;
    }
    std::size_t from_ = 0;
};

TEST_F(AutoMergeTest, PairsOfEqualUnplacedArmyUnits) {
    // Three equal units make one pair and leave one over; four make two. Heroes are never paired,
    // and a unit on the field is no partner for an unplaced one, though its card is marked.
    struct Case {
        std::vector<Rec> deck;
        std::size_t pairs;
    };
    const Case cases[] = {
        {{{1, kGuard1, -1}, {2, kGuard1, -1}, {3, kGuard1, -1}}, 1},
        {{{1, kGuard1, -1}, {2, kGuard1, -1}, {3, kGuard1, -1}, {4, kGuard1, -1}}, 2},
        {{{1, kHero, -1}, {2, kHero, -1}}, 0},
        {{{1, kGuard1, 0}, {2, kGuard1, -1}}, 0},
    };
    for (const Case& c : cases) {
        Restart();
        Prepare();
        EnterWith(c.deck);
        ConfirmMerge();
        EXPECT_EQ(Merges().size(), c.pairs)
            << c.deck.size() << " " << ::testing::PrintToString(Sent(from_));
        for (const std::string& m : Merges())
            EXPECT_NE(m.find("pos=-1&deckIdx=1"), std::string::npos) << m;
        // The inventory is untouched until the reload: no entry was marked in it.
        for (const auto& r : records_)
            EXPECT_GT(r->army_idx, 0);
    }
}

TEST_F(AutoMergeTest, AFailedDeckSaveMergesNothingAndKeepsThePopup) {
    EnterWith({{1, kGuard1, -1}, {2, kGuard1, -1}});
    // Done by hand instead of with ConfirmMerge, which would answer the save with success.
    H().Tap(*Board().AutoMergeBtn);
    H().StepFrames(1);
    from_ = SentCount();
    TapOk(*BoardPopup());
    transport_->Script({.urlContains = "users/deck/",
                        .status = 0,
                        .result = platform::WebRequestResult::ConnectionError,
                        .error = "unreachable"});
    H().StepFrames(4);
    EXPECT_TRUE(Merges().empty());
    // The popup stays open, so the player can try again.
    EXPECT_NE(BoardPopup(), nullptr);
}

TEST_F(AutoMergeTest, TopTierUnitsAreNeverMerged) {
    const CharacterData* top = nullptr;
    for (const CharacterData& row : GameBalance::characterData->characters)
        if (row.unitGroup == 1001 && (top == nullptr || row.tier > top->tier))
            top = &row;
    // The two units are equal and unplaced, so nothing but their tier keeps them from being
    // merged.
    EnterWith({{1, top->characterIndex, -1}, {2, top->characterIndex, -1}});
    ConfirmMerge();
    EXPECT_TRUE(Merges().empty());
}

TEST_F(AutoMergeTest, TheReloadWaitsForTheLastMergeReply) {
    // Two pairs of different units give two requests, so there is a moment when one reply is in
    // and the other is not.
    EnterWith({{1, kGuard1, -1}, {2, kGuard1, -1}, {3, kArcher1, -1}, {4, kArcher1, -1}});
    ConfirmMerge();
    ASSERT_EQ(Merges().size(), 2u);
    // Counts inventory requests that are not merges, because a merge address may contain
    // "inventory" as well.
    auto reloads = [&] {
        int n = 0;
        for (const std::string& s : Sent(from_))
            n += s.find("merge") == std::string::npos && s.find("inventory") != std::string::npos;
        return n;
    };
    EXPECT_EQ(reloads(), 0);
    transport_->Script({.urlContains = "merge", .body = "{}"});
    H().StepFrames(2);
    // With one reply still open, a reload would fetch an inventory that the second merge is about
    // to change.
    EXPECT_EQ(reloads(), 0);
    transport_->Script({.urlContains = "merge", .body = "{}"});
    H().StepFrames(2);
    EXPECT_EQ(reloads(), 1);
}

TEST_F(AutoMergeTest, AFailedReloadKeepsTheEntriesAndShowsTheNotice) {
    EnterWith({{1, kGuard1, -1}, {2, kGuard1, -1}});
    ConfirmMerge();
    transport_->Script({.urlContains = "merge", .body = "{}"});
    H().StepFrames(2);
    // The merge succeeds and the reload after it fails. The board must keep the old entries rather
    // than end up empty.
    transport_->Script({.urlContains = "users/inventory/",
                        .status = 0,
                        .result = platform::WebRequestResult::ConnectionError,
                        .error = "unreachable"});
    H().StepFrames(3);
    EXPECT_EQ(CardIds().size(), 2u);
    for (const auto& r : records_)
        EXPECT_GT(r->army_idx, 0);
    // The notice appears in the screen's popup, not the board's.
    ASSERT_NE(Screen().popup.Get(), nullptr);
    EXPECT_EQ(Screen().popup->MainText->text, LocalManager::GetStr("20036"));
}

// --- Selling ------------------------------------------------------------------------------------

class SellTest : public MergeBoardTest {
protected:
    // The base setup runs first, as it provides data_. Starting from a known 1000 gold lets a test
    // tell a credited sale from one taken back.
    void SetUp() override {
        MergeBoardTest::SetUp();
        data_->_moneyData = Money{};
        data_->_moneyData->gold = 1000;
    }
    /// Drags the card's unit from the board onto the sell button and releases there.
    void DropCardOnSell(int armyIdx) {
        // Passes over the empty part of the board on the way, as a player's drag would, before
        // reaching the sell button.
        LongPressAndMove(*CardOf(armyIdx), {BoardEmptyPoint(), SellPoint()});
        Release();
    }
    // Null both when no popup is open and when the open one is of another kind.
    IngameSellPopup* SellPopup() { return dynamic_cast<IngameSellPopup*>(BoardPopup()); }
};

TEST_F(SellTest, ASaleFromTheBoardShowsThePriceAndRemovesTheCard) {
    // The sale price is the character row's `money`, so it is set before the board is opened.
    // 12500 is large enough for the separator to tell the counter's format from the message's.
    CharacterData* row =
        const_cast<CharacterData*>(GameBalance::characterData->GetCharacter(kArcher1));
    row->money = 12500;
    EnterWith({{1, kGuard1, -1}, {2, kArcher1, -1}});
    DropCardOnSell(2);
    IngameSellPopup* popup = SellPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->SellGoldCountText->text, "12,500");
    EXPECT_NE(popup->MainText->text.find("12500"), std::string::npos) << popup->MainText->text;
    // The popup remembers which unit is for sale by its army index; 0 afterwards means none.
    EXPECT_EQ(Board().sellTargetArmyIndex, 2);
    // The spawned unit is gone; the card stays until the sale.
    EXPECT_EQ(Picking().pickingTargetObject.Get(), nullptr);
    EXPECT_NE(CardOf(2), nullptr);
    // The popup's card only shows the unit: tapping it places nothing.
    H().Tap(*popup->armyuiUnit->_bgImage);
    H().StepFrames(2);
    EXPECT_EQ(Placed(), 0);
    TapOk(*popup);
    H().StepFrames(1);
    // No reply has been given yet: card, gold and inventory change at the tap on OK, not when the
    // server answers.
    EXPECT_EQ(CardOf(2), nullptr);
    EXPECT_EQ(data_->Coin(), 1000 + 12500);
    EXPECT_EQ(GameData::InvenData.GetInvenData(eDeckIndex::Normal)->size(), 1u);
    EXPECT_EQ(Placed(), 0);
    EXPECT_EQ(Board().sellTargetArmyIndex, 0);
}

TEST_F(SellTest, ASaleOfAFieldUnitKillsItAndACancelPutsItBack) {
    for (const bool confirm : {false, true}) {
        Restart();
        Prepare();
        // Set again after Prepare, at 0 gold this time, so any credit after a cancel would show.
        data_->_moneyData = Money{};
        EnterWith({{1, kGuard1, 3}, {2, kArcher1, -1}});
        Unit* unit = UnitOn(3);
        ASSERT_NE(unit, nullptr);
        H().GetInput().Press(TilePoint(3));
        H().StepQueuedInput();
        // A unit on the field is lifted at once, without the long hold a card needs.
        H().StepFrames(1);
        for (const glm::vec2 p : {BoardEmptyPoint(), SellPoint()}) {
            H().GetInput().MoveTo(p);
            H().StepQueuedInput();
            H().StepFrames(1);
        }
        Release();
        IngameSellPopup* popup = SellPopup();
        ASSERT_NE(popup, nullptr) << confirm;
        EXPECT_EQ(UnitOn(3), unit);  // back on its tile while the popup is open
        if (confirm) {
            TapOk(*popup);
            H().StepFrames(2);
            EXPECT_EQ(UnitOn(3), nullptr);
            // Checks the inventory as well: the unit must be gone from both the field and the
            // player's units.
            EXPECT_EQ(GameData::InvenData.GetInvenData(eDeckIndex::Normal)->size(), 1u);
        } else {
            H().Tap(*popup->CancleBtn);
            H().StepFrames(2);
            // The same unit object must still be there, and its record must still name tile 3:
            // cancelling neither respawns it nor changes the deck.
            EXPECT_EQ(UnitOn(3), unit);
            EXPECT_EQ(records_[0]->char_pos, 3);
            EXPECT_EQ(GameData::InvenData.GetInvenData(eDeckIndex::Normal)->size(), 2u);
            EXPECT_EQ(data_->Coin(), 0);
        }
    }
}

TEST_F(SellTest, TwoOwnedUnitsAreNeededAndHeroesAreRefusedSilently) {
    // With a single unit the sale is refused with a notice, so the player can't sell the last one.
    EnterWith({{1, kGuard1, -1}});
    DropCardOnSell(1);
    EXPECT_EQ(SellPopup(), nullptr);
    ASSERT_NE(Screen().popup.Get(), nullptr);
    EXPECT_EQ(Screen().popup->MainText->text, LocalManager::GetStr("20207"));

    Restart();
    Prepare();
    // Two units are owned here, so the refusal comes from the second one being a hero. Neither
    // popup may open.
    EnterWith({{1, kGuard1, -1}, {2, kHero, -1}});
    // Hero cards show only under the hero filter, and DropCardOnSell needs the card to exist.
    H().Tap(*Board().HeroFilterBtn);
    H().StepFrames(1);
    DropCardOnSell(2);
    EXPECT_EQ(SellPopup(), nullptr);
    EXPECT_EQ(Screen().popup.Get(), nullptr);
    EXPECT_NE(CardOf(2), nullptr);
}

TEST_F(SellTest, AFailedSaleBringsTheCardBackThroughAReload) {
    EnterWith({{1, kGuard1, -1}, {2, kArcher1, -1}});
    DropCardOnSell(2);
    ASSERT_NE(SellPopup(), nullptr);
    TapOk(*SellPopup());
    // The card goes before the server has answered, so a failure has something to undo.
    EXPECT_EQ(CardOf(2), nullptr);
    transport_->Script({.urlContains = "sell",
                        .status = 0,
                        .result = platform::WebRequestResult::ConnectionError,
                        .error = "unreachable"});
    H().StepFrames(3);
    // The failed sale asks for the inventory again; this reply still lists unit 2, and that is
    // what brings its card back.
    transport_->Script({.urlContains = "users/inventory/",
                        .body = R"([{"army_idx":1,"char_code":100101,"char_pos":-1},)"
                                R"({"army_idx":2,"char_code":100201,"char_pos":-1}])"});
    H().StepFrames(3);
    EXPECT_NE(CardOf(2), nullptr);
    EXPECT_EQ(GameData::InvenData.GetInvenData(eDeckIndex::Normal)->size(), 2u);
    // The price credited at the sale was taken back, and the counter shows it.
    EXPECT_EQ(data_->Coin(), 1000);
    EXPECT_EQ(Screen().UserGoldCountText->text, platform::Format("{0:N0}", 1000));
}

}  // namespace
