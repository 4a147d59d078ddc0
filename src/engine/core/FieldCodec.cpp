/*
 * Checks document values and converts them into the C++ values that component fields hold. A value
 * of the wrong shape raises FieldError with a text saying what was expected. The readers build on
 * one another: enumerations written as numbers go through ReadInteger, while vectors and array
 * colours go through ReadFloats to ReadNumber. Nothing is stored between calls; object references
 * depend on the resolver in the ReadContext, and resources on the current Resources.
 */
#include "engine/core/FieldCodec.h"

#include <cmath>
#include <limits>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "engine/io/Resources.h"

namespace engine {

namespace fieldcodec {

bool IsNull(const DocJson& j) {
    return j.is_null();
}

bool IsArray(const DocJson& j) {
    return j.is_array();
}

bool IsObject(const DocJson& j) {
    return j.is_object();
}

std::size_t ArraySize(const DocJson& j) {
    if (!j.is_array())
        throw FieldError("expected an array");
    return j.size();
}

// An index past the end raises the JSON library's own exception, not FieldError, so callers bound
// it with ArraySize first.
const DocJson& ArrayItem(const DocJson& j, std::size_t index) {
    return j.at(index);
}

const DocJson* Member(const DocJson& j, const char* key) {
    if (!j.is_object())
        return nullptr;
    auto it = j.find(key);
    // The pointer leads into `j` and lasts only as long as that document is alive and unchanged. A
    // member that is present but null still gives a pointer.
    return it == j.end() ? nullptr : &*it;
}

namespace {

// What a value is, for messages: "found the text \"abc\"", "found 2.5".
std::string Found(const DocJson& j) {
    if (j.is_string())
        return "found a text";
    if (j.is_number() || j.is_boolean() || j.is_null())
        return "found " + j.dump();
    return j.is_array() ? "found an array" : "found an object";
}

}  // namespace

bool ReadBool(const DocJson& j) {
    if (!j.is_boolean())
        throw FieldError("expected true or false, " + Found(j));
    return j.get<bool>();
}

std::int64_t ReadInteger(const DocJson& j, std::int64_t min, std::int64_t max) {
    const auto outOfRange = [&] {
        return FieldError("expected a whole number from " + std::to_string(min) + " to " +
                          std::to_string(max) + ", " + Found(j));
    };
    // Tested first because is_number_integer also holds for unsigned values, and one above
    // INT64_MAX would turn negative if read as signed. With max 255, 300 is refused here.
    if (j.is_number_unsigned()) {
        const auto value = j.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(max))
            throw outOfRange();
        return static_cast<std::int64_t>(value);
    }
    if (j.is_number_integer()) {
        const auto value = j.get<std::int64_t>();
        if (value < min || value > max)
            throw outOfRange();
        return value;
    }
    if (j.is_number_float()) {
        // Whole numbers written with a fraction part ("2.0") read; a fraction or a number past
        // the field's range is refused before it is converted.
        const double value = j.get<double>();
        if (!std::isfinite(value) || value != std::trunc(value))
            throw FieldError("expected a whole number, " + Found(j));
        // The upper bound is exclusive because INT64_MAX has no exact double: it rounds up to
        // 2^63, which must be refused. For max 255 the bound is 256.0, so 255.0 passes and 256.0
        // does not.
        if (value < static_cast<double>(min) || value >= static_cast<double>(max) + 1.0)
            throw outOfRange();
        return static_cast<std::int64_t>(value);
    }
    throw FieldError("expected a whole number, " + Found(j));
}

std::int64_t ReadEnum(const DocJson& j, const std::string_view* names, const std::int64_t* numbers,
                      std::size_t count, std::int64_t min, std::int64_t max) {
    // A number is checked against the range only, so one that matches no listed name is still
    // accepted.
    if (!j.is_string())
        return ReadInteger(j, min, max);
    const std::string& name = j.get_ref<const std::string&>();
    std::string known;
    for (std::size_t i = 0; i < count; ++i) {
        if (names[i] == name)
            return numbers[i];
        // Collects the names passed over, so that a failed search can list them all in its error.
        known += (i ? ", " : "") + std::string(names[i]);
    }
    throw FieldError("\"" + name + "\" names no value (" + known + ")");
}

double ReadNumber(const DocJson& j, double lowest, double highest) {
    if (!j.is_number())
        throw FieldError("expected a number, " + Found(j));
    const double value = j.get<double>();
    // For a float field this refuses 1e39, which a float cannot hold.
    if (!std::isfinite(value) || value < lowest || value > highest)
        throw FieldError("a number beyond the field's range, " + Found(j));
    return value;
}

std::string ReadText(const DocJson& j) {
    if (!j.is_string())
        throw FieldError("expected a text, " + Found(j));
    return j.get<std::string>();
}

void ReadFloats(const DocJson& j, float* out, int count) {
    // The exact count is checked before anything is written, since `out` has room for `count`
    // floats only.
    if (!j.is_array() || static_cast<int>(j.size()) != count)
        throw FieldError("expected an array of " + std::to_string(count) + " numbers");
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<float>(ReadNumber(j[static_cast<std::size_t>(i)],
                                               std::numeric_limits<float>::lowest(),
                                               std::numeric_limits<float>::max()));
}

GameObject* ReadObjectPath(const DocJson& j, ReadContext& ctx, std::string& path) {
    if (j.is_null())
        return nullptr;
    if (!j.is_string())
        throw FieldError("expected an object path");
    path = j.get<std::string>();
    // The resolver may be unset; the path then counts as not found, where calling an empty
    // std::function would throw bad_function_call.
    GameObject* target = ctx.resolve ? ctx.resolve(path) : nullptr;
    if (!target)
        throw FieldError("no object at path \"" + path + "\"");
    return target;
}

void ThrowMissingComponent(const std::string& path, const char* typeName) {
    throw FieldError("object \"" + path + "\" has no " + typeName);
}

// `accepts` carries the type check as a plain function pointer, so this reader needs no template;
// the codec's static cast afterwards relies on it.
std::shared_ptr<Asset> ReadResource(const DocJson& j, bool (*accepts)(const Asset&)) {
    if (j.is_null())
        return nullptr;
    if (!j.is_string())
        throw FieldError("expected a resource path");
    return Resources::Current().LoadAs(j.get<std::string>(), accepts);
}

}  // namespace fieldcodec

namespace {

template <class V>
void ReadVector(const DocJson& j, V& out) {
    // Read into a local array first, so `out` keeps its old value when an element is refused.
    float values[V::length()];
    fieldcodec::ReadFloats(j, values, V::length());
    for (int i = 0; i < V::length(); ++i)
        out[i] = values[i];
}

}  // namespace

void FieldCodec<glm::vec2>::Read(const DocJson& j, glm::vec2& out, ReadContext&) {
    ReadVector(j, out);
}

void FieldCodec<glm::vec3>::Read(const DocJson& j, glm::vec3& out, ReadContext&) {
    ReadVector(j, out);
}

void FieldCodec<glm::vec4>::Read(const DocJson& j, glm::vec4& out, ReadContext&) {
    ReadVector(j, out);
}

void FieldCodec<Color>::Read(const DocJson& j, Color& out, ReadContext&) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // The length check keeps each two-digit slice inside the text: the last starts at 5 of 7
        // characters, or at 7 of 9.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            throw FieldError("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        auto byte = [&](std::size_t at) {
            return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
        };
        try {
            // "#FF8000" gives 1, 128/255 (about 0.502) and 0, with alpha 1 because no fourth pair
            // is present.
            out = Color(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f);
        } catch (const std::logic_error&) {
            throw FieldError("bad colour \"" + s + "\"");
        }
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        throw FieldError("expected a colour [r, g, b] or [r, g, b, a]");
    // Alpha starts at 1, so a three-number colour comes out opaque.
    float c[4] = {1, 1, 1, 1};
    fieldcodec::ReadFloats(j, c, static_cast<int>(j.size()));
    out = Color(c[0], c[1], c[2], c[3]);
}

}  // namespace engine
