// The banned-word table's two filters and the loader's treatment of empty words.

#include "support/GameHarness.h"
#include "tables/BanwordData.h"
#include "tables/EncryptAES.h"
#include "tables/GameBalance.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Keeps the words in the order given, which matters because the chat filter masks by the first
// non-empty word.
BanwordData Table(std::vector<std::string> words) {
    BanwordData table;
    for (auto& word : words)
        table.banwords.push_back(Banword{std::move(word)});
    return table;
}

// The name becomes the suffix of the generated test's name, so it must be unique among the cases
// and made of letters and digits.
struct FilterCase {
    const char* name;
    std::vector<std::string> words;
    std::string target;
    bool forbidden;      // IsFobidden
    std::string masked;  // IsFobiddenChat
};
// gtest finds this overload by argument type; without it the parameter would print as raw bytes,
// which the readable-names test rejects.
void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << c.name;
}

class BanwordFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(BanwordFilterTest, NamesAreRefusedInAnyCaseAndChatMasksTheFirstWordAsStored) {
    const FilterCase& c = GetParam();
    const BanwordData table = Table(c.words);
    EXPECT_EQ(table.IsFobidden(c.target), c.forbidden);
    EXPECT_EQ(table.IsFobiddenChat(c.target), c.masked);
}

// The mask is four asterisks whatever the word's length: "b" turns "abcb" into "a****c****", and
// "cheatcode!" becomes "****!". Chat compares letters exactly, so "Bad and bad" loses just its
// second word, while names also match across case, Greek final sigma included. In "x**" the mask
// itself contains the banned "**", so scanning must go on after the inserted text or it would keep
// finding new matches.
INSTANTIATE_TEST_SUITE_P(
    Cases, BanwordFilterTest,
    ::testing::Values(
        FilterCase{"EveryOccurrence", {"b"}, "abcb", true, "a****c****"},
        FilterCase{"OnlyTheFirstWordXThenY", {"x", "y"}, "xy", true, "****y"},
        FilterCase{"OnlyTheFirstWordYThenX", {"y", "x"}, "xy", true, "x****"},
        FilterCase{"NoOverlaps", {"aa"}, "aaa", true, "****a"},
        FilterCase{"LowerCaseStoredUpperTyped", {"bad"}, "BAD", true, "BAD"},
        FilterCase{"MixedCase", {"bad"}, "Bad and bad", true, "Bad and ****"},
        FilterCase{"Inside", {"bad"}, "xBADx", true, "xBADx"},
        FilterCase{
            "UpperStoredLowerTyped", {"GoldSeller"}, "goldseller here", true, "goldseller here"},
        FilterCase{"CyrillicCase", {"слив"}, "СЛИВ", true, "СЛИВ"},
        FilterCase{"GreekFinalSigma", {"ΣΑΣ"}, "σας", true, "σας"},
        FilterCase{"HangulHasNoCase", {"바보"}, "너 바보", true, "너 ****"},
        FilterCase{"AWordLongerThanTheMask", {"cheatcode"}, "cheatcode!", true, "****!"},
        FilterCase{"LaterWordsAreNotLookedFor", {"cheat", "spam"}, "cheat spam", true, "**** spam"},
        FilterCase{"MaskIsNotScannedAgain", {"**", "x"}, "x**", true, "x****"},
        FilterCase{"NoBannedWord", {"bad"}, "good", false, "good"},
        FilterCase{"EmptyTable", {}, "anything bad", false, "anything bad"},
        FilterCase{"EmptyWordsArePassedOver", {"", "bad"}, "a bad day", true, "a **** day"},
        FilterCase{"EmptyTarget", {"bad"}, "", false, ""}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(BanwordLoadTest, TheLoaderDropsEmptyWordsSoNoNameIsRefusedForThem) {
    testsupport::TempDir copy;
    const fs::path resources = copy.Path() / "resources";
    // The test overwrites a table, so it works on a copy and leaves the built resources as they
    // are.
    fs::copy(ZUG_GAME_RESOURCES, resources, fs::copy_options::recursive);
    testsupport::GameHarnessOptions options = testsupport::SettingsOnly();
    options.resources = resources;
    // The harness supplies the build settings that hold the cipher key, so it has to exist before
    // Encrypt256 is called.
    testsupport::GameHarness harness(options);
    const auto bytes =
        EncryptAES::Encrypt256(R"({"banwords":[{"word":""},{"word":"cheat"},{"word":""}]})");
    {
        // The inner block closes the stream, so the bytes are on disk before the tables are
        // loaded.
        std::ofstream file(resources / "json" / "banwords.bytes",
                           std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    // These are assertions that stop the test, because the lines below dereference the table and
    // read its first row.
    ASSERT_TRUE(GameBalance::GetInstance()->LoadLocalJsons());
    ASSERT_TRUE(GameBalance::banwordData);
    ASSERT_EQ(GameBalance::banwordData->banwords.size(), 1u);
    EXPECT_EQ(GameBalance::banwordData->banwords[0].word, "cheat");
    // An empty string is found inside any name, so a kept empty word could refuse this one;
    // "CHEATER" is refused for containing "cheat" in another case.
    EXPECT_FALSE(GameBalance::banwordData->IsFobidden("Viking"));
    EXPECT_TRUE(GameBalance::banwordData->IsFobidden("CHEATER"));
}

}  // namespace
