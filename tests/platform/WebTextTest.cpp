/*
 * Pins the text encodings used for web requests with tables of input and exact output: path
 * segments, form bodies, JSON strings and a lenient number read. The encoders work byte by byte on
 * UTF-8 and differ in detail: a space becomes %20 in a path but + in a form.
 */
#include "platform/WebForm.h"
#include "platform/WebText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using platform::FormUrlEncode;
using platform::JsonQuote;
using platform::ParseDigitsOnly;
using platform::PercentEncodePathSegment;

TEST(WebText, PercentEncodingKeepsOneSegment) {
    // Only a segment that is exactly one or two dots is special. In "./" the slash is encoded, so
    // the whole is no dot segment and its dot stays.
    const struct {
        std::string text;
        std::string encoded;
    } cases[] = {
        {"Guild Name", "Guild%20Name"},
        {"a/b?c#d", "a%2Fb%3Fc%23d"},
        {"100%", "100%25"},
        {"-._~AZaz09", "-._~AZaz09"},
        {"+&=", "%2B%26%3D"},
        {"\xEA\xB0\x80", "%EA%B0%80"},  // one Hangul syllable, byte by byte
        {"", ""},
        // Dot segments would name the current or the parent folder: their dots are encoded.
        {".", "%2E"},
        {"..", "%2E%2E"},
        {"...", "..."},
        {"a.b", "a.b"},
        {"./", ".%2F"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PercentEncodePathSegment(c.text), c.encoded) << c.text;
    }
}

TEST(WebText, FormEncodingJoinsFieldsInOrder) {
    EXPECT_EQ(FormUrlEncode({{"userid", "ab c"}, {"authToken", "x+y/z=="}}),
              "userid=ab+c&authToken=x%2By%2Fz%3D%3D");
    EXPECT_EQ(FormUrlEncode({{"n", ""}, {"k*-._", "\xEA\xB0\x80"}}), "n=&k*-._=%EA%B0%80");
    EXPECT_EQ(FormUrlEncode({}), "");

    platform::WebForm form;
    form.AddField("idx1", 7LL);
    form.AddField("idx2", -12LL);
    form.AddField("name", "a&b");
    EXPECT_EQ(form.Encode(), "idx1=7&idx2=-12&name=a%26b");
}

TEST(WebText, JsonQuoteEscapesWhatJsonRequires) {
    // The text with a NUL inside is built with its length, 6, because a plain literal would end at
    // the NUL and lose the last two characters.
    const struct {
        std::string text;
        std::string quoted;
    } cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"tab\tnew\nline\r", "\"tab\\tnew\\nline\\r\""},
        {std::string("nul\0x\x1f", 6), "\"nul\\u0000x\\u001f\""},
        {"/ and \xEA\xB0\x80 stay", "\"/ and \xEA\xB0\x80 stay\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonQuote(c.text), c.quoted) << c.text;
    }
}

TEST(WebText, DigitsOnlyReadIgnoresEverythingElse) {
    // The digits are joined wherever they stand, so 1a2b3 reads as 123 and a minus sign is lost.
    // No digits, or a value one above INT64_MAX, gives no value instead of zero or a wrapped
    // number.
    const struct {
        std::string text;
        std::optional<std::int64_t> value;
    } cases[] = {
        {"42", 42},
        {"\"pvpIdx\": 0042\n", 42},
        {"-17", 17},
        {"1a2b3", 123},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", std::nullopt},
        {"none", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseDigitsOnly(c.text), c.value) << c.text;
    }
}

}  // namespace
