#pragma once

// Reading the text of a game-server reply. Every reply reader of the request families is built on
// these: a reply of another shape (not JSON, another JSON type, a missing array, an empty text) is
// no value, never an exception and never a record of defaults.

#include <optional>
#include <string>
#include <string_view>

#include "platform/JsonRecord.h"

/// The text a bare-array reply is read as: {"wrapKey": reply}. No value when the reply is not
/// exactly one JSON array.
std::optional<std::string> WrapArrayReply(std::string_view wrapKey, std::string_view reply);

/// Reads a reply as record T: one JSON object, or, when `wrapKey` is not empty, one JSON array
/// read as the record's member of that name. Nothing when the text does not read as T (no text,
/// not JSON, another JSON type, a mistyped member).
template <class T>
std::optional<T> ReadRecord(std::string_view wrapKey, std::string_view reply) {
    try {
        if (wrapKey.empty()) {
            return platform::JsonToRecord<T>(reply);
        }
        if (const auto wrapped = WrapArrayReply(wrapKey, reply)) {
            return platform::JsonToRecord<T>(*wrapped);
        }
    } catch (const platform::JsonError&) {
    }
    return std::nullopt;
}

/// True only for a reply that is exactly "1" (no blanks, no quotes).
bool ReplyIsOne(std::string_view reply);

/// A reply that is one decimal integer (blanks and one sign allowed), as a 32-bit value.
std::optional<int> ReplyInteger(std::string_view reply);
