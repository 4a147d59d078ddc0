#pragma once

// The names of an enumeration's values, so that documents can write "alignment":
// "MiddleCenter" instead of 4. Light: include it next to the enumeration it names.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

/// Specialised by ENGINE_ENUM_NAMES for an enumeration whose values documents may name; an
/// enumeration without names reads from its number only.
template <class E>
struct EnumNames {
    static constexpr bool kDeclared = false;
};

namespace detail {

/// Splits "A, B, C" (the text of the enumerator list) into its names.
template <std::size_t N>
constexpr std::array<std::string_view, N> SplitEnumNames(std::string_view list) {
    std::array<std::string_view, N> names{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < N; ++i) {
        while (at < list.size() && (list[at] == ',' || list[at] == ' '))
            ++at;
        std::size_t end = at;
        while (end < list.size() && list[end] != ',' && list[end] != ' ')
            ++end;
        names[i] = list.substr(at, end - at);
        at = end;
    }
    return names;
}

template <class E, std::size_t N>
constexpr std::array<std::int64_t, N> EnumNumbers(const std::array<E, N>& values) {
    std::array<std::int64_t, N> numbers{};
    for (std::size_t i = 0; i < N; ++i)
        numbers[i] = static_cast<std::int64_t>(values[i]);
    return numbers;
}

}  // namespace detail

}  // namespace engine

/// Declares the names documents may use for the values of enumeration `E` (fully qualified),
/// listed as its enumerators: ENGINE_ENUM_NAMES(engine::TextAnchor, UpperLeft, UpperCenter, ...).
/// Use it at global scope, after the enumeration. Numbers still read.
#define ENGINE_ENUM_NAMES(E, ...)                                                           \
    template <>                                                                             \
    struct engine::EnumNames<E> {                                                           \
        static constexpr bool kDeclared = true;                                             \
        static constexpr auto Values() {                                                    \
            using enum E;                                                                   \
            return std::array{__VA_ARGS__};                                                 \
        }                                                                                   \
        static constexpr auto Numbers() { return ::engine::detail::EnumNumbers(Values()); } \
        static constexpr auto Names() {                                                     \
            return ::engine::detail::SplitEnumNames<Values().size()>(#__VA_ARGS__);         \
        }                                                                                   \
    }
