// The collection tab and its cards: section heights, the sorts, the hero gauges and army stars,
// the pet countdowns with the one reload a rental's end asks for, the pet collection popup, and
// stepping through a section.

#include <algorithm>
#include <string>
#include <vector>

#include "characters/CharactersFixture.h"
#include "characters/PetStatPopup.h"
#include "state/LocalManager.h"

namespace {

class CollectionTest : public CharactersFixture {
protected:
    /// Heroes of groups 2005 to 2009 besides the shipped four, tier 1 each.
    static std::vector<CharacterData> MoreHeroes() {
        std::vector<CharacterData> rows;
        for (int group = 2005; group <= 2009; ++group)
            rows.push_back(Row(group * 100 + 1, 2, group, 1, 2));
        return rows;
    }
    static std::vector<int> IndexesOf(const std::vector<engine::Ref<VikingItem>>& cards) {
        std::vector<int> out;
        for (const auto& card : cards)
            out.push_back(card ? card->_charData->characterIndex : 0);
        return out;
    }
    void TapHeroTab() { TapPath("VikingListUI/Tabs/HeroTab"); }
    void TapNormalTab() { TapPath("VikingListUI/Tabs/NormalTab"); }
    /// Taps the Pet tab and answers its pet-list request with `reply` (nothing: a failure).
    void TapPetTab(const std::optional<std::string>& reply) {
        TapPath("VikingListUI/Tabs/PetTab");
        ASSERT_TRUE(AnswerHeld("users/pet/list/77", reply));
    }
    void Sort(const char* button) {
        TapPath("VikingListUI/Sort/SortBtn");
        TapPath(std::string("VikingListUI/Sort/SortList/") + button);
    }
    static std::string Rental(int group, const std::string& end) {
        return R"({"pet_unit_group":)" + std::to_string(group) + R"(,"remain_time":0,)" +
               R"("expire_date":")" + end + R"("})";
    }
};

TEST_F(CollectionTest, SectionsArePerStartedRowOfFourAndAnEmptySectionIsZeroHigh) {
    AddCharacters(MoreHeroes());
    struct Case {
        std::vector<int> owned;
        float have;
        float notHave;
    };
    // One session: each case rebuilds the Hero tab, so a section that empties is measured
    // after it had cards.
    OpenCollection();
    for (const Case& c :
         {Case{{200101, 200201, 200301, 200401, 200501}, 600, 300},
          Case{{200101, 200201, 200301, 200401}, 300, 600}, Case{{}, 0, 900},
          Case{{200101, 200201, 200301, 200401, 200501, 200601, 200701, 200801, 200901}, 900, 0}}) {
        Own(c.owned);
        TapHeroTab();
        EXPECT_EQ(Height(List()->_haveHeroRect.Get()), c.have) << c.owned.size();
        EXPECT_EQ(Height(List()->_notHaveHeroRect.Get()), c.notHave) << c.owned.size();
        EXPECT_EQ(List()->_haveHeroItemList.size(), c.owned.size());
    }

    // Pets: 247 per row owned, 180 not owned; the table ships five pets.
    const std::string five =
        "[" + Rental(8001, "2027-01-05 10:00:00") + "," + Rental(8002, "2027-01-05 10:00:00") +
        "," + Rental(8003, "2027-01-05 10:00:00") + "," + Rental(8004, "2027-01-05 10:00:00") +
        "," + Rental(5007, "2027-01-05 10:00:00") + "]";
    TapPetTab(five);
    EXPECT_EQ(Height(List()->_havePetRect.Get()), 494);
    EXPECT_EQ(Height(List()->_notHavePetRect.Get()), 0);
    TapPetTab("[]");
    EXPECT_EQ(Height(List()->_havePetRect.Get()), 0);
    EXPECT_EQ(Height(List()->_notHavePetRect.Get()), 360);
}

TEST_F(CollectionTest, SortsAreStableAndTheNotOwnedSectionKeepsCollectionOrder) {
    // Tier, rarity and power chosen so that every sort has ties to keep.
    AddCharacters({Row(200503, 2, 2005, 3, 2, 500), Row(200605, 2, 2006, 5, 3, 500),
                   Row(200703, 2, 2007, 3, 3, 900), Row(200803, 2, 2008, 3, 2, 500)});
    // The listing is newest first: 200803, 200703, 200605, 200503; by tier 200605 leads and the
    // tier-3 heroes keep that order.
    Own({200503, 200605, 200703, 200803});
    OpenCollection();
    const std::vector<int> notOwned = List()->_notHaveHeroIndexList;
    ASSERT_FALSE(notOwned.empty());
    struct Case {
        const char* button;
        const char* label;
        std::vector<int> order;
    };
    // Opened with the grade sort: rarity, highest first.
    EXPECT_EQ(IndexesOf(List()->_haveHeroItemList),
              (std::vector<int>{200605, 200703, 200803, 200503}));
    for (const Case& c : {Case{"LevelBtn", "전투력", {200703, 200605, 200803, 200503}},
                          Case{"GainBtn", "획득", {200605, 200803, 200703, 200503}},
                          Case{"GradeBtn", "등급", {200605, 200703, 200803, 200503}}}) {
        Sort(c.button);
        EXPECT_EQ(IndexesOf(List()->_haveHeroItemList), c.order) << c.label;
        EXPECT_EQ(List()->_haveHeroIndexList, c.order) << c.label;
        EXPECT_EQ(List()->_notHaveHeroIndexList, notOwned) << c.label;
        EXPECT_EQ(TextOf("VikingListUI/Sort/SortBtn/Text"), c.label);
        EXPECT_EQ(TextOf("VikingListUI/Sort/SortList/Header/Text"), c.label);
        EXPECT_FALSE(Shown("VikingListUI/Sort/SortList"));
    }

    // A sort chosen on the Pet tab rebuilds the army-unit list; the labels change at once.
    TapPetTab("[]");
    const std::size_t pets = List()->_petItemList.size();
    Sort("LevelBtn");
    EXPECT_EQ(TextOf("VikingListUI/Sort/SortBtn/Text"), "전투력");
    EXPECT_TRUE(Shown("VikingListUI/PetScroll"));
    EXPECT_FALSE(Shown("VikingListUI/NormalScroll"));
    EXPECT_EQ(List()->_petItemList.size(), pets);
    EXPECT_FALSE(List()->_notHaveCharIndexList.empty());

    // Shown again, the screen opens on the Hero tab with the sort last chosen.
    TapPath("BottomUI/Buttons/HomeButton");
    TapPath("BottomUI/Buttons/VikingButton");
    EXPECT_TRUE(Shown("VikingListUI/HeroScroll"));
    EXPECT_FALSE(Shown("VikingListUI/PetScroll"));
    EXPECT_FALSE(Shown("VikingListUI/PetStatBtn"));
    EXPECT_EQ(List()->_vikingSort, VikingListUI::VikingSort::VS_Power);
    EXPECT_EQ(List()->_haveHeroIndexList, (std::vector<int>{200703, 200605, 200803, 200503}));
}

TEST_F(CollectionTest, HeroCardsShowTheirTierAndTheGaugeTowardTheNextTier) {
    struct Case {
        const char* name;
        int owned;  // the owned row, 0 for none
        int card;   // the card looked at
        bool isHave;
        int pieces;
        const char* text;
        float width;
        bool full;
        const char* level;
    };
    for (const Case& c : {
             Case{"tier 14, 30 of 50", 200114, 200114, true, 30, "30/50", 76.2f, false, "14"},
             Case{"tier 14, 80 of 50", 200114, 200114, true, 80, "80/50", 127, false, "14"},
             Case{"tier 15", 200115, 200115, true, 80, "MAX", 127, true, "15"},
             Case{"not owned, toward tier 2", 0, 200301, false, 2, "2/3", 127.0f * 2 / 3, false,
                  "1"},
             Case{"no level row for the next tier", 200901, 200901, true, 5, "MAX", 127, true, "1"},
         }) {
        Restart();
        SetUp();
        // Group 2001 (rarity 4) needs 50 pieces for tier 15 here; a rarity-1 group has no level
        // rows at all.
        AddHeroLevels({{.rarity = 4, .level = 15, .heropiece = 50}});
        AddCharacters({Row(200901, 2, 2009, 1, 1)});
        Own(c.owned ? std::vector<int>{c.owned} : std::vector<int>{});
        const int group = c.card / 100;
        SetMoney(0, 0, {{4000000 + group * 100 + 1, c.pieces}});
        OpenCollection();
        const auto& cards = c.isHave ? List()->_haveHeroItemList : List()->_heroItemList;
        const auto found = std::find_if(cards.begin(), cards.end(), [&](const auto& card) {
            return card->_charData->characterIndex == c.card;
        });
        ASSERT_NE(found, cards.end()) << c.name;
        const VikingItem* card = found->Get();
        EXPECT_EQ(card->_gaugeText->text, c.text) << c.name;
        EXPECT_EQ(card->_levelText->text, c.level) << c.name;
        EXPECT_EQ(ShownObj(card->_gaugeBarMaxTrans.Get()), c.full) << c.name;
        EXPECT_EQ(ShownObj(card->_gaugeBarTrans.Get()), !c.full) << c.name;
        const auto* bar = c.full ? card->_gaugeBarMaxTrans.Get() : card->_gaugeBarTrans.Get();
        EXPECT_NEAR(Width(bar), c.width, 0.01) << c.name;
        // A hero card keeps the template's stars hidden.
        EXPECT_FALSE(ShownObj(card->_highStar.Get())) << c.name;
    }
}

TEST_F(CollectionTest, ArmyCardsShowTiersAsStarsOrTheBadgeAndFramesByRarity) {
    struct Case {
        int tier;
        int rarity;
        int stars;
        bool badge;
        const char* frame;  // empty: the template's
    };
    const std::vector<Case> cases = {
        {0, 1, 0, false, "Sprites/PlayerInfo/Frame_Nomal"},
        {1, 2, 1, false, "Sprites/PlayerInfo/Frame_Rare"},
        {2, 3, 2, false, "Sprites/PlayerInfo/Frame_Hero"},
        {3, 4, 3, false, "Sprites/PlayerInfo/Frame_Legend"},
        {4, 5, 4, false, ""},
        {5, 2, 0, true, "Sprites/PlayerInfo/Frame_Rare"},
        {9, 6, 0, true, ""},
    };
    std::vector<CharacterData> rows;
    std::vector<int> owned;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const int group = 1101 + static_cast<int>(i);
        rows.push_back(Row(group * 100 + cases[i].tier, 1, group, cases[i].tier, cases[i].rarity));
        owned.push_back(group * 100 + cases[i].tier);
    }
    AddCharacters(rows);
    Own(owned);
    OpenCollection();
    TapNormalTab();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const int code = (1101 + static_cast<int>(i)) * 100 + c.tier;
        const auto& cards = List()->_haveNormalItemList;
        const auto found = std::find_if(cards.begin(), cards.end(), [&](const auto& card) {
            return card->_charData->characterIndex == code;
        });
        ASSERT_NE(found, cards.end()) << c.tier;
        const VikingItem* card = found->Get();
        int stars = 0;
        for (const auto& star : card->_normalStar)
            stars += ShownObj(star.Get()) ? 1 : 0;
        EXPECT_EQ(stars, c.stars) << "tier " << c.tier;
        EXPECT_EQ(ShownObj(card->_highStar.Get()), c.badge) << "tier " << c.tier;
        if (c.badge) {
            EXPECT_EQ(card->_highStarText->text, std::to_string(c.tier));
        }
        EXPECT_TRUE(ShownObj(card->_unitFrameImage.Get()));
        EXPECT_FALSE(ShownObj(card->_heorFrameImage.Get()));
        // Rarities 5 and 6 keep the template's frame.
        EXPECT_EQ(SpriteOf(card->_unitFrameImage.Get()),
                  *c.frame ? c.frame : "Sprites/PlayerInfo/Frame_Nomal")
            << "rarity " << c.rarity;
    }
}

TEST_F(CollectionTest, PetCountdownsReadDaysHoursMinutesAndNeverANegativePart) {
    data_->SetServerTime(kNow);  // 2026-12-28 10:00:00
    struct Case {
        const char* end;
        const char* text;
    };
    for (const Case& c :
         {Case{"2026-12-30 15:09:40", "02d 05h 09m"}, Case{"2027-04-27 13:00:30", "120d 03h 00m"},
          // 65 minutes past the end, before the rebuild.
          Case{"2026-12-28 08:55:00", "00d 00h 00m"}}) {
        Restart();
        SetUp();
        data_->SetServerTime(kNow);
        OpenCollection();
        TapPetTab("[" + Rental(8002, c.end) + "]");
        ASSERT_EQ(List()->_havePetItemList.size(), 1u);
        const VikingPetItem* card = List()->_havePetItemList.front().Get();
        EXPECT_TRUE(ShownObj(card->_remainTimeObj.Get()));
        EXPECT_EQ(card->_remainTimeText->text, c.text) << c.end;
    }
    // A pet not rented shows no time box.
    ASSERT_FALSE(List()->_petItemList.empty());
    EXPECT_FALSE(ShownObj(List()->_petItemList.front()->_remainTimeObj.Get()));
}

TEST_F(CollectionTest, AnEndedRentalAsksForThePetListOncePerShowingOfThePetTab) {
    data_->SetServerTime(kNow);
    OpenCollection();
    const std::string ending = "[" + Rental(8001, "2026-12-28 10:00:05") + "]";
    TapPetTab(ending);
    const int afterTab = SentCount("users/pet/list/77");
    H().StepFrames(10, 1.0);  // past the end
    ASSERT_EQ(SentCount("users/pet/list/77"), afterTab + 1);

    // The server still lists the rental: the rebuilt card counts nothing below zero and asks no
    // more in this showing; neither after a failed reload.
    ASSERT_TRUE(AnswerHeld("users/pet/list/77", ending));
    H().StepFrames(10, 1.0);
    EXPECT_EQ(SentCount("users/pet/list/77"), afterTab + 1);
    ASSERT_EQ(List()->_havePetItemList.size(), 1u);
    EXPECT_EQ(List()->_havePetItemList.front()->_remainTimeText->text, "00d 00h 00m");

    // The next showing asks again, once.
    TapPetTab(ending);
    H().StepFrames(3, 1.0);
    EXPECT_EQ(SentCount("users/pet/list/77"), afterTab + 3);
    ASSERT_TRUE(AnswerHeld("users/pet/list/77", std::nullopt));
    H().StepFrames(10, 1.0);
    EXPECT_EQ(SentCount("users/pet/list/77"), afterTab + 3);
    // The failed reload rebuilt the tab from the rental held.
    EXPECT_EQ(List()->_havePetIndexList, std::vector<int>{8001});

    // A reply without the rental ends it: the pet moves to the not-owned section.
    TapPetTab(ending);
    H().StepFrames(3, 1.0);
    ASSERT_TRUE(AnswerHeld("users/pet/list/77", "[]"));
    EXPECT_TRUE(List()->_havePetIndexList.empty());
    EXPECT_NE(
        std::find(List()->_notHavePetIndexList.begin(), List()->_notHavePetIndexList.end(), 8001),
        List()->_notHavePetIndexList.end());
}

TEST_F(CollectionTest, AFailedPetListStillOpensThePetTabWithThePetsHeld) {
    Rent({{8003, "2027-01-05 10:00:00"}});
    OpenCollection();
    TapPetTab(std::nullopt);
    EXPECT_TRUE(Shown("VikingListUI/PetScroll"));
    EXPECT_FALSE(Shown("VikingListUI/HeroScroll"));
    EXPECT_TRUE(Shown("VikingListUI/PetStatBtn"));
    EXPECT_EQ(List()->_havePetIndexList, std::vector<int>{8003});
    EXPECT_EQ(Notice(), "");
    // Back on the Hero tab the pet button hides again.
    TapHeroTab();
    EXPECT_FALSE(Shown("VikingListUI/PetStatBtn"));
    EXPECT_FALSE(Shown("VikingListUI/PetScroll"));
}

TEST_F(CollectionTest, ThePetCollectionMarksRentedPetsAndCountsPetGroups) {
    // Ten pet rows.
    auto pets = std::make_shared<PetData>();
    for (int i = 0; i < 10; ++i) {
        Pet pet;
        pet.unitGroup = 8101 + i;
        pet.rarity = 1 + i % 4;
        pet.stringIndex = "60001";
        pet.abilitystringIndex = "60011";
        pets->pet.push_back(pet);
    }
    GameBalance::petData = pets;
    OpenCollection();
    auto marks = [this] {
        std::vector<int> on;
        const auto& lines = List()->_petStatPopup->_statText;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i]->ActiveSelf() && lines[i]->FindChild("CheckIcon")->ActiveSelf())
                on.push_back(static_cast<int>(i));
        }
        return on;
    };
    struct Case {
        const char* name;
        std::string rentals;
        std::vector<int> marked;
        const char* count;
    };
    const std::string end = "2027-01-05 10:00:00";
    for (const Case& c : {
             Case{"three pets",
                  "[" + Rental(8101, end) + "," + Rental(8104, end) + "," + Rental(8110, end) + "]",
                  {0, 3, 9},
                  " (3/10)"},
             // Two rentals of one group mark it once and count it once; the marks of the pets no
             // longer rented are off.
             Case{"two rentals of one group",
                  "[" + Rental(8102, end) + "," + Rental(8102, end) + "," + Rental(8105, end) + "]",
                  {1, 4},
                  " (2/10)"},
             Case{"none", "[]", {}, " (0/10)"},
         }) {
        TapPetTab(c.rentals);
        TapPath("VikingListUI/PetStatBtn");
        ASSERT_TRUE(Shown("VikingListUI/PetStatPopup")) << c.name;
        EXPECT_EQ(List()->_petStatPopup->_statText.size(), 10u) << c.name;
        EXPECT_EQ(marks(), c.marked) << c.name;
        EXPECT_EQ(TextOf("VikingListUI/PetStatPopup/CountText"), Str("20646") + c.count) << c.name;
        TapPath("VikingListUI/PetStatPopup/ExitBtn");
        EXPECT_FALSE(Shown("VikingListUI/PetStatPopup")) << c.name;
    }
    // The check button closes it too.
    TapPath("VikingListUI/PetStatBtn");
    TapPath("VikingListUI/PetStatPopup/CheckBtn");
    EXPECT_FALSE(Shown("VikingListUI/PetStatPopup"));
}

TEST_F(CollectionTest, SteppingWrapsAtBothEndsAndAnIdentifierNotInTheSectionGivesTheNotice) {
    Own({200101, 200301, 200201});
    Rent({{8001, "2027-01-05 10:00:00"}});
    OpenCollection();
    const std::vector<int> heroes = List()->_haveHeroIndexList;
    ASSERT_EQ(heroes.size(), 3u);
    struct Case {
        const char* name;
        int index;
        bool next;
        int expected;  // 0: none
    };
    for (const Case& c : {Case{"next from the last", heroes[2], true, heroes[0]},
                          Case{"previous from the first", heroes[0], false, heroes[2]},
                          Case{"next in the middle", heroes[1], true, heroes[2]},
                          Case{"not in the section", 999999, true, 0}}) {
        const CharacterData* row = List()->GetNextChar(c.index, c.next, true, true);
        EXPECT_EQ(row ? row->characterIndex : 0, c.expected) << c.name;
        EXPECT_EQ(Notice(), c.expected ? "" : "캐릭터가 없습니다.") << c.name;
        if (!c.expected)
            TapPath("PopupUI/NoticePopup/CheckBtn");
    }
    // A section of one entry gives that entry back; pets step by group.
    TapPetTab(std::nullopt);
    const Pet* pet = List()->GetNextPet(8001, true, true);
    EXPECT_EQ(pet ? pet->unitGroup : 0, 8001);
    EXPECT_EQ(List()->GetNextPet(8001, true, false), nullptr);
    EXPECT_EQ(Notice(), "캐릭터가 없습니다.");
}

}  // namespace
