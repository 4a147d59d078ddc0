// The hero upgrade from the character detail screen: the checks in their order, one request per
// press until the re-reads have answered, the reply and its popup, the tier-15 announcement,
// failures, and the popup opened by other screens.

#include <memory>
#include <string>
#include <vector>

#include "characters/CharactersFixture.h"
#include "shop/ShopUI.h"
#include "state/ChatData.h"
#include "state/UserGuildData.h"

namespace {

class HeroUpgradeTest : public CharactersFixture {
protected:
    void SetUp() override {
        CharactersFixture::SetUp();
        data_->_chatData = std::make_unique<ChatData>();
    }
    void TapUpgrade() { TapPath("CharacterInfoUI/HeroPanel/UpgradeBtn"); }
    int Upgrades() const { return SentCount("hero/upgrade/77"); }
    /// The owned hero of group 2001 at `code`, with pieces, gold and jewels, its detail open.
    void OpenOwned(int code, int pieces, std::int64_t gold = 100000, int cash = 1000) {
        Own({code});
        SetMoney(gold, cash, {{4200101, pieces}});
        OpenCollection();
        OpenHero(code);
    }
    /// The one-deck reply of the upgrade: the hero now at `code`.
    static std::string UnitsReply(int code) {
        return R"([{"army_idx":1,"char_code":)" + std::to_string(code) + R"(,"char_pos":-1}])";
    }
    static std::string FullInventory(int code) {
        return R"([{"army_idx":1,"char_code":)" + std::to_string(code) +
               R"(,"char_pos1":-1,"char_pos2":-1,"char_pos3":-1,"char_pos4":-1,"char_pos5":-1}])";
    }
    static constexpr const char* kMoney = R"([{"gold":5000,"cash":10}])";
    /// Answers the upgrade, every money re-read and then the inventory re-read.
    void AnswerUpgrade(int newCode) {
        ASSERT_TRUE(AnswerHeld("hero/upgrade/77", UnitsReply(newCode)));
        while (transport_->Pending() > 0 && IsWaiting("users/currency/all/77"))
            ASSERT_TRUE(AnswerHeld("users/currency/all/77", kMoney));
        ASSERT_TRUE(AnswerHeld("users/inventoryall/77", FullInventory(newCode)));
    }
};

TEST_F(HeroUpgradeTest, TheChecksRunInOrderAndOnlyTheLastSends) {
    struct Case {
        const char* name;
        int row;
        bool owned;
        int pieces;
        std::int64_t gold;
        int cash;
        const char* popup;  // the confirmation shown, empty for none
        bool closes;        // the detail screen closes
        bool sends;
    };
    // Tier 13 -> 14 costs 28 pieces, 28000 gold and 50 jewels; tier 14 -> 15 30 pieces, 30000
    // gold and 60 jewels.
    for (const Case& c : {
             Case{"not owned: the OK look only closes", 200101, false, 99, 100000, 1000, "", true,
                  false},
             Case{"pieces short", 200113, true, 27, 100000, 1000, "", true, false},
             Case{"the top tier", 200115, true, 99, 100000, 1000, "", true, false},
             Case{"gold short, jewels short too: gold first", 200113, true, 28, 27999, 0, "20515",
                  false, false},
             Case{"jewels short", 200114, true, 30, 100000, 59, "20516", false, false},
             Case{"everything held", 200113, true, 28, 28000, 50, "", false, true},
         }) {
        Restart();
        SetUp();
        Own(c.owned ? std::vector<int>{c.row} : std::vector<int>{});
        SetMoney(c.gold, c.cash, {{4200101, c.pieces}});
        OpenCollection();
        OpenHero(c.row, c.owned);
        TapUpgrade();
        EXPECT_EQ(Check(), *c.popup ? Str(c.popup) : "") << c.name;
        EXPECT_EQ(Shown("CharacterInfoUI"), !c.closes) << c.name;
        EXPECT_EQ(Upgrades(), c.sends ? 1 : 0) << c.name;
        if (c.sends) {
            EXPECT_EQ(BodiesTo("hero/upgrade/77"),
                      std::vector<std::string>{R"({"itemCode":200113})"});
        }
        if (*c.popup) {
            // A refusal on the client leaves the button free: cancel, and the next press asks
            // again.
            TapPath("PopupUI/CheckPopup/CancleBtn");
            EXPECT_TRUE(Shown("CharacterInfoUI")) << c.name;
            TapUpgrade();
            EXPECT_EQ(Check(), Str(c.popup)) << c.name;
            // Confirm jumps to the shop's section and hides the detail screen.
            TapPath("PopupUI/CheckPopup/CheckBtn");
            EXPECT_FALSE(Shown("CharacterInfoUI")) << c.name;
            EXPECT_EQ(Hub()->GetCurrentUI(), UIManager::CurrentMainUI::CU_Shop) << c.name;
            EXPECT_EQ(Hub()->_shopUI->_shopGoto, std::string(c.popup) == "20515"
                                                     ? ShopUI::ShopGoTo::Gold
                                                     : ShopUI::ShopGoTo::Jewel);
            EXPECT_EQ(Upgrades(), 0) << c.name;
        }
    }
}

TEST_F(HeroUpgradeTest, OnePressOneUpgradeUntilTheMoneyAndInventoryReReadsHaveAnswered) {
    OpenOwned(200113, 60);
    TapUpgrade();
    TapUpgrade();
    EXPECT_EQ(Upgrades(), 1);

    ASSERT_TRUE(AnswerHeld("hero/upgrade/77", UnitsReply(200114)));
    // The reply is in; the re-reads are not: the button is still locked.
    TapUpgrade();
    EXPECT_EQ(Upgrades(), 1);
    while (IsWaiting("users/currency/all/77")) {
        ASSERT_TRUE(AnswerHeld("users/currency/all/77", kMoney));
        TapUpgrade();
        EXPECT_EQ(Upgrades(), 1);
    }
    ASSERT_TRUE(IsWaiting("users/inventoryall/77"));
    TapUpgrade();
    EXPECT_EQ(Upgrades(), 1);
    ASSERT_TRUE(AnswerHeld("users/inventoryall/77", FullInventory(200114)));
    ASSERT_TRUE(Shown("HeroUpgradeUI"));

    // Confirmed, the screen shows tier 14 and the button sends the next tier's upgrade.
    SetMoney(100000, 1000, {{4200101, 60}});
    TapPath("HeroUpgradeUI/CheckBtn");
    EXPECT_FALSE(Shown("HeroUpgradeUI"));
    EXPECT_EQ(Info()->_currentCharData->characterIndex, 200114);
    TapUpgrade();
    EXPECT_EQ(Upgrades(), 2);
    EXPECT_EQ(BodiesTo("hero/upgrade/77").back(), R"({"itemCode":200114})");
}

TEST_F(HeroUpgradeTest, TheUpgradeViewShowsBeforeAndAfterAndConfirmRefillsAndRebuilds) {
    OpenOwned(200113, 60);
    TapUpgrade();
    AnswerUpgrade(200114);
    // Between the reply and the confirm the detail screen shows no model.
    EXPECT_EQ(Info()->_modelAnchor->ChildCount(), 0);
    ASSERT_TRUE(Shown("HeroUpgradeUI"));
    EXPECT_FALSE(Shown("HeroUpgradeUI/GainBg"));
    EXPECT_TRUE(Shown("HeroUpgradeUI/UpgradeBg"));
    EXPECT_TRUE(Shown("HeroUpgradeUI/Stats"));
    EXPECT_EQ(TextOf("HeroUpgradeUI/Stats/Before/Level"), "LV. 13");
    EXPECT_EQ(TextOf("HeroUpgradeUI/Stats/After/Level"), "LV. 14");
    EXPECT_EQ(TextOf("HeroUpgradeUI/Stats/Before/Power"), "9,120");
    EXPECT_EQ(TextOf("HeroUpgradeUI/Stats/After/Hp"), "5,100");
    EXPECT_EQ(Upgrade()->_modelView->AnchoredPosition().y, 280.0f);
    // The gauge counts toward the tier after the new one: the money re-read left no pieces.
    EXPECT_EQ(TextOf("HeroUpgradeUI/Gauge/Text"), "0/30");
    EXPECT_EQ(Upgrade()->_currentCharData->characterIndex, 200114);

    const int events = SentCount("event/info/user/77");
    TapPath("HeroUpgradeUI/CheckBtn");
    EXPECT_FALSE(Shown("HeroUpgradeUI"));
    EXPECT_EQ(SentCount("event/info/user/77"), events + 1);
    EXPECT_EQ(Upgrade()->_modelAnchor->ChildCount(), 0);
    // The detail screen shows the new tier and the collection's hero tab was rebuilt from the
    // reloaded inventory.
    EXPECT_EQ(Info()->_currentCharData->characterIndex, 200114);
    EXPECT_EQ(TextOf("CharacterInfoUI/HeroPanel/Level"), "Lv.14");
    H().StepFrames(1);
    EXPECT_EQ(Info()->_modelAnchor->ChildCount(), 1);
    EXPECT_EQ(List()->_haveHeroIndexList, std::vector<int>{200114});
}

TEST_F(HeroUpgradeTest, ReachingTierFifteenAnnouncesItAndWarnsOfPiecesBeyondFifteen) {
    struct Case {
        int pieces;
        bool warning;
    };
    for (const Case c : {Case{15, false}, Case{16, true}}) {
        Restart();
        SetUp();
        // Tier 15 needs 15 pieces here, so that both counts may upgrade.
        AddHeroLevels({{.rarity = 4, .level = 15, .heropiece = 15, .upgradegem = 60}});
        data_->userNick = "Ragna";
        data_->profile_icon = 1002;
        data_->profile_borderline = 2003;
        data_->profile_mark = 3002;
        data_->_userGuildData = UserGuildData{};
        data_->_userGuildData->guild_num = 42;
        OpenOwned(200114, c.pieces);
        TapUpgrade();
        ASSERT_TRUE(AnswerHeld("hero/upgrade/77", UnitsReply(200115)));
        EXPECT_EQ(Notice(), c.warning ? Str("20734") : "") << c.pieces;
        EXPECT_EQ(data_->_chatData->sentMessages,
                  std::vector<std::string>{
                      R"({"packetType":0,"usn":"77","nickname":"Ragna","text":"20483",)"
                      R"("text2":"21010","text3":"","icon":"1002","frame":"2003","mark":"3002",)"
                      R"("guildId":"42","chatFlag":2})"})
            << c.pieces;
        if (c.warning)
            TapPath("PopupUI/NoticePopup/CheckBtn");
        while (IsWaiting("users/currency/all/77"))
            ASSERT_TRUE(AnswerHeld("users/currency/all/77", kMoney));
        ASSERT_TRUE(AnswerHeld("users/inventoryall/77", FullInventory(200115)));
        EXPECT_EQ(TextOf("HeroUpgradeUI/Stats/After/Level"), "LV. 15");
        EXPECT_EQ(TextOf("HeroUpgradeUI/Gauge/Text"), "MAX");
        EXPECT_EQ(Width(Upgrade()->_gaugeBar.Get()), 127);
    }
    // Below tier 15 nothing is announced.
    Restart();
    SetUp();
    OpenOwned(200113, 60);
    TapUpgrade();
    ASSERT_TRUE(AnswerHeld("hero/upgrade/77", UnitsReply(200114)));
    EXPECT_TRUE(data_->_chatData->sentMessages.empty());
}

TEST_F(HeroUpgradeTest, AFailedUpgradeShowsTheFailureNoticeAndKeepsTheOldTier) {
    for (const std::optional<std::string>& reply :
         {std::optional<std::string>{}, std::optional<std::string>{"[]"},
          std::optional<std::string>{"not json"}}) {
        Restart();
        SetUp();
        OpenOwned(200113, 60);
        H().StepFrames(1);
        TapUpgrade();
        ASSERT_TRUE(AnswerHeld("hero/upgrade/77", reply));
        EXPECT_EQ(Notice(), Str("20036")) << reply.value_or("(failed)");
        EXPECT_FALSE(Shown("HeroUpgradeUI"));
        EXPECT_FALSE(IsWaiting("users/inventoryall/77"));
        EXPECT_EQ(Info()->_currentCharData->characterIndex, 200113);
        EXPECT_EQ(Info()->_modelAnchor->ChildCount(), 1);
        // The button is free again.
        TapPath("PopupUI/NoticePopup/CheckBtn");
        TapUpgrade();
        EXPECT_EQ(Upgrades(), 2);
    }
}

TEST_F(HeroUpgradeTest, ANextTierWithoutARowOpensNoPopupAndTheScreenShowsTheReloadedHero) {
    // Group 2005 has rows for tiers 1 to 3 only; of rarity 1, it has no level rows either, so
    // the upgrade costs nothing.
    AddCharacters(
        {Row(200501, 2, 2005, 1, 1), Row(200502, 2, 2005, 2, 1), Row(200503, 2, 2005, 3, 1)});
    Own({200503});
    SetMoney(0, 0);
    OpenCollection();
    OpenHero(200503);
    TapUpgrade();
    ASSERT_EQ(Upgrades(), 1);
    ASSERT_TRUE(AnswerHeld("hero/upgrade/77", UnitsReply(200504)));
    while (IsWaiting("users/currency/all/77"))
        ASSERT_TRUE(AnswerHeld("users/currency/all/77", kMoney));
    ASSERT_TRUE(AnswerHeld("users/inventoryall/77", FullInventory(200504)));
    EXPECT_FALSE(Shown("HeroUpgradeUI"));
    EXPECT_TRUE(Shown("CharacterInfoUI"));
    EXPECT_EQ(Info()->_currentCharData->characterIndex, 200503);
    EXPECT_TRUE(H().GetEngine().TakeRoutineErrors().empty());
    // And the button is free again.
    TapUpgrade();
    EXPECT_EQ(Upgrades(), 2);
}

TEST_F(HeroUpgradeTest, TheGainViewOpenedElsewhereRunsItsActionAndRebuildsTheHeroTab) {
    Own({200301});
    SetMoney(0, 0, {{4200101, 3}});
    OpenCollection();
    const CharacterData* hero = GameBalance::characterData->GetCharacter(200101);
    // Without an action (hero pieces by mail, a growth reward): the gain view only.
    Hub()->OpenHeroUpgrade(hero, nullptr);
    ASSERT_TRUE(Shown("HeroUpgradeUI"));
    EXPECT_TRUE(Shown("HeroUpgradeUI/GainBg"));
    EXPECT_FALSE(Shown("HeroUpgradeUI/UpgradeBg"));
    EXPECT_FALSE(Shown("HeroUpgradeUI/Stats"));
    EXPECT_EQ(TextOf("HeroUpgradeUI/Gauge/Text"), "3/4");
    EXPECT_NEAR(Width(Upgrade()->_gaugeBar.Get()), 127.0f * 3 / 4, 0.01);
    EXPECT_EQ(Upgrade()->_modelView->AnchoredPosition().y, 205.0f);
    H().StepFrames(1);
    EXPECT_EQ(Upgrade()->_modelAnchor->ChildCount(), 1);
    EXPECT_TRUE(Hub()->IsPopupOn());
    Own({200301, 200101});
    const int events = SentCount("event/info/user/77");
    TapPath("HeroUpgradeUI/CheckBtn");
    EXPECT_FALSE(Shown("HeroUpgradeUI"));
    EXPECT_FALSE(Hub()->IsPopupOn());
    EXPECT_EQ(SentCount("event/info/user/77"), events + 1);
    EXPECT_EQ(List()->_haveHeroIndexList, std::vector<int>{200301});

    // With an action: confirm runs it, then the hero tab is built anew.
    int ran = 0;
    Hub()->OpenHeroUpgrade(hero, [&ran] { ++ran; });
    TapPath("HeroUpgradeUI/CheckBtn");
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(List()->_haveHeroIndexList.size(), 2u);
}

}  // namespace
