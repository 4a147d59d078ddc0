#pragma once

// Serialised fields of component types, for prefab and scene documents and for copying live
// objects. Heavy (nlohmann/json): include it only from .cpp files that register types.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"

namespace engine {

using DocJson = nlohmann::json;

// Reading a field from a document: resolves object paths within the document being built.
struct ReadContext {
    std::function<GameObject*(std::string_view path)> resolve;
    std::string document;
};

// Copying a live object: maps objects inside the copied subtree to their copies; objects outside
// map to themselves.
struct CopyContext {
    std::function<Object*(Object*)> remap;
};

class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class F, class Enable = void>
struct FieldCodec {
    static void Read(const DocJson& j, F& out, ReadContext&) {
        if constexpr (std::is_enum_v<F>) {
            out = static_cast<F>(j.get<std::underlying_type_t<F>>());
        } else {
            out = j.get<F>();
        }
    }
    static void Copy(const F& from, F& to, CopyContext&) { to = from; }
};

namespace detail {
template <class V>
V ReadVector(const DocJson& j) {
    constexpr int n = V::length();
    if (!j.is_array() || static_cast<int>(j.size()) != n)
        throw FieldError("expected an array of " + std::to_string(n) + " numbers");
    V v;
    for (int i = 0; i < n; ++i)
        v[i] = j[static_cast<std::size_t>(i)].get<float>();
    return v;
}
}  // namespace detail

template <>
struct FieldCodec<glm::vec2> {
    static void Read(const DocJson& j, glm::vec2& out, ReadContext&) {
        out = detail::ReadVector<glm::vec2>(j);
    }
    static void Copy(const glm::vec2& f, glm::vec2& t, CopyContext&) { t = f; }
};
template <>
struct FieldCodec<glm::vec3> {
    static void Read(const DocJson& j, glm::vec3& out, ReadContext&) {
        out = detail::ReadVector<glm::vec3>(j);
    }
    static void Copy(const glm::vec3& f, glm::vec3& t, CopyContext&) { t = f; }
};
template <>
struct FieldCodec<glm::vec4> {
    static void Read(const DocJson& j, glm::vec4& out, ReadContext&) {
        out = detail::ReadVector<glm::vec4>(j);
    }
    static void Copy(const glm::vec4& f, glm::vec4& t, CopyContext&) { t = f; }
};
// Colours: [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static void Read(const DocJson& j, Color& out, ReadContext&);
    static void Copy(const Color& f, Color& t, CopyContext&) { t = f; }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static void Read(const DocJson& j, std::vector<E>& out, ReadContext& ctx) {
        if (!j.is_array())
            throw FieldError("expected an array");
        out.clear();
        for (const auto& e : j) {
            E v{};
            FieldCodec<E>::Read(e, v, ctx);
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

// References to objects or components of the same document, by path from the document's root
// ("" is the root itself); null for none.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const DocJson& j, Ref<T>& out, ReadContext& ctx) {
        if (j.is_null()) {
            out.Reset();
            return;
        }
        if (!j.is_string())
            throw FieldError("expected an object path");
        GameObject* target = ctx.resolve(j.get<std::string>());
        if (!target)
            throw FieldError("no object at path \"" + j.get<std::string>() + "\"");
        if constexpr (std::is_same_v<T, GameObject>) {
            out = target;
        } else {
            T* c = target->GetComponent<T>();
            if (!c)
                throw FieldError("object \"" + j.get<std::string>() + "\" has no " +
                                 std::string(T::kTypeName));
            out = c;
        }
    }
    static void Copy(const Ref<T>& from, Ref<T>& to, CopyContext& ctx) {
        T* f = from.Get();
        to = f ? dynamic_cast<T*>(ctx.remap(f)) : nullptr;
    }
};

// References to resources, by path; a missing resource reads as none.
template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static void Read(const DocJson& j, std::shared_ptr<T>& out, ReadContext&) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_string())
            throw FieldError("expected a resource path");
        out = Resources::Load<T>(j.get<std::string>());
    }
    static void Copy(const std::shared_ptr<T>& f, std::shared_ptr<T>& t, CopyContext&) { t = f; }
};

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const DocJson&, ReadContext&)> read;
    std::function<void(const Component&, Component&, CopyContext&)> copy;
};

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    bool isTransform = false;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(std::vector<FieldInfo>& fields) : fields_(fields) {}

    template <class M, class C>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        M T::*m = member;
        fields_.push_back(FieldInfo{std::move(name),
                                    [m](Component& c, const DocJson& j, ReadContext& ctx) {
                                        FieldCodec<M>::Read(j, static_cast<T&>(c).*m, ctx);
                                    },
                                    [m](const Component& from, Component& to, CopyContext& ctx) {
                                        FieldCodec<M>::Copy(static_cast<const T&>(from).*m,
                                                            static_cast<T&>(to).*m, ctx);
                                    }});
        return *this;
    }
    // A field read and copied through accessors (for values kept behind setters).
    template <class V>
    TypeBuilder& Property(std::string name, std::function<V(const T&)> get,
                          std::function<void(T&, V)> set) {
        fields_.push_back(
            FieldInfo{std::move(name),
                      [set](Component& c, const DocJson& j, ReadContext& ctx) {
                          V v{};
                          FieldCodec<V>::Read(j, v, ctx);
                          set(static_cast<T&>(c), std::move(v));
                      },
                      [get, set](const Component& from, Component& to, CopyContext& ctx) {
                          V v{};
                          FieldCodec<V>::Copy(get(static_cast<const T&>(from)), v, ctx);
                          set(static_cast<T&>(to), std::move(v));
                      }});
        return *this;
    }
    // Includes the fields of a registered base class.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        TypeBuilder<B> b(fields_);
        B::Reflect(b);
        return *this;
    }

private:
    std::vector<FieldInfo>& fields_;
};

class Transform;

// Component types by name. Every type that documents create, or that live copies must
// reproduce, is registered (see RegisterEngineComponents and the game's registration).
class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    template <class T>
    void Register() {
        ComponentType type;
        type.name = T::kTypeName;
        type.create = [] { return std::unique_ptr<Component>(new T()); };
        type.isTransform = std::is_base_of_v<Transform, T>;
        TypeBuilder<T> b(type.fields);
        if constexpr (requires(TypeBuilder<T> & tb) { T::Reflect(tb); })
            T::Reflect(b);
        Add(std::move(type));
    }

    const ComponentType* Find(std::string_view name) const;

private:
    void Add(ComponentType type);
    std::unordered_map<std::string, ComponentType> types_;
};

// Registers the engine's own component types (idempotent).
void RegisterEngineComponents();

}  // namespace engine
