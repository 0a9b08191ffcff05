// Composite formatting, the way the game's texts are written: "{0} of {1}", "{0:D2}:{1:D2}".
// A format item is {index} or {index:pattern}; "{{" and "}}" stand for literal braces. Patterns:
//   Dn  integer, zero-padded to n digits ("-05" for -5 with D2)
//   Xn  integer in upper-case hex (x: lower case), zero-padded; negatives in two's complement
//   Fn  fixed point with n decimals (2 when n is left out)
// Other patterns are ignored, and a pattern that does not fit the value (D on a text) prints it plainly.
// A missing index or a malformed item throws std::invalid_argument.
//
// Values print as the game expects: bools as True/False, null as nothing, floats in their
// shortest round-trip form, enumerations by member name where the enumeration has an
// `EnumName(E)` function (else by number), objects by name, and any type with a ToString().
#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Value.h"

namespace game {

// The text of one value as a format item without pattern prints it.
std::string ToText(const engine::Value& value);

// Formats over values already boxed (an argument array: `FormatCompositeValues(f, args.Values())`).
std::string FormatCompositeValues(std::string_view format, std::span<const engine::Value> args);

template <class A>
engine::Value ToFormatValue(const A& a) {
    using T = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<T, engine::Value>) {
        return a;
    } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
        return {};
    } else if constexpr (std::is_same_v<T, bool>) {
        return engine::Value(a);
    } else if constexpr (std::is_same_v<T, char>) {
        return engine::Value(std::string(1, a));
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (requires { EnumName(a); }) return engine::Value(std::string(EnumName(a)));
        else return engine::Value(static_cast<int64_t>(a));
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T> && sizeof(T) <= sizeof(int)) return engine::Value(static_cast<int>(a));
        else if constexpr (std::is_unsigned_v<T> && sizeof(T) < sizeof(int)) return engine::Value(static_cast<int>(a));
        else return engine::Value(static_cast<int64_t>(a));
    } else if constexpr (std::is_same_v<T, float>) {
        return engine::Value(a);
    } else if constexpr (std::is_floating_point_v<T>) {
        return engine::Value(static_cast<double>(a));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return engine::Value(std::string(std::string_view(a)));
    } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<engine::Object, std::remove_cv_t<std::remove_pointer_t<T>>>) {
        return engine::Value(const_cast<std::remove_cv_t<std::remove_pointer_t<T>>*>(a));
    } else if constexpr (requires { { a.ToString() } -> std::convertible_to<std::string>; }) {
        return engine::Value(std::string(a.ToString()));
    } else {
        static_assert(sizeof(T) == 0, "FormatComposite: this argument type has no text form");
    }
}

template <class... A>
std::string FormatComposite(std::string_view format, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return FormatCompositeValues(format, {});
    } else {
        const engine::Value values[] = {ToFormatValue(args)...};
        return FormatCompositeValues(format, values);
    }
}

}  // namespace game
