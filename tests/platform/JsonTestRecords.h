#pragma once

#include "platform/JsonRecord.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Test records live in the global namespace, as the game's records do.
struct JsonTestSkill {
    int skillIndex = 5;
    std::string name = "skill";
    float rate = 0;
    bool operator==(const JsonTestSkill&) const = default;
};
ZUG_JSON_DECLARE(JsonTestSkill)

struct JsonTestCharacter {
    int index = 7;
    std::string name = "none";
    std::vector<int> skills{9};
    long long power = 0;
    float rate = 0.5f;
    bool flag = false;
    double ratio = 0;
    std::uint32_t code = 0;
    JsonTestSkill main;
    std::vector<JsonTestSkill> skillRows;
    std::vector<std::string> texts;
    std::optional<std::string> nick;
    std::optional<int> level;
    // Not serialised: never read, never written.
    std::map<int, int> lookup{{1, 1}};
    int cached = 42;
    bool operator==(const JsonTestCharacter&) const = default;
};
ZUG_JSON_DECLARE(JsonTestCharacter)

struct JsonTestTable {
    std::vector<JsonTestSkill> all;
    bool operator==(const JsonTestTable&) const = default;
};
ZUG_JSON_DECLARE(JsonTestTable)

// Declared in an order that is not alphabetical, to pin the writer's order.
struct JsonTestOrder {
    int zeta = 1;
    int alpha = 2;
    int mid = 3;
};
ZUG_JSON_DECLARE(JsonTestOrder)

// Shared rows, as the unit inventory holds them.
struct JsonTestShared {
    std::vector<std::shared_ptr<JsonTestSkill>> rows;
    std::shared_ptr<JsonTestSkill> one;
};
ZUG_JSON_DECLARE(JsonTestShared)
