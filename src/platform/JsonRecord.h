#pragma once

// Records mapped to JSON by field name. This header is light on purpose: every record header
// includes it. The mapping itself lives in the record's .cpp (see JsonRecordImpl.h).
//
//   // Record.h (the record type lives in the global namespace)
//   struct Money { int code = 0; long long amount = 0; };
//   ZUG_JSON_DECLARE(Money)
//
//   // Record.cpp
//   #include "platform/JsonRecordImpl.h"
//   ZUG_JSON_DEFINE(Money, code, amount)
//
//   // Anywhere
//   Money m = platform::JsonToRecord<Money>(text);
//   std::string s = platform::RecordToJson(m);
//
// Reading: members are matched by exact name; a member absent from the text, or holding null,
// leaves the field at the value the record's constructor gave it; unknown members are ignored; a
// value of the wrong JSON type, or a number outside the field's range, is a JsonError. Integer
// fields accept only integral JSON numbers (1.0 and 1.5 are errors alike). The text must be one
// object; a bare array has to be wrapped first (WrapJsonArray).
//
// Writing: compact, members in the order given to ZUG_JSON_DEFINE, standard escaping, invalid
// UTF-8 replaced by U+FFFD rather than failing. A float is written by its shortest text (0.1f
// gives 0.1). An empty std::optional is written as the empty value of its type ("" for a text,
// [] for an array, a default record for a record, 0 or false for a number or flag), as the
// original client's writer did for null members; it reads back as present.
//
// Field types: bool, integral types, float, double, std::string, std::vector, std::optional and
// std::shared_ptr of any of these, and other records. A shared pointer is read into a new object
// (never left null) and a null one is written like an empty std::optional. Fields not listed in
// ZUG_JSON_DEFINE are never read or written.

#include <nlohmann/json_fwd.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

/// A text that is not JSON, or whose shape cannot fill the record. The message names the member
/// path ("rows[3].skills[0]") and what was wrong.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads a record from a JSON text holding one object. Throws JsonError.
template <typename T>
T JsonToRecord(std::string_view text);

/// Writes a record as compact JSON, members in declaration order.
template <typename T>
std::string RecordToJson(const T& record);

/// Wraps a reply text under a key, as text: "{\"key\":" + reply + "}". The key is used as it
/// stands (no escaping); the reply is not checked, so an empty reply gives a text that fails to
/// read.
std::string WrapJsonArray(std::string_view key, std::string_view reply);

}  // namespace platform

/// Declares the JSON mapping of a record (its to_json/from_json over nlohmann::ordered_json), so
/// that other records can nest it. Use next to the record's definition, in its namespace.
#define ZUG_JSON_DECLARE(Type)                                      \
    void to_json(nlohmann::ordered_json& json, const Type& record); \
    void from_json(const nlohmann::ordered_json& json, Type& record);
