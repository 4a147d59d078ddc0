/*
 * Converts JSON values into typed field values for the engine's reflected fields. The small
 * readers wrap nlohmann's accessors, and the codecs for vectors and colours build on ReadFloats.
 * Shapes tested here fail with FieldError, while a failed get or at raises the library's own
 * exception, so a caller has to expect both kinds.
 */
#include "engine/FieldCodec.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "engine/Resources.h"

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

const DocJson& ArrayItem(const DocJson& j, std::size_t index) {
    return j.at(index);
}

// A value that is not an object gives nullptr, just as a missing key does. The pointer refers into
// j, so it holds only while j lives unchanged.
const DocJson* Member(const DocJson& j, const char* key) {
    if (!j.is_object())
        return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

bool ReadBool(const DocJson& j) {
    return j.get<bool>();
}

std::int64_t ReadInteger(const DocJson& j, std::int64_t, std::int64_t) {
    return j.get<std::int64_t>();
}

double ReadNumber(const DocJson& j, double, double) {
    return j.get<double>();
}

std::string ReadText(const DocJson& j) {
    return j.get<std::string>();
}

// The size must match count exactly: two or four numbers for a count of 3 are refused before out
// is touched.
void ReadFloats(const DocJson& j, float* out, int count) {
    if (!j.is_array() || static_cast<int>(j.size()) != count)
        throw FieldError("expected an array of " + std::to_string(count) + " numbers");
    for (int i = 0; i < count; ++i)
        out[i] = j[static_cast<std::size_t>(i)].get<float>();
}

// JSON null means no object and leaves path as it was. Otherwise path is filled before the lookup,
// and a context without a resolver fails like an unknown path.
GameObject* ReadObjectPath(const DocJson& j, ReadContext& ctx, std::string& path) {
    if (j.is_null())
        return nullptr;
    if (!j.is_string())
        throw FieldError("expected an object path");
    path = j.get<std::string>();
    GameObject* target = ctx.resolve ? ctx.resolve(path) : nullptr;
    if (!target)
        throw FieldError("no object at path \"" + path + "\"");
    return target;
}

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
    // Reading into a buffer first keeps out unchanged when an element is not a number.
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
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            throw FieldError("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        auto byte = [&](std::size_t at) {
            return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
        };
        // "#FF8000" gives 1, 128/255 (about 0.502), 0 and alpha 1. std::stoi reports bad digits as
        // invalid_argument, a logic_error, turned into FieldError here.
        try {
            out = Color(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f);
        } catch (const std::logic_error&) {
            throw FieldError("bad colour \"" + s + "\"");
        }
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        throw FieldError("expected a colour [r, g, b] or [r, g, b, a]");
    // Prefilled ones make a three-number array opaque.
    float c[4] = {1, 1, 1, 1};
    fieldcodec::ReadFloats(j, c, static_cast<int>(j.size()));
    out = Color(c[0], c[1], c[2], c[3]);
}

}  // namespace engine
