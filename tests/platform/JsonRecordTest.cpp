// Uses only the light header: the record mapping is instantiated in JsonTestRecords.cpp.
#include "platform/JsonRecord.h"

#include "JsonTestRecords.h"

#include <gtest/gtest.h>

#include <cstring>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::JsonError;
using platform::JsonToRecord;
using platform::RecordToJson;

// Turns the outcome into text that can be searched. The fallback contains none of the expected
// message parts, so a text that is wrongly accepted fails the comparison. An exception of another
// type is not caught here and fails the test by itself.
std::string ErrorOf(const std::string& text) {
    try {
        JsonToRecord<JsonTestCharacter>(text);
    } catch (const JsonError& error) {
        return error.what();
    }
    return "(no error)";
}

// Holds a complete expected record, so a case checks the fields that must keep their defaults as
// well as those that change.
struct ReadCase {
    const char* label;
    std::string text;
    JsonTestCharacter expected;
};

// Starts from a default record, so a case names only the fields that differ. The parameter is a
// plain function pointer, which a lambda converts to only if it captures nothing.
JsonTestCharacter With(void (*change)(JsonTestCharacter&)) {
    JsonTestCharacter record;
    change(record);
    return record;
}

// An absent member and a null one have the same effect, and neither clears the field. The default
// index is 7, so both "{}" and a null index leave 7 and not 0.
TEST(JsonRecordRead, MapsMembersByExactNameAndKeepsDefaultsOtherwise) {
    const std::vector<ReadCase> cases = {
        {"empty object keeps every default", "{}", JsonTestCharacter{}},
        {"null members read as absent",
         R"({"index":null,"name":null,"skills":null,"main":null,"skillRows":null,"nick":null})",
         JsonTestCharacter{}},
        {"unknown members and other letter case are ignored",
         R"({"index":3,"Index":9,"NAME":"x","unknown":[1,{"a":2}],"other":null})",
         With([](JsonTestCharacter& r) { r.index = 3; })},
        {"non-serialised fields are not read", R"({"cached":1,"lookup":{"2":2}})",
         JsonTestCharacter{}},
        {"all scalar kinds",
         R"({"index":-2147483648,"name":"n","power":-5,"rate":2,"flag":true,"ratio":0.25,)"
         R"("code":4294967295})",
         With([](JsonTestCharacter& r) {
             r.index = std::numeric_limits<int>::min();
             r.name = "n";
             r.power = -5;
             // The JSON text has the integer 2 here: a floating-point field accepts whole numbers,
             // although an integer field refuses 1.0.
             r.rate = 2.0f;
             r.flag = true;
             r.ratio = 0.25;
             // This is the largest unsigned 32-bit value. Reading it through a signed int would
             // not preserve it.
             r.code = 4294967295u;
         })},
        {"64-bit values beyond 2^53 stay exact", R"({"power":9007199254740993})",
         With([](JsonTestCharacter& r) { r.power = 9007199254740993LL; })},
        {"64-bit extremes", R"({"power":-9223372036854775808})",
         With([](JsonTestCharacter& r) { r.power = std::numeric_limits<long long>::min(); })},
        {"an array replaces the default rather than appending", R"({"skills":[3,4],"texts":[]})",
         With([](JsonTestCharacter& r) {
             // The default list is [9], so appending would give 9, 3, 4.
             r.skills = {3, 4};
         })},
        {"nested record keeps its own defaults for absent members", R"({"main":{"name":"x"}})",
         With([](JsonTestCharacter& r) { r.main.name = "x"; })},
        {"arrays of records, each element with its defaults",
         R"({"skillRows":[{"skillIndex":1,"name":"a","rate":1.5},{"unknown":1},{}]})",
         With([](JsonTestCharacter& r) {
             // The second and third elements come from an object with only an unknown member and
             // from an empty one. Both still count as elements and hold default records.
             r.skillRows = {{1, "a", 1.5f}, {}, {}};
         })},
        {"nullable text present but empty is not absent", R"({"nick":"","level":0})",
         With([](JsonTestCharacter& r) {
             // Assigning an empty text makes the optional present, which differs from the unset
             // default. The same holds for the level of 0 below.
             r.nick = "";
             r.level = 0;
         })},
        {"escapes and non-ASCII text", R"({"name":"a\"b\\c\n\u00e9\ud83d\ude00","texts":["x"]})",
         With([](JsonTestCharacter& r) {
             r.name = "a\"b\\c\n\xC3\xA9\xF0\x9F\x98\x80";
             r.texts = {"x"};
         })},
        {"a leading byte-order mark is skipped", "\xEF\xBB\xBF{\"index\":1}",
         With([](JsonTestCharacter& r) { r.index = 1; })},
    };
    for (const auto& c : cases) {
        // Adds the label to failures reported in this pass of the loop and is dropped when the
        // pass ends.
        SCOPED_TRACE(c.label);
        EXPECT_EQ(JsonToRecord<JsonTestCharacter>(c.text), c.expected);
    }
}

// Texts fail at one of three stages: parsing, the check for a top-level object, and filling the
// fields. The stage shows in the message: 1e400 is too large even for a double and counts as no
// JSON text, while 1e39 parses and is then refused by the float field, with its path.
TEST(JsonRecordRead, RejectsTextsThatAreNotJsonOrCannotFillTheRecord) {
    struct ErrorCase {
        std::string text;
        // Compared as a substring, so the rest of the message may vary.
        std::string messagePart;
    };
    // Paths join names with dots and give array positions from zero, as in skillRows[1].skillIndex
    // for the second element. Null is accepted for a member but not for an array element. A whole
    // number too large for any 64-bit type must still be reported as out of range and not as
    // fractional.
    const std::vector<ErrorCase> cases = {
        // Not JSON at all.
        {"", "not a JSON text"},
        {"{", "not a JSON text"},
        {"not json", "not a JSON text"},
        {R"({"index":1,})", "not a JSON text"},
        {R"({"index":1} {})", "not a JSON text"},
        {"{\"name\":\"\xFF\"}", "not a JSON text"},
        {R"({"ratio":1e400})", "not a JSON text"},
        // The top level must be an object.
        {"[1,2]", "expected an object at the top level, found an array"},
        {"-1", "expected an object at the top level, found the integer -1"},
        {"null", "expected an object at the top level, found null"},
        // Mistyped members, with the path to them.
        {R"({"index":"5"})", R"(member "index": expected an integer, found a text)"},
        {R"({"index":1.5})", R"(member "index": expected an integer, found the fractional)"},
        {R"({"index":1.0})", R"(member "index": expected an integer, found the fractional)"},
        {R"({"index":true})", R"(member "index": expected an integer, found true)"},
        {R"({"name":5})", R"(member "name": expected a text, found the integer 5)"},
        {R"({"flag":1})", R"(member "flag": expected true or false, found the integer 1)"},
        {R"({"rate":"0.5"})", R"(member "rate": expected a number, found a text)"},
        {R"({"skills":{}})", R"(member "skills": expected an array, found an object)"},
        {R"({"skills":[1,"x"]})", R"(member "skills[1]": expected an integer, found a text)"},
        {R"({"skills":[1,null]})", R"(member "skills[1]": expected an integer, found null)"},
        {R"({"main":[]})", R"(member "main": expected an object, found an array)"},
        {R"({"skillRows":[{},{"skillIndex":"x"}]})",
         R"(member "skillRows[1].skillIndex": expected an integer)"},
        {R"({"skillRows":[null]})", R"(member "skillRows[0]": expected an object, found null)"},
        {R"({"nick":7})", R"(member "nick": expected a text)"},
        // Numbers outside the field's type.
        {R"({"index":2147483648})", R"(member "index": 2147483648 is out of range for a 32-bit)"},
        {R"({"index":-2147483649})", "out of range for a 32-bit integer"},
        {R"({"code":-1})", "out of range for an unsigned 32-bit integer"},
        {R"({"power":9223372036854775808})", "out of range for a 64-bit integer"},
        {R"({"power":100000000000000000000})", "out of range for a 64-bit integer"},
        {R"({"rate":1e39})", R"(member "rate": 1e+39 is out of range for a float)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_NE(ErrorOf(c.text).find(c.messagePart), std::string::npos) << ErrorOf(c.text);
    }
}

// Callers that catch only the standard exception type also receive these errors.
TEST(JsonRecordRead, ErrorsAreRuntimeErrors) {
    EXPECT_THROW(JsonToRecord<JsonTestCharacter>("[]"), std::runtime_error);
}

TEST(JsonRecordWrite, CompactInDeclarationOrderWithoutNonSerialisedFields) {
    // The member names are not in alphabetical order, so a JSON object that sorts its keys would
    // put alpha first and fail.
    JsonTestOrder order;
    EXPECT_EQ(RecordToJson(order), R"({"zeta":1,"alpha":2,"mid":3})");

    JsonTestCharacter record;
    // Both non-serialised fields get values before writing, so their absence from the output
    // cannot come from their being empty.
    record.cached = 1;
    record.lookup[5] = 5;
    // Also fixes the written defaults: an unset nick goes out as an empty text and an unset level
    // as 0, not as null or as missing members.
    EXPECT_EQ(RecordToJson(record),
              R"({"index":7,"name":"none","skills":[9],"power":0,"rate":0.5,"flag":false,)"
              R"("ratio":0.0,"code":0,"main":{"skillIndex":5,"name":"skill","rate":0.0},)"
              R"("skillRows":[],"texts":[],"nick":"","level":0})");
}

// JSON output keeps enough digits to restore the value, unlike the display text: 15.000001f is
// written in full here, whereas FloatToText shortens it to "15".
TEST(JsonRecordWrite, ValuesAreWrittenExactly) {
    struct WriteCase {
        const char* label;
        void (*change)(JsonTestCharacter&);
        // The parts end with the comma that follows the value. Without it, "rate":0.1 would also
        // match a longer number such as 0.10000000149.
        std::string expectedPart;
    };
    const std::vector<WriteCase> cases = {
        {"64-bit beyond 2^53", [](JsonTestCharacter& r) { r.power = 9007199254740993LL; },
         R"("power":9007199254740993,)"},
        {"64-bit minimum",
         [](JsonTestCharacter& r) { r.power = std::numeric_limits<long long>::min(); },
         R"("power":-9223372036854775808,)"},
        {"float by its shortest text", [](JsonTestCharacter& r) { r.rate = 0.1f; },
         R"("rate":0.1,)"},
        {"float with seven digits", [](JsonTestCharacter& r) { r.rate = 15.000001f; },
         R"("rate":15.000001,)"},
        {"whole float keeps a point", [](JsonTestCharacter& r) { r.rate = 60.0f; },
         R"("rate":60.0,)"},
        {"double", [](JsonTestCharacter& r) { r.ratio = 0.1; }, R"("ratio":0.1,)"},
        {"escaping of quote, backslash and control characters",
         [](JsonTestCharacter& r) { r.name = "a\"b\\c\n\t\x01\xC3\xA9"; },
         R"("name":"a\"b\\c\n\t\u0001)"
         "\xC3\xA9\","},
        {"invalid UTF-8 is replaced, not thrown", [](JsonTestCharacter& r) { r.name = "a\xFF"; },
         "\"name\":\"a\xEF\xBF\xBD\","},
        {"a nullable text that is set", [](JsonTestCharacter& r) { r.nick = "ab"; },
         R"("nick":"ab",)"},
        {"nested arrays of records",
         [](JsonTestCharacter& r) {
             r.skillRows = {{1, "a", 0.25f}, {2, "b", 0}};
         },
         R"("skillRows":[{"skillIndex":1,"name":"a","rate":0.25},)"
         R"({"skillIndex":2,"name":"b","rate":0.0}],)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh record for each case keeps one change from leaking into the next.
        JsonTestCharacter record;
        c.change(record);
        const auto text = RecordToJson(record);
        EXPECT_NE(text.find(c.expectedPart), std::string::npos) << text;
    }
}

// Both nullable fields must be set for the full comparison to hold, since an unset one would come
// back as present.
TEST(JsonRecordWrite, RoundTripKeepsTheRecordExceptThatEmptyNullablesReadBackPresent) {
    JsonTestCharacter record;
    record.index = -3;
    record.name = "name";
    record.skills = {1, 2, 3};
    record.power = 9223372036854775807LL;
    record.rate = 0.3f;
    record.flag = true;
    record.ratio = 1.0 / 3.0;
    // Above the signed 32-bit maximum, so the round trip fails if either direction treats the
    // field as an int.
    record.code = 4000000000u;
    record.main = {8, "m", 2.5f};
    record.skillRows = {{1, "a", 0.1f}};
    record.texts = {"", "t"};
    record.nick = "nick";
    record.level = 4;
    EXPECT_EQ(JsonToRecord<JsonTestCharacter>(RecordToJson(record)), record);

    // As the original writer did, a text never set goes out as "", so it reads back as present.
    JsonTestCharacter unset;
    const auto back = JsonToRecord<JsonTestCharacter>(RecordToJson(unset));
    EXPECT_EQ(back.nick, std::optional<std::string>(""));
    EXPECT_EQ(back.level, std::optional<int>(0));
}

// Covers both ends of the range, including the smallest subnormal values, where too few digits or
// a flush to zero would show.
TEST(JsonRecordWrite, WriterAndReaderAgreeOnEveryFiniteFloat) {
    using F = std::numeric_limits<float>;
    using D = std::numeric_limits<double>;
    for (const float value : {F::max(), F::lowest(), F::min(), F::denorm_min(), -F::denorm_min(),
                              0.1f, -0.0f, 16777216.0f, 3.4028233e38f}) {
        JsonTestCharacter record;
        record.rate = value;
        const auto text = RecordToJson(record);
        const float back = JsonToRecord<JsonTestCharacter>(text).rate;
        // Compares bits because -0.0f == 0.0f is true, so an ordinary comparison would miss a lost
        // sign.
        EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << text;
    }
    for (const double value : {D::max(), D::lowest(), D::min(), D::denorm_min(), 0.1}) {
        JsonTestCharacter record;
        record.ratio = value;
        const auto text = RecordToJson(record);
        EXPECT_EQ(JsonToRecord<JsonTestCharacter>(text).ratio, value) << text;
    }
    // A float takes what rounds to a finite float; from the halfway point to the next power of
    // two on, the number rounds to infinity and is refused.
    EXPECT_EQ(JsonToRecord<JsonTestCharacter>(R"({"rate":3.40282356e38})").rate, F::max());
    // The number fits a double easily, so parsing succeeds and the refusal has to come from the
    // narrowing to float.
    EXPECT_THROW(JsonToRecord<JsonTestCharacter>(R"({"rate":3.4028235677973366e38})"),
                 platform::JsonError);
}

// The conversion is not symmetric for null pointers: one is written as a full default record, so
// reading that text back gives an object where there was none.
TEST(JsonRecordShared, ReadsIntoNewObjectsAndWritesANullOneAsADefaultRecord) {
    const auto read = JsonToRecord<JsonTestShared>(R"({"rows":[{"skillIndex":1},{}]})");
    // These two checks are fatal because the lines below index the list and dereference its
    // pointers.
    ASSERT_EQ(read.rows.size(), 2u);
    ASSERT_TRUE(read.rows[0] && read.rows[1]);
    EXPECT_EQ(read.rows[0]->skillIndex, 1);
    // Compares the objects pointed to, since a newly created object has an address of its own.
    EXPECT_EQ(*read.rows[1], JsonTestSkill{});
    EXPECT_FALSE(read.one);  // absent: left as it was
    // A null element would leave a null pointer behind: it is refused like any record.
    EXPECT_THROW(JsonToRecord<JsonTestShared>(R"({"rows":[null]})"), JsonError);

    JsonTestShared written;
    // Only rows is set. The pointer named one stays null from construction, so a single write
    // covers a null element and a null member.
    written.rows = {nullptr};
    EXPECT_EQ(RecordToJson(written), R"({"rows":[{"skillIndex":5,"name":"skill","rate":0.0}],)"
                                     R"("one":{"skillIndex":5,"name":"skill","rate":0.0}})");
}

TEST(JsonRecordWrap, WrapsReplyTextUnderAKey) {
    EXPECT_EQ(platform::WrapJsonArray("all", R"([{"skillIndex":1}])"),
              R"({"all":[{"skillIndex":1}]})");
    // The key has to equal the member name of the table record, because names are matched exactly.
    // With another key the array would be ignored as unknown and the list would keep its default.
    const auto table =
        JsonToRecord<JsonTestTable>(platform::WrapJsonArray("all", R"([{"skillIndex":1},{}])"));
    EXPECT_EQ(table.all, (std::vector<JsonTestSkill>{{1, "skill", 0}, {}}));

    // A reply that is not an array fails to read after wrapping, as it should.
    EXPECT_THROW(JsonToRecord<JsonTestTable>(platform::WrapJsonArray("all", "")), JsonError);
    // Here the wrapped value is a number where the member needs an array. The wrapping call is
    // inside the macro too, so a JsonError from either step satisfies the check.
    EXPECT_THROW(JsonToRecord<JsonTestTable>(platform::WrapJsonArray("all", "-1")), JsonError);
    // Without the wrapping a bare array is not a record.
    EXPECT_THROW(JsonToRecord<JsonTestTable>(R"([{"skillIndex":1}])"), JsonError);
}

}  // namespace
