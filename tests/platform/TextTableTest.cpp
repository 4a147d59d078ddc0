/*
 * Checks how a tab-separated text source becomes one table per language, and how a broken source
 * is reported. Source and Row build whole sources in memory from the shipped language list, so
 * they follow that list when it changes. Sound input is read back by language and row index, while
 * broken input goes through TableErrorOf, which turns the exception into a string to search.
 */
#include "platform/TextTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::TextTable;

// A source with every shipped language: "key" then the codes, and rows of "<code>:<key>" texts.
std::string Source(const std::vector<std::string>& rows) {
    std::string text = "# texts\nkey";
    for (const auto& language : TextTable::Languages()) {
        text += std::string("\t") + language.code;
    }
    text += "\n";
    for (const auto& row : rows) {
        text += row + "\n";
    }
    return text;
}

// A row whose text in every language is `text`, except `special` in "de".
std::string Row(const std::string& key, const std::string& text, const std::string& special) {
    std::string row = key;
    for (const auto& language : TextTable::Languages()) {
        row += "\t" + (std::string(language.code) == "de" ? special : text);
    }
    return row;
}

// A parse that succeeds returns a text holding none of the expected parts, so a case that should
// fail but does not is caught too. Other exception types pass through to the test.
std::string TableErrorOf(const std::string& text) {
    try {
        TextTable::Parse(text, "texts.tsv");
    } catch (const platform::TextTableError& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(TextTable, EveryLanguageGetsItsTableInSourceOrder) {
    // The byte order mark, the empty row, the comment row and the carriage return must leave no
    // trace: key "10" gets index 1, not 3.
    const auto table = TextTable::Parse(
        "\xEF\xBB\xBF" + Source({Row("20001", "OK", "Gut\\n\\t\\\\"), "", "# a comment",
                                 Row("10", "\xED\x95\x9C", "x") + "\r"}),
        "texts.tsv");
    EXPECT_EQ(table.Keys(), (std::vector<std::string>{"20001", "10"}));
    // The source holds each escape as two characters; Text gives them decoded, and LanguageJson
    // escapes them again for JSON.
    EXPECT_EQ(table.Text("de", 0), "Gut\n\t\\");
    EXPECT_EQ(table.Text("kr", 1), "\xED\x95\x9C");
    EXPECT_EQ(table.LanguageJson("de"),
              R"({"items":[{"key":"20001","value":"Gut\n\t\\"},{"key":"10","value":"x"}]})");
    EXPECT_THROW(table.Text("xx", 0), std::out_of_range);
    EXPECT_EQ(TextTable::Languages().size(), 15u);
}

TEST(TextTable, AnUnsoundSourceNamesTheLineAndTheKey) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> parts;  // each must appear in the message
    };
    const Case cases[] = {
        {"invalid UTF-8 in a text",
         Source({Row("1", "a", "b"), Row("2", "a", "b\xFF")}),
         {"texts.tsv:4:", "\"2\"", "\"de\"", "UTF-8", "b\\xFF"}},
        {"a cut sequence in a text",
         Source({Row("7", "\xE4\xB8", "b")}),
         {"texts.tsv:3:", "\"7\"", "\"kr\"", "UTF-8"}},
        {"invalid UTF-8 in a key",
         Source({Row("k\xC0\xAF", "a", "b")}),
         {"texts.tsv:3:", "\"k\\xC0\\xAF\"", "UTF-8"}},
        {"a repeated key",
         Source({Row("1", "a", "b"), Row("1", "a", "b")}),
         {"texts.tsv:4:", "\"1\"", "first on line 3"}},
        {"a missing text", Source({Row("5", "a", "")}), {"texts.tsv:3:", "\"5\"", "\"de\""}},
        {"more texts than columns",
         Source({Row("5", "a", "b") + "\tc"}),
         {"texts.tsv:3:", "\"5\"", "more texts"}},
        {"a bad escape",
         Source({Row("6", "a", "b\\q")}),
         {"texts.tsv:3:", "\"6\"", "\"de\"", "backslash"}},
        {"a row without key", Source({Row("", "a", "b")}), {"texts.tsv:3:", "without key"}},
        {"a language without column", "key\tkr\tpt\n1\ta\tb\n", {"texts.tsv:1:", "\"en\""}},
        {"no key column first", "lang\tkr\n", {"texts.tsv:1:", "\"key\" first"}},
        {"no column row at all", "# only a comment\n", {"texts.tsv", "no column row"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string message = TableErrorOf(c.text);
        for (const auto& part : c.parts) {
            EXPECT_NE(message.find(part), std::string::npos) << part << " in: " << message;
        }
    }
}

}  // namespace
