// The name tables of the platform's enumerations, whose members are numbered 0, 1, 2, ... in
// order: the name of a number and the member of a name. Names are matched exactly (ordinal,
// case-sensitive), because they are sent to analytics and used as configuration keys.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace game {

template <class E, std::size_t N>
constexpr std::string_view NameInTable(const std::array<std::string_view, N>& names, E value) {
    const auto index = static_cast<long long>(value);
    return index >= 0 && index < static_cast<long long>(N) ? names[static_cast<std::size_t>(index)] : std::string_view();
}

template <class E, std::size_t N>
constexpr std::optional<E> ValueInTable(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

}  // namespace game
