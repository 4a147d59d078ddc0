#pragma once

// How serialised fields are read from prefab and scene documents and copied between live
// components. The document is only forward-declared here: every reader that looks inside it is
// compiled once, in FieldCodec.cpp, so registering a component type stays a light include.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/fwd.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Color.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"

namespace engine {

class Asset;

/// A document value: a member of a component entry in a prefab or scene document.
using DocJson = nlohmann::json;

/// Reading a field from a document: resolves object paths within the document being built.
struct ReadContext {
    std::function<GameObject*(std::string_view path)> resolve;
    std::string document;
};

/// Copying a live object: maps objects inside the copied subtree to their copies; objects
/// outside map to themselves.
struct CopyContext {
    std::function<Object*(Object*)> remap;
};

/// A field value that does not read; the document builder adds the field and the document.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The document readers the codecs share, compiled once. Each throws FieldError when the value
/// has the wrong shape.
namespace fieldcodec {

bool IsNull(const DocJson& j);
bool IsArray(const DocJson& j);
bool IsObject(const DocJson& j);
/// The number of elements of an array.
std::size_t ArraySize(const DocJson& j);
/// Element `index` of an array (index < ArraySize).
const DocJson& ArrayItem(const DocJson& j, std::size_t index);
/// The member `key` of an object, or nullptr when it has none.
const DocJson* Member(const DocJson& j, const char* key);

bool ReadBool(const DocJson& j);
/// A whole number in [min, max].
std::int64_t ReadInteger(const DocJson& j, std::int64_t min, std::int64_t max);
/// An enumeration value: a whole number in [min, max], or one of `count` names (each standing
/// for the number beside it).
std::int64_t ReadEnum(const DocJson& j, const std::string_view* names, const std::int64_t* numbers,
                      std::size_t count, std::int64_t min, std::int64_t max);
/// A number in [lowest, highest].
double ReadNumber(const DocJson& j, double lowest, double highest);
std::string ReadText(const DocJson& j);
/// `count` numbers from an array of exactly that many.
void ReadFloats(const DocJson& j, float* out, int count);
/// The object a reference names: nullptr for null, the object at the path otherwise (an
/// error when there is none). `path` receives the path for messages.
GameObject* ReadObjectPath(const DocJson& j, ReadContext& ctx, std::string& path);
/// The error of a reference to an object that lacks the component the field needs.
[[noreturn]] void ThrowMissingComponent(const std::string& path, const char* typeName);
/// The resource a path names, when `accepts` takes it: nullptr for null, for a missing
/// resource and for one of another kind.
std::shared_ptr<Asset> ReadResource(const DocJson& j, bool (*accepts)(const Asset&));

}  // namespace fieldcodec

/// Reads and copies a field of type F. Numbers, bool, text and enumerations read through the
/// shared readers; other value types get a specialisation.
template <class F, class Enable = void>
struct FieldCodec {
    static_assert(sizeof(F) == 0, "no FieldCodec for this field type: specialise FieldCodec");
};

/// Copies by assignment; the base of the value codecs.
template <class F>
struct AssignCopy {
    static void Copy(const F& from, F& to, CopyContext&) { to = from; }
};

template <>
struct FieldCodec<bool> : AssignCopy<bool> {
    static void Read(const DocJson& j, bool& out, ReadContext&) { out = fieldcodec::ReadBool(j); }
};

template <>
struct FieldCodec<std::string> : AssignCopy<std::string> {
    static void Read(const DocJson& j, std::string& out, ReadContext&) {
        out = fieldcodec::ReadText(j);
    }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_integral_v<F> && !std::is_same_v<F, bool>>>
    : AssignCopy<F> {
    static void Read(const DocJson& j, F& out, ReadContext&) {
        constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<F>::max());
        constexpr auto kInt64Max = static_cast<std::uint64_t>(INT64_MAX);
        out = static_cast<F>(fieldcodec::ReadInteger(
            j, static_cast<std::int64_t>(std::numeric_limits<F>::min()),
            static_cast<std::int64_t>(kMax < kInt64Max ? kMax : kInt64Max)));
    }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> : AssignCopy<F> {
    static void Read(const DocJson& j, F& out, ReadContext&) {
        out = static_cast<F>(fieldcodec::ReadNumber(j, std::numeric_limits<F>::lowest(),
                                                    std::numeric_limits<F>::max()));
    }
};

/// Enumerations read from their number, or from the name of a value when the enumeration
/// declares its names (ENGINE_ENUM_NAMES).
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : AssignCopy<E> {
    static void Read(const DocJson& j, E& out, ReadContext&) {
        using U = std::underlying_type_t<E>;
        constexpr auto kMin = static_cast<std::int64_t>(std::numeric_limits<U>::min());
        constexpr auto kMax = static_cast<std::int64_t>(std::numeric_limits<U>::max());
        if constexpr (EnumNames<E>::kDeclared) {
            static constexpr auto kNames = EnumNames<E>::Names();
            static constexpr auto kNumbers = EnumNames<E>::Numbers();
            out = static_cast<E>(
                fieldcodec::ReadEnum(j, kNames.data(), kNumbers.data(), kNames.size(), kMin, kMax));
        } else {
            out = static_cast<E>(fieldcodec::ReadInteger(j, kMin, kMax));
        }
    }
};

// Vectors: arrays of 2, 3 or 4 numbers.
template <>
struct FieldCodec<glm::vec2> : AssignCopy<glm::vec2> {
    static void Read(const DocJson& j, glm::vec2& out, ReadContext&);
};
template <>
struct FieldCodec<glm::vec3> : AssignCopy<glm::vec3> {
    static void Read(const DocJson& j, glm::vec3& out, ReadContext&);
};
template <>
struct FieldCodec<glm::vec4> : AssignCopy<glm::vec4> {
    static void Read(const DocJson& j, glm::vec4& out, ReadContext&);
};

/// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> : AssignCopy<Color> {
    static void Read(const DocJson& j, Color& out, ReadContext&);
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static void Read(const DocJson& j, std::vector<E>& out, ReadContext& ctx) {
        const std::size_t n = fieldcodec::ArraySize(j);
        out.clear();
        out.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            E v{};
            FieldCodec<E>::Read(fieldcodec::ArrayItem(j, i), v, ctx);
            out.push_back(std::move(v));
        }
    }
    static void Copy(const std::vector<E>& f, std::vector<E>& t, CopyContext& ctx) {
        t.clear();
        t.resize(f.size());
        for (std::size_t i = 0; i < f.size(); ++i)
            FieldCodec<E>::Copy(f[i], t[i], ctx);
    }
};

/// References to objects or components of the same document, by path from the document's root
/// ("" is the root itself); null for none.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const DocJson& j, Ref<T>& out, ReadContext& ctx) {
        std::string path;
        GameObject* target = fieldcodec::ReadObjectPath(j, ctx, path);
        if (!target) {
            out.Reset();
        } else if constexpr (std::is_same_v<T, GameObject>) {
            out = target;
        } else {
            T* c = target->GetComponent<T>();
            if (!c)
                fieldcodec::ThrowMissingComponent(path, T::kTypeName);
            out = c;
        }
    }
    static void Copy(const Ref<T>& from, Ref<T>& to, CopyContext& ctx) {
        T* f = from.Get();
        to = f ? dynamic_cast<T*>(ctx.remap(f)) : nullptr;
    }
};

/// References to resources, by path; a missing resource reads as none.
template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>>
    : AssignCopy<std::shared_ptr<T>> {
    static void Read(const DocJson& j, std::shared_ptr<T>& out, ReadContext&) {
        out = std::static_pointer_cast<T>(fieldcodec::ReadResource(j, [](const Asset& a) {
            if constexpr (std::is_same_v<T, Asset>) {
                (void)a;
                return true;
            } else {
                return dynamic_cast<const T*>(&a) != nullptr;
            }
        }));
    }
};

}  // namespace engine
