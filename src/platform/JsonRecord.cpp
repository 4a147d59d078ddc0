/*
 * Supplies the non-template half of the JSON record mapping: parsing and dumping text, shape
 * errors and float output. A type or range error starts with an empty path. As it unwinds through
 * nested readers, each level catches it and throws a new one with its own step put in front, so
 * the final message names the full path while the bare reason travels along unchanged.
 */
#include "platform/JsonRecord.h"

#include "platform/JsonRecordImpl.h"

#include <charconv>
#include <system_error>

namespace platform {

namespace {

std::string DescribeValue(const nlohmann::ordered_json& value) {
    switch (value.type()) {
        case nlohmann::ordered_json::value_t::null:
            return "null";
        case nlohmann::ordered_json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case nlohmann::ordered_json::value_t::number_integer:
        case nlohmann::ordered_json::value_t::number_unsigned:
            return "the integer " + value.dump();
        // The parsed type decides, not the value: 1.0 lands here, so an integer field rejects it
        // as a fractional number.
        case nlohmann::ordered_json::value_t::number_float:
            return "the fractional number " + value.dump();
        case nlohmann::ordered_json::value_t::string:
            return "a text";
        case nlohmann::ordered_json::value_t::array:
            return "an array";
        case nlohmann::ordered_json::value_t::object:
            return "an object";
        case nlohmann::ordered_json::value_t::binary:
        case nlohmann::ordered_json::value_t::discarded:
            break;
    }
    return "an unsupported value";
}

std::string BuildMessage(const std::string& path, const std::string& reason) {
    if (path.empty()) {
        return "JSON value: " + reason;
    }
    return "JSON member \"" + path + "\": " + reason;
}

}  // namespace

nlohmann::ordered_json ParseJson(std::string_view text) {
    try {
        return nlohmann::ordered_json::parse(text.begin(), text.end());
    } catch (const nlohmann::ordered_json::exception& error) {
        throw JsonError(std::string("not a JSON text: ") + error.what());
    }
}

std::string DumpJson(const nlohmann::ordered_json& json) {
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string WrapJsonArray(std::string_view key, std::string_view reply) {
    std::string text;
    // The 5 covers the fixed characters: two before the key, two after it and the closing brace.
    text.reserve(key.size() + reply.size() + 5);
    text += "{\"";
    text += key;
    text += "\":";
    text += reply;
    text += '}';
    return text;
}

namespace json_detail {

// The base is built first, so the message reads both strings before they are moved into the
// fields.
MemberError::MemberError(std::string path, std::string reason)
    : JsonError(BuildMessage(path, reason)), path_(std::move(path)), reason_(std::move(reason)) {}

void ThrowTypeMismatch(const nlohmann::ordered_json& value, const char* expected) {
    throw MemberError({}, std::string("expected ") + expected + ", found " + DescribeValue(value));
}

void ThrowOutOfRange(const nlohmann::ordered_json& value, const char* target) {
    throw MemberError({}, value.dump() + " is out of range for " + target);
}

namespace {

[[noreturn]] void Rethrow(std::string step, const JsonError& inner) {
    if (const auto* member = dynamic_cast<const MemberError*>(&inner)) {
        const auto& innerPath = member->Path();
        if (!innerPath.empty()) {
            // An index attaches directly and a name needs a dot: "name" inside element 2 becomes
            // "[2].name", then "rows[2].name" one level up.
            step += innerPath.front() == '[' ? innerPath : "." + innerPath;
        }
        throw MemberError(std::move(step), member->Reason());
    }
    // A plain JsonError carries no path, so its whole message becomes the reason under this step.
    throw MemberError(std::move(step), inner.what());
}

}  // namespace

void RethrowInMember(const char* name, const JsonError& inner) {
    Rethrow(name, inner);
}

void RethrowInElement(std::size_t index, const JsonError& inner) {
    Rethrow("[" + std::to_string(index) + "]", inner);
}

void RequireObject(const nlohmann::ordered_json& json) {
    if (!json.is_object()) {
        ThrowTypeMismatch(json, "an object");
    }
}

void RequireTopLevelObject(const nlohmann::ordered_json& json) {
    if (!json.is_object()) {
        throw JsonError("JSON text: expected an object at the top level, found " +
                        DescribeValue(json));
    }
}

void WriteFloat(nlohmann::ordered_json& out, float value) {
    if (!std::isfinite(value)) {
        out = nullptr;  // JSON has no such numbers; the reader keeps the field's default
        return;
    }
    // The double nearest to the float's shortest decimal text prints as that text.
    char buffer[32];
    // Widening 0.1f directly would print 0.10000000149011612; reading its shortest text "0.1" back
    // as a double prints 0.1.
    const auto written = std::to_chars(buffer, buffer + sizeof(buffer), value);
    // The plain widening stays as the result if the text conversion fails.
    double widened = static_cast<double>(value);
    if (written.ec == std::errc()) {
        std::from_chars(buffer, written.ptr, widened);
    }
    out = widened;
}

}  // namespace json_detail

}  // namespace platform
