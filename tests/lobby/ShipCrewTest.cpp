// The ship's crew: owned heroes and army units, without the groups that never board.

#include "lobby/HeroInShipControl.h"
#include "lobby/LobbyFixture.h"
#include "state/InventoryData.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"

namespace {

// The fixture replaces the character table and fills the inventory before the lobby loads, so the
// crew is chosen from known rows alone. Every row has tier 1, which leaves type and group as what
// tells the units apart.
class ShipCrewTest : public LobbyFixture {
protected:
    /// Heroes of groups 1003, 1007 and 1024 (codes 1 to 3), army units of groups 25 and 50
    /// (codes 4 and 5).
    void Table() {
        auto table = std::make_shared<CharacterDatas>();
        const int rows[][3] = {{1, 2, 1003}, {2, 2, 1007}, {3, 2, 1024}, {4, 1, 25}, {5, 1, 50}};
        for (const auto& r : rows) {
            CharacterData row;
            row.characterIndex = r[0];
            row.unitType = r[1];
            row.unitGroup = r[2];
            row.tier = 1;
            table->characters.push_back(row);
        }
        GameBalance::characterData = table;
    }
    void Own(const std::vector<int>& codes) {
        InventoryArray units;
        for (int code : codes) {
            auto unit = std::make_shared<InventoryData>();
            unit->char_code = code;
            units.push_back(unit);
        }
        // The same units go into both decks, so the expected crew does not depend on which of the
        // two is read.
        GameData::InvenData.RefreshInvenData(ZUG::eDeckIndex::Normal, units);
        GameData::InvenData.RefreshInvenData(ZUG::eDeckIndex::ArenaDef, units);
    }
    HeroInShipControl* Ship() { return Hub()->_heroInShipCtrl.Get(); }
};

TEST_F(ShipCrewTest, TheExcludedGroupsNeverBoard) {
    struct Case {
        std::vector<int> owned;
        int hero;
        int units;
    };
    // Codes 1, 2, 4 and 5 are groups 1003, 1007, 25 and 50: no hero is expected and only 50
    // boards. Codes 1, 3 and 4 leave hero 1024 and no unit.
    for (const Case& c : {Case{{1, 2, 4, 5}, 0, 50}, Case{{1, 3, 4}, 1024, 0}, Case{{5}, 0, 50}}) {
        Restart();
        SetUp();
        Table();
        Own(c.owned);
        Enter();
        ASSERT_NE(Ship(), nullptr);
        EXPECT_GE(Hub()->shipCrewPlacements, 1);
        const CharacterData* hero = Ship()->_heroData;
        // An empty place reads as group 0, which no table row uses.
        EXPECT_EQ(hero ? hero->unitGroup : 0, c.hero);
        const CharacterData* u1 = Ship()->_unit1Data;
        const CharacterData* u2 = Ship()->_unit2Data;
        // A single eligible unit kind stands on both places.
        EXPECT_EQ(u1 ? u1->unitGroup : 0, c.units);
        EXPECT_EQ(u2 ? u2->unitGroup : 0, c.units);
    }
}

}  // namespace
