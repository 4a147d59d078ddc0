// The battle screen's rules across the modes: the start refusals at each mode's tile and hero
// limits, the hero battle's camera views, the station's easing at two frame rates, the
// arena-defence save refused by the deck check and the gold summon's price panel.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleSceneFixture.h"
#include "battle_ui/IngameCamera.h"
#include "battle_ui/IngamePopup.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "state/BonusEventData.h"
#include "state/DailyInfo.h"
#include "state/LocalManager.h"
#include "state/PvpMatchRival.h"
#include "state/RaidInfo.h"
#include "state/UserPetData.h"
#include "tables/GameBalance.h"
#include "tables/ItemDatas.h"
#include "tables/PetData.h"
#include "tables/UnitGachaData.h"

namespace {

using battletest::BattleSceneTest;
using namespace battletest::samples;
using battletest::Rec;
using ZUG::eBattleState;
using ZUG::eDeckIndex;
using ZUG::eIngameModeType;

// Normal tiles count from 0, so this many guards starting at tile 0 take the tiles 0 to 48 and
// leave no normal tile free, which the limit cases below depend on.
constexpr int kNormalTiles = 49;
// Hero tiles have numbers of their own from 100 on; the decks in these tests use 100, 101 and 102.
constexpr int kFirstHeroTile = 100;

// Shared ground for tests that run in several modes. EnterMode puts the player's data in place,
// enters the scene, scripts the rival's reply where a mode needs one and steps the frames that
// take it, so a test can tap the start button as soon as it returns.
class BattleHudRulesTest : public BattleSceneTest {
protected:
    // The two daily dungeons and the event have no deck index of their own: they fall to the
    // default and play with the normal deck. The deck is filled and entered under the same index,
    // so a wrong mapping would open the scene on a deck the test never filled.
    static eDeckIndex DeckOf(eIngameModeType mode) {
        switch (mode) {
            case eIngameModeType::ArenaAtt:
                return eDeckIndex::ArenaAtt;
            case eIngameModeType::ArenaDef:
                return eDeckIndex::ArenaDef;
            case eIngameModeType::BossRaid:
                return eDeckIndex::Raid;
            case eIngameModeType::HeroBattle:
                return eDeckIndex::HeroBattle;
            default:
                return eDeckIndex::Normal;
        }
    }

    /// The scene of `mode` with `deck`, its opposing side built (the rival's deck answered).
    void EnterMode(eIngameModeType mode, const std::vector<Rec>& deck) {
        // The stage numbers, the rival and the boss are set for every mode, needed or not, which
        // keeps the set-up free of branches. All of it comes before Enter, so the scene finds it
        // when it is built.
        DailyInfo daily;
        daily.gold_battle = 1;
        daily.gem_battle = 1;
        daily.event_battle = 1;
        data_->_dailyInfo = daily;
        PvpMatchRival rival;
        rival.usn = 5;
        data_->_currentMatchRival = rival;
        RaidInfo boss;
        boss.bossCount = 910101;
        boss.bossLevel = 1;
        Picking().CurrentBossInfo = boss;
        Deck(DeckOf(mode), deck);
        Enter(mode, DeckOf(mode));
        // Only the arena attack and the hero battle are given a scripted rival deck, each under
        // its own address. Both replies hold a single unit on position 0.
        if (mode == eIngameModeType::ArenaAtt)
            transport_->Script(
                {.urlContains = "match/ready", .body = R"([{"char_code":100101,"char_pos":0}])"});
        if (mode == eIngameModeType::HeroBattle)
            transport_->Script({.urlContains = "heroMatch/ready",
                                .body = R"({"formation":1,"deck":[{"char_code":200101,)"
                                        R"("char_pos":0}]})"});
        // These frames let the scripted reply arrive and the opposing side be built from it; the
        // limits test asserts that state before it taps start.
        H().StepFrames(3);
    }

    // Null when no popup is up, so tests assert on it before they reach for its buttons.
    IngamePopup* Popup() { return Screen().popup.Get(); }
    // A missing popup gives a readable marker instead of a null access, so a failed comparison
    // prints what was wrong.
    std::string PopupText() {
        IngamePopup* popup = Popup();
        return popup && popup->MainText ? popup->MainText->text : std::string("<no popup>");
    }
    // True while a scene load is pending. It does not tell which scene was asked for, and it has
    // to be read before another frame carries the load out.
    bool LobbyRequested() { return H().GetEngine().GetWorld().HasPendingScene(); }
};

/// `count` records of `code` on the tiles from `firstTile` on, numbered from `firstIdx`.
std::vector<Rec> Units(int code, int count, int firstTile, int firstIdx) {
    // Units(kGuard1, 2, 0, 1) gives {1, kGuard1, 0} and {2, kGuard1, 1}. A count of 0 gives an
    // empty list, which the heroes helper below relies on when every hero fits on the hero tiles.
    std::vector<Rec> out;
    for (int i = 0; i < count; ++i)
        out.push_back({firstIdx + i, code, firstTile + i});
    return out;
}

// The first list is taken by value and extended, so the caller's own stays as it was. Nothing is
// renumbered: callers have to pass lists whose record numbers and tiles do not overlap.
std::vector<Rec> Join(std::vector<Rec> a, const std::vector<Rec>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Each mode is tried on both sides of its limits: an empty field and one unit too many must be
// refused with their own message, while a field filled exactly to the limit must start.
TEST_F(BattleHudRulesTest, TheStartIsRefusedJustPastEachModesTileAndHeroLimits) {
    struct Mode {
        eIngameModeType mode;
        // The largest number of heroes that still starts; one more is refused.
        int heroLimit;
        bool heroTiles;  // the board has hero tiles beside its normal ones
    };
    // The arena defence is absent because its button saves the deck instead of starting a battle.
    // The boss raid takes three heroes, and the hero battle takes five on a board without hero
    // tiles.
    const std::vector<Mode> modes = {
        {eIngameModeType::Normal, 1, true},      {eIngameModeType::ArenaAtt, 1, true},
        {eIngameModeType::BossRaid, 3, true},    {eIngameModeType::DailyGold, 1, true},
        {eIngameModeType::DailyGem, 1, true},    {eIngameModeType::Event, 1, true},
        {eIngameModeType::HeroBattle, 5, false},
    };
    for (const Mode& m : modes) {
        // Heroes stand on the hero tiles while there are any, then on normal tiles.
        auto heroes = [&](int count, int firstIdx) {
            if (!m.heroTiles)
                return Units(kHero, count, 0, firstIdx);
            // Four heroes for the boss raid become three on the tiles 100 to 102 and one on tile
            // 0, numbered firstIdx + 3. Each hero thus has a tile to itself, and the refusal can
            // only come from the hero count.
            const int onHeroTiles = std::min(count, 3);
            return Join(Units(kHero, onHeroTiles, kFirstHeroTile, firstIdx),
                        Units(kHero, count - onHeroTiles, 0, firstIdx + onHeroTiles));
        };
        struct Case {
            const char* name;
            std::vector<Rec> deck;
            const char* refusal;  // nullptr: the battle starts
        };
        // Position -1 means owned but not placed. The first deck holds a guard and a hero, so it
        // is the empty field that is refused and not an empty deck. The two refusals have
        // different texts, and checking the key tells them apart.
        std::vector<Case> cases = {
            {"nothing placed", {{1, kGuard1, -1}, {2, kHero, -1}}, "20552"},
            {"one hero past the limit", heroes(m.heroLimit + 1, 1), "20630"},
        };
        // Fifty guards in all: 49 fill the normal tiles and the last stands on tile 100. No hero
        // is in the deck, so the hero limit cannot be what refuses it.
        if (m.heroTiles) {
            // Every normal tile taken and one more army unit on a hero tile.
            cases.push_back(
                {"one army unit past the normal tiles",
                 Join(Units(kGuard1, kNormalTiles, 0, 1), Units(kGuard1, 1, kFirstHeroTile, 100)),
                 "20630"});
            // The guards are numbered 1 to 49 and the heroes from 100, which keeps the record
            // numbers apart. For the boss raid this makes 52 units, three of them heroes.
            cases.push_back({"every tile and hero at the limit",
                             Join(Units(kGuard1, kNormalTiles, 0, 1), heroes(m.heroLimit, 100)),
                             nullptr});
        } else {
            cases.push_back({"heroes at the limit", heroes(m.heroLimit, 1), nullptr});
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(static_cast<int>(m.mode)) + ": " + c.name);
            // Every case starts over with its own scene and deck, so a popup or a running battle
            // from the case before cannot decide the result.
            Restart();
            Prepare();
            EnterMode(m.mode, c.deck);
            // Without a finished opposing side, a battle that did not start would prove nothing
            // about the limits, so the case stops here.
            ASSERT_EQ(Battle().EnemySideState, BattleManager::EnemySide::Built);
            H().Tap(*Screen().BattleStartBtn);
            if (c.refusal == nullptr) {
                // Started (a dungeon without opponents at its stage is won at once).
                EXPECT_NE(Battle().BattleState, eBattleState::BeforeBattle);
                EXPECT_EQ(Popup(), nullptr);
                // A started battle has no popup, and the checks below would read through a null
                // pointer.
                continue;
            }
            EXPECT_EQ(Battle().BattleState, eBattleState::BeforeBattle);
            ASSERT_NE(Popup(), nullptr);
            EXPECT_EQ(PopupText(), LocalManager::GetStr(c.refusal));
            // No cancel button means the popup can only be acknowledged.
            EXPECT_EQ(Popup()->CancleBtn.Get(), nullptr);
        }
    }
}

TEST_F(BattleHudRulesTest, TheArenaDefenceSaveWithAnEmptyFieldStaysInTheEditor) {
    // The only guard is off the board, so the editor opens with nothing to defend with.
    EnterMode(eIngameModeType::ArenaDef, {{1, kGuard1, -1}});
    // The flag is set by hand. An unedited deck would leave for the lobby at once and never come
    // to the empty-field refusal.
    Screen().ArenaDefDeckChange = true;
    // Counted after the scene is entered, so requests made during the set-up do not matter.
    const std::size_t before = SentCount();
    H().Tap(*Screen().BattleStartBtn);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(PopupText(), LocalManager::GetStr("20552"));
    EXPECT_EQ(SentCount(), before);
    EXPECT_FALSE(LobbyRequested());
}

TEST_F(BattleHudRulesTest, ADefenceTheDeckCheckRefusesIsNotSentAndKeepsTheEdits) {
    // An army unit on a hero tile: the deck check refuses the placement before any request.
    EnterMode(eIngameModeType::ArenaDef, {{1, kGuard1, 0}, {2, kGuard1, kFirstHeroTile}});
    // Both units, the misplaced one included, have to be on the field first; otherwise the save
    // would be checking a deck that is already valid.
    ASSERT_EQ(Battle().FriendList.size(), 2u);
    Screen().ArenaDefDeckChange = true;
    const std::size_t before = SentCount();
    H().Tap(*Screen().BattleStartBtn);
    // Two more frames give a late request or scene change the chance to show up before the counts
    // are compared.
    H().StepFrames(2);
    EXPECT_EQ(SentCount(), before) << ::testing::PrintToString(Sent(before));
    EXPECT_FALSE(LobbyRequested());
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(PopupText(), LocalManager::GetStr("20036"));
    EXPECT_EQ(Popup()->CancleBtn.Get(), nullptr);
    // The edits still count as unsaved, which is what lets the pause below ask about them.
    EXPECT_TRUE(Screen().ArenaDefDeckChange);
    EXPECT_EQ(Battle().FriendList.size(), 2u);
    // The controls are not left waiting: the pause still asks about the unsaved edits.
    H().Tap(*Popup()->OKBtn);
    H().StepFrames(1);
    H().Tap(*Screen().PauseBt);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(PopupText(), LocalManager::GetStr("20553"));
}

TEST_F(BattleHudRulesTest, EachModeTakesItsOwnViewsAtTheStartTheBoardAndTheBattle) {
    struct Case {
        eIngameModeType mode;
        std::vector<Rec> deck;
        // The camera's view right after entering, before any button is tapped.
        int first;
        int board;  // 0: the board is open from the start
        int battle;
        int index;  // the camera button's view number once the board is open
    };
    // The camera's view and the button's number are separate values: in a normal stage the open
    // board shows view 6 while the button already stands at 1, the view the battle will use. The
    // hero battle has the same pattern ten higher: 14, 16 and 11.
    const std::vector<Case> cases = {
        {eIngameModeType::Normal, {{1, kGuard1, 0}}, 4, 6, 1, 1},
        {eIngameModeType::ArenaDef, {{1, kGuard1, 0}}, 6, 0, 0, 1},
        {eIngameModeType::HeroBattle, {{1, kHero, 0}}, 14, 16, 11, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Restart();
        Prepare();
        EnterMode(c.mode, c.deck);
        // Fetched again for each case, because the restart brings a new scene with its own camera.
        IngameCamera& camera = *Screen().StageCamera;
        // The arena defence ends here: its board is open on entering and its start button would
        // save, so there is no board or battle view left to check.
        if (c.board == 0) {
            EXPECT_TRUE(Screen().invenOpenCheck);
            EXPECT_EQ(camera.CameraViewTransform->idx, c.first);
            EXPECT_EQ(Screen().cameraviewindex, c.index);
            continue;
        }
        EXPECT_EQ(camera.CameraViewTransform->idx, c.first);
        H().Tap(*Screen().InvenSwitch);
        EXPECT_EQ(camera.CameraViewTransform->idx, c.board);
        EXPECT_EQ(Screen().cameraviewindex, c.index);
        // The battle is started with the board still open, so the view has to go from the board's
        // straight to the battle's.
        H().Tap(*Screen().BattleStartBtn);
        ASSERT_EQ(Battle().BattleState, eBattleState::BattleInProgress);
        EXPECT_EQ(camera.CameraViewTransform->idx, c.battle);
    }
}

TEST_F(BattleHudRulesTest, TheHeroBattleCameraCyclesItsOwnViewsAndKeepsItsViewAfterTheEnd) {
    EnterMode(eIngameModeType::HeroBattle, {{1, kHero, 0}});
    StageUIController& hud = Screen();
    IngameCamera& camera = *hud.StageCamera;
    EXPECT_EQ(camera.CameraViewTransform->idx, 14);
    std::vector<int> before;
    for (int i = 0; i < 3; ++i) {
        H().Tap(*hud.CameraSwitch);
        before.push_back(camera.CameraViewTransform->idx);
    }
    // Before the battle the button swaps between two views only. From 14 three taps give 15, 14
    // and 15.
    EXPECT_EQ(before, (std::vector<int>{15, 14, 15}));
    H().StepFrames(120);
    H().Tap(*hud.BattleStartBtn);
    ASSERT_EQ(Battle().BattleState, eBattleState::BattleInProgress);
    EXPECT_EQ(camera.CameraViewTransform->idx, 11);
    std::vector<int> during;
    for (int i = 0; i < 4; ++i) {
        H().Tap(*hud.CameraSwitch);
        during.push_back(camera.CameraViewTransform->idx);
        // A view chosen in battle takes effect at once: the camera is already at the view's height
        // when the tap returns.
        EXPECT_EQ(camera.cameraTransform->Position().y, camera.CameraViewTransform->posY);
    }
    // In battle there are three views. Starting from 11, the third tap wraps round to 11 and the
    // fourth ends on 12, the view expected to remain after the end.
    EXPECT_EQ(during, (std::vector<int>{12, 13, 11, 12}));

    // Empty places in the list are skipped; bringing every remaining opponent to 0 ends the battle
    // within the next two frames.
    for (auto& unit : Battle().EnemyList)
        if (unit)
            unit->SetCurrentHP(0);
    H().StepFrames(2);
    ASSERT_EQ(Battle().BattleState, eBattleState::BattleEnd);
    const int view = hud.cameraviewindex;
    const glm::vec3 at = camera.cameraTransform->Position();
    // After the end the tap may change neither the button's number, nor the view, nor the camera's
    // position, so all three are compared.
    H().Tap(*hud.CameraSwitch);
    EXPECT_EQ(hud.cameraviewindex, view);
    EXPECT_EQ(camera.CameraViewTransform->idx, 12);
    EXPECT_EQ(camera.cameraTransform->Position(), at);
}

TEST_F(BattleHudRulesTest, TheStationEasesThreeTimesTheFrameTimeAtThirtyAndSixtyFrames) {
    // The share of the way closed per frame is 0.05 at 1/60 s and 0.1 at 1/30 s. Two frame times
    // are needed to show that the step follows the time passed and not the number of frames.
    for (const double dt : {1.0 / 60.0, 1.0 / 30.0}) {
        SCOPED_TRACE(dt);
        Restart();
        Prepare();
        EnterMode(eIngameModeType::Normal, {{1, kGuard1, 0}});
        engine::RectTransform& station = *Screen().BattleStationRT;
        const float target = Screen().BattleStationMovePos.y;
        H().Tap(*Screen().BattleStartBtn);
        for (int frame = 0; frame < 3; ++frame) {
            // The position is read again before each frame because the step shrinks with the
            // distance left: with 50 units to go at 1/60 s the station moves 2.5, then 2.375.
            const float at = station.AnchoredPosition().y;
            H().StepFrames(1, dt);
            const float t = static_cast<float>(dt) * 3.0f;
            EXPECT_NEAR(station.AnchoredPosition().y, at + (target - at) * t, 1e-3f);
        }
    }
}

// Sets up what the summon price is worked out from: the item's price, the discount pet and the
// bonus event. Its helpers have to run before EnterMode, since the tests read the panel as soon as
// the scene is up.
class PricePanelTest : public BattleHudRulesTest {
protected:
    /// The tables as the content has them, with the price of the summon card the first stage
    /// offers first and the discount pet's row (5 %, or none) set by the case.
    void Fixture(int price, bool petRow) {
        int card = 0;
        for (const auto& [idx, row] : GameBalance::unithachadata->GetUnitGachaList()) {
            // Both ends of the stage range count. The first matching row in list order wins, and
            // its index is used again below as the item's index.
            if (row->stageStart <= 1 && 1 <= row->stageEnd) {
                card = idx;
                break;
            }
        }
        // A failed ASSERT leaves only this helper, not the test that called it; the message tells
        // which piece of content was missing.
        ASSERT_NE(card, 0) << "the content offers no summon card on stage 1";
        // The table is copied, changed and then put in place of the old one, so the object the
        // content was loaded into is not edited.
        auto items = std::make_shared<ItemDatas>(*GameBalance::itemData);
        bool priced = false;
        for (ItemData& item : items->items) {
            if (item.itemIndex == card) {
                item.sellPrice = price;
                priced = true;
            }
        }
        ASSERT_TRUE(priced) << "the summon card " << card << " has no item row";
        GameBalance::itemData = items;
        auto pets = std::make_shared<PetData>(*GameBalance::petData);
        // Rows left by an earlier case are removed first, so exactly one row remains when the case
        // wants it and none when it does not.
        std::erase_if(pets->pet, [](const Pet& pet) { return pet.unitGroup == 5007; });
        if (petRow) {
            Pet pet;
            pet.unitGroup = 5007;
            pet.amount = 5;
            pets->pet.push_back(pet);
        }
        GameBalance::petData = pets;
    }
    // This is the player's half of the discount. It works only together with the table row of the
    // same unit group, which Fixture adds or leaves out.
    void OwnPet() {
        UserPetData pets;
        UserPet pet;
        pet.pet_unit_group = 5007;
        pets.userPetList.push_back(pet);
        data_->SetUserPet(pets);
    }
    // The event replaces the whole list, so one event at most is in force. As the cases show, type
    // 2 takes value percent off, type 1 makes value the new price, and type 3 changes nothing.
    void Bonus(int type, int value) {
        BonusEventData bonus;
        BonusEvent event;
        event.bonus_mode_type = 13;
        event.bonus_type = type;
        event.bonus_value = value;
        bonus._bonusEvent = std::vector<BonusEvent>{event};
        data_->SetCurrentBonusEventData(bonus);
    }
};

TEST_F(PricePanelTest, ThePetAndTheEventDiscountsComeOffTheSummonPrice) {
    struct Case {
        const char* name;
        bool pet;
        // Whether the table has the pet's row, as opposed to whether the player owns the pet.
        bool petRow;
        int bonusType;  // 0: no bonus event
        int bonusValue;
        std::string petText;  // "-": hidden
        std::string eventText;
        std::string price;
    };
    // Both discounts are taken from the full price: 1000 less 50 and 100 gives 850, where 10
    // percent of the already reduced 950 would give 855. A set price of 700 is shown as 300 off.
    // An owned pet without a row, or an event of another type, still shows its panel, with -0.
    const std::vector<Case> cases = {
        {"pet 5 % and a 10 % event", true, true, 2, 10, "-50", "-100", "850"},
        {"the event sets the price", false, true, 1, 700, "-", "-300", "700"},
        {"an event of another kind", false, true, 3, 10, "-", "-0", "1,000"},
        {"the pet's row is missing", true, false, 0, 0, "-0", "-", "1,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Prepare();
        Fixture(1000, c.petRow);
        if (c.pet)
            OwnPet();
        if (c.bonusType != 0)
            Bonus(c.bonusType, c.bonusValue);
        EnterMode(eIngameModeType::Normal, {{1, kGuard1, 0}});
        StageUIController& hud = Screen();
        EXPECT_EQ(hud.GoldGachaPetBounsParent->ActiveSelf(), c.petText != "-");
        // A hidden panel's text is not compared, since only its being hidden matters.
        if (c.petText != "-") {
            EXPECT_EQ(hud.GoldGachaPetBonusText->text, c.petText);
        }
        EXPECT_EQ(hud.GoldGachaEventParent->ActiveSelf(), c.eventText != "-");
        if (c.eventText != "-") {
            EXPECT_EQ(hud.GoldGachaEventText->text, c.eventText);
        }
        EXPECT_EQ(hud.GachaGoldCountText->text, c.price);
    }
}

TEST_F(PricePanelTest, AStageNoSummonRowHoldsKeepsTheScenesPriceText) {
    // This has to run before the summon table is replaced: it looks for a stage 1 card there and
    // would find none in the new one.
    Fixture(1000, true);
    OwnPet();
    auto rows = std::make_shared<UnitGachaData>();
    UnitGacha later;
    later.idx = 1;
    // The only row covers the stages 5 to 9, so the stage the scene opens on has no summon to
    // price.
    later.stageStart = 5;
    later.stageEnd = 9;
    rows->unitGacha.push_back(later);
    GameBalance::unithachadata = rows;
    EnterMode(eIngameModeType::Normal, {{1, kGuard1, 0}});
    EXPECT_EQ(Screen().GachaGoldCountText->text, "");
    // The pet is owned and its row exists, yet its discount stays hidden: without a price there is
    // nothing to take it from.
    EXPECT_FALSE(Screen().GoldGachaPetBounsParent->ActiveSelf());
    EXPECT_FALSE(Screen().GoldGachaEventParent->ActiveSelf());
}

}  // namespace
