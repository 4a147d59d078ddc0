/*
 * Checks that the named platform functions and the JSON library's own conversions agree in both
 * directions for a record, and that failures surface as JsonError.
 */
#include "platform/JsonRecordImpl.h"

#include "JsonTestRecords.h"

#include <gtest/gtest.h>

namespace {

using platform::JsonError;

TEST(JsonRecordValue, RecordsConvertToAndFromJsonValues) {
    // The rate is left out on purpose, so the conversions must supply its default of 0.
    const nlohmann::ordered_json value = {{"skillIndex", 3}, {"name", "v"}};
    EXPECT_EQ(platform::JsonValueToRecord<JsonTestSkill>(value), (JsonTestSkill{3, "v", 0}));
    EXPECT_EQ(value.get<JsonTestSkill>(), (JsonTestSkill{3, "v", 0}));

    const nlohmann::ordered_json written = JsonTestSkill{1, "w", 0.5f};
    EXPECT_EQ(platform::DumpJson(written), R"({"skillIndex":1,"name":"w","rate":0.5})");
    EXPECT_EQ(platform::RecordToJsonValue(JsonTestSkill{1, "w", 0.5f}), written);
    EXPECT_THROW(platform::JsonValueToRecord<JsonTestSkill>(nlohmann::ordered_json::array()),
                 JsonError);
    EXPECT_THROW(platform::ParseJson("{"), JsonError);
}

}  // namespace
