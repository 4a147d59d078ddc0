// The expedition screen: the slot states and their countdowns, the unlock with its price checks,
// the collection with its result popup, and the start popup with its hero cards, success rate,
// bonuses and the start request.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common_ui/GeneralRewardItem.h"
#include "events/AdventureFixture.h"
#include "events/ExpeditionCharItem.h"
#include "events/ExpeditionItem.h"
#include "events/ExpeditionStartPopup.h"
#include "events/ExpeditionUI.h"
#include "platform/Format.h"
#include "state/InventoryData.h"
#include "state/InventoryDataList.h"
#include "state/UserSetting.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"

namespace {

using json = nlohmann::json;

constexpr const char* kSlot1 = "ExpeditionUI/ExpeditionList/Expedition_1";
constexpr const char* kSlot2 = "ExpeditionUI/ExpeditionList/Expedition_2";
constexpr const char* kSlot3 = "ExpeditionUI/ExpeditionList/Expedition_3";
constexpr const char* kPopup = "ExpeditionUI/StartPopup";
constexpr const char* kResult = "ExpeditionUI/ResultPopup";

/// An expedition on offer; slot `idx`, reward group idx * 10.
json Expedition(int idx, const std::string& priceType, int price, int duration = 8, int heroMin = 1,
                int heroMax = 3, int element = 1) {
    // success_max_rate is 0 in every offer built here, yet the rate test reaches 25 percent, so
    // the cap the tests expect is not this number. The default of one to three heroes is what the
    // slot prints as "1 ~ 3", and 8 is a duration in hours.
    return {{"idx", idx},
            {"hero_min", heroMin},
            {"hero_max", heroMax},
            {"open_price_type", priceType},
            {"open_price_count", price},
            {"string_code", 70000 + idx},
            {"hero_specificity", element},
            {"success_max_rate", 0},
            {"reward_idx", idx * 10},
            {"expedition_duration", duration}};
}

// The row id joins group and number: group 10, number 2 gives 102, unique while numbers stay below
// ten. The number, not the position in the list, picks the cell, so number 3 lands in Reward_3
// even when it comes alone. A percentage above 0 makes the popup's preview start its range at 0
// instead of at the lower bound.
json Reward(int group, int num, int item, int percentage = 0, int low = 1, int high = 3) {
    return {{"idx", group * 10 + num}, {"reward_idx", group},
            {"reward_num", num},       {"reward_item_code", item},
            {"reward_item_type", 0},   {"reward_percentage", percentage},
            {"reward_count_min", low}, {"reward_count_max", high}};
}

/// The state of the three slots: slot 1 unlocked (gold 1500), slot 2 locked for 100 jewels,
/// slot 3 locked for 1500 gold; two rewards in the first group.
json SlotsState() {
    // userPurchase decides between a free and a locked slot, while a row in userInfo marks a slot
    // as running or finished. With userInfo empty, slot 1 is free to start. Tests copy this state
    // and overwrite single parts of it, so a change here shifts the expected prices and labels in
    // many of them.
    return {{"info", {Expedition(1, "g", 1500), Expedition(2, "r", 100), Expedition(3, "g", 1500)}},
            {"userPurchase",
             {{"expedition_idx_1", 1}, {"expedition_idx_2", 0}, {"expedition_idx_3", 0}}},
            {"rewardInfo", {Reward(10, 1, 2010006), Reward(10, 2, 2050001)}},
            {"userInfo", json::array()},
            {"userDeck", json::array()}};
}

// The end is a plain date string, compared with a clock that the tests take to stand at 2026-12-28
// 10:00:00. The success rate plays a part once the expedition is collected: the default 500 lies
// below 900 and gives the lowest of the three banners.
json Running(int idx, const std::string& expire, int successRate = 500) {
    return {{"expedition_idx", idx}, {"success_rate", successRate}, {"expire_date", expire}};
}

// The tests drive the screen from outside: they put a server reply in place, tap an object by its
// layout path, then read texts, sprites and sent requests. The helpers build on each other:
// OpenPopup and ReopenPopup go through OpenScreen, and the Card helpers need an open popup because
// they search its card list.
class ExpeditionScreenTest : public AdventureFixture {
protected:
    /// Enters the lobby (once) and opens the expedition screen with `state` as its reply.
    void OpenScreen(const json& state) {
        // The lobby is entered on the first call in a test. Later calls find the hub in place and
        // just open the screen again, which lets one test check what a refill leaves behind.
        if (!Hub()) {
            Enter();
            OpenHub();
        }
        // The reply has to be in place before the tap, since opening the screen is what asks for
        // the slots; the two frames then let it arrive and fill them. The closing ASSERT_TRUE
        // leaves just this helper, so the function must return void, and a caller goes on after a
        // failure here.
        Reply("expedition/info/77", state.dump());
        TapPath("AdventureUI/Buttons/Expedition/ExpeditionBtn");
        H().StepFrames(2);
        ASSERT_TRUE(Shown("ExpeditionUI"));
    }
    void Back() { TapPath("ExpeditionUI/BackBtn"); }
    ExpeditionItem* Slot(const char* slot) { return Comp<ExpeditionItem>(slot); }
    using SlotState = ExpeditionItem::ExpeditionButtonState;

    /// A hero table of its own: one row per hero given as (code, tier, rarity, element).
    struct Hero {
        int code, tier, rarity, element;
    };
    // Replaces both the hero table and the owned heroes, so each hero given here has a table row
    // and a unit in the inventory. Call it before the popup opens, because the cards are built at
    // that moment. The unit group is the code without its last two digits: 200103 gives 2001.
    void Heroes(const std::vector<Hero>& heroes) {
        auto table = std::make_shared<CharacterDatas>();
        InventoryArray owned;
        for (const Hero& h : heroes) {
            CharacterData row;
            row.characterIndex = h.code;
            row.unitType = 2;
            row.unitGroup = h.code / 100;
            row.tier = h.tier;
            row.rarity = h.rarity;
            row.specification = h.element;
            row.thumbnail = "Emberknight_01";
            row.stringIndex = "21010";
            table->characters.push_back(row);
            auto unit = std::make_shared<InventoryData>();
            unit->char_code = h.code;
            owned.push_back(unit);
        }
        GameBalance::characterData = table;
        GameData::InvenData.RefreshInvenData(ZUG::eDeckIndex::Normal, owned);
    }
    /// Opens the start popup of slot 1 for `expedition` (slot 1 unlocked and free).
    void OpenPopup(const json& expedition, const json& deck = json::array(),
                   const json& rewards = json::array()) {
        // The expedition replaces the first offer and leaves slots 2 and 3 locked as before. Slot
        // 1 is unlocked and has no running row, so its button opens the popup instead of an unlock
        // or a collection. The deck rows tell which heroes are away; the empty default for the
        // rewards removes the two of the base state.
        json state = SlotsState();
        state["info"][0] = expedition;
        state["userDeck"] = deck;
        state["rewardInfo"] = rewards;
        OpenScreen(state);
        TapPath(At(kSlot1, "Button"));
        ASSERT_TRUE(Shown(kPopup));
    }
    ExpeditionStartPopup* Popup() { return Comp<ExpeditionStartPopup>(kPopup); }
    /// A part of the card of hero `code` (the card itself for an empty path); cards are copies
    /// of one template, so they are found by their hero rather than by their name.
    engine::GameObject* Card(int code, const std::string& part = "") {
        // A hero without a card is reported as a failure right here, and null goes back. The
        // helpers below turn that null into false or an empty text, so a check such as
        // EXPECT_FALSE(CardShows(...)) cannot hide a missing card: the test has already failed.
        for (const auto& card : Popup()->_charItemList) {
            if (card && card->_charData && card->_charData->characterIndex == code)
                return part.empty() ? card->GetGameObject()
                                    : card->GetGameObject()->FindChild(part);
        }
        ADD_FAILURE() << "no card of " << code;
        return nullptr;
    }
    bool CardShows(int code, const std::string& part) {
        engine::GameObject* o = Card(code, part);
        return o && o->ActiveInHierarchy();
    }
    std::string CardSprite(int code, const std::string& part) {
        engine::GameObject* o = Card(code, part);
        auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
        return image && image->sprite ? image->sprite->Path() : "";
    }
    std::string CardText(int code, const std::string& part) {
        engine::GameObject* o = Card(code, part);
        auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "";
    }
    // Looks at the button on the card's "Image" child, the same object that Pick taps. Being
    // blocked and being greyed out are separate things: a card can refuse taps without showing its
    // OffImg.
    bool CardEnabled(int code) {
        engine::GameObject* o = Card(code, "Image");
        auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
        return button && button->interactable;
    }
    // A tap toggles: the first picks the hero, the next one on the same card takes it back.
    void Pick(int code) {
        if (engine::GameObject* o = Card(code, "Image"))
            H().Tap(*o);
    }
    /// Closes the popup and the screen and opens both again for `expedition` with `rewards`.
    void ReopenPopup(const json& expedition, const json& rewards = json::array()) {
        // Popup and screen are both closed first, so that the way back in asks the server again
        // and reads the new state. The hero table and inventory set by Heroes stay as they are,
        // while the deck is empty again, so no hero is away after this.
        TapPath(At(kPopup, "ExitBtn"));
        Back();
        json state = SlotsState();
        state["info"][0] = expedition;
        state["rewardInfo"] = rewards;
        OpenScreen(state);
        TapPath(At(kSlot1, "Button"));
        ASSERT_TRUE(Shown(kPopup));
    }
    std::string Rate() { return TextOf(At(kPopup, "Info/Percentage")); }
    std::string PlainRate(const std::string& value) { return Str("20616") + " " + value + "%"; }
    // The look of a rate at the cap. A zero-width space (U+200B) stands before the colour tag; it
    // cannot be seen on the screen, but the comparison is exact and fails without it.
    std::string RedRate(const std::string& value) {
        return Str("20616") + " \u200B<color=#FF0000>" + value + "%</color>";
    }
};

TEST_F(ExpeditionScreenTest, EachSlotShowsItsExpeditionAndTheLookOfItsState) {
    struct Case {
        const char* name;
        std::optional<std::string> expire;  // the running expedition of slot 1, if any
        SlotState state;
        const char* label;
        const char* sprite;
        bool enabled;
        bool notice;
        const char* time;  // nullptr: the duration
    };
    // With the clock at 10:00:00, an end at 10:00:30.5 leaves 30.5 seconds. The extra half second
    // keeps the text at 00:00:30 although the frames stepped while opening use up a little time.
    // An end 25 hours away shows 01:00:00, the hours left after a full day. Ends in the past, at
    // the clock itself or without a readable date count as complete, with the countdown at zero
    // and never negative.
    const Case cases[] = {
        {"free", std::nullopt, SlotState::Start, "20611", "Sprites/Common/Post_YellowButton", true,
         false, nullptr},
        {"30 seconds left", "2026-12-28 10:00:30.5", SlotState::Quick, "20617",
         "Sprites/Common/DisableButton", false, false, "00:00:30"},
        {"25 hours left: days are not shown", "2026-12-29 11:00:00.5", SlotState::Quick, "20617",
         "Sprites/Common/DisableButton", false, false, "01:00:00"},
        {"ended before the opening", "2026-12-28 09:00:00", SlotState::Complete, "20613",
         "Sprites/Common/Post_YellowButton", true, true, "00:00:00"},
        {"ends at the clock", "2026-12-28 10:00:00", SlotState::Complete, "20613",
         "Sprites/Common/Post_YellowButton", true, true, "00:00:00"},
        {"an end that is no date", "later", SlotState::Complete, "20613",
         "Sprites/Common/Post_YellowButton", true, true, "00:00:00"},
    };
    // The framework calls SetUp once per test, so each case restarts and sets up by hand to begin
    // without the slots of the case before. The screen of the last case stays open and serves the
    // checks on slots 2 and 3 after the loop.
    for (const Case& c : cases) {
        Restart();
        SetUp();
        json state = SlotsState();
        if (c.expire)
            state["userInfo"] = {Running(1, *c.expire)};
        OpenScreen(state);
        EXPECT_EQ(Slot(kSlot1)->btnState, c.state) << c.name;
        EXPECT_EQ(TextOf(At(kSlot1, "Button/Text")), Str(c.label)) << c.name;
        EXPECT_EQ(SpriteOf(At(kSlot1, "Button")), c.sprite) << c.name;
        EXPECT_EQ(Enabled(At(kSlot1, "Button")), c.enabled) << c.name;
        EXPECT_EQ(Shown(At(kSlot1, "Button/Notice")), c.notice) << c.name;
        // An unlocked slot has no price line and its label sits in the middle at (0, 0). On a
        // locked slot the label moves to (0, -14.5) to share the button with the price.
        EXPECT_FALSE(Shown(At(kSlot1, "Button/PriceText"))) << c.name;
        EXPECT_EQ(PlaceOf(At(kSlot1, "Button/Text")), glm::vec2(0, 0)) << c.name;
        EXPECT_EQ(TextOf(At(kSlot1, "TimeText")), c.time ? c.time : "8" + Str("20041")) << c.name;
        EXPECT_EQ(TextOf(At(kSlot1, "NameText")), Str("70001")) << c.name;
        EXPECT_EQ(TextOf(At(kSlot1, "HeroCountText")), "1 ~ 3") << c.name;
        EXPECT_EQ(SpriteOf(At(kSlot1, "Elemental")), "Sprites/CharacterInfo/Elemental_Fire");
    }
    // The locked slots: the price on the button, the label above it.
    EXPECT_EQ(Slot(kSlot2)->btnState, SlotState::Open);
    EXPECT_EQ(TextOf(At(kSlot2, "Button/Text")), Str("20612"));
    EXPECT_EQ(PlaceOf(At(kSlot2, "Button/Text")), glm::vec2(0, -14.5f));
    EXPECT_EQ(SpriteOf(At(kSlot2, "Button")), "Sprites/Shop/Shop_GachaButton");
    EXPECT_TRUE(Shown(At(kSlot2, "Button/PriceText")));
    EXPECT_EQ(SpriteOf(At(kSlot2, "Button/PriceText/Icon")), "Sprites/Shop/Shop_GemIcon1");
    EXPECT_EQ(TextOf(At(kSlot2, "Button/PriceText/Text")), "100");
    EXPECT_EQ(SpriteOf(At(kSlot3, "Button/PriceText/Icon")), "Sprites/Shop/Shop_Items");
    // The button groups the digits, "1,500", whereas the unlock confirmation of the same slot
    // writes "1500". The two texts are formatted separately.
    EXPECT_EQ(TextOf(At(kSlot3, "Button/PriceText/Text")), "1,500");
}

TEST_F(ExpeditionScreenTest, ARunningSlotTurnsCompleteWithinASecondOfItsEnd) {
    json state = SlotsState();
    // The end lies two seconds ahead. After 1.5 seconds the slot must still be running; after 2.5
    // the end is about half a second past and the slot must have turned by itself, with no new
    // reply from the server.
    state["userInfo"] = {Running(1, "2026-12-28 10:00:02")};
    OpenScreen(state);
    EXPECT_EQ(Slot(kSlot1)->btnState, SlotState::Quick);
    TapPath(At(kSlot1, "Button"));
    EXPECT_EQ(SentCount("expedition/complete/77"), 0) << "a running slot sends nothing";
    Wait(1.5);
    EXPECT_EQ(Slot(kSlot1)->btnState, SlotState::Quick) << "not yet";
    Wait(1.0);
    EXPECT_EQ(Slot(kSlot1)->btnState, SlotState::Complete);
    EXPECT_TRUE(Enabled(At(kSlot1, "Button")));
    EXPECT_TRUE(Shown(At(kSlot1, "Button/Notice")));
    EXPECT_EQ(TextOf(At(kSlot1, "TimeText")), "00:00:00");
    // The same button that sent nothing while the slot was running now sends the collection, which
    // shows that the tap follows the current state and not the one the slot was filled with.
    TapPath(At(kSlot1, "Button"));
    EXPECT_EQ(SentCount("expedition/complete/77"), 1);
}

TEST_F(ExpeditionScreenTest, RowsOfOtherSlotsAndCellsAreIgnoredAndARefillStartsFromNothing) {
    json state = SlotsState();
    // A fourth expedition has no slot to go to, and 7 is an element without an icon of its own.
    // Both must be passed over without disturbing the three slots.
    state["info"].push_back(Expedition(4, "g", 10));
    state["info"][0]["hero_specificity"] = 7;
    // Each row tests one rule: item 999999 is not in the item table, so cell 4 stays hidden;
    // number 5 has no cell; and group 20 belongs to slot 2, so its number 3 shows there and not in
    // slot 1.
    state["rewardInfo"] = {Reward(10, 1, 2010006), Reward(10, 2, 2050001), Reward(10, 4, 999999),
                           Reward(10, 5, 2010006), Reward(20, 3, 2050001)};
    OpenScreen(state);
    EXPECT_TRUE(Shown(At(kSlot1, "Rewards/Reward_1")));
    EXPECT_TRUE(Shown(At(kSlot1, "Rewards/Reward_2")));
    EXPECT_FALSE(Shown(At(kSlot1, "Rewards/Reward_3")));
    EXPECT_FALSE(Shown(At(kSlot1, "Rewards/Reward_4"))) << "an item the table lacks";
    // The cells on a slot show what can be won but no amount; the bounds appear in the start
    // popup's preview.
    EXPECT_EQ(TextOf(At(kSlot1, "Rewards/Reward_1/Count")), "");
    EXPECT_TRUE(Shown(At(kSlot2, "Rewards/Reward_3")));
    // Another element than the three keeps the layout's icon.
    EXPECT_EQ(SpriteOf(At(kSlot1, "Elemental")), "Sprites/CharacterInfo/Elemental_Light");
    Back();

    // Coming back rebuilds every slot from the new reply: fewer rewards, fewer cells.
    state["rewardInfo"] = {Reward(10, 2, 2050001)};
    // Element 2 replaces the unknown 7, so the icon has to change from the layout's Light to
    // Water. The hidden Reward_1 and the emptied slot 2 prove that cells shown by the first reply
    // are switched off again and not just added to.
    state["info"][0]["hero_specificity"] = 2;
    OpenScreen(state);
    EXPECT_FALSE(Shown(At(kSlot1, "Rewards/Reward_1")));
    EXPECT_TRUE(Shown(At(kSlot1, "Rewards/Reward_2")));
    EXPECT_FALSE(Shown(At(kSlot2, "Rewards/Reward_3")));
    EXPECT_EQ(SpriteOf(At(kSlot1, "Elemental")), "Sprites/CharacterInfo/Elemental_Water");
}

TEST_F(ExpeditionScreenTest, ALoadThatDoesNotReadKeepsTheSlotsAndSaysSo) {
    OpenScreen(SlotsState());
    Back();
    // Two ways for a load to go wrong: a reply that is JSON but has a number where the list of
    // offers belongs, and no reply at all. In both the screen still opens, and the slots keep the
    // states of the good load made before the loop.
    for (const std::optional<std::string>& reply :
         {std::optional<std::string>("{\"info\":3}"), std::optional<std::string>()}) {
        Reply("expedition/info/77", reply);
        TapPath("AdventureUI/Buttons/Expedition/ExpeditionBtn");
        H().StepFrames(2);
        EXPECT_TRUE(Shown("ExpeditionUI"));
        EXPECT_EQ(Notice(), Str("20036"));
        EXPECT_EQ(Slot(kSlot1)->btnState, SlotState::Start);
        EXPECT_EQ(Slot(kSlot2)->btnState, SlotState::Open);
        CloseNotice();
        Back();
    }
}

TEST_F(ExpeditionScreenTest, TheBackButtonHasTheHubCheckItsBadgesAndGivesTheBarBack) {
    OpenScreen(SlotsState());
    EXPECT_FALSE(Shown("BottomUI"));
    // The count is taken after the screen has opened, because entering the hub may already have
    // sent checks. Comparing with this number ties the one extra request to the back button.
    const int checks = SentCount("expedition/isComplete/77");
    Back();
    EXPECT_FALSE(Shown("ExpeditionUI"));
    EXPECT_TRUE(Shown("BottomUI"));
    EXPECT_EQ(SentCount("expedition/isComplete/77"), checks + 1);
}

TEST_F(ExpeditionScreenTest, AnUnlockComparesTheFullBalanceAndAShortageOffersTheShop) {
    struct Case {
        const char* name;
        const char* slot;
        long long gold;
        int jewels;
        const char* message;  // nullptr: the confirmation
        std::string amount;
        UIManager::CurrentMainUI tabAfterConfirm;
    };
    using Tab = UIManager::CurrentMainUI;
    // Each price is tested one below and exactly at the balance, with the other currency at 0, so
    // a slot that looked at the wrong currency would fail. 4,294,967,396 is 2^32 + 100: cut to 32
    // bits it would read as 100 and look short of 1500, so this case guards the full width of the
    // comparison.
    const Case cases[] = {
        {"gold short by one", kSlot3, 1499, 0, "20515", "", Tab::CU_Shop},
        {"gold exactly the price", kSlot3, 1500, 0, nullptr, "1500" + Str("90082"),
         Tab::CU_Adventure},
        {"gold past 32 bits", kSlot3, 4'294'967'396LL, 0, nullptr, "1500" + Str("90082"),
         Tab::CU_Adventure},
        {"jewels short by one", kSlot2, 0, 99, "20516", "", Tab::CU_Shop},
        {"jewels exactly the price", kSlot2, 0, 100, nullptr, "100" + Str("90083"),
         Tab::CU_Adventure},
    };
    for (const Case& c : cases) {
        Restart();
        SetUp();
        data_->_moneyData->gold = c.gold;
        data_->_moneyData->cash = c.jewels;
        OpenScreen(SlotsState());
        TapPath(At(c.slot, "Button"));
        const std::string expected =
            c.message ? Str(c.message) : platform::Format(Str("20622"), c.amount);
        EXPECT_EQ(Check(), expected) << c.name;
        // The same button means two things. After a shortage it leads to the shop: the screen
        // closes, the tab changes and no purchase is sent. After the price question it sends the
        // purchase and the screen stays.
        TapPath("PopupUI/CheckPopup/CheckBtn");
        EXPECT_EQ(SentCount("expedition/purchase/77"), c.message ? 0 : 1) << c.name;
        EXPECT_EQ(Shown("ExpeditionUI"), c.message == nullptr) << c.name;
        EXPECT_EQ(Hub()->GetCurrentUI(), c.tabAfterConfirm) << c.name;
    }
}

TEST_F(ExpeditionScreenTest, AnUnlockSendsOnceAndRefillsTheSlotsFromItsReply) {
    data_->_moneyData->cash = 500;
    OpenScreen(SlotsState());
    TapPath(At(kSlot2, "Button"));
    TapPath("PopupUI/CheckPopup/CheckBtn");
    // The slot number travels as a string, "2", not as a number. No reply is prepared for this
    // request, so it stays out until AnswerHeld answers it, which leaves time to test a second
    // tap.
    EXPECT_EQ(BodyOf("expedition/purchase/77"), R"({"expeditionIdx":"2"})");
    // While the unlock is out the slot offers nothing more.
    TapPath(At(kSlot2, "Button"));
    EXPECT_EQ(Check(), "");
    const int moneyReads = SentCount("users/currency/all/77");
    // An unlock is answered with the three purchase flags alone, without the offers or rewards.
    // The slots therefore have to refresh from what they already hold: slot 2 turns free, and slot
    // 3 stays locked.
    ASSERT_TRUE(AnswerHeld("expedition/purchase/77",
                           R"({"expedition_idx_1":1,"expedition_idx_2":1,"expedition_idx_3":0})"));
    EXPECT_EQ(Slot(kSlot2)->btnState, SlotState::Start);
    EXPECT_EQ(Slot(kSlot3)->btnState, SlotState::Open);
    EXPECT_EQ(SentCount("users/currency/all/77"), moneyReads + 1)
        << "the price is the server's to take";
    // The balance is still the full 500 although the price was 100. The client takes nothing off
    // itself but reads the money again, so it cannot drift from the server's amount.
    EXPECT_EQ(data_->Cash(), 500);
    EXPECT_EQ(SentCount("expedition/purchase/77"), 1);

    // A reply that is not an unlock state changes nothing, reads no money and says so; the slot
    // can be tried again.
    data_->_moneyData->gold = 2000;
    TapPath(At(kSlot3, "Button"));
    EXPECT_EQ(Check(), platform::Format(Str("20622"), "1500" + Str("90082")));
    TapPath("PopupUI/CheckPopup/CheckBtn");
    const int reads = SentCount("users/currency/all/77");
    ASSERT_TRUE(AnswerHeld("expedition/purchase/77", "0"));
    EXPECT_EQ(Notice(), Str("20036"));
    EXPECT_EQ(Slot(kSlot3)->btnState, SlotState::Open);
    EXPECT_EQ(SentCount("users/currency/all/77"), reads);
    EXPECT_EQ(data_->Coin(), 2000);
    CloseNotice();
    // The question appears again for slot 3, so the failed reply has also ended the waiting state.
    // Without that the slot would ignore taps as slot 2 did while its request was out.
    TapPath(At(kSlot3, "Button"));
    EXPECT_FALSE(Check().empty());
}

TEST_F(ExpeditionScreenTest, ACollectionShowsItsRewardsOnlyForAReplyThatReadsAsThem) {
    json state = SlotsState();
    state["userInfo"] = {Running(1, "2026-12-28 09:00:00", 950)};
    struct Case {
        const char* name;
        std::optional<std::string> reply;
        bool rewards;
    };
    const Case cases[] = {
        {"refused", std::string("0"), false},
        {"failed", std::nullopt, false},
        {"an object", std::string("{}"), false},
        {"granted",
         std::string(R"([{"rewardItemCode":2010006,"rewardItemType":"g","rewardItemCount":1500}])"),
         true},
    };
    for (const Case& c : cases) {
        Restart();
        SetUp();
        OpenScreen(state);
        // Both replies are set after the screen is open, because the opening has its own info
        // request. The second info reply serves the reload that follows the collection.
        Reply("expedition/complete/77", c.reply);
        Reply("expedition/info/77", state.dump());
        const int pets = SentCount("users/pet/list/77");
        const int moneyReads = SentCount("users/currency/all/77");
        // The second tap comes before the answer has been handled and must not send another
        // collection; the count of one below checks this.
        TapPath(At(kSlot1, "Button"));
        TapPath(At(kSlot1, "Button"));
        H().StepFrames(2);
        EXPECT_EQ(SentCount("expedition/complete/77"), 1) << c.name;
        EXPECT_EQ(BodyOf("expedition/complete/77"), R"({"expeditionIdx":"1","completePrice":"0"})");
        EXPECT_EQ(Shown(kResult), c.rewards) << c.name;
        EXPECT_EQ(Notice(), c.rewards ? "" : Str("20036")) << c.name;
        // One info request comes from the opening and one from the reload, which happens after a
        // refusal or a failure as well. The pets and the money, in contrast, are read again only
        // when rewards were granted.
        EXPECT_EQ(SentCount("expedition/info/77"), 2) << c.name << ": the screen reloads";
        EXPECT_EQ(SentCount("users/pet/list/77"), pets + (c.rewards ? 1 : 0)) << c.name;
        EXPECT_EQ(SentCount("users/currency/all/77"), moneyReads + (c.rewards ? 1 : 0)) << c.name;
        H().StepFrames(2);
        // The prepared reload still lists the finished expedition, so the slot is complete again.
        // The slot shows what the server says, not what the client expects after a collection.
        EXPECT_EQ(Slot(kSlot1)->btnState, SlotState::Complete) << c.name;
        if (c.rewards) {
            EXPECT_EQ(TextOf(At(kResult, "Title/Text")), Str("70001"));
            EXPECT_EQ(SpriteOf(At(kResult, "SuccessImage")),
                      "Sprites/AdventureUI/Expedition_Result_GreatEnglish");
            EXPECT_EQ(TextOf(At(kResult, "Rewards/Reward_1/Count")), "1,500");
            TapPath(At(kResult, "CheckBtn"));
            EXPECT_FALSE(Shown(kResult));
        }
    }
}

TEST_F(ExpeditionScreenTest, TheBannerFollowsTheOutcomeAndOnlyKoreanPicksTheKoreanOne) {
    struct Case {
        int outcome;
        std::optional<std::string> language;
        const char* banner;
        glm::vec2 size;
    };
    // The outcome runs in thousandths with borders at 900 and 990. The pairs 899 and 900, 989 and
    // 990 pin both sides of each border: 989 is still Great, 990 is Jackpot. "kr" gives the plain
    // sprites, while "en", "jp" and no stored language give the English ones. Each banner has its
    // own size, so sprite and size must be changed together.
    const Case cases[] = {
        {899, "kr", "Sprites/AdventureUI/Expedition_Result_Good", {520, 180}},
        {900, "kr", "Sprites/AdventureUI/Expedition_Result_Great", {560, 190}},
        {989, "kr", "Sprites/AdventureUI/Expedition_Result_Great", {560, 190}},
        {990, "kr", "Sprites/AdventureUI/Expedition_Result_Jackpot", {600, 200}},
        {899, "en", "Sprites/AdventureUI/Expedition_Result_GoodEnglish", {540, 180}},
        {990, "jp", "Sprites/AdventureUI/Expedition_Result_JackpotEnglish", {620, 200}},
        {900, std::nullopt, "Sprites/AdventureUI/Expedition_Result_GreatEnglish", {580, 190}},
    };
    for (const Case& c : cases) {
        Restart();
        SetUp();
        GameData::mySettingData = std::make_unique<UserSetting>();
        GameData::mySettingData->SetValue(UserSetting::SETTING_LANGUAGE, c.language);
        json state = SlotsState();
        state["userInfo"] = {Running(1, "2026-12-28 09:00:00", c.outcome)};
        OpenScreen(state);
        Reply("expedition/complete/77",
              R"([{"rewardItemCode":2010006,"rewardItemType":"g","rewardItemCount":5}])");
        TapPath(At(kSlot1, "Button"));
        H().StepFrames(2);
        ASSERT_TRUE(Shown(kResult)) << c.outcome;
        EXPECT_EQ(SpriteOf(At(kResult, "SuccessImage")), c.banner)
            << c.outcome << " " << c.language.value_or("none");
        EXPECT_EQ(SizeOf(At(kResult, "SuccessImage")), c.size) << c.outcome;
    }
}

TEST_F(ExpeditionScreenTest, TheResultShowsTheFirstFourKnownRewardsLaidOutByTheirCount) {
    json state = SlotsState();
    state["userInfo"] = {Running(1, "2026-12-28 09:00:00")};
    auto rewards = [](const std::vector<int>& codes) {
        json list = json::array();
        for (int code : codes)
            list.push_back(
                {{"rewardItemCode", code}, {"rewardItemType", "i"}, {"rewardItemCount", 2}});
        return list.dump();
    };
    struct Case {
        const char* name;
        std::vector<int> codes;
        std::vector<float> places;
    };
    // The cells stand 80 apart and are centred: n rewards start at -40 * (n - 1), so three give
    // -80, 0, 80 and four start at -120. Cells are filled in the order of known items: after the
    // unknown 999999, item 2010006 takes cell 1 and sits at 0.
    const Case cases[] = {
        {"one", {2010006}, {0}},
        {"two", {2010006, 2020007}, {-40, 40}},
        {"three after two", {2010006, 2020007, 2050001}, {-80, 0, 80}},
        {"five: four shown", {2010006, 2020007, 2050001, 202005, 201006}, {-120, -40, 40, 120}},
        {"an unknown item takes no cell", {999999, 2010006}, {0}},
        {"one after four", {2050001}, {0}},
    };
    OpenScreen(state);
    // All cases use one open screen, and their order matters. A row of two, three and four is
    // followed by a single reward, so cells left visible or out of place from an earlier result
    // would be noticed.
    for (const Case& c : cases) {
        Reply("expedition/complete/77", rewards(c.codes));
        Reply("expedition/info/77", state.dump());
        TapPath(At(kSlot1, "Button"));
        H().StepFrames(2);
        ASSERT_TRUE(Shown(kResult)) << c.name;
        // Visits all four cells, since the ones past the expected count must be hidden. Places are
        // compared for visible cells alone.
        for (std::size_t i = 0; i < 4; ++i) {
            const std::string cell = At(kResult, "Rewards/Reward_" + std::to_string(i + 1));
            EXPECT_EQ(Shown(cell), i < c.places.size()) << c.name << " cell " << i + 1;
            if (i < c.places.size()) {
                EXPECT_EQ(PlaceOf(cell), glm::vec2(c.places[i], 0)) << c.name;
            }
        }
        TapPath(At(kResult, "CheckBtn"));
        // Let the reload and the re-reads answer before the next collection.
        AnswerPending(std::nullopt);
        H().StepFrames(2);
    }
}

TEST_F(ExpeditionScreenTest, HeroCardsListOwnedHeroesByRarityThenTierAndMarkTheAwayOnes) {
    // The rows are code, tier, rarity, element, given out of order on purpose of the sort. Rarity
    // goes first, highest on top: 200502 with 6 leads. Among the two of rarity 4, tier 12 comes
    // before tier 1, and among the two of rarity 2, tier 5 before tier 3.
    Heroes({{200103, 3, 2, 1},
            {200201, 1, 4, 2},
            {200305, 5, 2, 0},
            {200412, 12, 4, 3},
            {200502, 2, 6, 1}});
    // Being listed in the deck is not enough to count as away: 200305 is out on expedition 2,
    // while the -1 of 200103 means that it is at home and can be picked.
    OpenPopup(Expedition(1, "g", 0), {{{"hero_code", 200305}, {"current_expedition_idx", 2}},
                                      {{"hero_code", 200103}, {"current_expedition_idx", -1}}});
    std::vector<int> order;
    for (const auto& card : Popup()->_charItemList)
        order.push_back(card->_charData->characterIndex);
    EXPECT_EQ(order, (std::vector<int>{200502, 200412, 200201, 200305, 200103}));

    // Frames by rarity; a rarity outside 1-4 keeps the template's frame.
    EXPECT_EQ(CardSprite(200412, "HeroFrame"), "Sprites/PlayerInfo/HeroFrame_Legend");
    EXPECT_EQ(CardSprite(200412, "Bg"), "Sprites/PlayerInfo/HeroBackground_Legend");
    EXPECT_EQ(CardSprite(200103, "HeroFrame"), "Sprites/PlayerInfo/HeroFrame_Rare");
    EXPECT_EQ(CardSprite(200502, "HeroFrame"), "Sprites/PlayerInfo/HeroFrame_Nomal");
    EXPECT_FALSE(CardShows(200412, "UnitFrame"));
    EXPECT_EQ(CardSprite(200412, "UnitType"), "Sprites/CharacterInfo/Elemental_Wood");
    EXPECT_EQ(CardSprite(200412, "Image"), "UITexture/Character/Emberknight_01");
    // Stars: three small ones for tier 3, the numbered badge from tier 5.
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(CardShows(200103, "Stars/Star_" + std::to_string(n)), n < 3) << n;
    EXPECT_FALSE(CardShows(200103, "HighStar"));
    EXPECT_TRUE(CardShows(200305, "HighStar"));
    EXPECT_EQ(CardText(200305, "HighStar/Text"), "5");
    EXPECT_FALSE(CardShows(200305, "Stars/Star_0"));

    // The away hero is greyed out with its text and cannot be picked.
    EXPECT_TRUE(CardShows(200305, "OffImg"));
    EXPECT_TRUE(CardShows(200305, "OffImg/Text"));
    EXPECT_FALSE(CardShows(200103, "OffImg"));
    // The tap goes to the card's button all the same; what counts is that it leaves the selection
    // empty and the rate at 0.
    Pick(200305);
    EXPECT_TRUE(Popup()->_selectedHero.empty());
    EXPECT_EQ(Rate(), PlainRate("0"));
}

TEST_F(ExpeditionScreenTest, TheRateCountsTheFavouredElementTwiceAndStopsAt25Percent) {
    // A hero is worth tier times rarity, doubled if its element is the one the expedition favours,
    // and ten points make one percent. So 3 x 2 x 2 = 12 points read 1.2, and the same hero of
    // another element gives 6 points and 0.6.
    std::vector<Hero> heroes = {{100103, 3, 2, 1}, {100203, 3, 2, 2}};
    for (int i = 0; i < 7; ++i)
        heroes.push_back({110005 + i * 100, 5, 4, 1});  // 40 points each
    heroes.push_back({190005, 5, 1, 1});                // 10 points
    Heroes(heroes);
    // Up to ten heroes are allowed, so the eight strong and weak ones can be combined past the cap
    // without the maximum blocking a card.
    OpenPopup(Expedition(1, "g", 0, 8, 1, 10, 1));
    struct Step {
        const char* name;
        int code;  // the card tapped
        std::string rate;
    };
    const Step steps[] = {
        {"favoured 3 x 2 x 2", 100103, PlainRate("1.2")},
        {"unpicked", 100103, PlainRate("0")},
        {"other element 3 x 2", 100203, PlainRate("0.6")},
        {"unpicked", 100203, PlainRate("0")},
    };
    for (const Step& s : steps) {
        Pick(s.code);
        EXPECT_EQ(Rate(), s.rate) << s.name;
    }
    for (int i = 0; i < 7; ++i)
        Pick(110005 + i * 100);
    // Seven heroes of 40 points make 280, and the sum is kept in full although the text stops at
    // 25. This matters when a hero is taken back: 280 less 40 is 240 and reads 24, whereas a sum
    // cut to 250 would fall to 210 and read 21.
    EXPECT_EQ(Popup()->_realPercent, 280.0f);
    EXPECT_EQ(Rate(), RedRate("25")) << "280 points";
    Pick(110005);
    EXPECT_EQ(Rate(), PlainRate("24")) << "240 points";
    Pick(190005);
    Pick(110005);
    EXPECT_EQ(Popup()->_realPercent, 290.0f);
    // 290 less 40 is exactly 250 points, and the text is still the red one: reaching the cap
    // counts like passing it.
    Pick(110105);
    EXPECT_EQ(Rate(), RedRate("25")) << "290 less 40 is still the cap";

    // 250 points are sent as heroRate 250, the heroes in picking order.
    TapPath(At(kPopup, "StartBtn"));
    // The squad is a string that holds a list, with a comma and a space between the codes. 110005
    // was taken back and picked again, so it moves from first to last, behind 190005; 110105 was
    // removed at the end.
    EXPECT_EQ(
        BodyOf("expedition/start/77"),
        R"({"expeditionIdx":"1","heroRate":"250","heroSquad":"[110205, 110305, 110405, 110505, 110605, 190005, 110005]"})");
}

TEST_F(ExpeditionScreenTest, PickingUpToTheMaximumBlocksTheFreeCardsAndTheStartWaitsForTheMinimum) {
    Heroes({{100101, 1, 1, 0},
            {100201, 1, 1, 0},
            {100301, 1, 1, 0},
            {100401, 1, 1, 0},
            {100501, 1, 1, 0}});
    // Two to three heroes are wanted, and 100501 is away on expedition 3. That leaves four cards
    // to pick from, one more than the maximum, so one free card remains to be blocked.
    OpenPopup(Expedition(1, "g", 0, 8, 2, 3),
              {{{"hero_code", 100501}, {"current_expedition_idx", 3}}});
    EXPECT_FALSE(Enabled(At(kPopup, "StartBtn")));
    EXPECT_EQ(TextOf(At(kPopup, "StartBtn/Text")), Str("20618") + " (0/3)");
    Pick(100101);
    EXPECT_FALSE(Enabled(At(kPopup, "StartBtn"))) << "one of at least two";
    Pick(100201);
    EXPECT_TRUE(Enabled(At(kPopup, "StartBtn")));
    EXPECT_EQ(SpriteOf(At(kPopup, "StartBtn")), "Sprites/Common/Post_YellowButton");
    Pick(100301);
    EXPECT_EQ(TextOf(At(kPopup, "StartBtn/Text")), Str("20618") + " (3/3)");
    EXPECT_FALSE(CardEnabled(100401)) << "the maximum blocks the free cards";
    EXPECT_TRUE(CardEnabled(100101)) << "a picked card can still be unpicked";
    EXPECT_TRUE(CardShows(100101, "OffImg/Check"));
    EXPECT_FALSE(CardShows(100401, "OffImg")) << "a blocked card is not greyed";
    // Taking one back leaves two of three, which must release the cards blocked by the maximum.
    // The hero who is away is disabled for another reason and must not be released with them.
    Pick(100201);
    EXPECT_TRUE(CardEnabled(100401));
    EXPECT_TRUE(CardEnabled(100201));
    EXPECT_FALSE(CardEnabled(100501)) << "the away hero stays out";
    EXPECT_FALSE(CardShows(100201, "OffImg"));

    // Closed and opened again: no pick, fresh cards.
    TapPath(At(kPopup, "ExitBtn"));
    TapPath(At(kSlot1, "Button"));
    // The popup object is the same as before, so the picks, the points and the button all have to
    // be reset on opening. Five cards, not ten, show that the old ones were removed before the new
    // ones were made.
    EXPECT_TRUE(Popup()->_selectedHero.empty());
    EXPECT_EQ(Popup()->_charItemList.size(), 5u);
    EXPECT_EQ(Rate(), PlainRate("0"));
    EXPECT_FALSE(Enabled(At(kPopup, "StartBtn")));
}

TEST_F(ExpeditionScreenTest, WithNoMinimumTheStartOpensOnlyWithTheFirstPickAndSendsAnEmptySquad) {
    Heroes({{100101, 1, 1, 0}});
    OpenPopup(Expedition(1, "g", 0, 8, 0, 3));
    // Zero heroes would satisfy a minimum of 0, yet the button starts out disabled: it is judged
    // anew when a card is tapped, not at the opening. Picking and taking back the same hero
    // therefore leaves it enabled with nobody selected.
    EXPECT_FALSE(Enabled(At(kPopup, "StartBtn")));
    Pick(100101);
    Pick(100101);
    EXPECT_TRUE(Enabled(At(kPopup, "StartBtn")));
    // A text that is not even JSON, to show that the content of the answer plays no part. What the
    // slots show next comes from the info reply prepared below.
    Reply("expedition/start/77", "anything");
    json after = SlotsState();
    after["userInfo"] = {Running(1, "2026-12-28 18:00:00")};
    Reply("expedition/info/77", after.dump());
    TapPath(At(kPopup, "StartBtn"));
    TapPath(At(kPopup, "StartBtn"));
    EXPECT_EQ(SentCount("expedition/start/77"), 1);
    EXPECT_EQ(BodyOf("expedition/start/77"),
              R"({"expeditionIdx":"1","heroRate":"0","heroSquad":"[]"})");
    H().StepFrames(4);
    // The reply is not read: the popup goes and the slots show the server's state.
    EXPECT_FALSE(Shown(kPopup));
    EXPECT_EQ(SentCount("expedition/info/77"), 2);
    // The reloaded row ends at 18:00, eight hours after the clock, so the slot is running.
    EXPECT_EQ(Slot(kSlot1)->btnState, SlotState::Quick);
}

TEST_F(ExpeditionScreenTest, AStartThatNeverReachedTheServerIsToldAndTheSlotsReload) {
    Heroes({{100101, 1, 1, 0}});
    OpenPopup(Expedition(1, "g", 0));
    Pick(100101);
    // No answer at all, unlike the unreadable text of the test before: this is the case in which
    // the player gets a notice. The popup closes and the slots reload in both.
    Reply("expedition/start/77", std::nullopt);
    Reply("expedition/info/77", SlotsState().dump());
    TapPath(At(kPopup, "StartBtn"));
    H().StepFrames(4);
    EXPECT_EQ(Notice(), Str("20036"));
    EXPECT_FALSE(Shown(kPopup));
    EXPECT_EQ(SentCount("expedition/info/77"), 2);
    EXPECT_EQ(Slot(kSlot1)->btnState, SlotState::Start);
    // Once the reload answered, the slot sends heroes again.
    CloseNotice();
    TapPath(At(kSlot1, "Button"));
    Pick(100101);
    TapPath(At(kPopup, "StartBtn"));
    EXPECT_EQ(SentCount("expedition/start/77"), 2);
}

TEST_F(ExpeditionScreenTest, EachShowingSetsTheServerClockFromTheServersTime) {
    // The lobby is entered here and not left to OpenScreen, because the clock request sent on
    // entry has to be answered first. Otherwise the 11:30 prepared for the expedition screen could
    // not be told apart from it.
    Enter();
    OpenHub();
    // The home screen's own clock request of the entry answers first.
    ASSERT_TRUE(AnswerHeld("gacha/time/now", "\"2026-12-28 10:00:00\""));
    Reply("gacha/time/now", "\"2026-12-28 11:30:00\"");
    json state = SlotsState();
    state["userInfo"] = {Running(1, "2026-12-28 12:00:30")};
    OpenScreen(state);
    H().StepFrames(2);
    // The clock keeps running while frames are stepped, so the time is compared with a tolerance
    // of one second.
    EXPECT_NEAR((data_->ServerTime() - platform::DateTime(2026, 12, 28, 11, 30, 0)).TotalSeconds(),
                0.0, 1.0);
    // The countdown reads the corrected clock from its next step.
    Wait(1.0);
    // From 11:30:00 to 12:00:30 is half an hour and 30 seconds, and that half minute absorbs the
    // waiting, so hours and minutes still read 00:30. With the old clock of 10:00 the text would
    // start with 02:00. The seconds are left out of the comparison.
    EXPECT_EQ(TextOf(At(kSlot1, "TimeText")).substr(0, 5), "00:30");
}

TEST_F(ExpeditionScreenTest, BonusesShowOnlyWhileTheyRunAndAreClearedAtEachOpening) {
    Heroes({{110005, 5, 4, 1}});
    struct Case {
        const char* name;
        int duration;
        std::vector<BonusEvent> bonuses;
        const char* time;
        const char* timeBadge;  // nullptr: hidden
        const char* rateBadge;
        std::string rate;
    };
    const char* from = "2026-12-01 00:00:00";
    const char* to = "2026-12-31 00:00:00";
    // Kind 10 shortens the time by a fixed factor of 0.7, whatever its value: 8 hours become 5.6,
    // shown as 5:36:0, and 1 hour becomes 42 minutes. The value itself appears on the badge alone.
    // Kind 9 adds its value to the shown rate. The third argument picks the badge's ending: 2 adds
    // a percent sign, 1 does not. A shortened time is written without leading zeros, unlike the
    // plain 8:00:00.
    const Case cases[] = {
        {"none", 8, {}, "8:00:00", nullptr, nullptr, PlainRate("0")},
        {"time bonus of 8 hours: a fixed 0.7",
         8,
         {Bonus(10, 20, 2, from, to)},
         "5:36:0",
         "-20%",
         nullptr,
         PlainRate("0")},
        {"time bonus of 1 hour",
         1,
         {Bonus(10, 50, 1, from, to)},
         "0:42:0",
         "-50",
         nullptr,
         PlainRate("0")},
        {"time bonus of 10 hours",
         10,
         {Bonus(10, 5, 1, from, to)},
         "7:0:0",
         "-5",
         nullptr,
         PlainRate("0")},
        {"jackpot", 8, {Bonus(9, 10, 1, from, to)}, "8:00:00", nullptr, "+10", PlainRate("10")},
        {"jackpot ended",
         8,
         {Bonus(9, 10, 1, from, "2026-12-28 09:59:59")},
         "8:00:00",
         nullptr,
         nullptr,
         PlainRate("0")},
        {"jackpot not begun",
         8,
         {Bonus(9, 10, 2, "2026-12-28 10:00:05", to)},
         "8:00:00",
         nullptr,
         nullptr,
         PlainRate("0")},
        {"both",
         8,
         {Bonus(9, 3, 2, from, to), Bonus(10, 1, 1, from, to)},
         "5:36:0",
         "-1",
         "+3%",
         PlainRate("3")},
    };
    // One screen for every case: each opening reads the bonus rows afresh.
    for (const Case& c : cases) {
        if (c.bonuses.empty())
            data_->SetCurrentBonusEventData(std::nullopt);
        else
            SetBonuses(c.bonuses);
        // The clock has moved on through the frames of earlier cases. It is set back so that the
        // bonus starting five seconds after 10:00:00 has still not begun when its case comes.
        data_->SetServerTime(kNow);
        if (!Hub())
            OpenPopup(Expedition(1, "g", 0, c.duration));
        else
            ReopenPopup(Expedition(1, "g", 0, c.duration));
        EXPECT_EQ(TextOf(At(kPopup, "Info/TimeText")), c.time) << c.name;
        EXPECT_EQ(Shown(At(kPopup, "Info/TimeBonus")), c.timeBadge != nullptr) << c.name;
        if (c.timeBadge) {
            EXPECT_EQ(TextOf(At(kPopup, "Info/TimeBonus/Text")), c.timeBadge) << c.name;
        }
        EXPECT_EQ(Shown(At(kPopup, "Info/PercentBonus")), c.rateBadge != nullptr) << c.name;
        if (c.rateBadge) {
            EXPECT_EQ(TextOf(At(kPopup, "Info/PercentBonus/Text")), c.rateBadge) << c.name;
        }
        EXPECT_EQ(Rate(), c.rate) << c.name;
    }
    // The rate bonus only adds to what is shown: 40 points with +3% read 7, and 4 (the points'
    // tenth) is what a start would send.
    Pick(110005);
    // The screen still has the bonuses of the last case. The hero is worth 5 x 4 x 2 = 40 points,
    // or 4 percent, and the bonus of 3 makes 7. The request carries the bare 40, so the bonus
    // stays out of heroRate.
    EXPECT_EQ(Rate(), PlainRate("7"));
    TapPath(At(kPopup, "StartBtn"));
    EXPECT_EQ(BodyOf("expedition/start/77"),
              R"({"expeditionIdx":"1","heroRate":"40","heroSquad":"[110005]"})");
}

TEST_F(ExpeditionScreenTest, TheRewardPreviewShowsTheBoundsAndSpreadsThreeOrFourCells) {
    Heroes({{110005, 5, 4, 1}});
    struct Case {
        const char* name;
        json rewards;
        std::vector<std::string> counts;  // per cell 1-4, empty: hidden
        std::vector<glm::vec2> places;
    };
    // Large amounts are cut to whole thousands: 1500 reads 1K, while 999 is written out. One or
    // two rewards keep the layout's places, where cell 3 lies at -180. Three or four are spread 80
    // apart in cell order, skipping a hidden cell: with cells 1, 2 and 4 in use, cell 4 sits at
    // 80. The place given for a hidden cell is not compared.
    const Case cases[] = {
        {"bounds",
         {Reward(10, 1, 2010006, 0, 500, 1500)},
         {"500~1K", "", "", ""},
         {{-60, 0}, {60, 0}, {-180, 0}, {180, 0}}},
        {"a chance reward starts at 0",
         {Reward(10, 2, 2010006, 30, 500, 1500)},
         {"", "0~1K", "", ""},
         {{-60, 0}, {60, 0}, {-180, 0}, {180, 0}}},
        {"three",
         {Reward(10, 1, 2010006), Reward(10, 2, 2020007), Reward(10, 4, 2050001, 0, 999, 1000)},
         {"1~3", "1~3", "", "999~1K"},
         {{-80, 0}, {0, 0}, {-180, 0}, {80, 0}}},
        {"four",
         {Reward(10, 1, 2010006), Reward(10, 2, 2020007), Reward(10, 3, 2050001),
          Reward(10, 4, 202005)},
         {"1~3", "1~3", "1~3", "1~3"},
         {{-120, 0}, {-40, 0}, {40, 0}, {120, 0}}},
        {"two after four keep the layout",
         {Reward(10, 1, 2010006), Reward(10, 3, 2020007)},
         {"1~3", "", "1~3", ""},
         {{-60, 0}, {60, 0}, {-180, 0}, {180, 0}}},
    };
    // The popup is reused from case to case, so the last case follows the one with four rewards:
    // cells 1 and 3 have to return from -120 and 40 to their layout places -60 and -180.
    for (const Case& c : cases) {
        if (!Hub())
            OpenPopup(Expedition(1, "g", 0), json::array(), c.rewards);
        else
            ReopenPopup(Expedition(1, "g", 0), c.rewards);
        for (std::size_t i = 0; i < 4; ++i) {
            const std::string cell = At(kPopup, "Rewards/Reward_" + std::to_string(i + 1));
            EXPECT_EQ(Shown(cell), !c.counts[i].empty()) << c.name << " cell " << i + 1;
            if (!c.counts[i].empty()) {
                EXPECT_EQ(TextOf(cell + "/Count"), c.counts[i]) << c.name;
                EXPECT_EQ(PlaceOf(cell), c.places[i]) << c.name << " cell " << i + 1;
            }
        }
    }
}

}  // namespace
