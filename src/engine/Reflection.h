#pragma once

// Serialised fields of component types, for prefab and scene documents and for copying live
// objects. Light: the document is only forward-declared (see FieldCodec.h).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/FieldCodec.h"

namespace engine {

/// How one serialised field is read from a document and copied between live components of
/// its type. One small class per field kind: cheaper to compile than a pair of std::function.
class FieldAccess {
public:
    virtual ~FieldAccess() = default;
    virtual void Read(Component& component, const DocJson& value, ReadContext& ctx) const = 0;
    virtual void Copy(const Component& from, Component& to, CopyContext& ctx) const = 0;
};

/// A serialised field: its name in documents and how it is read and copied.
struct FieldInfo {
    std::string name;
    std::unique_ptr<const FieldAccess> access;

    void Read(Component& component, const DocJson& value, ReadContext& ctx) const {
        access->Read(component, value, ctx);
    }
    void Copy(const Component& from, Component& to, CopyContext& ctx) const {
        access->Copy(from, to, ctx);
    }
};

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    bool isTransform = false;
};

namespace detail {

template <class T, class M>
class MemberField final : public FieldAccess {
public:
    explicit MemberField(M T::*member) : member_(member) {}
    void Read(Component& c, const DocJson& j, ReadContext& ctx) const override {
        FieldCodec<M>::Read(j, static_cast<T&>(c).*member_, ctx);
    }
    void Copy(const Component& from, Component& to, CopyContext& ctx) const override {
        FieldCodec<M>::Copy(static_cast<const T&>(from).*member_, static_cast<T&>(to).*member_,
                            ctx);
    }

private:
    M T::*member_;
};

template <class T, class V>
class PropertyField final : public FieldAccess {
public:
    PropertyField(std::function<V(const T&)> get, std::function<void(T&, V)> set)
        : get_(std::move(get)), set_(std::move(set)) {}
    void Read(Component& c, const DocJson& j, ReadContext& ctx) const override {
        V v{};
        FieldCodec<V>::Read(j, v, ctx);
        set_(static_cast<T&>(c), std::move(v));
    }
    void Copy(const Component& from, Component& to, CopyContext& ctx) const override {
        V v{};
        FieldCodec<V>::Copy(get_(static_cast<const T&>(from)), v, ctx);
        set_(static_cast<T&>(to), std::move(v));
    }

private:
    std::function<V(const T&)> get_;
    std::function<void(T&, V)> set_;
};

}  // namespace detail

/// Lists the serialised fields of component type T (its static Reflect receives one).
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    /// A member field, read from the document member `name`.
    template <class M, class C>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        type_.fields.push_back(
            FieldInfo{std::move(name), std::make_unique<detail::MemberField<T, M>>(member)});
        return *this;
    }
    /// A field read and copied through accessors (for values kept behind setters).
    template <class V>
    TypeBuilder& Property(std::string name, std::function<V(const T&)> get,
                          std::function<void(T&, V)> set) {
        type_.fields.push_back(FieldInfo{
            std::move(name),
            std::make_unique<detail::PropertyField<T, V>>(std::move(get), std::move(set))});
        return *this;
    }
    /// Includes the fields of a registered base class.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        TypeBuilder<B> b(type_);
        B::Reflect(b);
        return *this;
    }

private:
    ComponentType& type_;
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
        TypeBuilder<T> b(type);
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
