#include "engine/io/Utf8.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

TEST(Utf8, Utf16LengthAndValidity) {
    struct Row {
        const char* text;
        std::size_t units;
        bool valid;
    };
    const std::vector<Row> rows = {
        {"", 0, true},
        {"abc", 3, true},
        {"é", 1, true},
        {"한국어", 3, true},
        {"😀", 2, true},
        {"a😀b", 4, true},
        {"닉네임😀!", 6, true},
        {"\xEF\xBF\xBD", 1, true},      // U+FFFD written out is a character like any other
        {"\xEF\xBF\xBF", 1, true},      // U+FFFF, the last three-byte form
        {"\xF4\x8F\xBF\xBF", 2, true},  // U+10FFFF
        // Every byte that is not part of a well-formed sequence counts as one unit.
        {"\xFF", 1, false},              // never a lead byte
        {"a\x80z", 3, false},            // stray continuation byte
        {"\xE4\xB8", 2, false},          // cut short
        {"\xE4\xB8z", 3, false},         // cut short by an ASCII character
        {"\xC0\xAF", 2, false},          // overlong
        {"\xE0\x80\xAF", 3, false},      // overlong
        {"\xED\xA0\x80", 3, false},      // surrogate
        {"\xF4\x90\x80\x80", 4, false},  // above U+10FFFF
    };
    for (const Row& row : rows) {
        EXPECT_EQ(engine::utf8::Utf16Length(row.text), row.units) << "text \"" << row.text << "\"";
        EXPECT_EQ(engine::utf8::IsValid(row.text), row.valid) << "text \"" << row.text << "\"";
    }
}

}  // namespace
