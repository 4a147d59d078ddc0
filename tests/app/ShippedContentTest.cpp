// The shipped content against its own reference list: it holds, and one planted fault of each
// kind in a copy of it is refused with its file, row and field.
#include "app/ContentCheck.h"
#include "app/ContentPacker.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "PackerTestFiles.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

using packertest::Read;
using packertest::Refusal;
using packertest::Write;

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// A copy of the shipped tables and assets in which one value at a time is planted.
class ShippedContentCheckTest : public ::testing::Test {
protected:
    // The fixture is built anew for each test, so planted faults land in a private copy and the
    // shipped files stay untouched. A failed copy throws and fails the test before its body runs.
    ShippedContentCheckTest() {
        const fs::path content(ZUG_CONTENT_DIR);
        fs::copy(content / "tables", dir_.Path() / "tables", fs::copy_options::recursive);
        fs::copy(content / "assets", dir_.Path() / "assets", fs::copy_options::recursive);
    }

    // The list is read from the shipped folder and not from the copy, so a planted fault can
    // change the content but never the rules it is checked against.
    static app::ContentCheck List() {
        return app::ContentCheck::FromFile(fs::path(ZUG_CONTENT_DIR) / "references.json");
    }
    // Loading the list happens inside the guarded call too, so a ContentPackError from either step
    // comes back as text.
    std::string CheckRefusal() {
        return Refusal([&] { List().Check(dir_.Path() / "tables", dir_.Path() / "assets"); });
    }
    // Changes one table (by its file name under "tables" or "assets") through `plant`.
    void Plant(const std::string& file, const std::function<void(ordered_json&)>& plant) {
        const fs::path path = dir_.Path() / file;
        // The ordered variant keeps the members in file order, so writing the table back does not
        // sort them by name.
        ordered_json json = ordered_json::parse(Read(path));
        plant(json);
        // The whole file is laid out again with an indent of one space, not just the changed
        // value. Undoing a plant therefore needs the original text, which the caller has to save
        // first.
        Write(path, json.dump(1));
    }

    testsupport::TempDir dir_;
};

}  // namespace

// The baseline for the planted faults: the unchanged copy has to pass before a refusal can be put
// down to a plant.
TEST_F(ShippedContentCheckTest, TheShippedContentHoldsItsReferences) {
    EXPECT_EQ(CheckRefusal(), "(no error)");
}

TEST_F(ShippedContentCheckTest, OnePlantedFaultOfEachKindIsRefusedWithFileRowAndField) {
    // The fault is searched for as a part of the message, so a case may leave out the file name or
    // the end of the sentence.
    struct Case {
        const char* kind;
        const char* file;
        std::function<void(ordered_json&)> plant;
        const char* fault;
    };
    // The plants rely on positions and numbers in the shipped tables, so editing those can require
    // new expectations here. Row labels are read after planting: setting the first reward's stage
    // to 999 gives "(stage 999)". Erasing the last reward is reported from the other side, as
    // stages[59] with stage 60 finding no reward row. A non-const [] creates a missing member
    // instead of failing, so a renamed field shows up only through the message.
    const Case cases[] = {
        {"character", "tables/newstages.json",
         [](ordered_json& j) { j["stages"][0]["npcs"][1]["ID"] = 999999; },
         "newstages.json: stages[0] (stage 1), npcs[1].ID: 999999 names no row of \"characters\""},
        {"skill", "tables/characters.json",
         [](ordered_json& j) { j["characters"][0]["activeSlot"] = 2999; },
         "characters.json: characters[0] (characterIndex 200101), activeSlot: 2999 names no row "
         "of \"skills\""},
        {"buff", "tables/characters.json",
         [](ordered_json& j) { j["characters"][1]["buffSlot"] = 599; },
         "characters[1] (characterIndex 200102), buffSlot: 599 names no row of \"skillBuffs\""},
        {"item", "tables/newstagerewards.json",
         [](ordered_json& j) { j["stageRewards"][2]["items"][0]["rewardItem"] = 1234567; },
         "newstagerewards.json: stageRewards[2] (stage 3), items[0].rewardItem: 1234567 names no "
         "row of \"items\""},
        {"stage", "tables/newstagerewards.json",
         [](ordered_json& j) { j["stageRewards"][0]["stage"] = 999; },
         "stageRewards[0] (stage 999), stage: 999 names no row of \"newstages\""},
        {"reward", "tables/newstagerewards.json",
         [](ordered_json& j) { j["stageRewards"].erase(j["stageRewards"].size() - 1); },
         "newstages.json: stages[59] (stage 60), stage: 60 names no row of \"newstagerewards\""},
        {"pet", "tables/items.json",
         [](ordered_json& j) {
             // The loop variable must be a reference, or only a copy of the row would change. Rows
             // are picked by type, not position, so the expected text names no row index. If no
             // row had the type "e", nothing would be planted and the case would fail on "(no
             // error)".
             for (auto& row : j["items"])
                 if (row["itemType"] == "e")
                     row["Unit_Group"] = 8999;
         },
         "Unit_Group: 8999 names no row of \"pet\""},
        {"gacha", "assets/Server/Events.json",
         [](ordered_json& j) {
             // For a value outside a row array, the message gives the path of the enclosing object
             // in place of a row, then the field.
             j["type7"]["type7Info"]["gachaCode"]["pickup_hero_gacha_code"] = 3300001;
         },
         "Events.json: type7.type7Info.gachaCode, pickup_hero_gacha_code: 3300001 names no row of "
         "\"Server/Gacha.json:gachaBox\""},
        {"shop row", "assets/Server/Shop.json",
         [](ordered_json& j) { j["packageInfo"][0]["package_code"] = 3100001; },
         "Shop.json: packageInfo[0], package_code: 3100001 names no row of "
         "\"Server/Shop.json:list\""},
        {"profile item", "assets/Server/NewUser.json",
         [](ordered_json& j) { j["profile"]["profile_icon"] = 4242; },
         "NewUser.json: profile, profile_icon: 4242 names no row of \"profileitems\""},
        {"effect", "tables/skills.json",
         [](ordered_json& j) { j["skills"][0]["skillEffect"] = "fx_nowhere"; },
         "skills.json: skills[0] (skillIndex 1001), skillEffect: \"fx_nowhere\" names the file "
         "\"FX/Prefabs/fx_nowhere.prefab\", which the asset folder lacks"},
        {"resource path", "tables/characters.json",
         [](ordered_json& j) { j["characters"][0]["model"] = "Prefabs/Units/Nowhere_B"; },
         "characters[0] (characterIndex 200101), model: \"Prefabs/Units/Nowhere_B\" names the file "
         "\"Prefabs/Units/Nowhere_R.model\""},
        {"enumeration name", "tables/skills.json",
         [](ordered_json& j) { j["skills"][0]["abilityEx1"] = "Fireball"; },
         "skills[0] (skillIndex 1001), abilityEx1: \"Fireball\" is no value of the enumeration "
         "\"ability\""},
        {"enumeration value", "tables/characters.json",
         [](ordered_json& j) { j["characters"][0]["specification"] = 4; },
         "characters[0] (characterIndex 200101), specification: 4 is no value of the "
         "enumeration \"element\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const fs::path path = dir_.Path() / c.file;
        // The exact text is kept so that the next case starts from shipped content; two faults at
        // once could let the wrong one be reported.
        const std::string original = Read(path);
        Plant(c.file, c.plant);
        const std::string refusal = CheckRefusal();
        // An EXPECT and not an ASSERT: a mismatch must not leave the loop before the file is
        // restored, and the remaining kinds are still tried.
        EXPECT_NE(refusal.find(c.fault), std::string::npos) << refusal;
        Write(path, original);
    }
    // Proves that the restores worked: a fault left behind by one of the cases would be refused
    // here.
    EXPECT_EQ(CheckRefusal(), "(no error)");
}
