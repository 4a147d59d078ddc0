#pragma once

// The JSON mapping machinery behind JsonRecord.h. Heavy (it includes nlohmann/json.hpp): include it
// only in the .cpp that defines a record's mapping, or where a caller works on JSON values
// directly.
//
// ZUG_JSON_DEFINE(Type, field, field, ...) defines the record's to_json/from_json with the listed
// fields in that order, and instantiates JsonToRecord<Type>/RecordToJson<Type> so that callers need
// only JsonRecord.h. Use it at global scope, where the game's record types live.

#include "platform/JsonRecord.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

/// Parses one JSON text. Throws JsonError with the parser's message when it is not JSON.
nlohmann::ordered_json ParseJson(std::string_view text);

/// Compact text of a JSON value; invalid UTF-8 in texts is replaced (U+FFFD), never thrown.
std::string DumpJson(const nlohmann::ordered_json& json);

namespace json_detail {

/// A shape error at a member path ("rows[2].name"); what() is the full message.
class MemberError : public JsonError {
public:
    MemberError(std::string path, std::string reason);
    const std::string& Path() const { return path_; }
    const std::string& Reason() const { return reason_; }

private:
    std::string path_;
    std::string reason_;
};

[[noreturn]] void ThrowTypeMismatch(const nlohmann::ordered_json& value, const char* expected);
[[noreturn]] void ThrowOutOfRange(const nlohmann::ordered_json& value, const char* target);
[[noreturn]] void RethrowInMember(const char* name, const JsonError& inner);
[[noreturn]] void RethrowInElement(std::size_t index, const JsonError& inner);
void RequireObject(const nlohmann::ordered_json& json);
void RequireTopLevelObject(const nlohmann::ordered_json& json);
void WriteFloat(nlohmann::ordered_json& out, float value);

template <typename T>
struct IsVector : std::false_type {};
template <typename U, typename A>
struct IsVector<std::vector<U, A>> : std::true_type {};

template <typename T>
struct IsOptional : std::false_type {};
template <typename U>
struct IsOptional<std::optional<U>> : std::true_type {};

template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename U>
struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {};

template <typename T>
constexpr const char* IntegerTypeName() {
    if constexpr (sizeof(T) >= 8) {
        return std::is_signed_v<T> ? "a 64-bit integer" : "an unsigned 64-bit integer";
    } else if constexpr (sizeof(T) >= 4) {
        return std::is_signed_v<T> ? "a 32-bit integer" : "an unsigned 32-bit integer";
    } else {
        return std::is_signed_v<T> ? "a short integer" : "an unsigned short integer";
    }
}

template <typename T>
void ReadInteger(const nlohmann::ordered_json& json, T& out) {
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (!std::in_range<T>(value)) {
            ThrowOutOfRange(json, IntegerTypeName<T>());
        }
        out = static_cast<T>(value);
    } else if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        if (!std::in_range<T>(value)) {
            ThrowOutOfRange(json, IntegerTypeName<T>());
        }
        out = static_cast<T>(value);
    } else if (json.is_number_float() && std::fabs(json.get<double>()) >= 0x1p63) {
        // The parser keeps integers beyond 64 bits as fractional numbers.
        ThrowOutOfRange(json, IntegerTypeName<T>());
    } else {
        ThrowTypeMismatch(json, "an integer");
    }
}

template <typename T>
void ReadFloating(const nlohmann::ordered_json& json, T& out) {
    if (!json.is_number()) {
        ThrowTypeMismatch(json, "a number");
    }
    const auto value = json.get<double>();
    // A float takes every number that rounds to a finite float, up to half a unit past the
    // largest one, so that the shortest text of the largest float ("3.4028235e+38") reads back.
    const double limit = sizeof(T) > 4 ? std::numeric_limits<double>::infinity() : 0x1.ffffffp+127;
    if (!(std::fabs(value) < limit)) {
        ThrowOutOfRange(json, sizeof(T) > 4 ? "a double" : "a float");
    }
    out = static_cast<T>(value);
}

template <typename T>
void ReadValue(const nlohmann::ordered_json& json, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) {
            ThrowTypeMismatch(json, "true or false");
        }
        out = json.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        ReadInteger(json, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        ReadFloating(json, out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) {
            ThrowTypeMismatch(json, "a text");
        }
        out = json.get_ref<const std::string&>();
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) {
            ThrowTypeMismatch(json, "an array");
        }
        T result;
        result.reserve(json.size());
        std::size_t index = 0;
        for (const auto& element : json) {
            typename T::value_type item{};
            try {
                ReadValue(element, item);
            } catch (const JsonError& error) {
                RethrowInElement(index, error);
            }
            result.push_back(std::move(item));
            ++index;
        }
        out = std::move(result);
    } else if constexpr (IsOptional<T>::value) {
        if (json.is_null()) {
            out.reset();
            return;
        }
        typename T::value_type item{};
        ReadValue(json, item);
        out = std::move(item);
    } else if constexpr (IsSharedPtr<T>::value) {
        // A shared object is read as its type reads, into a new object: a read never leaves a
        // null pointer behind.
        auto item = std::make_shared<typename T::element_type>();
        ReadValue(json, *item);
        out = std::move(item);
    } else {
        // A nested record: its mapping is found by argument-dependent lookup.
        from_json(json, out);
    }
}

template <typename T>
void WriteValue(nlohmann::ordered_json& out, const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        WriteFloat(out, value);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        out = value;
    } else if constexpr (IsVector<T>::value) {
        out = nlohmann::ordered_json::array();
        for (const auto& item : value) {
            nlohmann::ordered_json element;
            WriteValue(element, static_cast<const typename T::value_type&>(item));
            out.push_back(std::move(element));
        }
    } else if constexpr (IsOptional<T>::value) {
        if (value.has_value()) {
            WriteValue(out, *value);
        } else {
            WriteValue(out, typename T::value_type{});
        }
    } else if constexpr (IsSharedPtr<T>::value) {
        if (value) {
            WriteValue(out, *value);
        } else {
            WriteValue(out, typename T::element_type{});
        }
    } else {
        to_json(out, value);
    }
}

template <typename T>
void ReadMember(const nlohmann::ordered_json& json, const char* name, T& field) {
    const auto it = json.find(name);
    if (it == json.end() || it->is_null()) {
        return;
    }
    try {
        ReadValue(*it, field);
    } catch (const JsonError& error) {
        RethrowInMember(name, error);
    }
}

template <typename T>
void WriteMember(nlohmann::ordered_json& json, const char* name, const T& field) {
    WriteValue(json[name], field);
}

/// One field of a record's mapping: its name and how to read a value into it.
template <typename Record>
struct FieldReader {
    const char* name;
    void (*read)(const nlohmann::ordered_json& value, Record& record);
};

/// The fields of a record, with their names indexed.
template <typename Record>
class FieldTable {
public:
    FieldTable(std::initializer_list<FieldReader<Record>> fields) : fields_(fields) {
        for (std::size_t i = 0; i < fields_.size(); ++i)
            index_.emplace(fields_[i].name, i);
    }

    /// Reads every member of the object that names a field, in one pass over the members.
    /// Texts usually list the members in the fields' order, so the field after the last one
    /// matched is tried first; other names are looked up. Unknown and null members are skipped.
    void Read(const nlohmann::ordered_json& json, Record& record) const {
        std::size_t next = 0;
        for (auto it = json.begin(); it != json.end(); ++it) {
            const std::string& key = it.key();
            std::size_t i = fields_.size();
            if (next < fields_.size() && key == fields_[next].name) {
                i = next;
            } else if (auto found = index_.find(key); found != index_.end()) {
                i = found->second;
            }
            if (i == fields_.size())
                continue;
            next = i + 1;
            if (it->is_null())
                continue;
            try {
                fields_[i].read(*it, record);
            } catch (const JsonError& error) {
                RethrowInMember(fields_[i].name, error);
            }
        }
    }

private:
    std::vector<FieldReader<Record>> fields_;
    std::unordered_map<std::string_view, std::size_t> index_;
};

}  // namespace json_detail

/// Reads a record from a JSON value that must be an object. Throws JsonError.
template <typename T>
T JsonValueToRecord(const nlohmann::ordered_json& json) {
    json_detail::RequireTopLevelObject(json);
    T record{};
    from_json(json, record);
    return record;
}

/// The record as a JSON object, members in declaration order.
template <typename T>
nlohmann::ordered_json RecordToJsonValue(const T& record) {
    nlohmann::ordered_json json;
    to_json(json, record);
    return json;
}

template <typename T>
T JsonToRecord(std::string_view text) {
    return JsonValueToRecord<T>(ParseJson(text));
}

template <typename T>
std::string RecordToJson(const T& record) {
    return DumpJson(RecordToJsonValue(record));
}

}  // namespace platform

// A for-each over the macro arguments (up to 256 fields).
#define ZUG_JSON_PARENS ()
#define ZUG_JSON_EXPAND(...) \
    ZUG_JSON_EXPAND4(ZUG_JSON_EXPAND4(ZUG_JSON_EXPAND4(ZUG_JSON_EXPAND4(__VA_ARGS__))))
#define ZUG_JSON_EXPAND4(...) \
    ZUG_JSON_EXPAND3(ZUG_JSON_EXPAND3(ZUG_JSON_EXPAND3(ZUG_JSON_EXPAND3(__VA_ARGS__))))
#define ZUG_JSON_EXPAND3(...) \
    ZUG_JSON_EXPAND2(ZUG_JSON_EXPAND2(ZUG_JSON_EXPAND2(ZUG_JSON_EXPAND2(__VA_ARGS__))))
#define ZUG_JSON_EXPAND2(...) \
    ZUG_JSON_EXPAND1(ZUG_JSON_EXPAND1(ZUG_JSON_EXPAND1(ZUG_JSON_EXPAND1(__VA_ARGS__))))
#define ZUG_JSON_EXPAND1(...) __VA_ARGS__
#define ZUG_JSON_FOR_EACH(macro, ...) \
    __VA_OPT__(ZUG_JSON_EXPAND(ZUG_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define ZUG_JSON_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(ZUG_JSON_FOR_EACH_AGAIN ZUG_JSON_PARENS(macro, __VA_ARGS__))
#define ZUG_JSON_FOR_EACH_AGAIN() ZUG_JSON_FOR_EACH_STEP

#define ZUG_JSON_WRITE_MEMBER(field) \
    ::platform::json_detail::WriteMember(json, #field, record.field);
#define ZUG_JSON_READ_MEMBER(field) ::platform::json_detail::ReadMember(json, #field, record.field);
#define ZUG_JSON_FIELD_READER(field)                                    \
    ::platform::json_detail::FieldReader<Record>{                       \
        #field, [](const nlohmann::ordered_json& value, Record& into) { \
            ::platform::json_detail::ReadValue(value, into.field);      \
        }},

#define ZUG_JSON_DEFINE(Type, ...)                                      \
    void to_json(nlohmann::ordered_json& json, const Type& record) {    \
        json = nlohmann::ordered_json::object();                        \
        static_cast<void>(record);                                      \
        ZUG_JSON_FOR_EACH(ZUG_JSON_WRITE_MEMBER, __VA_ARGS__)           \
    }                                                                   \
    void from_json(const nlohmann::ordered_json& json, Type& record) {  \
        ::platform::json_detail::RequireObject(json);                   \
        using Record = Type;                                            \
        static const ::platform::json_detail::FieldTable<Record> table{ \
            ZUG_JSON_FOR_EACH(ZUG_JSON_FIELD_READER, __VA_ARGS__)};     \
        table.Read(json, record);                                       \
    }                                                                   \
    template Type platform::JsonToRecord<Type>(std::string_view);       \
    template std::string platform::RecordToJson<Type>(const Type&);
