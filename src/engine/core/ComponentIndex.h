#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;

// The components of one exact type (see ComponentIndex).
struct ComponentSet {
    // Registered and not yet destroyed.
    std::vector<Component*> members;
    // Of those, the ones enabled and active in hierarchy.
    std::vector<Component*> enabled;
    // Changes whenever either list changes.
    std::uint64_t version = 0;
    // Whether this type feeds layout (a graphic, a layout group, fitter or element).
    bool layoutInput = false;
    // Per queried type (see ComponentIndex::QueryId): -1 not known yet, 0 no, 1 yes.
    std::vector<std::int8_t> isA;
    // Per queried interface type (not derived from Component) that members are: where the
    // interface stands in a member, from its Component part. Every member has this exact type,
    // so the place is the same in all of them.
    std::vector<std::ptrdiff_t> interfaceOffset;
};

// The live components of the world by their exact type, kept as components come and go, so that
// a module or a find visits only the components of the types it asks for and never walks the
// world. An implementation detail of World: the order inside a set is not meaningful.
class ComponentIndex {
public:
    ComponentIndex();
    ~ComponentIndex();
    ComponentIndex(const ComponentIndex&) = delete;
    ComponentIndex& operator=(const ComponentIndex&) = delete;

    void Add(Component& component);
    void Remove(Component& component);
    // Follows the component's enabled-and-active state.
    void SetEnabled(Component& component, bool enabled);

    // The sets of T and of every type derived from T (T may be an interface).
    template <class T>
    const std::vector<ComponentSet*>& SetsOf() {
        return Match(QueryId<T>(),
                     [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
    }
    // A number for each type that components are asked to be, the same in every world.
    template <class T>
    static std::size_t QueryId() {
        static const std::size_t query = NewQuery();
        return query;
    }
    // dynamic_cast<T*>(component), answered once per exact type and then from memory (for an
    // interface T, with the interface's place in that type).
    template <class T, class C>
    static T* Cast(C* component) {
        ComponentSet* set = SetOf(component);
        if (!set)
            return dynamic_cast<T*>(component);
        const std::size_t query = QueryId<T>();
        if (set->isA.size() <= query)
            set->isA.resize(query + 1, -1);
        std::int8_t& known = set->isA[query];
        if constexpr (std::is_base_of_v<Component, T>) {
            if (known < 0)
                known = dynamic_cast<T*>(component) != nullptr;
            return known ? static_cast<T*>(component) : nullptr;
        } else {
            using Byte = std::conditional_t<std::is_const_v<C>, const char, char>;
            if (known < 0) {
                T* found = dynamic_cast<T*>(component);
                known = found != nullptr;
                if (found) {
                    if (set->interfaceOffset.size() <= query)
                        set->interfaceOffset.resize(query + 1, 0);
                    set->interfaceOffset[query] =
                        reinterpret_cast<Byte*>(found) - reinterpret_cast<Byte*>(component);
                }
                return found;
            }
            if (!known)
                return nullptr;
            return reinterpret_cast<T*>(reinterpret_cast<Byte*>(component) +
                                        set->interfaceOffset[query]);
        }
    }
    // A number that changes whenever a set of SetsOf<T>() changes or a new such set appears.
    template <class T>
    std::uint64_t VersionOf() {
        std::uint64_t v = sets_.size();
        for (const ComponentSet* s : SetsOf<T>())
            v += s->version;
        return v;
    }
    // Every enabled component of T (any order), as T*. The visitor must not enable, disable,
    // add or destroy components of T.
    template <class T, class F>
    void ForEachEnabled(F&& visit) {
        for (ComponentSet* s : SetsOf<T>()) {
            for (std::size_t i = 0; i < s->enabled.size(); ++i) {
                if constexpr (std::is_base_of_v<Component, T>)
                    visit(static_cast<T*>(s->enabled[i]));
                else
                    visit(dynamic_cast<T*>(s->enabled[i]));
            }
        }
    }

private:
    static ComponentSet* SetOf(const Component* component);
    // Each queried type gets a number once per process; the answer is kept per world.
    static std::size_t NewQuery();
    const std::vector<ComponentSet*>& Match(std::size_t query, bool (*test)(const Component*));

    struct Query {
        std::vector<ComponentSet*> matching;
        std::vector<ComponentSet*> untested;  // empty when last looked at: no member to test
        std::size_t seen = 0;
    };
    std::vector<std::unique_ptr<ComponentSet>> sets_;
    std::unordered_map<const std::type_info*, ComponentSet*> byTypeInfo_;  // fast path
    std::unordered_map<std::type_index, ComponentSet*> byType_;
    std::vector<Query> queries_;
};

}  // namespace engine
