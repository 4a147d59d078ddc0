// The banned-word filters: refusing names in any letter case, masking free text for the first
// word of the table only, every occurrence and without overlaps.

#include "tables/BanwordData.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

BanwordData BanwordTable(std::initializer_list<const char*> words) {
    BanwordData table;
    for (const char* word : words)
        table.banwords.push_back(Banword{word});
    return table;
}

TEST(BanwordData, NamesAreRefusedInAnyLetterCase) {
    const BanwordData table = BanwordTable({"bad", "\xD1\x81\xD0\xBB\xD0\xB8\xD0\xB2"});  // слив
    struct Case {
        const char* name;
        bool refused;
    };
    for (const Case& c : {Case{"bad", true}, Case{"BAD", true}, Case{"Bad", true},
                          Case{"xBADx", true}, Case{"ba d", false}, Case{"good", false},
                          Case{"\xD0\xA1\xD0\x9B\xD0\x98\xD0\x92 1", true},  // СЛИВ
                          Case{"", false}}) {
        EXPECT_EQ(table.IsFobidden(c.name), c.refused) << c.name;
    }
}

TEST(BanwordData, TextIsMaskedForTheFirstWordOfTheTableOnly) {
    struct Case {
        BanwordData table;
        const char* text;
        const char* masked;
    };
    const Case cases[] = {
        {BanwordTable({"bad"}), "bad BAD Bad", "**** BAD Bad"},
        {BanwordTable({"b"}), "abcb", "a****c****"},
        {BanwordTable({"x", "y"}), "xy", "****y"},
        {BanwordTable({"y", "x"}), "xy", "x****"},
        {BanwordTable({"aa"}), "aaa", "****a"},
        {BanwordTable({"q"}), "clean", "clean"},
        {BanwordTable({}), "bad", "bad"},
        // A word that would match every text is passed over.
        {BanwordTable({"", "b"}), "ab", "a****"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.table.IsFobiddenChat(c.text), c.masked) << c.text;
    }
    EXPECT_FALSE(BanwordTable({}).IsFobidden("bad"));
    EXPECT_FALSE(BanwordTable({""}).IsFobidden("anything"));
}

}  // namespace
