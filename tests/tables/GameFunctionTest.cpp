// The shared helpers: item icons by item type over the packed starter content, the nickname
// fallback and the "DQ" escaping both ways; and a check that every portrait and hero piece the
// starter tables name has its sprite.

#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "support/EngineHarness.h"
#include "support/GameHarness.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"
#include "tables/GameFunction.h"
#include "tables/ItemDatas.h"
#include "tables/PetData.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// The fallback icon. It is not the same as "(none)", PathOf's text for no sprite at all: a row
// without an icon of its own gives this path, while a code without a row gives "(none)".
constexpr const char* kBasic = "Sprites/Common/Icon_BasicItem";

// Builds the row in memory, so a case can pair type, code and group freely, such as code 4200101
// with group 2001 and then 2002, and show which of them picks the icon.
ItemData Item(const std::string& type, int index, int group = 0) {
    ItemData item;
    item.itemType = type;
    item.itemIndex = index;
    item.Unit_Group = group;
    return item;
}

// Turns a null sprite into a text, so a missing one shows up as a readable mismatch instead of a
// null dereference.
std::string PathOf(const std::shared_ptr<engine::Sprite>& sprite) {
    return sprite ? sprite->Path() : "(none)";
}

// The built resource folder with the starter tables loaded (no texts).
testsupport::GameHarnessOptions TablesOnly() {
    testsupport::GameHarnessOptions options;
    options.boot.texts = false;
    return options;
}

class GameFunctionTest : public testsupport::GameTest {
protected:
    GameFunctionTest() : GameTest(TablesOnly()) {}
};

struct IconCase {
    const char* name;
    ItemData item;
    const char* sprite;
};

// The type letter is matched first and exactly, then the code or the group picks the icon within
// that type. Code 3300041 gives Red under q and x, but the fallback under the unknown letter w;
// 202005 is gold under g but gives the fallback under z. Pets and hero pieces go by group, so code
// 4200101 gives Emberknight_01 with group 2001 and Tidecaller_01 with group 2002.
TEST_F(GameFunctionTest, IconOfAnItemFollowsItsTypeLetter) {
    const std::vector<IconCase> cases = {
        // Portraits of the character row named by the item's code, of the pet named by its group.
        {"army unit", Item("c", 100101), "UITexture/Character/Thornguard_01"},
        {"hero", Item("h", 200201), "UITexture/Character/Tidecaller_01"},
        {"unit without character row", Item("c", 100199), kBasic},
        {"hero without character row", Item("h", 123), kBasic},
        {"pet", Item("e", 4800101, 8001), "UITexture/Character/Mossfox"},
        {"pet by group, not by code", Item("e", 8001, 8002), "UITexture/Character/Glimmerowl"},
        {"pet group without row", Item("e", 4800101, 8099), kBasic},
        // Hero pieces: the tier-1 row of the group.
        {"hero piece", Item("s", 4200101, 2001), "Sprites/HeroPiece/Emberknight_01"},
        {"hero piece of another group", Item("s", 4200101, 2002),
         "Sprites/HeroPiece/Tidecaller_01"},
        {"hero piece of a group without rows", Item("s", 4200101, 2099), kBasic},
        {"hero piece whose sprite is missing", Item("s", 4100101, 1001), kBasic},
        // Fixed icons.
        {"arena ticket", Item("a", 2040001), "Sprites/Common/Icon_ArenaTicket"},
        {"hero arena ticket", Item("d", 2060001), "Sprites/Common/Icon_HeroArenaTicket"},
        {"raid ticket", Item("t", 2050001), "Sprites/Common/Icon_RaidTicket"},
        {"event hero ticket", Item("o", 2070001), "Sprites/Event/Event_HeroTicketIcon"},
        {"secret shop token", Item("k", 2080001), "Sprites/AdventureUI/SecretShop_TtokenIcon"},
        {"vip", Item("v", 2090001), "Sprites/Common/VipPet_VipIcon"},
        {"gold", Item("g", 202005), "Sprites/Lobby/IdleBox_Money"},
        {"gems", Item("r", 201006), "Sprites/Lobby/IdleBox_Gem"},
        // Name and package items by code.
        {"free name change", Item("p", 3100001), "Sprites/Common/Icon_NameFree"},
        {"name change", Item("p", 3100002), "Sprites/Common/Icon_Name"},
        {"growth package", Item("p", 3100003), "Sprites/ShopPackage/Shop_Icon_Package_Growth"},
        {"guild name", Item("p", 3100005), "Sprites/Common/Icon_GuildName"},
        {"package without icon", Item("p", 3100004), kBasic},
        {"premium package", Item("p", 3300004), kBasic},
        // Boxes: colours, then grades, then summon tickets, a later step winning.
        {"normal chest", Item("q", 3300041), "Sprites/Common/Red"},
        {"silver chest", Item("q", 3300042), "Sprites/Common/Violet"},
        {"chest colour under another box letter", Item("x", 3300041), "Sprites/Common/Red"},
        {"normal summon 1", Item("x", 3300001), "Sprites/Common/Box_Unit1"},
        {"normal summon 2", Item("x", 3300002), "Sprites/Common/Box_Unit1"},
        {"normal summon 3", Item("x", 3300003), "Sprites/Common/Box_Unit1"},
        {"high summon", Item("x", 3300011), "Sprites/Shop/Icon_SummonTicket"},
        {"high gold summon", Item("x", 3300012), "Sprites/Shop/Icon_SummonTicket"},
        {"ticket code without grade", Item("x", 3300013), "Sprites/Shop/Icon_SummonTicket"},
        {"rare unit chest", Item("y", 3300053), "Sprites/Common/Box_UnitRare"},
        {"high hero summon", Item("x", 3300021), "Sprites/Common/Box_HeroRare"},
        {"rare hero chest", Item("z", 3300063), "Sprites/Common/Box_HeroRare"},
        {"legend unit chest", Item("y", 3300051), "Sprites/Common/Box_UnitLegend"},
        {"epic unit chest", Item("y", 3300052), "Sprites/Common/Box_UnitEpic"},
        {"legend hero chest", Item("z", 3300061), "Sprites/Common/Box_HeroLegend"},
        {"epic hero chest", Item("z", 3300062), "Sprites/Common/Box_HeroEpic"},
        {"box code without icon", Item("x", 3300007), kBasic},
        {"box letter, code outside the boxes", Item("z", 202005), kBasic},
        // Letters without an icon.
        {"letter i", Item("i", 5000001), kBasic},
        {"unknown letter", Item("w", 3300041), kBasic},
        {"upper-case letter", Item("C", 100101), kBasic},
        {"two letters", Item("cc", 100101), kBasic},
        {"no letter", Item("", 100101), kBasic},
    };
    for (const IconCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PathOf(GameFunction::LoadItemImage(&c.item)), c.sprite);
    }
    // A null item is accepted and gets the same fallback as an unknown letter.
    EXPECT_EQ(PathOf(GameFunction::LoadItemImage(nullptr)), kBasic);
}

// The overload by code first finds the item row and then picks the icon from that row. This gives
// two kinds of miss: 3300007 has a row but no icon and ends at the fallback, while 999999 and 0
// have no row and give null, which a caller has to handle.
TEST_F(GameFunctionTest, IconByCodeLooksTheItemUpAndHasNoFallbackForAnUnknownCode) {
    struct CodeCase {
        int code;
        const char* sprite;
    };
    const std::vector<CodeCase> cases = {
        {3300012, "Sprites/Shop/Icon_SummonTicket"},
        {3300053, "Sprites/Common/Box_UnitRare"},
        {3300041, "Sprites/Common/Red"},
        {4200201, "Sprites/HeroPiece/Tidecaller_01"},
        {200101, "UITexture/Character/Emberknight_01"},
        {4800201, "UITexture/Character/Glimmerowl"},
        {3300007, kBasic},   // a row whose code gives no icon
        {999999, "(none)"},  // no row
        {0, "(none)"},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(PathOf(GameFunction::LoadItemImage(c.code)), c.sprite);
    }

    // Tables that are not loaded answer as if they had no row.
    GameBalance::characterData.reset();
    // The item row of 200101 is still found here, but its character row is gone, so the fallback
    // answers. Resetting itemData first would make this lookup fail earlier and leave that path
    // untested.
    EXPECT_EQ(PathOf(GameFunction::LoadItemImage(200101)), kBasic);
    GameBalance::itemData.reset();
    // The cases above got the summon ticket for this same code, so the answer follows the table as
    // it is now and not an earlier lookup.
    EXPECT_EQ(PathOf(GameFunction::LoadItemImage(3300012)), "(none)");
}

// Uses its own harness rather than the fixture. Neither the ticket icon nor the fallback exists in
// that folder, so the pointer overload can return null as well, even for a valid item.
TEST(GameFunctionIcons, AFolderWithoutTheBasicIconGivesNoSprite) {
    testsupport::EngineHarness harness;  // the engine fixtures: no item sprites at all
    const ItemData ticket = Item("a", 2040001);
    EXPECT_EQ(GameFunction::LoadItemImage(&ticket), nullptr);
    EXPECT_EQ(GameFunction::LoadItemImage(nullptr), nullptr);
}

// Loads the sprites by path instead of through LoadItemImage, whose fallback would hide a missing
// file behind the basic icon.
TEST_F(GameFunctionTest, EveryPortraitAndHeroPieceTheStarterTablesNameHasItsSprite) {
    std::set<std::string> portraits;
    for (const CharacterData& row : GameBalance::characterData->characters) {
        portraits.insert("UITexture/Character/" + row.thumbnail);
    }
    for (const Pet& pet : GameBalance::petData->pet) {
        portraits.insert("UITexture/Character/" + pet.thumbnail);
    }
    for (const std::string& path : portraits) {
        EXPECT_NE(engine::Resources::Load<engine::Sprite>(path), nullptr) << path;
    }
    for (const ItemData& item : GameBalance::itemData->items) {
        if (item.itemType == "s") {
            const CharacterData* first =
                GameBalance::characterData->FindHeroFirstByUnitGroup(item.Unit_Group);
            // The row is dereferenced just below, so a group without one has to end the test here.
            ASSERT_NE(first, nullptr) << item.itemIndex;
            const std::string path = "Sprites/HeroPiece/" + first->thumbnail;
            EXPECT_NE(engine::Resources::Load<engine::Sprite>(path), nullptr) << path;
        }
        // This is the weaker check: the fallback icon also counts, so it shows only that the code
        // finds its row and that some sprite comes back.
        EXPECT_NE(GameFunction::LoadItemImage(item.itemIndex), nullptr) << item.itemIndex;
    }
}

struct TextCase {
    const char* name;
    std::string input;
    std::string expected;
};

// At most one quote is taken off each end, DQ becomes a quote and backslashes drop out. The order
// shows in the cases: DQxDQ keeps its outer quotes because they appear only after the stripping,
// and D\Q ends as the letters DQ because the backslash still parts them when DQ is looked for.
TEST(GameFunctionJson, ServerTextLosesItsWrappingAndItsEscapes) {
    const std::vector<TextCase> cases = {
        {"empty text", "", ""},
        {"wrapped document", R"("{DQaDQ:1}")", R"({"a":1})"},
        {"unwrapped document", "{DQaDQ:1}", R"({"a":1})"},
        {"leading quote only", R"("{DQaDQ:1})", R"({"a":1})"},
        {"trailing quote only", R"({DQaDQ:1}")", R"({"a":1})"},
        {"one quote each side at most", R"(""x"")", R"("x")"},
        {"a lone quote", R"(")", ""},
        {"two quotes", R"("")", ""},
        {"quotes made from DQ stay", "DQxDQ", R"("x")"},
        {"letters DQ of user text turn into quotes", R"({DQnameDQ:DQDQueenDQ})",
         R"({"name":""ueen"})"},
        {"lower-case dq stays", "dq", "dq"},
        {"backslashes are lost", R"({DQpDQ:DQC:\\tmp\nDQ})", R"({"p":"C:tmpn"})"},
        {"escaped quotes lose their escape", R"({DQtDQ:DQsay \DQhi\DQDQ})", R"({"t":"say "hi""})"},
        {"a backslash between D and Q leaves the letters", R"(D\Q)", "DQ"},
        {"only a backslash", R"(\)", ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GameFunction::ReplaceServerJson(c.input), c.expected);
    }
}

// Sending and reading back gives the same text for these cases because none of them contains a
// backslash or the letters DQ, both of which ReplaceServerJson changes.
TEST(GameFunctionJson, ClientTextTurnsEveryQuoteIntoDQAndComesBackWhole) {
    const std::vector<TextCase> cases = {
        {"document", R"({"a":1})", "{DQaDQ:1}"},
        {"nested", R"({"deck":[{"id":200101,"slot":"front"}]})",
         "{DQdeckDQ:[{DQidDQ:200101,DQslotDQ:DQfrontDQ}]}"},
        {"adjacent quotes", R"("")", "DQDQ"},
        {"no quotes", "[1,2]", "[1,2]"},
        {"empty text", "", ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> sent = GameFunction::ReplaceClientJsonToServer(c.input);
        ASSERT_TRUE(sent.has_value());
        EXPECT_EQ(*sent, c.expected);
        // The server stores the text as a JSON string, quotes around it.
        EXPECT_EQ(GameFunction::ReplaceServerJson("\"" + *sent + "\""), c.input);
    }
    // No text stays no text and does not become an empty string, which the cases above treat as a
    // value.
    EXPECT_EQ(GameFunction::ReplaceClientJsonToServer(std::nullopt), std::nullopt);
    EXPECT_EQ(GameFunction::DBCHAR4REPLACE, "DQ");
}

// Only a missing or empty nickname falls back; a single space counts as a name. U00 is a fixed
// prefix and not padding to a width: 1042 gives U001042 and an empty number gives U00. A number
// text such as {0} is copied as it is, not filled in like a format placeholder.
TEST(GameFunctionNames, NicknameOrTheUserNumberAfterU00) {
    struct NameCase {
        std::optional<std::string> nickName;
        std::string usn;
        std::string expected;
    };
    const std::vector<NameCase> cases = {
        {"Mira", "1042", "Mira"},          {" ", "1042", " "},        {"", "1042", "U001042"},
        {std::nullopt, "1042", "U001042"}, {std::nullopt, "", "U00"}, {"", "{0}", "U00{0}"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(GameFunction::GetNickName(c.nickName, c.usn), c.expected);
    }
    // The overload for a numeric user number writes plain digits after the prefix: 77 gives U0077
    // and 0 gives U000.
    EXPECT_EQ(GameFunction::GetNickName(std::nullopt, 77), "U0077");
    EXPECT_EQ(GameFunction::GetNickName(std::string(), 0), "U000");
    EXPECT_EQ(GameFunction::GetNickName(std::string("Mira"), 77), "Mira");
}

}  // namespace
