#pragma once

// Serialised fields of component types, for prefab and scene documents and for copying live
// objects. Light: the document is only forward-declared (see FieldCodec.h).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"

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

/// How a component looks up a child widget when it wakes (see TypeBuilder::Child).
struct ChildRule {
    /// The lookup replaces what the document linked (otherwise it runs only for an empty field).
    bool replacesLink = false;
    /// The child may be absent (otherwise every document placing the component must have it).
    bool optional = false;
};

/// Reads and sets one child-widget field (the typed half of a ChildPath).
class ChildAccess {
public:
    virtual ~ChildAccess() = default;
    /// The field holds a live object.
    virtual bool Linked(const Component& component) const = 0;
    /// `child` carries what the field needs (the component of the field's type).
    virtual bool Fits(const GameObject& child) const = 0;
    /// Sets the field from `child` (to none when it does not fit).
    virtual void Link(Component& component, GameObject& child) const = 0;
};

/// A child widget a component type looks up by path under its own object when it wakes.
struct ChildPath {
    std::string field;
    std::string path;
    ChildRule rule;
    std::unique_ptr<const ChildAccess> access;
};

/// A registered component type: its name in documents, how to create it (empty for a base of
/// other types), its serialised fields and the child widgets it looks up.
struct ComponentType {
    std::string name;
    const std::type_info* cppType = nullptr;
    std::unique_ptr<Component> (*create)() = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<ChildPath> children;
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

template <class T, class R>
class ChildField final : public ChildAccess {
public:
    explicit ChildField(Ref<R> T::*member) : member_(member) {}
    bool Linked(const Component& c) const override {
        return static_cast<bool>(static_cast<const T&>(c).*member_);
    }
    bool Fits(const GameObject& child) const override { return Target(child) != nullptr; }
    void Link(Component& c, GameObject& child) const override {
        static_cast<T&>(c).*member_ = Target(child);
    }

private:
    static R* Target(const GameObject& child) {
        if constexpr (std::is_same_v<R, GameObject>)
            return const_cast<GameObject*>(&child);
        else
            return child.GetComponent<R>();
    }
    Ref<R> T::*member_;
};

// Compiled once (Reflection.cpp): what every registration does the same way.
void AddField(ComponentType& type, std::string name, std::unique_ptr<const FieldAccess> access);
void AddChild(ComponentType& type, std::string field, std::string path, ChildRule rule,
              std::unique_ptr<const ChildAccess> access);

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
        detail::AddField(type_, std::move(name),
                         std::make_unique<detail::MemberField<T, M>>(member));
        return *this;
    }
    /// A field read and copied through accessors (for values kept behind setters).
    template <class V>
    TypeBuilder& Property(std::string name, std::function<V(const T&)> get,
                          std::function<void(T&, V)> set) {
        detail::AddField(
            type_, std::move(name),
            std::make_unique<detail::PropertyField<T, V>>(std::move(get), std::move(set)));
        return *this;
    }
    /// A reference field (like Field) that the component also looks up by `path` under its own
    /// object when it wakes, with LinkChildren: only when the document left it empty unless
    /// `rule.replacesLink`. A document placing the component must have the child (with the
    /// field's component) unless `rule.optional`; the content check reads these declarations.
    template <class R, class C>
    TypeBuilder& Child(std::string name, Ref<R> C::*member, std::string path, ChildRule rule = {}) {
        static_assert(std::is_base_of_v<C, T>);
        Field(name, member);
        detail::AddChild(type_, std::move(name), std::move(path), rule,
                         std::make_unique<detail::ChildField<T, R>>(member));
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

/// Component types by name. Every type declared with ENGINE_COMPONENT registers itself where
/// it is defined, before main runs (ENGINE_REGISTER_COMPONENT in its .cpp; a type without it
/// does not link), so documents can create it and live copies reproduce it.
class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    /// Registers T with the fields its static Reflect lists. A placeable type can be created
    /// by documents and copies; a base (kPlaceable false) only names the fields it gives its
    /// subclasses. Two types under one name end the program with a message naming it.
    template <class T, bool kPlaceable = true>
    const ComponentType* Register() {
        std::unique_ptr<Component> (*create)() = nullptr;
        if constexpr (kPlaceable) {
            static_assert(std::is_default_constructible_v<T>,
                          "a placeable component type needs a public default constructor");
            create = [] { return std::unique_ptr<Component>(new T()); };
        }
        ComponentType& type =
            Begin(T::kTypeName, typeid(T), create, std::is_base_of_v<Transform, T>);
        TypeBuilder<T> b(type);
        if constexpr (requires(TypeBuilder<T> & tb) { T::Reflect(tb); })
            T::Reflect(b);
        return &type;
    }

    /// The registered type of that name, or nullptr.
    const ComponentType* Find(std::string_view name) const;

private:
    // The entry of a type being registered, emptied for its fields.
    ComponentType& Begin(const char* name, const std::type_info& cppType,
                         std::unique_ptr<Component> (*create)(), bool isTransform);
    std::unordered_map<std::string, ComponentType> types_;
};

}  // namespace engine

namespace engine {

/// Links the child widgets the component's type declares (TypeBuilder::Child): each field is
/// set from the child at its path, when that child exists. Components call it when they wake.
void LinkChildren(Component& component);

}  // namespace engine

/// Registers a component type declared with ENGINE_COMPONENT. Write it once in the type's .cpp,
/// beside its Reflect: ENGINE_REGISTER_COMPONENT(Badge);
#define ENGINE_REGISTER_COMPONENT(Type)                          \
    const ::engine::ComponentRegistration Type::kRegistration {  \
        ::engine::ComponentRegistry::Instance().Register<Type>() \
    }

/// Registers a base of other component types: it names the fields its subclasses inherit and
/// is never placed by documents or copied on its own.
#define ENGINE_REGISTER_BASE_COMPONENT(Type)                                           \
    const ::engine::ComponentRegistration Type::kRegistration {                        \
        ::engine::ComponentRegistry::Instance().Register<Type, /*kPlaceable=*/false>() \
    }
