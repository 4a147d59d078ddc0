// The lobby's gacha result screen and its reveal cards as the player meets them: which staging a
// character gets, the order of the ten grid, the button timer and the one-more price, the close
// and one-more presses, the reveal sounds, the tier stars and the chat announcement of a
// legendary hero.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shop/GachaHeroInfoSet.h"
#include "shop/GachaTenInfoSet.h"
#include "shop/GachaTenUI.h"
#include "shop/GachaUI.h"
#include "shop/GachaUnitInfoSet.h"
#include "shop/ShopFixture.h"
#include "state/ChatData.h"
#include "state/UserGuildData.h"

namespace {

// These are values of CharacterData::unitType. Of the types tried below, 2 leads to the hero
// stagings, while 1 and 3 both lead to the army-unit ones.
constexpr int kRevealHero = 2;
constexpr int kRevealArmy = 1;

// Each test starts in the lobby with one character, 700001, a hero of rarity 2 and tier 1. A test
// that needs others calls Characters, which swaps the whole table and does not add to it.
class GachaResultTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        Characters({{700001, kRevealHero, 2, 1}});
        EnterLobby();
    }
    // Gives a table-driven loop a new start for each case, so that nothing from the last case can
    // satisfy the next. It also puts the default table back, so Characters, chat data and user
    // data must be set after this call, not before.
    void Fresh() {
        Restart();
        SetUp();
    }
    /// The character table with `rows` (code, type, rarity, tier; name key "c" + code).
    void Characters(const std::vector<std::array<int, 4>>& rows) {
        // A new table is built and then put in place of the old one. The fields that are not
        // parameters get the same values in each row; a test that needs other values edits the row
        // afterwards.
        auto table = std::make_shared<CharacterDatas>();
        for (const auto& r : rows) {
            CharacterData row;
            row.characterIndex = r[0];
            row.unitType = r[1];
            row.rarity = r[2];
            row.tier = r[3];
            row.specification = 1;
            row.unitStory = 2;
            row.thumbnail = "Emberknight_01";
            // This is a key, not the shown name: cards are compared with Str("c700001"), whereas
            // the chat packets carry the bare key.
            row.stringIndex = "c" + std::to_string(r[0]);
            table->characters.push_back(row);
        }
        GameBalance::characterData = table;
    }
    const CharacterData* Character(int code) {
        return GameBalance::characterData->GetCharacter(code);
    }
    GachaUI* Result() { return Obj("GachaUI")->GetComponent<GachaUI>(); }
    // An empty act means the reveal offers no one-more button; an empty close means that closing
    // has nothing extra to run. Passing nullptr for either gives the same empty function.
    void Single(int code, std::function<void()> act = {}, std::function<void()> close = {}) {
        Hub()->OpenCharacterGacha(Character(code), std::move(act), std::move(close));
    }
    /// Lets the button timer run out (a single reveal's 3 s, a grid's 4 s).
    void WaitForButtons(double seconds = 4.1) {
        // Time passes in frames of 0.1 s, so the default makes 41 frames. That is just past the
        // grid's timer and therefore long enough for a single reveal too.
        H().StepFrames(static_cast<int>(seconds * 10), 0.1);
    }
    // Collects the visible stagings in the fixed order of the list below. Comparing the result
    // with a one-name vector therefore proves both that this staging is shown and that the other
    // eight are not.
    std::vector<std::string> ShownReveals() {
        std::vector<std::string> shown;
        for (const char* name :
             {"HeroCommon", "HeroRare", "HeroEpic", "HeroLegendary", "UnitCommon", "UnitRare",
              "UnitEpic", "UnitLegendary", "GachaTenUI"}) {
            if (Shown(std::string("GachaUI/") + name))
                shown.push_back(name);
        }
        return shown;
    }
    // Reads through the current _chatData on each call, so it follows a test that replaces that
    // object. Don't keep the reference across such a replacement: the list it refers to goes away
    // with the old ChatData.
    std::vector<std::string>& Packets() { return data_->_chatData->sentMessages; }
};

TEST_F(GachaResultTest, EachCharacterGetsTheStagingOfItsRarityAndType) {
    struct Case {
        int type;
        int rarity;
        const char* staging;  // "" none
    };
    // Rarities 0 and 5 lie just outside the range 1 to 4. They must leave every staging hidden and
    // still open the screen.
    const std::vector<Case> cases = {
        {kRevealHero, 1, "HeroCommon"},
        {kRevealHero, 2, "HeroRare"},
        {kRevealHero, 3, "HeroEpic"},
        {kRevealHero, 4, "HeroLegendary"},
        {kRevealArmy, 1, "UnitCommon"},
        {kRevealArmy, 3, "UnitEpic"},
        {kRevealArmy, 4, "UnitLegendary"},
        {3, 2, "UnitRare"},  // any other type: the army-unit set
        {kRevealHero, 5, ""},
        {kRevealArmy, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.rarity));
        Fresh();
        // Must follow Fresh, which has just put the default character under this same code.
        Characters({{700001, c.type, c.rarity, 1}});
        Single(700001);
        ASSERT_TRUE(Shown("GachaUI"));
        // The empty vector for a case without staging checks that no reveal appears, not merely
        // that the check is skipped.
        EXPECT_EQ(ShownReveals(),
                  *c.staging ? std::vector<std::string>{c.staging} : std::vector<std::string>{});
        // Hero and unit stagings carry different components, so the name has to be read through
        // the one that fits the type. Type 3 takes the unit branch.
        if (*c.staging) {
            const engine::Text* name = c.type == kRevealHero
                                           ? Obj(std::string("GachaUI/") + c.staging)
                                                 ->GetComponent<GachaHeroInfoSet>()
                                                 ->_nameText.Get()
                                           : Obj(std::string("GachaUI/") + c.staging)
                                                 ->GetComponent<GachaUnitInfoSet>()
                                                 ->_nameText.Get();
            EXPECT_EQ(name->text, Str("c700001"));
        }
        // Whatever was shown, the close button comes after 3 seconds.
        WaitForButtons(3.1);
        EXPECT_TRUE(Shown("GachaUI/CheckBtn"));
    }
}

TEST_F(GachaResultTest, TheTenGridShowsCommonsFirstArmyUnitsBeforeHeroesAndTheServersOrder) {
    // Rarities 4, 1, 3, 1, then six of 2; the first 1 a hero, the second an army unit.
    Characters({{1, kRevealHero, 4, 1},
                {2, kRevealHero, 1, 1},
                {3, kRevealArmy, 3, 1},
                {4, kRevealArmy, 1, 1},
                {5, kRevealHero, 2, 1},
                {6, kRevealArmy, 2, 1},
                {7, kRevealHero, 2, 1},
                {8, kRevealArmy, 2, 1},
                {9, kRevealArmy, 2, 1},
                {10, kRevealHero, 2, 1}});
    Hub()->OpenCharacterGachaTen({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, nullptr);
    EXPECT_EQ(ShownReveals(), std::vector<std::string>{"GachaTenUI"});
    std::vector<std::string> names;
    GachaTenUI* grid = Result()->_gachaTenUI.Get();
    for (const auto& card : grid->_gachaInfoList)
        names.push_back(card->_nameText->text);
    std::vector<std::string> expected;
    // Rarity sorts first, then army before hero, then the order received. Rarity 1 gives 4 (army),
    // 2 (hero); rarity 2 gives the army units 6, 8, 9 and then the heroes 5, 7, 10; rarity 3 gives
    // 3 and rarity 4 gives 1. The sort must keep equal entries in their incoming order, or 6, 8, 9
    // could be shuffled.
    for (int code : {4, 2, 6, 8, 9, 5, 7, 10, 3, 1})
        expected.push_back(Str(("c" + std::to_string(code)).c_str()));
    EXPECT_EQ(names, expected);
    // A grid card tells heroes from army units by their type.
    GachaTenInfoSet* rareUnit = grid->_gachaInfoList[2].Get();
    // Index 2 is code 6 in the order above, an army unit of rarity 2, so only the unit frame may
    // be active.
    EXPECT_FALSE(rareUnit->_heorFrameImage->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(rareUnit->_unitFrameImage->GetGameObject()->ActiveSelf());
    EXPECT_EQ(SpriteName(rareUnit->_unitFrameImage.Get()), "Sprites/PlayerInfo/Frame_Rare");
    // The last card is code 1, the hero of rarity 4.
    GachaTenInfoSet* legend = grid->_gachaInfoList[9].Get();
    EXPECT_TRUE(legend->_heorFrameImage->GetGameObject()->ActiveSelf());
    EXPECT_EQ(SpriteName(legend->_heorFrameImage.Get()), "Sprites/PlayerInfo/HeroFrame_Legend");
    EXPECT_EQ(SpriteName(legend->_bgImage.Get()), "Sprites/PlayerInfo/HeroBackground_Legend");

    // A shorter list (characters by mail) fills its cards and hides the others.
    WaitForButtons();
    TapPath("GachaUI/CheckBtn");
    // Code 999 has no row in the table. It is dropped without leaving a blank card, so three codes
    // fill two cards, with 3 (rarity 3) ahead of 1 (rarity 4).
    Hub()->OpenCharacterGachaTen({3, 999, 1}, nullptr);
    int shown = 0;
    for (const auto& card : grid->_gachaInfoList)
        shown += card->GetGameObject()->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(grid->_gachaInfoList[0]->_nameText->text, Str("c3"));
}

TEST_F(GachaResultTest, TheButtonsComeAfterThreeSecondsOrFourForTheGridBesideTheOneMoreButton) {
    struct Case {
        const char* name;
        bool ten;
        bool oneMore;
        double wait;
        float closeX;
    };
    // The close button stands at x = 0 when it is alone and moves to 110.9 to make room for the
    // one-more button.
    const std::vector<Case> cases = {
        {"single, no repeat", false, false, 3.0, 0.0f},
        {"single, repeat", false, true, 3.0, 110.9f},
        {"ten, repeat", true, true, 4.0, 110.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Characters({{700001, kRevealHero, 2, 1}});
        // Enough jewels for the price of 250 set below. Without them the one-more press would
        // close the screen, and the last check would fail.
        SetMoney(100000, 0);
        int repeats = 0;
        std::function<void()> act;
        if (c.oneMore)
            act = [&repeats] { ++repeats; };
        if (c.ten)
            Hub()->OpenCharacterGachaTen(std::vector<int>(10, 700001), act);
        else
            Single(700001, act);
        if (c.oneMore)
            Hub()->GachaOneMorePrice(250, false, false, c.ten);
        // Stops one frame short of the limit: 29 frames make 2.9 s for a single reveal, 39 make
        // 3.9 s for the grid. The two further frames below end at 3.1 s or 4.1 s, so the result
        // does not hang on how the sum of 0.1 s steps rounds at the limit itself.
        H().StepFrames(static_cast<int>(c.wait * 10) - 1, 0.1);
        EXPECT_FALSE(Shown("GachaUI/CheckBtn"));
        EXPECT_FALSE(Shown("GachaUI/OneMoreBtn"));
        H().StepFrames(2, 0.1);
        EXPECT_TRUE(Shown("GachaUI/CheckBtn"));
        EXPECT_EQ(Shown("GachaUI/OneMoreBtn"), c.oneMore);
        EXPECT_FLOAT_EQ(Result()->_closeBtn->GetTransform()->LocalPosition().x, c.closeX);
        if (c.oneMore) {
            // The repeat runs; the reveal is put away, the screen stays.
            TapPath("GachaUI/OneMoreBtn");
            EXPECT_EQ(repeats, 1);
            EXPECT_TRUE(ShownReveals().empty());
            EXPECT_TRUE(Shown("GachaUI"));
        }
    }
}

TEST_F(GachaResultTest, TheOneMorePriceIsTheTicketWhileTicketsCoverAnotherPull) {
    struct Case {
        const char* name;
        bool isTicket, isEvent, isTen;
        int royal, event;
        const char* icon;
        const char* shown;
        int price;
    };
    const char* ticket = "Sprites/Shop/Icon_SummonTicket";
    const char* eventTicket = "Sprites/Event/Event_HeroTicketIcon";
    const char* jewel = "Sprites/Shop/Shop_GemIcon1";
    // Royal tickets are compared as held: 10 cover a ten pull, 9 do not. For event tickets the
    // pull just made is taken off first: 2 - 1 = 1 covers a single and 20 - 10 = 10 covers a ten,
    // but 19 - 10 = 9 does not. Where tickets fall short, or neither flag is set, the jewel price
    // stands.
    const std::vector<Case> cases = {
        {"royal ten, 10 held", true, false, true, 10, 0, ticket, "10", 10},
        {"royal ten, 9 held", true, false, true, 9, 50, jewel, "2,500", 2500},
        {"royal single, 1 held", true, false, false, 1, 0, ticket, "1", 1},
        {"royal single, none", true, false, false, 0, 0, jewel, "2,500", 2500},
        // With too few royal tickets the event tickets are not looked at.
        {"royal, event tickets plenty", true, true, false, 0, 50, jewel, "2,500", 2500},
        // The event balance still holds the tickets just spent.
        {"event single, 2 read", false, true, false, 0, 2, eventTicket, "1", 1},
        {"event single, last one", false, true, false, 0, 1, jewel, "2,500", 2500},
        {"event ten, 20 read", false, true, true, 0, 20, eventTicket, "10", 10},
        {"event ten, 19 read", false, true, true, 0, 19, jewel, "2,500", 2500},
        {"jewels", false, false, false, 30, 30, jewel, "2,500", 2500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetMoney(0, 0, c.royal, c.event);
        // A non-empty action is passed because the price belongs to the one-more button.
        Single(700001, [] {});
        Hub()->GachaOneMorePrice(2500, c.isTicket, c.isEvent, c.isTen);
        GachaUI* result = Result();
        EXPECT_EQ(SpriteName(result->_oneMoreBtnIcon.Get()), c.icon);
        EXPECT_EQ(result->_oneMoreBtnPrice->text, c.shown);
        // The stored price is the plain number of tickets or jewels; only the label has the
        // thousands separator.
        EXPECT_EQ(result->_price, c.price);
        // This loop does not call Fresh, so each case has to close the screen before the next one
        // opens it in the same lobby.
        WaitForButtons();
        TapPath("GachaUI/CheckBtn");
    }
}

TEST_F(GachaResultTest, AOneMoreThePlayerCannotPayReportsTheShortageAndClosesTheScreen) {
    struct Case {
        const char* name;
        int cash, royal;
        bool isTicket;
        int price;
        bool closes;
    };
    // In the third case the price becomes one ticket and one is held, so the screen stays although
    // there are 0 jewels. A comparison with jewels would close it. The last case does the same
    // with 10 tickets against 10.
    const std::vector<Case> cases = {
        {"300 jewels, 250 held", 250, 0, false, 300, true},
        {"300 jewels, 300 held", 300, 0, false, 300, false},
        // A ticket price is compared with the tickets, not with the jewels.
        {"a ticket, one held, no jewels", 0, 1, true, 300, false},
        {"ten tickets, ten held", 0, 10, true, 3000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetMoney(c.cash, 0, c.royal);
        int repeats = 0;
        // Only the last case holds ten royal tickets, so the count also serves to choose the grid.
        const bool ten = c.royal == 10;
        if (ten)
            Hub()->OpenCharacterGachaTen(std::vector<int>(10, 700001), [&repeats] { ++repeats; });
        else
            Single(700001, [&repeats] { ++repeats; });
        Hub()->GachaOneMorePrice(c.price, c.isTicket, false, ten);
        WaitForButtons();
        TapPath("GachaUI/OneMoreBtn");
        // The action runs even when the jewels fall short; the shortage decides only whether the
        // screen stays open.
        EXPECT_EQ(repeats, 1);
        EXPECT_EQ(Shown("GachaUI"), !c.closes);
        // The action here only counts and opens no new reveal, so a screen that stayed must be
        // closed by hand before the next case.
        if (!c.closes) {
            WaitForButtons();
            TapPath("GachaUI/CheckBtn");
        }
    }
}

TEST_F(GachaResultTest, TheCloseButtonRunsTheCloseActionOfTheRevealItClosesOnly) {
    int closed = 0;
    Single(700001, nullptr, [&closed] { ++closed; });
    WaitForButtons();
    // The bottom bar is away while the lobby's screen is shown.
    EXPECT_FALSE(Shown("BottomUI"));
    TapPath("GachaUI/CheckBtn");
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Shown("GachaUI"));
    EXPECT_TRUE(Shown("BottomUI"));
    // A grid after that reveal has no close action.
    Hub()->OpenCharacterGachaTen(std::vector<int>(10, 700001), nullptr);
    WaitForButtons();
    TapPath("GachaUI/CheckBtn");
    // Still 1: the action given to the first reveal must not be kept for the grid, which was
    // opened without one.
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(ShownReveals().empty());
}

TEST_F(GachaResultTest, TheBattlesScreenLeavesTheLobbysBottomBarAlone) {
    // Set before the reveal opens, since opening is the moment at which the lobby's screen would
    // hide the bar.
    Result()->_isIngame = true;
    Single(700001);
    EXPECT_TRUE(Shown("BottomUI"));
    WaitForButtons();
    // The bar is hidden by hand so that the closing step can be tested: if closing brought the bar
    // back, the check below would see it.
    Hub()->OnOffLobbyBottomUI(false);
    TapPath("GachaUI/CheckBtn");
    EXPECT_FALSE(Shown("BottomUI"));
}

TEST_F(GachaResultTest, EachRevealSoundsOnceWhenItsAnimationReachesItsThreshold) {
    struct Case {
        const char* name;
        int type, rarity;
        const char* staging;
        float before, at;
        const char* sound;
    };
    // Army units sound at 0.8 of the animation and heroes at its end, 1.0. Each case also tries a
    // point 0.01 earlier. Rarity 4 has a sound of its own for both types.
    const std::vector<Case> cases = {
        {"army rare", kRevealArmy, 2, "UnitRare", 0.79f, 0.8f, "LOBBY_Gachaopen"},
        {"army legendary", kRevealArmy, 4, "UnitLegendary", 0.79f, 0.8f, "LOBBY_GachaLegend"},
        {"hero epic", kRevealHero, 3, "HeroEpic", 0.99f, 1.0f, "LOBBY_Gachaopen"},
        {"hero legendary", kRevealHero, 4, "HeroLegendary", 0.99f, 1.0f, "LOBBY_GachaLegend"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Characters({{700002, c.type, c.rarity, 1}});
        Single(700002);
        engine::Animator* anim = Obj(std::string("GachaUI/") + c.staging + "/Gacha_Canvas/HeroCard")
                                     ->GetComponent<engine::Animator>();
        // The checks compare against this starting count, so plays from before this point do not
        // matter.
        const int plays = EffectPlays(c.sound);
        anim->Play("Reveal", 0, c.before);
        // A frame of zero length runs the update without moving the animation on, so the card sees
        // exactly the position set above.
        H().StepFrames(1, 0.0);
        EXPECT_EQ(EffectPlays(c.sound), plays);
        anim->Play("Reveal", 0, c.at);
        // Three frames at the threshold must give one play, not three. The 3 seconds that follow
        // show that it is not repeated later either.
        H().StepFrames(3, 0.0);
        EXPECT_EQ(EffectPlays(c.sound), plays + 1);
        H().StepFrames(30, 0.1);
        EXPECT_EQ(EffectPlays(c.sound), plays + 1);
    }

    // The grid: one sound per card when its own animation ends.
    Fresh();
    Hub()->OpenCharacterGachaTen(std::vector<int>(10, 700001), nullptr);
    // Taken after the grid opens but before any frame runs, so the plays of all ten cards fall
    // after it.
    const int plays = EffectPlays("LOBBY_Gachaopen");
    H().StepFrames(30, 0.1);
    EXPECT_EQ(EffectPlays("LOBBY_Gachaopen"), plays + 10);
}

TEST_F(GachaResultTest, ALegendaryHeroIsAnnouncedToTheGuildAndThenTheWorld) {
    struct Case {
        const char* name;
        int guild;
        int type;
        int rarity;
        std::vector<std::string> guildIds;
    };
    // Guild 0 stands for no guild and leaves only the packet with guildId 0. With guild 12 the
    // same announcement goes out twice, to 12 first and then to 0. An army unit or an epic hero
    // sends nothing.
    const std::vector<Case> cases = {
        {"no guild", 0, kRevealHero, 4, {"0"}},
        {"guild 12", 12, kRevealHero, 4, {"12", "0"}},
        {"legendary army unit", 12, kRevealArmy, 4, {}},
        {"epic hero", 12, kRevealHero, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Characters({{200101, c.type, c.rarity, 1}});
        // A new ChatData drops whatever was sent while entering the lobby, so the packets can be
        // compared as a complete list.
        data_->_chatData = std::make_unique<ChatData>();
        data_->SetUserNick("Mia");
        data_->SetProfileIcon(5);
        data_->SetProfileFrame(6);
        data_->SetProfileMark(7);
        UserGuildData guild;
        guild.guild_num = c.guild;
        data_->_userGuildData = guild;
        Single(200101);
        // The screen asked for the chat connection before anything was sent.
        EXPECT_GE(data_->_chatData->connectionChecks, 1);
        std::vector<std::string> expected;
        for (const std::string& id : c.guildIds)
            expected.push_back(R"({"packetType":0,"usn":"77","nickname":"Mia","text":"20635",)"
                               R"("text2":"c200101","text3":"","icon":"5","frame":"6",)"
                               R"("mark":"7","guildId":")" +
                               id + R"(","chatFlag":4})");
        // The packets are compared as whole strings, so the order of the fields matters, and so
        // does which values are quoted: packetType and chatFlag are bare numbers, while the ids
        // are strings.
        EXPECT_EQ(Packets(), expected);
    }

    // A grid with two legendary heroes announces each, in the grid's order.
    Fresh();
    Characters({{1, kRevealHero, 4, 1}, {2, kRevealHero, 4, 1}, {3, kRevealArmy, 1, 1}});
    data_->_chatData = std::make_unique<ChatData>();
    // The commons sort to the front and the two heroes keep their incoming order, so 2 is
    // announced before 1 although its code is higher.
    Hub()->OpenCharacterGachaTen({2, 3, 1, 3, 3, 3, 3, 3, 3, 3}, nullptr);
    // An assertion that stops the test here, because the lines below index both packets.
    ASSERT_EQ(Packets().size(), 2u);
    EXPECT_NE(Packets()[0].find(R"("text2":"c2")"), std::string::npos);
    EXPECT_NE(Packets()[1].find(R"("text2":"c1")"), std::string::npos);
}

TEST_F(GachaResultTest, TiersUpToFourAreStarsFromFiveABadgeAndOddValuesKeepTheTemplatesLook) {
    struct Case {
        int tier;
        int stars;
        const char* badge;  // "" hidden
    };
    // The cases lie on both sides of the switch: tier 4 still lights four stars, while tier 5
    // lights none and shows its number on the badge.
    for (const Case& c : {Case{3, 3, ""}, Case{4, 4, ""}, Case{5, 0, "5"}, Case{7, 0, "7"}}) {
        SCOPED_TRACE(c.tier);
        Fresh();
        Characters({{700003, kRevealHero, 2, c.tier}});
        Single(700003);
        auto* card = Obj("GachaUI/HeroRare")->GetComponent<GachaHeroInfoSet>();
        int stars = 0;
        for (const auto& star : card->_normalStar)
            stars += star->GetGameObject()->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(stars, c.stars);
        EXPECT_EQ(card->_highStar->GetGameObject()->ActiveSelf(), *c.badge != '\0');
        if (*c.badge) {
            EXPECT_EQ(card->_highStarText->text, c.badge);
        }
    }

    // A card shown again for a character without an element or a faction picture falls back to
    // the template's, not to the last character's.
    Fresh();
    // Both are heroes of rarity 2, so both reveals use the same HeroRare card and could pass
    // pictures from one to the other.
    Characters({{700004, kRevealHero, 2, 1}, {700005, kRevealHero, 2, 1}});
    // A reference to the second row, 700005, which is edited in place. It holds only until
    // Characters puts in another table.
    CharacterData& odd = GameBalance::characterData->characters[1];
    odd.specification = 9;
    odd.unitStory = 9;
    odd.thumbnail = "NoSuchPortrait";
    auto* card = Obj("GachaUI/HeroRare")->GetComponent<GachaHeroInfoSet>();
    Single(700004);
    // The first character does set an element picture, Fire. This is what makes the later check
    // for Light meaningful: a card that merely kept its last picture would still show Fire.
    EXPECT_EQ(SpriteName(card->_classImg.Get()), "Sprites/CharacterInfo/Elemental_Fire");
    WaitForButtons();
    TapPath("GachaUI/CheckBtn");
    Single(700005);
    EXPECT_EQ(SpriteName(card->_classImg.Get()), "Sprites/CharacterInfo/Elemental_Light");
    EXPECT_EQ(SpriteName(card->_storyImg.Get()), "Sprites/IngameUI/Renewal/Ingame_Viking");
    EXPECT_EQ(SpriteName(card->_characterImage.Get()), "Sprites/Shop/Gacha_Portrait");
}

}  // namespace
