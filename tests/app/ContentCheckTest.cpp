// The packing-time check of the content's cross-references: a small list and tables show each
// rule of the list.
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
#include <map>
#include <string>
#include <vector>

namespace {

using packertest::Read;
using packertest::Refusal;
using packertest::Write;

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// A small content: units that name skills and models, skills that name abilities by name and
// summon units, a shop document that names items.
class ContentCheckTest : public ::testing::Test {
protected:
    // Each test gets its own fixture, so these files are written afresh every time. The rows are
    // fitted to the cases: skills 10 and 11 exist while buff 0 names no skill, the model Units/A_B
    // has both an A_B and an A_R file, and skill 11's value 1.0 equals the id of unit 1 while 1.5
    // equals no id.
    ContentCheckTest() {
        Table("units", "units",
              R"([{"id": 1, "kind": "Army", "skill": 10, "buff": 0, "model": "Units/A_B"},
                  {"id": 2, "kind": "Hero", "skill": 11, "buff": 0, "model": "Units/A_B"}])");
        Table("skills", "skills",
              R"([{"skillId": 10, "ability": "Damage", "value": 1.5},
                  {"skillId": 11, "ability": "Summon", "value": 1.0}])");
        Asset("Units/A_B.model", "{}");
        Asset("Units/A_R.model", "{}");
        Asset(
            "Server/Shop.json",
            R"({"list": [{"code": 1}], "offer": {"code": 2}, "nested": {"rows": [{"code": 1}]}})");
    }

    // Wraps the rows as the one member of a table file, such as "units" in tables/units.json.
    // Using a name again replaces the table, which the test of several faults relies on.
    void Table(const std::string& name, const std::string& key, const std::string& rows) {
        Write(Tables() / (name + ".json"), "{\"" + key + "\": " + rows + "}\n");
    }
    void Asset(const std::string& relative, const std::string& text) {
        Write(Assets() / relative, text);
    }
    fs::path Tables() const { return dir_.Path() / "tables"; }
    fs::path Assets() const { return dir_.Path() / "assets"; }

    // The list: the keys and enumerations of the small content, then `references`.
    static app::ContentCheck List(const std::string& references) {
        // The references are spliced in as text, so they must be a complete JSON array. The keys
        // let a bare target "skills" stand for its skillId field, and "list.json" is the name that
        // messages about the list carry.
        return app::ContentCheck::FromText(
            R"({"keys": {"units": "id", "skills": "skillId"},
                "enumerations": {"kind": {"Army": 1, "Hero": 2},
                                 "ability": {"Damage": 1001, "Summon": 1007}},
                "references": )" +
                references + "}",
            "list.json");
    }

    std::map<std::string, std::string> Check(const std::string& references) {
        return List(references).Check(Tables(), Assets());
    }
    std::string CheckRefusal(const std::string& references) {
        return Refusal([&] { Check(references); });
    }

    // Holds the tables, the assets and the packer's output. Though declared last, it is
    // constructed before the constructor's body writes into it.
    testsupport::TempDir dir_;
};

}  // namespace

TEST_F(ContentCheckTest, NamesBecomeTheirValuesAndATableWithoutNamesStaysAsWritten) {
    const auto texts = Check(R"([
        {"table": "units", "field": "kind", "enumeration": "kind"},
        {"table": "skills", "field": "ability", "enumeration": "ability"},
        {"table": "units", "field": "skill", "target": "skills"}])");
    // The result is keyed by table name without the extension; the shop document lies among the
    // assets and is not part of it.
    ASSERT_EQ(texts.size(), 2u);
    const auto units = ordered_json::parse(texts.at("units"));
    EXPECT_EQ(units["units"][0]["kind"], 1);
    EXPECT_EQ(units["units"][1]["kind"], 2);
    // Every other member stays as it was, numbers with their fractions.
    EXPECT_EQ(units["units"][1]["model"], "Units/A_B");
    const auto skills = ordered_json::parse(texts.at("skills"));
    EXPECT_EQ(skills["skills"][1]["ability"], 1007);
    // The fraction of 1.5 must survive in a table whose names were replaced.
    EXPECT_TRUE(skills["skills"][0]["value"].is_number_float());

    Table("plain", "plain", R"([{"id": 7}])");
    // With an empty list no name needs replacing. The comparison is on the raw text, spaces and
    // closing newline included, so it would expose a table that had been parsed and written out
    // again.
    const auto again = Check("[]");
    EXPECT_EQ(again.at("plain"), Read(Tables() / "plain.json"));
}

TEST_F(ContentCheckTest, EachKindOfEntryRefusesWhatItDoesNotFind) {
    struct Case {
        const char* name;
        const char* references;
        const char* fault;  // "": the content passes
    };
    // In the targetField case unit 1 passes because 1 equals skill 11's value 1.0, so the fault
    // concerns unit 2. "when" takes the ability's name even though another entry turns that name
    // into a number: Summon selects the row whose value 1.0 is unit 1, Damage the row with 1.5.
    // For Units/A_B, {} gives Units/A_B.model, and {-1} drops the last character to give
    // Units/A_R.model. The part after a document's colon is the path to its rows, with dots for
    // nesting; a single object counts as one row and is named without an index.
    const Case cases[] = {
        {"a code of the target table",
         R"([{"table": "units", "field": "skill", "target": "skills"}])", ""},
        {"a value that means none",
         R"([{"table": "units", "field": "buff", "target": "skills", "none": [0]}])", ""},
        {"a dangling code", R"([{"table": "units", "field": "buff", "target": "skills"}])",
         "units.json: units[0] (id 1), buff: 0 names no row of \"skills\" (skillId)"},
        {"a code of another field of the target",
         R"([{"table": "units", "field": "id", "target": "skills", "targetField": "value"}])",
         "units.json: units[1] (id 2), id: 2 names no row of \"skills\" (value)"},
        {"one of several targets",
         R"([{"table": "units", "field": "skill",
              "target": ["units", {"table": "skills", "field": "skillId"}]}])",
         ""},
        {"a condition that holds",
         R"([{"table": "skills", "field": "value", "target": "units",
              "when": {"ability": ["Summon"]}},
             {"table": "skills", "field": "ability", "enumeration": "ability"}])",
         ""},
        {"a condition met by a row whose value names nothing",
         R"([{"table": "skills", "field": "value", "target": "units",
              "when": {"ability": ["Damage"]}},
             {"table": "skills", "field": "ability", "enumeration": "ability"}])",
         "skills.json: skills[0] (skillId 10), value: 1.5 names no row of \"units\" (id)"},
        {"a name outside the enumeration",
         R"([{"table": "units", "field": "kind", "enumeration": "ability"}])",
         "units.json: units[0] (id 1), kind: \"Army\" is no value of the enumeration \"ability\""},
        {"a file for each pattern",
         R"([{"table": "units", "field": "model", "files": ["{}.model", "{-1}R.model"]}])", ""},
        {"a missing file", R"([{"table": "units", "field": "model", "files": ["{}.prefab"]}])",
         "units.json: units[0] (id 1), model: \"Units/A_B\" names the file \"Units/A_B.prefab\", "
         "which the asset folder lacks"},
        {"a path out of the asset folder",
         R"([{"table": "units", "field": "model", "files": ["../{}.model"]}])",
         "names the file \"../Units/A_B.model\", which the asset folder lacks"},
        {"rows of a document",
         R"([{"table": "Server/Shop.json:list", "field": "code", "target": "units"},
             {"table": "Server/Shop.json:nested.rows", "field": "code", "target": "units"}])",
         ""},
        {"a document's one row",
         R"([{"table": "Server/Shop.json:offer", "field": "code", "target": "skills"}])",
         "Shop.json: offer, code: 2 names no row of \"skills\" (skillId)"},
        {"a field no row has", R"([{"table": "units", "field": "skil", "target": "skills"}])",
         "list.json: references[0]: no row of \"units\" has the field \"skil\""},
        {"a table the folder lacks", R"([{"table": "items", "field": "code", "target": "units"}])",
         "list.json: references[0]: the tables folder has no \"items.json\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string refusal = CheckRefusal(c.references);
        // A case that must pass needs its own branch, because a search for an empty text succeeds
        // in any message.
        if (std::string(c.fault).empty()) {
            EXPECT_EQ(refusal, "(no error)");
        } else {
            // A substring is enough, as a message can list more faults than the case names: buff
            // 0, for one, dangles in both units.
            EXPECT_NE(refusal.find(c.fault), std::string::npos) << refusal;
        }
    }
}

TEST_F(ContentCheckTest, EveryFaultIsListedAndNoTableIsWritten) {
    // Replaces the units table: skills 12 and 13 do not exist and Titan is no kind, which makes
    // three faults, two of them in the same row.
    Table("units", "units",
          R"([{"id": 1, "kind": "Army", "skill": 12, "buff": 0, "model": "Units/A_B"},
              {"id": 2, "kind": "Titan", "skill": 13, "buff": 0, "model": "Units/A_B"}])");
    app::ContentPacker packer(
        platform::BuildSettings(std::map<std::string, std::string, std::less<>>{
            {"privateKey", "0123456789abcdef0123456789abcdef"}, {"vectorKey", "abcdefghijklmnop"}}),
        dir_.Path() / "out");
    // The list is handed over before Pack, because it is Pack that must refuse the tables.
    packer.CheckWith(List(R"([{"table": "units", "field": "skill", "target": "skills"},
                              {"table": "units", "field": "kind", "enumeration": "kind"}])"),
                     Assets());
    const std::string refusal = Refusal([&] { packer.Pack("tables", Tables()); });
    EXPECT_NE(refusal.find("units[0] (id 1), skill: 12"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("units[1] (id 2), skill: 13"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("units[1] (id 2), kind: \"Titan\""), std::string::npos) << refusal;
    // The skills table has no fault of its own, yet it must not be written either, so the whole
    // json folder has to be absent.
    EXPECT_FALSE(fs::exists(dir_.Path() / "out" / "json"));
}

TEST_F(ContentCheckTest, AListThatIsNotOfItsShapeIsRefusedWithTheEntryNamed) {
    // Most lists leave out just what their entry depends on: the target "skills" fails for want of
    // "keys", and the enumeration "kind" for want of "enumerations". Units/A.model fails because,
    // without a placeholder, the pattern would name the same file for every row.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"references": {}})", "an object with the array \"references\""},
        {R"({"references": [{"field": "id", "target": "units"}]})",
         "references[0]: \"table\" is missing"},
        {R"({"references": [{"table": "units", "field": "id"}]})",
         "references[0]: one of \"target\", \"enumeration\" and \"files\""},
        {R"({"references": [{"table": "units", "field": "id", "target": "skills"}]})",
         "the target \"skills\" has no key"},
        {R"({"references": [{"table": "units", "field": "id", "enumeration": "kind"}]})",
         "no enumeration is named \"kind\""},
        {R"({"references": [{"table": "units", "field": "id", "files": ["Units/A.model"]}]})",
         "a file pattern is a text holding {} or {-1}"},
        {R"({"enumerations": {"kind": {"Army": [1]}}, "references": []})",
         "enumerations.kind.Army: a member's value is a number or a text"},
        {"{", "list.json: not a JSON text"},
    };
    for (const auto& [list, reason] : cases) {
        SCOPED_TRACE(list);
        const std::string text = list;
        // Neither tables nor assets are passed in, so these faults must be found from the list's
        // text alone, before any content is checked.
        const std::string refusal =
            Refusal([&] { app::ContentCheck::FromText(text, "list.json"); });
        EXPECT_NE(refusal.find("list.json"), std::string::npos) << refusal;
        EXPECT_NE(refusal.find(reason), std::string::npos) << refusal;
    }
}
