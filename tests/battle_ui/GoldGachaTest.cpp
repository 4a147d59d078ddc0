// The in-battle gold summon as the player uses it: the HUD's summon button and its checks, the
// window's cards, odds and discounted price, the summon request, its reveal, and a failed reply
// that must not lock the window.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleSceneFixture.h"
#include "battle_ui/IngameGoldGacha.h"
#include "battle_ui/IngamePopup.h"
#include "battle_ui/IngameTutorial.h"
#include "battle_ui/IngameUnitGachaCard.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "platform/Format.h"
#include "shop/GachaUI.h"
#include "state/BonusEventData.h"
#include "state/LocalManager.h"
#include "state/UserPetData.h"
#include "tables/GameBalance.h"
#include "tables/ItemDatas.h"
#include "tables/PetData.h"
#include "tables/UnitGachaData.h"

namespace {

using battletest::BattleSceneTest;
using namespace battletest::samples;
using ZUG::eDeckIndex;
using ZUG::eIngameModeType;

// Builds one summon row with fixed chances, so the tests can expect "80%" for the first level and
// "60%", "30%" and "10%" for the rarities. The levels default to 1 and 2; a test that cares about
// them passes its own.
UnitGacha GachaRow(int idx, int start, int end, int minLevel = 1, int maxLevel = 2) {
    UnitGacha row;
    row.idx = idx;
    row.stageStart = start;
    row.stageEnd = end;
    row.minLevel = minLevel;
    row.maxLevel = maxLevel;
    row.Level_percent1 = 0.8f;
    row.Level_percent2 = 0.2f;
    row.Rarity_percent1 = 0.6f;
    row.Rarity_percent2 = 0.3f;
    row.Rarity_percent3 = 0.1f;
    return row;
}

// Shared setup for the summon tests. OwnPet and Bonus write state that EnterWith leaves alone, so
// tests call them first and the discounts are already in place when the stage is entered.
// OpenSummon then needs the entered scene, and Cards needs an open window.
class GoldGachaTest : public BattleSceneTest {
protected:
    /// The summon table, the items' prices, the player's gold, then stage `stage` entered.
    void EnterWith(std::vector<UnitGacha> rows, std::vector<std::pair<int, int>> prices,
                   long long gold, int stage = 8) {
        // A new table replaces the shared one, so the rows passed in are the whole table; its size
        // matters too, because a fourth row changes the card scale.
        auto table = std::make_shared<UnitGachaData>();
        table->unitGacha = std::move(rows);
        GameBalance::unithachadata = table;
        auto items = std::make_shared<ItemDatas>();
        // The first number of a pair is a row's idx. Row 12 with the pair {12, 1000} gives a card
        // priced 1,000.
        for (const auto& [code, price] : prices) {
            ItemData item;
            item.itemIndex = code;
            item.sellPrice = price;
            items->items.push_back(item);
        }
        GameBalance::itemData = items;
        Money money;
        money.gold = gold;
        data_->_moneyData = money;
        // The stage entered is the one after the last cleared: the default 8 is stored as 7.
        data_->clearedStage = stage - 1;
        Deck(eDeckIndex::Normal, {{1, kGuard1, 0}});
        Enter(eIngameModeType::Normal, eDeckIndex::Normal);
    }
    /// The pet 5007 owned, with a discount of `amount` percent.
    void OwnPet(int amount) {
        // A discount needs both halves: a table row that carries the percentage, and an owned pet
        // of the same unit group.
        auto pets = std::make_shared<PetData>();
        Pet pet;
        pet.unitGroup = IngameGoldGacha::kPet;
        pet.amount = amount;
        pets->pet.push_back(pet);
        GameBalance::petData = pets;
        UserPetData owned;
        UserPet mine;
        mine.pet_unit_group = IngameGoldGacha::kPet;
        owned.userPetList.push_back(mine);
        // Indexed after the pet is added and before the copy into data_, so that the copy goes in
        // complete.
        owned.IndexingUserPetData();
        data_->_userPetData = owned;
    }
    // Type 2 takes `value` percent off the price; type 1 puts `value` in the price's place. On a
    // price of 1000, type 2 with 20 takes off 200, and type 1 with 600 takes off 400.
    void Bonus(int type, int value) {
        BonusEventData bonus;
        BonusEvent row;
        row.bonus_mode_type = IngameGoldGacha::kBonusMode;
        row.bonus_type = type;
        row.bonus_value = value;
        bonus._bonusEvent = std::vector<BonusEvent>{row};
        data_->SetCurrentBonusEventData(bonus);
    }
    // Goes through the HUD button, so the button's own gold and inventory checks run first and may
    // leave the window unopened.
    void OpenSummon() {
        H().Tap(*Screen().UnitGachaBtn);
        H().StepFrames(1);
    }
    // Null means the window was never made. A closed window is hidden, not destroyed, and is still
    // returned here.
    IngameGoldGacha* Window() {
        engine::GameObject* window = Screen().GoldGachaUI.Get();
        return window ? window->GetComponent<IngameGoldGacha>() : nullptr;
    }
    // Reads the cards afresh in child order, which the tests take as table order. The window must
    // exist, since its pointer isn't checked.
    std::vector<IngameUnitGachaCard*> Cards() {
        std::vector<IngameUnitGachaCard*> out;
        engine::GameObject* parent = Window()->GachaCardParent.Get();
        for (int i = 0; i < parent->ChildCount(); ++i)
            out.push_back(parent->GetChild(i)->GetComponent<IngameUnitGachaCard>());
        return out;
    }
    // The placeholder lets a comparison fail with readable text when no notice is up, instead of
    // crashing on a null popup.
    std::string NoticeText() {
        IngamePopup* popup = Screen().popup.Get();
        return popup && popup->MainText ? popup->MainText->text : "<no notice>";
    }
    // Looks at the whole parent chain: an active object under a hidden parent counts as hidden,
    // and so does an empty reference.
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->ActiveInHierarchy();
    }
};

// At stage 8, row 11 (1 to 5) is out, while rows 12 (4 to 10) and 13 (8 to 30) are in, so a range
// includes its first stage. Row 14 (40 to 50) makes no card but still brings the scale to 0.7: the
// scale follows the table's row count, not the cards shown.
TEST_F(GoldGachaTest, TheStagesRowsMakeTheCardsAndAFourthRowShrinksThemAll) {
    struct Case {
        std::vector<UnitGacha> rows;
        std::vector<int> cards;
        float scale;
    };
    const std::vector<Case> cases = {
        {{GachaRow(11, 1, 5), GachaRow(12, 4, 10), GachaRow(13, 8, 30)}, {12, 13}, 1.0f},
        {{GachaRow(11, 1, 5), GachaRow(12, 4, 10), GachaRow(13, 8, 30), GachaRow(14, 40, 50)},
         {12, 13},
         0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows.size());
        Restart();
        Prepare();
        EnterWith(c.rows, {{11, 100}, {12, 1000}, {13, 2000}, {14, 3000}}, 5000);
        OpenSummon();
        ASSERT_NE(Window(), nullptr);
        std::vector<int> made;
        for (IngameUnitGachaCard* card : Cards()) {
            made.push_back(card->Gachadata.idx);
            EXPECT_FLOAT_EQ(card->GetTransform()->LocalScale().x, c.scale);
        }
        EXPECT_EQ(made, c.cards);
        // The first card is selected: its price, and it rises.
        EXPECT_EQ(Window()->GachaCardIndex, 12);
        EXPECT_EQ(Window()->GoldCount->text, "1,000");
        EXPECT_TRUE(Cards()[0]->IsSelectCard);
        // Opening hides the field's unit canvas and moves the price counter under the window.
        // Closing has to undo both, which the closing test checks.
        EXPECT_FALSE(Shown(Screen().FieldUnitUICanvas));
        EXPECT_EQ(Screen().PriceCountUI->Parent(), Window()->GetGameObject());
    }
}

TEST_F(GoldGachaTest, TheSelectedCardShowsItsLevelAndRarityOdds) {
    // Levels 2 and 3 of the five entries: the entry for a level sits at child level - 1, so
    // children 1 and 2 are shown.
    UnitGacha row = GachaRow(12, 1, 20, 2, 3);
    // A zero chance must not hide the level's entry; it only leaves its text unwritten.
    row.Level_percent2 = 0.0f;
    EnterWith({row}, {{12, 1000}}, 5000);
    OpenSummon();
    ASSERT_NE(Window(), nullptr);
    engine::GameObject* levels = Window()->LevelInfoParent.Get();
    std::vector<bool> shown;
    for (int i = 0; i < levels->ChildCount(); ++i)
        shown.push_back(levels->GetChild(i)->ActiveSelf());
    EXPECT_EQ(shown, (std::vector<bool>{false, true, true, false, false}));
    EXPECT_EQ(levels->GetChild(1)->GetComponentInChildren<engine::Text>(true)->text, "80%");
    // A second chance of 0 leaves the row's text as laid out.
    EXPECT_EQ(levels->GetChild(2)->GetComponentInChildren<engine::Text>(true)->text, "");
    engine::GameObject* rarities = Window()->RarityInfoParent.Get();
    EXPECT_TRUE(rarities->GetChild(0)->ActiveSelf());
    EXPECT_TRUE(rarities->GetChild(2)->ActiveSelf());
    // The row sets three rarity chances, so the fourth entry stays hidden.
    EXPECT_FALSE(rarities->GetChild(3)->ActiveSelf());
    EXPECT_EQ(Window()->NormalRairtyRateText->text, "60%");
    EXPECT_EQ(Window()->RareRairtyRateText->text, "30%");
    EXPECT_EQ(Window()->EpiclRairtyRateText->text, "10%");
    EXPECT_EQ(Window()->StroyText->text, LocalManager::GetStr("20642"));
    EXPECT_EQ(Window()->TitleText->text, LocalManager::GetStr("20518"));
}

// Both discounts are worked out from the full price and then taken off together: 1000 with a 10%
// pet and a 20% bonus is 1000 - 100 - 200 = 700, where taking one after the other would give 720.
TEST_F(GoldGachaTest, ThePriceTakesOffThePetAndTheBonusEvent) {
    struct Case {
        const char* name;
        int price;
        int pet;        // 0: no pet
        int bonusType;  // 0: no bonus
        int bonusValue;
        // The label holds the rounded price with separators, while sellPrice below is the whole
        // number that is charged, with the fraction cut off.
        std::string shown;
        int sellPrice;
        std::string petText;    // "-": group hidden
        std::string eventText;  // "-": group hidden
    };
    // The last case, traced: 10% of 1004 is 100.4, and a fixed price of 1335 is a discount of 1004
    // - 1335 = -331. The price is 1004 - 100.4 + 331 = 1234.6, shown as 1,235 and kept as 1234.
    // The event label puts its minus before the negative number, hence "--331".
    const std::vector<Case> cases = {
        {"pet and percentage", 1000, 10, 2, 20, "700", 700, "-100", "-200"},
        {"pet and fixed price", 1000, 10, 1, 600, "500", 500, "-100", "-400"},
        {"neither", 1000, 0, 0, 0, "1,000", 1000, "-", "-"},
        {"a fraction", 1004, 10, 1, 1335, "1,235", 1234, "-100", "--331"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Prepare();
        if (c.pet > 0)
            OwnPet(c.pet);
        if (c.bonusType > 0)
            Bonus(c.bonusType, c.bonusValue);
        EnterWith({GachaRow(12, 1, 20)}, {{12, c.price}}, 5000);
        OpenSummon();
        ASSERT_NE(Window(), nullptr);
        IngameGoldGacha& window = *Window();
        EXPECT_EQ(window.GoldCount->text, c.shown);
        EXPECT_EQ(window.SellPrice, c.sellPrice);
        EXPECT_EQ(Shown(window.PetParent), c.petText != "-");
        EXPECT_EQ(Shown(window.EventParent), c.eventText != "-");
        if (c.petText != "-") {
            EXPECT_EQ(window.Petgold->text, c.petText);
        }
        if (c.eventText != "-") {
            EXPECT_EQ(window.EventGold->text, c.eventText);
        } else {
            // Written in every case.
            EXPECT_EQ(window.EventGold->text, "-0");
            EXPECT_EQ(window.Petgold->text, "");
        }
    }
}

TEST_F(GoldGachaTest, TheSummonIsComparedAsAWholeNumberAndSentOnceWithContentsCode350) {
    // The shown price 1,235 is paid as 1234: 1233 gold is too little, 1234 enough.
    OwnPet(10);
    Bonus(1, 1335);
    EnterWith({GachaRow(12, 1, 20)}, {{12, 1004}}, 1233);
    OpenSummon();
    ASSERT_NE(Window(), nullptr);
    // Requests are counted from here, so those sent while entering the stage don't matter.
    std::size_t before = SentCount();
    H().Tap(*Window()->OKBtn);
    EXPECT_EQ(NoticeText(), LocalManager::GetStr("20015"));
    EXPECT_TRUE(SentTo(before, "gacha/").empty());
    // The refusal is dismissed before the next try, so that the notice is out of the way of the
    // summon button.
    H().Tap(*Screen().popup->OKBtn);
    H().StepFrames(1);
    // The gold changes under the open window. The next tap must go by the new amount, so the check
    // reads the money at the tap and not at opening.
    Money money;
    money.gold = 1234;
    data_->_moneyData = money;
    before = SentCount();
    // Two taps with no reply in between: the first sets the lock, so the second sends nothing and
    // one request is expected.
    H().Tap(*Window()->OKBtn);
    H().Tap(*Window()->OKBtn);
    EXPECT_EQ(
        SentTo(before, "gacha/"),
        std::vector<std::string>{
            R"(PUT gacha/77 {"itemCode":12,"isUseCurrency":1,"count":1,"contentsCode":350})"});

    // The reply: decks saved, inventory re-read, the counters and the reveal.
    before = SentCount();
    // Answers the request that is already waiting. The reply's currency entry sets the gold, so
    // the counter reads 230 whatever was held before.
    transport_->Script({.urlContains = "gacha/",
                        .body = R"({"itemCode":[100101],"currency":[{"gold":230,"cash":7}]})"});
    H().StepFrames(2);
    EXPECT_EQ(Screen().UserGoldCountText->text, "230");
    EXPECT_FALSE(SentTo(before, "users/inventory").empty());
    GachaUI* reveal = Screen().gachaUI.Get();
    ASSERT_NE(reveal, nullptr);
    EXPECT_TRUE(reveal->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Window()->GachaResultCallBackCheck);
    // Until the reveal is closed the summon stays locked; its close button comes after 3 s.
    EXPECT_FALSE(reveal->_closeBtn->GetGameObject()->ActiveSelf());
    // 31 frames of 0.1 s make 3.1 s, just past the delay of the close button.
    H().StepFrames(31, 0.1);
    EXPECT_TRUE(Window()->GachaResultCallBackCheck);
    H().Tap(*reveal->_closeBtn);
    EXPECT_FALSE(reveal->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Window()->GachaResultCallBackCheck);
}

// A transport error and a successful reply without item codes must end alike: lock cleared, money
// asked for again and the same notice. The second case does so even though its reply carries a
// currency entry.
TEST_F(GoldGachaTest, AFailedOrEmptySummonReplyClearsTheLockRereadsTheMoneyAndSaysSo) {
    struct Case {
        const char* name;
        platform::WebRequestResult result;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"failed", platform::WebRequestResult::ConnectionError, ""},
        {"no codes", platform::WebRequestResult::Success,
         R"({"itemCode":[],"currency":[{"gold":4000,"cash":7}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Prepare();
        EnterWith({GachaRow(12, 1, 20)}, {{12, 1000}}, 5000);
        OpenSummon();
        ASSERT_NE(Window(), nullptr);
        H().Tap(*Window()->OKBtn);
        // Taken after the summon went out, so the money request is counted from the reply onward.
        const std::size_t before = SentCount();
        transport_->Script({.urlContains = "gacha/", .body = c.body, .result = c.result});
        H().StepFrames(2);
        EXPECT_FALSE(Window()->GachaResultCallBackCheck);
        EXPECT_EQ(SentTo(before, "users/currency/all/").size(), 1u);
        EXPECT_EQ(NoticeText(), LocalManager::GetStr("20036"));
        // The window works again.
        H().Tap(*Screen().popup->OKBtn);
        H().StepFrames(1);
        // A second request can go out only if the lock is off, which makes this a stronger check
        // than the flag alone.
        const std::size_t again = SentCount();
        H().Tap(*Window()->OKBtn);
        EXPECT_EQ(SentTo(again, "gacha/").size(), 1u);
    }
}

TEST_F(GoldGachaTest, TheButtonsOwnChecksRefuseBeforeTheWindowOpens) {
    // The button asks for 500 + 200 per gold chest, whatever the cards cost.
    data_->goldChestCount = 2;
    // With two chests the button asks for 500 + 2 * 200 = 900, so 899 is one short, although the
    // card itself costs 100.
    EnterWith({GachaRow(12, 1, 20)}, {{12, 100}}, 899);
    OpenSummon();
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(NoticeText(), LocalManager::GetStr("20015"));

    // A full inventory.
    Restart();
    Prepare();
    std::vector<battletest::Rec> full;
    for (int i = 0; i < 300; ++i)
        full.push_back({i + 1, kGuard1, -1});
    // 5000 gold passes the gold check, which leaves the full inventory as the reason for the
    // refusal.
    EnterWith({GachaRow(12, 1, 20)}, {{12, 100}}, 5000);
    // The 300 units are put in after the stage is entered; the button must count the inventory
    // when it is tapped.
    Deck(eDeckIndex::Normal, full);
    OpenSummon();
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(NoticeText(), platform::Format(LocalManager::GetStr("26019"), 300));

    // Enough to open, not enough for the selected card: the window opens and the summon is
    // refused there.
    Restart();
    Prepare();
    // 700 meets the button's own price but not the card's 1000, so the two checks are told apart.
    EnterWith({GachaRow(12, 1, 20)}, {{12, 1000}}, 700);
    OpenSummon();
    ASSERT_NE(Window(), nullptr);
    const std::size_t before = SentCount();
    H().Tap(*Window()->OKBtn);
    EXPECT_EQ(NoticeText(), LocalManager::GetStr("20015"));
    EXPECT_TRUE(SentTo(before, "gacha/").empty());
}

TEST_F(GoldGachaTest, AStageWithoutACardOpensAnEmptyWindowThatSendsNothing) {
    // The only row ends at stage 5 and the stage is 8, so no card is made and nothing is selected
    // for the summon to send.
    EnterWith({GachaRow(11, 1, 5)}, {{11, 100}}, 5000);
    OpenSummon();
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Cards().empty());
    const std::size_t before = SentCount();
    H().Tap(*Window()->OKBtn);
    EXPECT_TRUE(SentTo(before, "gacha/").empty());
}

TEST_F(GoldGachaTest, ClosingGivesTheFieldBackAndReopeningKeepsTheSelection) {
    EnterWith({GachaRow(12, 1, 20), GachaRow(13, 1, 20)}, {{12, 1000}, {13, 2500}}, 5000);
    OpenSummon();
    ASSERT_NE(Window(), nullptr);
    H().Tap(*Cards()[1]->GachacardBtn);
    EXPECT_EQ(Window()->GachaCardIndex, 13);
    EXPECT_EQ(Window()->GoldCount->text, "2,500");
    EXPECT_TRUE(Cards()[1]->IsSelectCard);
    EXPECT_FALSE(Cards()[0]->IsSelectCard);
    // The selected card rises toward 150 above its place, easing out.
    H().StepFrames(60, 1.0 / 30.0);
    EXPECT_NEAR(Cards()[1]->BtnRT->AnchoredPosition().y, Cards()[1]->OriginPos.y + 150.0f, 0.5f);
    H().Tap(*Window()->CanaleBtn);
    EXPECT_FALSE(Window()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Shown(Screen().FieldUnitUICanvas));
    EXPECT_EQ(Screen().PriceCountUI->Parent(), Screen().IngameTopUI.Get());
    // The same component must come back on reopening. It keeps index 13; a newly made window would
    // start on the first card, 12.
    IngameGoldGacha* first = Window();
    OpenSummon();
    EXPECT_EQ(Window(), first);
    EXPECT_EQ(Window()->GachaCardIndex, 13);
    EXPECT_EQ(Window()->GoldCount->text, "2,500");
}

}  // namespace

namespace {

TEST_F(GoldGachaTest, TheSummonEndsTheSummonTutorialAndItsFinger) {
    EnterWith({GachaRow(12, 1, 20)}, {{12, 1000}}, 5000);
    engine::GameObject* tutorial = engine::GameObject::Create("Tutorial");
    tutorial->AddComponent<IngameTutorial>()->TutorialMode = ZUG::eIngameTutorial::IngameGacha;
    Screen().StageTutorial = tutorial;
    engine::GameObject* finger = engine::GameObject::Create("FingerImgae");
    finger->SetParent(Screen().UnitGachaBtn->GetGameObject(), false);
    // References read as null once their object is destroyed, while the raw pointers would dangle.
    // They are taken before the window opens, because opening it is what destroys both objects.
    const engine::Ref<engine::GameObject> tutorialRef = tutorial;
    const engine::Ref<engine::GameObject> fingerRef = finger;
    OpenSummon();
    EXPECT_EQ(tutorialRef.Get(), nullptr);
    EXPECT_EQ(fingerRef.Get(), nullptr);
    EXPECT_NE(Window(), nullptr);
}

}  // namespace
