// The gacha tabs of the event window as the player uses them: the hero gacha's ticket or jewel
// prices and pulls, its milestone rows and their claims, the banner by language; the pick-up
// cards with their prices, rarity and pull routes; the new pick-up tab following its pulls; one
// pull per tap and the one rule for a pull's reply.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "events/EventWindowFixture.h"
#include "login/WebViewObject.h"
#include "login/WebViewUI.h"
#include "platform/BuildSettings.h"
#include "platform/Format.h"
#include "shop/GachaUI.h"
#include "state/InventoryData.h"
#include "state/Money.h"
#include "state/UserSetting.h"

namespace {

// The page prefixes end in a slash, so that the name of an element can be appended as it is.
constexpr const char* kTabHero = "AttendenceUI/Pages/HeroGachaEvent/";
constexpr const char* kTabPick = "AttendenceUI/Pages/PickUpEvent/";
constexpr const char* kTabNewPick = "AttendenceUI/Pages/NewPickUpEvent/";
// The hero gacha (type 7) and the new pick-up tab (type 8) pull through the event route, the
// pick-up cards (type 3) through the shop's. A pull sent to the wrong one shows up as an empty
// list in SentTo.
constexpr const char* kTabEventPull = "event/gacha/77";
constexpr const char* kTabShopPull = "gacha/77";
constexpr const char* kTabCeiling = "event/ceiling/77";
constexpr const char* kTabMoney = "users/currency/all/77";
constexpr const char* kTabInventory = "users/inventoryall/77";
constexpr const char* kTabGemIcon = "Sprites/Event/Event_GemIcon";
constexpr const char* kTabTicketIcon = "Sprites/Event/Event_HeroTicketIcon";

// Only the count has to be given: {10} is a milestone at ten pulls with the default item and
// amount, and {10, 4200101, 10} names its own reward.
struct TabCeiling {
    int count;
    int item = 2020007;
    int amount = 10;
};

class EventGachaTabTest : public EventWindowFixture {
protected:
    // The default purse holds jewels for any pull here and no tickets, so a test pays in jewels
    // unless it sets the money itself.
    void SetUp() override {
        EventWindowFixture::SetUp();
        Attendance(5, 1);
        SetMoney(10000, 0);
    }
    // Replaces the whole purse and not just the two values, so whatever else was in it goes back
    // to its default.
    void SetMoney(int cash, int tickets) {
        Money money;
        money.cash = cash;
        money.event_gacha_ticket = tickets;
        data_->_moneyData = money;
    }
    static std::string MoneyReply(int cash, int tickets) {
        return R"([{"gold":0,"cash":)" + std::to_string(cash) + R"(,"event_gacha_ticket":)" +
               std::to_string(tickets) + "}]";
    }
    // Fills the normal deck with copies of one unit, told apart by an index counted from 1.
    // OpenTab and AnswerRereads answer inventory reads with an empty list, so the tests call this
    // after them and again when they need units later.
    static void OwnUnits(int count) {
        InventoryArray units;
        for (int i = 0; i < count; ++i) {
            auto unit = std::make_shared<InventoryData>();
            unit->char_code = 100101;
            unit->army_idx = i + 1;
            units.push_back(unit);
        }
        GameData::InvenData.RefreshInvenData(ZUG::eDeckIndex::Normal, units);
    }
    // A comma goes in front of each code but the first: two codes give
    // {"itemCode":[200101,200101],"currency":[]}. The number of codes matters, because a reply
    // with more characters than were pulled counts as unusable.
    static std::string PullReply(const std::vector<int>& codes) {
        std::string list;
        for (int code : codes)
            list += (list.empty() ? "" : ",") + std::to_string(code);
        return R"({"itemCode":[)" + list + R"(],"currency":[]})";
    }
    /// The hero gacha block: codes 3300031 (300 jewels) and 3300032 (3,000), the milestones,
    /// the milestones taken and the count of pulls (none: an empty count list).
    static nlohmann::json Hero(const std::vector<TabCeiling>& ceilings,
                               const std::vector<int>& taken, std::optional<int> picked) {
        // The block describes tabs 3, 7 and 8 at once, so one reply serves whichever tab a test
        // opens.
        nlohmann::json info = Info({3, 7, 8});
        nlohmann::json rows = nlohmann::json::array();
        for (const TabCeiling& c : ceilings)
            rows.push_back({{"gacha_count", c.count},
                            {"reward_item_code", c.item},
                            {"reward_item_count", c.amount}});
        info["type7"]["type7Info"] = {
            {"gachaCode",
             {{"pickup_hero_gacha_code", 3300031}, {"pickup_hero_gacha_10_code", 3300032}}},
            {"ceilingReward", rows}};
        // A milestone that was taken is named by its count of pulls and not by its place in the
        // list: a taken value of 10 belongs to the row whose gacha_count is 10.
        nlohmann::json user = nlohmann::json::array();
        for (int count : taken)
            user.push_back({{"pick_count_idx", count}, {"is_take_reward", 1}});
        info["type7"]["type7UserInfo"] = user;
        // Without a count the list stays empty, which is a different reply from a row holding 0.
        // The tab has to show 0 for both.
        info["type7"]["type7UserCount"] = nlohmann::json::array();
        if (picked)
            info["type7"]["type7UserCount"].push_back({{"picked_count", *picked}});
        // Each card has its own character and a code each for one and for ten pulls. These fields
        // lie side by side, while types 7 and 8 keep their codes in an inner gachaCode object.
        info["type3"]["type3Info"] = {
            {"pickup_hero_char_code", 200201},      {"pickup_hero_gacha_code", 3300033},
            {"pickup_hero_gacha_10_code", 3300034}, {"pickup_unit_char_code", 100101},
            {"pickup_unit_gacha_code", 3300035},    {"pickup_unit_gacha_10_code", 3300036}};
        info["type8"]["type8Info"] = {{"gachaCode",
                                       {{"pickup_hero_char_code", 200101},
                                        {"pickup_hero_gacha_code", 3300037},
                                        {"pickup_hero_gacha_10_code", 3300038}}},
                                      {"ceilingReward", rows}};
        info["type8"]["type8UserInfo"] = nlohmann::json::array();
        // Type 8 shares the milestones and the count of pulls with type 7, but its list of taken
        // milestones is always empty. The taken argument has no effect on that tab.
        info["type8"]["type8UserCount"] = info["type7"]["type7UserCount"];
        return info;
    }
    /// Enters the lobby with its first money and inventory reads answered, opens the window
    /// on `info` and selects the tab of `type`.
    void OpenTab(const nlohmann::json& info, int type) {
        // The lobby reads the money when it is entered, and this reply repeats what the test has
        // set. SetMoney therefore has to come before OpenTab to decide what the tab shows.
        const Money money = *data_->_moneyData;
        transport_->Script(
            {.urlContains = kTabMoney,
             .body = MoneyReply(static_cast<int>(money.cash), money.event_gacha_ticket)});
        // The reads made on the way in are answered by these scripts. The read after a pull has
        // none and stays held until a test answers it, which is how the tests can look at the
        // locked buttons.
        transport_->Script({.urlContains = kTabInventory, .body = "[]"});
        transport_->Script({.urlContains = kTabInventory, .body = "[]"});
        OpenWindow();
        ASSERT_TRUE(AnswerInfo(info));
        ASSERT_NE(Tab(type), nullptr);
        H().Tap(*Tab(type));
    }
    /// Answers a pull's money and inventory re-reads.
    void AnswerRereads(int cash = 10000, int tickets = 0) {
        ASSERT_TRUE(AnswerHeld(kTabMoney, MoneyReply(cash, tickets)));
        ASSERT_TRUE(AnswerHeld(kTabInventory, "[]"));
    }
    // Rows are counted from 1, so milestone 0 of the list is CeilingItem1.
    engine::GameObject* CeilingRow(const char* page, int i) {
        return Obj(std::string(page) + "CeilingList/CeilingItem" + std::to_string(i));
    }
    std::string Path(const char* page, const std::string& rest) { return page + rest; }
    glm::vec2 SizeOf(const std::string& path) {
        return Obj(path)->GetComponent<engine::RectTransform>()->SizeDelta();
    }
};

struct TabPriceCase {
    const char* name;
    int tickets;
    const char* one;
    const char* oneIcon;
    const char* ten;
    const char* tenIcon;
};

TEST_F(EventGachaTabTest, TheHeroGachaPricesShowTicketsWhenTheyCoverThePullElseJewels) {
    // Each button is judged by its own number of pulls. Five tickets cover one pull but not ten,
    // so one button shows 1 ticket and the other 3,000 jewels. Twelve cover both, but not added
    // together.
    for (const TabPriceCase& c : {
             TabPriceCase{"no tickets", 0, "300", kTabGemIcon, "3,000", kTabGemIcon},
             TabPriceCase{"five tickets", 5, "1", kTabTicketIcon, "3,000", kTabGemIcon},
             TabPriceCase{"twelve tickets", 12, "1", kTabTicketIcon, "10", kTabTicketIcon},
         }) {
        Restart();
        SetUp();
        // The money is set between SetUp, which puts the default purse back, and OpenTab, which
        // reads it.
        SetMoney(10000, c.tickets);
        OpenTab(Hero({{10}}, {}, 0), 7);
        EXPECT_EQ(TextOf(Path(kTabHero, "HeroGacha/BuyOneBtn/PriceText")), c.one) << c.name;
        EXPECT_EQ(SpriteOf(Path(kTabHero, "HeroGacha/BuyOneBtn/Image")), c.oneIcon) << c.name;
        // The gem picture is narrower than the ticket. The comparison is between pointers, so the
        // table has to use the two icon constants themselves and not a literal with the same text.
        EXPECT_EQ(SizeOf(Path(kTabHero, "HeroGacha/BuyOneBtn/Image")),
                  c.oneIcon == kTabGemIcon ? glm::vec2(20, 30) : glm::vec2(30, 30))
            << c.name;
        EXPECT_EQ(TextOf(Path(kTabHero, "HeroGacha/BuyTenBtn/PriceText")), c.ten) << c.name;
        EXPECT_EQ(SpriteOf(Path(kTabHero, "HeroGacha/BuyTenBtn/Image")), c.tenIcon) << c.name;
        EXPECT_EQ(TextOf(Path(kTabHero, "Ticket/Text")), std::to_string(c.tickets)) << c.name;
        EXPECT_EQ(TextOf(Path(kTabHero, "HeroGacha/BuyTenBtn/Text")),
                  platform::Format(Str("20573"), 10))
            << c.name;
    }
}

TEST_F(EventGachaTabTest, TicketsPayAPullWithoutAskingForJewelsOrRoom) {
    // There are no jewels, and the inventory is filled to the limit below. Only the tickets can
    // explain why the pull is sent.
    SetMoney(0, 12);
    OpenTab(Hero({{10}}, {}, 0), 7);
    OwnUnits(300);
    TapPath(Path(kTabHero, "HeroGacha/BuyTenBtn"));
    // An isUseCurrency of 0 stands for a pull paid in tickets; the jewel pulls in the other tests
    // send 1.
    EXPECT_EQ(SentTo(kTabEventPull),
              (std::vector<std::string>{std::string("PUT ") + kTabEventPull +
                                        R"( {"itemCode":3300032,"isUseCurrency":0,"count":10,)"
                                        R"("eventType":7})"}));
}

TEST_F(EventGachaTabTest, AJewelPullNeedsTheJewelsAndRoomForItsCharacters) {
    OpenTab(Hero({{10}}, {}, 0), 7);
    // Ten more than 295 makes 305, over the limit of 300, while one more makes 296 and is sent
    // further down.
    OwnUnits(295);
    // Ten more do not fit: the notice with the limit, nothing sent, the buttons free again.
    TapPath(Path(kTabHero, "HeroGacha/BuyTenBtn"));
    EXPECT_EQ(Notice(), platform::Format(Str("26019"), 300));
    EXPECT_TRUE(SentTo(kTabEventPull).empty());
    TapPath("PopupUI/NoticePopup/CheckBtn");
    TapPath(Path(kTabHero, "HeroGacha/BuyOneBtn"));
    EXPECT_EQ(SentTo(kTabEventPull),
              (std::vector<std::string>{std::string("PUT ") + kTabEventPull +
                                        R"( {"itemCode":3300031,"isUseCurrency":1,"count":1,)"
                                        R"("eventType":7})"}));
    // Short of jewels: the offer of the shop's jewel section, which closes the window.
    Restart();
    SetUp();
    // The purse is one jewel short of the price of 300.
    SetMoney(299, 0);
    OpenTab(Hero({{10}}, {}, 0), 7);
    TapPath(Path(kTabHero, "HeroGacha/BuyOneBtn"));
    EXPECT_EQ(Check(), Str("20516"));
    EXPECT_TRUE(SentTo(kTabEventPull).empty());
    TapPath("PopupUI/CheckPopup/CheckBtn");
    // The confirmation gets two frames to close the event window and bring up the shop before both
    // are checked.
    H().StepFrames(2);
    EXPECT_FALSE(Shown(kWindow));
    EXPECT_TRUE(Shown("ShopUI"));
}

TEST_F(EventGachaTabTest, APullShowsItsResultReloadsTheTabAndHoldsTheButtonsUntilTheRereads) {
    OpenTab(Hero({{10}, {30}}, {}, 9), 7);
    TapPath(Path(kTabHero, "HeroGacha/BuyOneBtn"));
    // The first pull has no answer yet, so this tap must not send a second one and charge the
    // player twice.
    TapPath(Path(kTabHero, "HeroGacha/BuyOneBtn"));
    ASSERT_EQ(SentTo(kTabEventPull).size(), 1u);
    ASSERT_TRUE(AnswerHeld(kTabEventPull, PullReply({200101})));
    EXPECT_EQ(Hub()->gachaShown, (std::vector<int>{200101}));
    // The result screen gets time to play before its button is tapped. The tests with ten
    // characters wait a second longer.
    StepSeconds(3.5);
    TapPath("GachaUI/CheckBtn");
    // The one read so far is from opening the window. On this tab the pull's own reply does not
    // reload it; the money read does.
    EXPECT_EQ(SentCount(kInfo), 1);
    // Once the money has been read, the tab reloads and follows the pull.
    ASSERT_TRUE(AnswerHeld(kTabMoney, MoneyReply(9700, 0)));
    EXPECT_EQ(SentCount(kInfo), 2);
    // The count goes from 9 to 10 and reaches the first milestone, so its row has to change
    // without the window being opened again.
    ASSERT_TRUE(AnswerInfo(Hero({{10}, {30}}, {}, 10)));
    EXPECT_EQ(TextOf(Path(kTabHero, "GachaCountText")), "10");
    EXPECT_TRUE(Interactable(Path(kTabHero, "CeilingList/CeilingItem1/ReceiveBtn")));
    // The inventory re-read still waits: a tap sends nothing yet.
    TapPath(Path(kTabHero, "HeroGacha/BuyOneBtn"));
    EXPECT_EQ(SentTo(kTabEventPull).size(), 1u);
    // This is the last of the two held reads. The lock goes only when both are answered, so the
    // next tap sends the second pull.
    ASSERT_TRUE(AnswerHeld(kTabInventory, "[]"));
    TapPath(Path(kTabHero, "HeroGacha/BuyOneBtn"));
    EXPECT_EQ(SentTo(kTabEventPull).size(), 2u);
}

TEST_F(EventGachaTabTest, APullReplyWithoutAUsableResultShowsTheNoticeAndFreesTheButtons) {
    // The three replies are a refusal, two characters for a pull of one, and no reply at all. All
    // three have to end the same way, or one kind of failure could leave the buttons locked.
    for (const std::optional<std::string>& reply :
         {std::optional<std::string>("0"), std::optional<std::string>(PullReply({200101, 200101})),
          std::optional<std::string>()}) {
        Restart();
        SetUp();
        OpenTab(Hero({{10}}, {}, 0), 7);
        const std::string name = reply ? *reply : "a failed transfer";
        TapPath(Path(kTabHero, "HeroGacha/BuyOneBtn"));
        ASSERT_TRUE(AnswerHeld(kTabEventPull, reply));
        EXPECT_EQ(Notice(), Str("20036")) << name;
        EXPECT_TRUE(Hub()->gachaShown.empty()) << name;
        TapPath("PopupUI/NoticePopup/CheckBtn");
        // A failed pull reads money and inventory again as well, and the buttons wait for those
        // reads just as after a good one. The tap that follows makes the second request.
        AnswerRereads();
        TapPath(Path(kTabHero, "HeroGacha/BuyOneBtn"));
        EXPECT_EQ(SentTo(kTabEventPull).size(), 2u) << name;
    }
}

TEST_F(EventGachaTabTest, MilestoneRowsAreTakenReachableOrNotYetByTheCountOfPulls) {
    RunningEvent(7, "2024-12-28 00:00:00", "2025-01-03 00:00:00");
    // With thirty pulls the first milestone is already taken, the second is reached exactly and
    // the third is not. Reaching the number is enough; it need not be passed.
    OpenTab(Hero({{10, 4200101, 10}, {30}, {50}}, {10}, 30), 7);
    struct Row {
        int index;
        const char* count;
        const char* label;
        bool on;
    };
    // A row that was taken has a label of its own. A reachable row and one still to come share a
    // label and differ only in the button.
    for (const Row& r : {Row{1, "10", "30010", false}, Row{2, "30", "20043", true},
                         Row{3, "50", "20043", false}}) {
        engine::GameObject* row = CeilingRow(kTabHero, r.index);
        EXPECT_EQ(TextIn(row, "GachaCount"), r.count) << r.index;
        EXPECT_EQ(TextIn(row, "ReceiveBtn/Text"), Str(r.label)) << r.index;
        const std::string button =
            Path(kTabHero, "CeilingList/CeilingItem" + std::to_string(r.index) + "/ReceiveBtn");
        EXPECT_EQ(Interactable(button), r.on) << r.index;
        EXPECT_EQ(SpriteOf(button),
                  r.on ? "Sprites/Common/Post_YellowButton" : "Sprites/Common/DisableButton")
            << r.index;
    }
    EXPECT_EQ(TextIn(CeilingRow(kTabHero, 1), "ItemCount"), "X10");
    EXPECT_EQ(TextIn(CeilingRow(kTabHero, 1), "Bubble/Text"), ItemName(4200101));
    EXPECT_FALSE(CeilingRow(kTabHero, 4)->ActiveSelf());
    EXPECT_EQ(TextOf(Path(kTabHero, "GachaCountText")), "30");
    // Month and day are written without leading zeros, so January 3 appears as 1/3, and the clock
    // times are left out.
    EXPECT_EQ(TextOf(Path(kTabHero, "Period")),
              platform::Format(Str("25077"), "12/28~1/3(UTC +9)"));
    // Seven milestones fill the five rows; no count of pulls reads as none.
    Restart();
    SetUp();
    // The page has five rows, so the first five milestones, 5 to 25, are shown and the last two
    // are not. A list longer than the rows must not run past them.
    OpenTab(Hero({{5}, {10}, {15}, {20}, {25}, {30}, {35}}, {}, std::nullopt), 7);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(CeilingRow(kTabHero, i)->ActiveSelf()) << i;
        EXPECT_EQ(TextIn(CeilingRow(kTabHero, i), "GachaCount"), std::to_string(i * 5)) << i;
        EXPECT_FALSE(Interactable(
            Path(kTabHero, "CeilingList/CeilingItem" + std::to_string(i) + "/ReceiveBtn")))
            << i;
    }
    EXPECT_EQ(TextOf(Path(kTabHero, "GachaCountText")), "0");
}

TEST_F(EventGachaTabTest, ACeilingClaimReloadsTheTabAndSaysSoOnlyWhenItWasGranted) {
    // The claim names the milestone, not the player's count of pulls.
    OpenTab(Hero({{10}, {30}, {50}}, {}, 35), 7);
    // Row 2 is the milestone at thirty pulls. The player has 35, so the two numbers cannot be
    // mixed up in the request.
    const std::string button = Path(kTabHero, "CeilingList/CeilingItem2/ReceiveBtn");
    TapPath(button);
    // The button goes off when the claim is sent and not when it is answered, so a second tap
    // cannot claim the reward again.
    EXPECT_FALSE(Interactable(button));
    EXPECT_EQ(
        SentTo(kTabCeiling),
        (std::vector<std::string>{std::string("PUT ") + kTabCeiling +
                                  R"( {"gachaCode":3300031,"eventType":7,"pickedCount":30})"}));
    // Refused: the failure notice, and the rows still follow the server.
    ASSERT_TRUE(AnswerHeld(kTabCeiling, "0"));
    EXPECT_EQ(Notice(), Str("20036"));
    // The second read follows the refusal. Its answer is what puts the button back on, since the
    // milestone is still reached and not taken.
    EXPECT_EQ(SentCount(kInfo), 2);
    ASSERT_TRUE(AnswerInfo(Hero({{10}, {30}, {50}}, {}, 35)));
    TapPath("PopupUI/NoticePopup/CheckBtn");
    ASSERT_TRUE(Interactable(button));
    TapPath(button);
    ASSERT_TRUE(AnswerHeld(kTabCeiling, "1"));
    EXPECT_EQ(Notice(), Str("25071"));
    // After a granted claim the button stays off until the new information arrives and marks the
    // row as taken.
    EXPECT_FALSE(Interactable(button));
    // A shorter list read again hides the rows past it.
    ASSERT_TRUE(AnswerInfo(Hero({{10}, {30}}, {30}, 35)));
    // The row at thirty stays visible with the label for taken, while row 3, filled by the longer
    // list before, must not keep showing its old milestone.
    EXPECT_TRUE(CeilingRow(kTabHero, 2)->ActiveSelf());
    EXPECT_EQ(TextIn(CeilingRow(kTabHero, 2), "ReceiveBtn/Text"), Str("30010"));
    EXPECT_FALSE(CeilingRow(kTabHero, 3)->ActiveSelf());
    // One refused and one granted claim make two; the reloads in between sent no further one.
    EXPECT_EQ(SentTo(kTabCeiling).size(), 2u);
}

TEST_F(EventGachaTabTest, TheBannerFollowsTheInterfaceLanguage) {
    struct Case {
        LanguageSetting language;
        const char* sprite;
    };
    for (const Case& c :
         {Case{LanguageSetting::LanguageSpanish, "Sprites/Event/Event_GachaBannerTitleSP"},
          Case{LanguageSetting::LanguageVietnamese, "Sprites/Event/Event_GachaBannerTitleVT"},
          Case{LanguageSetting::LanguageEnglish, "Sprites/Event/Event_GachaBannerTitleEng"}}) {
        Restart();
        SetUp();
        data_->SettingLoadOnly(false);
        // The language is set after the settings are loaded and before the tab opens, because the
        // banner is checked without any later change of language.
        GameData::mySettingData->SetLanguage(c.language);
        OpenTab(Hero({{10}}, {}, 0), 7);
        EXPECT_EQ(SpriteOf(Path(kTabHero, "HeroGacha/BannerText")), c.sprite);
        EXPECT_EQ(SizeOf(Path(kTabHero, "HeroGacha/BannerText")), glm::vec2(600, 120));
    }
}

TEST_F(EventGachaTabTest, ThePickUpCardsPullThroughTheShopsGachaWithJewelsOnly) {
    // Fifty tickets would pay even ten pulls, yet the cards have to show jewel prices and send
    // isUseCurrency as 1.
    SetMoney(10000, 50);
    OpenTab(Hero({{10}}, {}, 0), 3);
    ASSERT_EQ(PageShown(), "PickUpEvent");
    // Rarity 5 shows the legendary emblem, rarity 1 hides it.
    EXPECT_EQ(SpriteOf(Path(kTabPick, "HeroCard/RarityIcon")),
              "Sprites/CharacterInfo/Nomal_LeagndaryIcon");
    EXPECT_EQ(TextOf(Path(kTabPick, "HeroCard/RarityText")), Str("20064"));
    EXPECT_FALSE(Shown(Path(kTabPick, "UnitCard/RarityIcon")));
    EXPECT_EQ(TextOf(Path(kTabPick, "UnitCard/RarityText")), Str("20060"));
    EXPECT_EQ(TextOf(Path(kTabPick, "HeroCard/BuyOneBtn/PriceText")), "300");
    EXPECT_EQ(TextOf(Path(kTabPick, "HeroCard/BuyTenBtn/PriceText")), "3,000");
    // The unit card has its own codes and its own price: ten pulls cost 2,000 here and 3,000 on
    // the hero card.
    EXPECT_EQ(TextOf(Path(kTabPick, "UnitCard/BuyTenBtn/PriceText")), "2,000");
    OwnUnits(10);
    TapPath(Path(kTabPick, "HeroCard/BuyOneBtn"));
    ASSERT_TRUE(AnswerHeld(kTabShopPull, PullReply({200201})));
    EXPECT_EQ(Hub()->gachaShown, (std::vector<int>{200201}));
    // The money read after the pull reloads the hero gacha tab's information.
    const int infos = SentCount(kInfo);
    // The count of information reads was taken after the pull's reply, so the one more expected
    // next can only come from these re-reads.
    AnswerRereads(9700, 50);
    EXPECT_EQ(SentCount(kInfo), infos + 1);
    ASSERT_TRUE(AnswerInfo(Hero({{10}}, {}, 0)));
    ASSERT_TRUE(Shown(kWindow)) << "the result screen lies over the window";
    StepSeconds(3.5);
    TapPath("GachaUI/CheckBtn");
    // The re-reads brought an empty inventory, so the units have to be put back before the next
    // pull.
    OwnUnits(10);
    TapPath(Path(kTabPick, "UnitCard/BuyTenBtn"));
    // The shop's route takes a contentsCode where the event route takes an eventType. The two
    // pulls differ in code and count: 3300033 with 1 and 3300036 with 10.
    EXPECT_EQ(SentTo(kTabShopPull),
              (std::vector<std::string>{
                  std::string("PUT ") + kTabShopPull +
                      R"( {"itemCode":3300033,"isUseCurrency":1,"count":1,"contentsCode":603})",
                  std::string("PUT ") + kTabShopPull +
                      R"( {"itemCode":3300036,"isUseCurrency":1,"count":10,"contentsCode":603})"}));
}

TEST_F(EventGachaTabTest, APickUpCardWithOneCodeSellsTenOfItAndWantsRoomForThem) {
    nlohmann::json info = Hero({{10}}, {}, 0);
    // Both buttons now share the code of the single pull. Ten then cost ten times its price, 10
    // times 300 or 3,000, and the request names that same code with a count of 10.
    info["type3"]["type3Info"]["pickup_hero_gacha_10_code"] = 3300033;
    OpenTab(info, 3);
    EXPECT_EQ(TextOf(Path(kTabPick, "HeroCard/BuyTenBtn/PriceText")), "3,000");
    // The inventory is full, so even a single pull does not fit and must be stopped before it is
    // sent.
    OwnUnits(300);
    TapPath(Path(kTabPick, "HeroCard/BuyOneBtn"));
    EXPECT_EQ(Notice(), platform::Format(Str("26019"), 300));
    TapPath("PopupUI/NoticePopup/CheckBtn");
    EXPECT_TRUE(SentTo(kTabShopPull).empty());
    OwnUnits(10);
    TapPath(Path(kTabPick, "HeroCard/BuyTenBtn"));
    EXPECT_EQ(SentTo(kTabShopPull),
              (std::vector<std::string>{std::string("PUT ") + kTabShopPull +
                                        R"( {"itemCode":3300033,"isUseCurrency":1,"count":10,)"
                                        R"("contentsCode":603})"}));
}

TEST_F(EventGachaTabTest, TheNewPickUpTabFollowsItsPullsWithoutReopening) {
    SetMoney(10000, 50);
    // The milestones at 1 and 10 are chosen so that one pull reaches the first and leaves the
    // second.
    OpenTab(Hero({{1}, {10}}, {}, 0), 8);
    ASSERT_EQ(PageShown(), "NewPickUpEvent");
    EXPECT_EQ(TextOf(Path(kTabNewPick, "GachaCountText")), "0");
    EXPECT_FALSE(Interactable(Path(kTabNewPick, "CeilingList/CeilingItem1/ReceiveBtn")));
    TapPath(Path(kTabNewPick, "HeroCard/BuyOneBtn"));
    EXPECT_EQ(SentTo(kTabEventPull),
              (std::vector<std::string>{std::string("PUT ") + kTabEventPull +
                                        R"( {"itemCode":3300037,"isUseCurrency":1,"count":1,)"
                                        R"("eventType":8})"}));
    ASSERT_TRUE(AnswerHeld(kTabEventPull, PullReply({200101})));
    // The pull itself reloads the tab.
    ASSERT_EQ(SentCount(kInfo), 2);
    // This read was sent before the money was answered, unlike on the hero gacha tab, where the
    // reload waits for the money.
    ASSERT_TRUE(AnswerInfo(Hero({{1}, {10}}, {}, 1)));
    EXPECT_EQ(TextOf(Path(kTabNewPick, "GachaCountText")), "1");
    EXPECT_TRUE(Interactable(Path(kTabNewPick, "CeilingList/CeilingItem1/ReceiveBtn")));
    EXPECT_FALSE(Interactable(Path(kTabNewPick, "CeilingList/CeilingItem2/ReceiveBtn")));
    AnswerRereads();
    // The money re-read asks for the information once more, so a second answer is due. It repeats
    // the same state, and the claim below relies on the row still being reachable.
    ASSERT_TRUE(AnswerInfo(Hero({{1}, {10}}, {}, 1)));
    StepSeconds(3.5);
    TapPath("GachaUI/CheckBtn");
    TapPath(Path(kTabNewPick, "CeilingList/CeilingItem1/ReceiveBtn"));
    // The claim names the code of the single pull, 3300037, and the event type of this tab, so
    // that it is not booked on the hero gacha.
    EXPECT_EQ(
        SentTo(kTabCeiling),
        (std::vector<std::string>{std::string("PUT ") + kTabCeiling +
                                  R"( {"gachaCode":3300037,"eventType":8,"pickedCount":1})"}));
}

TEST_F(EventGachaTabTest, EachGachaTabOpensTheProbabilityPageOfTheSettings) {
    struct Case {
        int type;
        const char* button;
    };
    for (const Case& c : {Case{3, "AttendenceUI/Pages/PickUpEvent/ProbBtn"},
                          Case{7, "AttendenceUI/Pages/HeroGachaEvent/ProbBtn"},
                          Case{8, "AttendenceUI/Pages/NewPickUpEvent/ProbBtn"}}) {
        Restart();
        SetUp();
        // The information covers all three types, so only the selected tab changes from case to
        // case.
        OpenTab(Hero({{10}}, {}, 0), c.type);
        TapPath(c.button);
        ASSERT_TRUE(Shown("WebViewUI")) << c.type;
        WebViewObject* view = Obj("WebViewUI")->GetComponent<WebViewUI>()->webViewObject.Get();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->View().Url(),
                  platform::BuildSettings::Current().GetString("gachaProbabilityPage", "?"))
            << c.type;
    }
}

TEST_F(EventGachaTabTest, TheResultScreensOneMoreRepeatsThePullUnderTheSameLock) {
    OpenTab(Hero({{10}}, {}, 0), 7);
    TapPath(Path(kTabHero, "HeroGacha/BuyTenBtn"));
    // The parentheses matter: they make ten copies of one code, where braces would make a list of
    // the two numbers 10 and 200101. The reply has to carry ten characters to be accepted for this
    // pull.
    std::vector<int> ten(10, 200101);
    ASSERT_TRUE(AnswerHeld(kTabEventPull, PullReply(ten)));
    EXPECT_EQ(Hub()->gachaShown, ten);
    StepSeconds(4.5);
    auto* result = Obj("GachaUI")->GetComponent<GachaUI>();
    // The re-reads still wait: the one-more button sends nothing yet.
    H().Tap(*result->_oneMoreBtn);
    // The only request is still the first pull, so the button on the result screen obeys the same
    // lock as those on the tab.
    EXPECT_EQ(SentTo(kTabEventPull).size(), 1u);
    Restart();
    SetUp();
    OpenTab(Hero({{10}}, {}, 0), 7);
    TapPath(Path(kTabHero, "HeroGacha/BuyTenBtn"));
    ASSERT_TRUE(AnswerHeld(kTabEventPull, PullReply(ten)));
    // This time both reads are answered before the button is tapped, which is the only difference
    // from the first half.
    AnswerRereads();
    StepSeconds(4.5);
    // The restart replaced the result screen, so the pointer from the first half must not be used
    // again.
    result = Obj("GachaUI")->GetComponent<GachaUI>();
    H().Tap(*result->_oneMoreBtn);
    // The two are the pull and its repeat in this second half; the pull from before the restart is
    // not counted.
    ASSERT_EQ(SentTo(kTabEventPull).size(), 2u);
    // The repeat has to carry the same code, payment, count and event type as the pull it follows.
    EXPECT_EQ(SentTo(kTabEventPull).back(),
              std::string("PUT ") + kTabEventPull +
                  R"( {"itemCode":3300032,"isUseCurrency":1,"count":10,"eventType":7})");
}

}  // namespace
