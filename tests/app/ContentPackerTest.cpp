/*
 * Tests the content packer against files written into a temporary folder. Sources go under "src"
 * and packed files appear under "out"; a typical test writes its input, packs one kind of content
 * and compares the returned names and the bytes on disk. Expected cipher text comes from the
 * platform's Aes256Cbc with the key and vector the packer was given. Refused content is judged by
 * the message of the ContentPackError. The command-line test goes through the static Main instead,
 * with the key and vector in a settings file.
 */
#include "app/ContentPacker.h"

#include "platform/Aes256Cbc.h"
#include "platform/TextTable.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include "PackerTestFiles.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

using packertest::Read;
using packertest::Write;

namespace fs = std::filesystem;

// AES-256 takes a 32-byte key and CBC a 16-byte vector, one cipher block. The two literals have
// exactly those lengths before their terminating zero, so keep the lengths when changing the text.
const char kKey[] = "0123456789abcdef0123456789abcdef";
const char kVector[] = "abcdefghijklmnop";

class ContentPackerTest : public ::testing::Test {
protected:
    ContentPackerTest()
        : packer_(platform::BuildSettings(std::map<std::string, std::string, std::less<>>{
                      {"privateKey", kKey}, {"vectorKey", kVector}}),
                  dir_.Path() / "out") {}

    fs::path Source(const std::string& relative) const { return dir_.Path() / "src" / relative; }
    fs::path Output(const std::string& relative) const { return dir_.Path() / "out" / relative; }

    // Only ContentPackError becomes text; an exception of another type leaves the helper and fails
    // the test. A pack that passes gives "(no error)", which contains none of the expected
    // reasons, so a missing refusal also fails the caller's search.
    std::string PackError(const std::string& kind, const fs::path& folder) {
        try {
            packer_.Pack(kind, folder);
        } catch (const app::ContentPackError& error) {
            return error.what();
        }
        return "(no error)";
    }

    // Must stay declared before packer_: members are initialised in declaration order, and the
    // packer's output path is built from dir_.Path().
    testsupport::TempDir dir_;
    app::ContentPacker packer_;
};

}  // namespace

TEST_F(ContentPackerTest, TablesAreEncipheredAsWrittenUnderTheirResourceName) {
    const std::string text = "{\n  \"skills\": [\n    {\"skillIndex\": 1}\n  ]\n}\n";
    Write(Source("tables/skills.json"), text);
    // The three escaped bytes are the UTF-8 byte-order mark. The brace after them is no hex digit,
    // so the last escape ends where it should.
    Write(Source("tables/skillBuffs.json"), "\xEF\xBB\xBF{\"skillBuffs\":[]}");
    Write(Source("tables/notes.txt"), "not a table");

    const auto written = packer_.Pack("tables", Source("tables"));
    // The comparison depends on order: "skillBuffs" comes before "skills" because they first
    // differ at the sixth character, where "B" sorts below "s" in byte order.
    EXPECT_EQ(written, (std::vector<std::string>{"json/skillBuffs.bytes", "json/skills.bytes"}));
    // The plain text here keeps its line breaks and indentation, so a packer that parsed the table
    // and wrote it out again in another layout would produce different cipher text.
    const auto cipher = platform::Aes256Cbc::Encrypt(text, kKey, kVector);
    EXPECT_EQ(Read(Output("json/skills.bytes")), std::string(cipher.begin(), cipher.end()));
    // The byte-order mark is not part of the text the client reads.
    const std::string buffs = Read(Output("json/skillBuffs.bytes"));
    EXPECT_EQ(platform::Aes256Cbc::Decrypt(std::vector<std::uint8_t>(buffs.begin(), buffs.end()),
                                           kKey, kVector),
              "{\"skillBuffs\":[]}");
    // The folder also holds notes.txt; a file without the .json extension is left out and does not
    // make the pack fail.
    EXPECT_FALSE(fs::exists(Output("json/notes.bytes")));
}

TEST_F(ContentPackerTest, ATableThatIsNotATableNamesTheFileAndTheReason) {
    struct Case {
        const char* name;
        const char* text;
        const char* reason;
    };
    // The first two cases fail in parsing: a trailing comma and an empty text are both invalid
    // JSON. The other three parse, but are not an object whose single member is an array.
    const Case cases[] = {
        {"not JSON", "{\"items\": [ {\"itemIndex\": 1,} ]}", "not a JSON text"},
        {"empty", "", "not a JSON text"},
        {"top-level array", "[{\"itemIndex\": 1}]", "one member holding the rows"},
        {"two members", "{\"items\": [], \"more\": []}", "one member holding the rows"},
        {"rows not an array", "{\"items\": {}}", "one member holding the rows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder per case keeps an earlier broken table out of the next pack. The "bad-not JSON"
        // folder is packed once more after the loop.
        const fs::path folder = Source(std::string("bad-") + c.name);
        Write(folder / "items.json", c.text);
        const std::string error = PackError("tables", folder);
        EXPECT_NE(error.find((folder / "items.json").string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // The parser says where it stopped.
    EXPECT_NE(PackError("tables", Source("bad-not JSON")).find("parse error"), std::string::npos);
}

TEST_F(ContentPackerTest, AssetsAreCopiedVerbatimUnderTheirRelativePaths) {
    const std::string prefab = "{\"name\": \"Unit\"}";
    // The explicit length is needed because the first byte is zero: without it the string would
    // end there and be empty. The byte 0xFF never occurs in UTF-8, so the file also shows that
    // assets are not handled as text.
    const std::string binary("\x00\x01\xFF", 3);
    Write(Source("assets/prefab/Units/Unit.prefab"), prefab);
    Write(Source("assets/sprites/a.bin"), binary);
    const auto written = packer_.Pack("copy", Source("assets"));
    EXPECT_EQ(written, (std::vector<std::string>{"prefab/Units/Unit.prefab", "sprites/a.bin"}));
    EXPECT_EQ(Read(Output("prefab/Units/Unit.prefab")), prefab);
    EXPECT_EQ(Read(Output("sprites/a.bin")), binary);
}

TEST_F(ContentPackerTest, TextsBecomeOneTablePerLanguageOrNothingWhenTheSourceIsUnsound) {
    std::string header = "key";
    std::string row = "20001";
    std::string bad = "20002";
    // The columns follow the language list, so the source stays complete when a language is added.
    // Every row gets one cell per language, such as "es text" in the "es" column.
    for (const auto& language : platform::TextTable::Languages()) {
        header += std::string("\t") + language.code;
        row += std::string("\t") + language.code + " text";
        // 0xC3 opens a two-byte UTF-8 sequence, but "(" is 0x28 and not a continuation byte (0x80
        // to 0xBF), so only the French cell is invalid.
        bad += std::string("\t") + (std::string(language.code) == "fr" ? "\xC3(" : "ok");
    }
    // Invalid UTF-8 stops the build with the line and the key, and nothing is written.
    Write(Source("bad/localization.tsv"), header + "\n" + row + "\n" + bad + "\n");
    const std::string error = PackError("texts", Source("bad"));
    EXPECT_NE(error.find("localization.tsv:3:"), std::string::npos) << error;
    EXPECT_NE(error.find("\"20002\""), std::string::npos) << error;
    EXPECT_NE(error.find("\"fr\""), std::string::npos) << error;
    // Must run before the sound source is packed below, since both packs share one output folder.
    // The valid row 20001 does not lead to a partial result either.
    EXPECT_FALSE(fs::exists(Output("json")));

    Write(Source("texts/localization.tsv"), header + "\n" + row + "\n");
    const auto written = packer_.Pack("texts", Source("texts"));
    ASSERT_EQ(written.size(), platform::TextTable::Languages().size());
    // The file suffix is not the column's code: the "es" column ends up in Localization_sp, and
    // the value "es text" proves which column was read.
    const std::string es = Read(Output("json/Localization_sp.bytes"));
    EXPECT_EQ(platform::Aes256Cbc::Decrypt(std::vector<std::uint8_t>(es.begin(), es.end()), kKey,
                                           kVector),
              R"({"items":[{"key":"20001","value":"es text"}]})");
}

TEST_F(ContentPackerTest, CommandLineReportsEveryFailureAsAnExitStatus) {
    Write(Source("settings.json"),
          std::string("{\"privateKey\":\"") + kKey + "\",\"vectorKey\":\"" + kVector + "\"}");
    Write(Source("tables/items.json"), "{\"items\": []}");
    Write(Source("broken/items.json"), "{\"items\": [");
    // These strings have to outlive the cases below, which keep only the pointers returned by
    // c_str().
    const std::string settings = Source("settings.json").string();
    const std::string out = Output("").string();
    const std::string tables = "tables=" + Source("tables").string();
    const std::string broken = "tables=" + Source("broken").string();
    const std::string unknown = "sounds=" + Source("tables").string();
    const std::string missing = "tables=" + Source("none").string();
    // A reference list whose one entry the table breaks.
    Write(Source("references.json"),
          R"({"references": [{"table": "items", "field": "itemIndex", "files": ["{}.sprite"]}]})");
    Write(Source("listed/items.json"), "{\"items\": [{\"itemIndex\": 7}]}");
    // The pattern "{}.sprite" filled with the itemIndex 7 gives "7.sprite". Only "6.sprite"
    // exists, so the reference fails.
    Write(Source("assets/6.sprite"), "{}");
    const std::string references = Source("references.json").string();
    const std::string listed = "tables=" + Source("listed").string();
    const std::string assets = "copy=" + Source("assets").string();

    // Status 0 is a finished pack, 1 is content that was refused and 2 is a command line that
    // cannot be used. An empty message means that nothing at all may be reported.
    struct Case {
        const char* name;
        std::vector<const char*> args;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {"packs",
         {"zug_pack", "--settings", settings.c_str(), "--out", out.c_str(), tables.c_str()},
         0,
         ""},
        {"broken table",
         {"zug_pack", "--settings", settings.c_str(), "--out", out.c_str(), broken.c_str()},
         1,
         (Source("broken") / "items.json").string()},
        {"unknown kind",
         {"zug_pack", "--settings", settings.c_str(), "--out", out.c_str(), unknown.c_str()},
         1,
         "unknown content kind \"sounds\""},
        {"missing folder",
         {"zug_pack", "--settings", settings.c_str(), "--out", out.c_str(), missing.c_str()},
         1,
         "not a content folder"},
        {"missing settings", {"zug_pack", "--out", out.c_str(), tables.c_str()}, 2, "usage"},
        {"references without the asset folder",
         {"zug_pack", "--settings", settings.c_str(), "--out", out.c_str(), "--references",
          references.c_str(), listed.c_str()},
         2,
         "--references needs the asset folder"},
        {"a reference that does not hold",
         {"zug_pack", "--settings", settings.c_str(), "--out", out.c_str(), "--references",
          references.c_str(), listed.c_str(), assets.c_str()},
         1,
         "itemIndex: 7 names the file \"7.sprite\", which the asset folder lacks"},
        {"stray argument",
         {"zug_pack", "--settings", settings.c_str(), "--out", out.c_str(), "tables"},
         2,
         "unexpected argument \"tables\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string errors;
        // The argument vector has no closing null pointer, so the count passed here is what bounds
        // it. As in a normal main, the first entry is the program's name.
        EXPECT_EQ(app::ContentPacker::Main(static_cast<int>(c.args.size()), c.args.data(), errors),
                  c.status);
        if (c.message.empty()) {
            EXPECT_EQ(errors, "");
        } else {
            EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        }
    }
    // Written by the "packs" case; the failing runs that follow use the same output folder and
    // must not leave it without this file.
    EXPECT_TRUE(fs::exists(Output("json/items.bytes")));
}
