// Reading and writing plain records as JSON, forgiving on input: a missing or mistyped field reads
// as its default and never throws; unknown fields are ignored.
//
// What counts as the right type:
//   bool                 true/false only (not 0/1, not "true")
//   integers, enums      integers within the target's range; also a whole-valued float (3.0 reads
//                        as 3, since other encoders write whole numbers so), never 3.5 or "3"
//   float, double        any number; a float field given a finite value beyond float range is mistyped
//   std::string          strings only
//   std::vector<T>       an array whose every element reads as T; one bad element makes the whole
//                        field mistyped, so a list is never silently shortened
//   Json                 anything
//   records              an object, read field by field onto the default
// Enums are written as their numbers; floats are written by their shortest decimal text, so a
// float 0.1 is written 0.1, not 0.10000000149011612.
//
// A record declares its fields once, next to its definition, in the same namespace:
//   struct Reward { int Coins = 0; std::string Item = "none"; };
//   TRAYFALL_JSON_RECORD(Reward, Coins, Item)
// and then reads with JsonRead(json, reward) or JsonGet(json, "Reward", Reward{}) and writes with
// JsonWrite(reward). The JSON keys are the field names.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json/Json.h"

namespace engine {

namespace json_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
bool WholeFloatTo(double d, T& out) {
    if (!std::isfinite(d) || d != std::trunc(d)) return false;
    // Bounds as exact powers of two: [min, max + 1) is representable where max is not.
    constexpr double upper = 2.0 * static_cast<double>(std::uint64_t{1} << (std::numeric_limits<T>::digits - 1));
    constexpr double lower = std::is_signed_v<T> ? -upper : 0.0;
    if (d < lower || d >= upper) return false;
    out = static_cast<T>(d);
    return true;
}

// The double whose shortest text equals the float's, so the float's intent survives the dump.
inline double FloatAsDouble(float value) {
    if (!std::isfinite(value)) return value;
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    double result = value;
    if (ec == std::errc()) std::from_chars(text, end, result);
    return result;
}

}  // namespace json_detail

// Reads `value` as T; on a type mismatch returns false and leaves `out` untouched.
template <class T>
bool JsonRead(const Json& value, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) return false;
        out = value.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!JsonRead(value, raw)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if (value.is_number_unsigned()) {
            const auto n = value.get<std::uint64_t>();
            if (!std::in_range<T>(n)) return false;
            out = static_cast<T>(n);
            return true;
        }
        if (value.is_number_integer()) {
            const auto n = value.get<std::int64_t>();
            if (!std::in_range<T>(n)) return false;
            out = static_cast<T>(n);
            return true;
        }
        if (value.is_number_float()) return json_detail::WholeFloatTo(value.get<double>(), out);
        return false;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) return false;
        const double d = value.get<double>();
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(d);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) return false;
        out = value.get_ref<const std::string&>();
        return true;
    } else if constexpr (json_detail::IsVector<T>::value) {
        if (!value.is_array()) return false;
        T items;
        items.reserve(value.size());
        for (const auto& element : value) {
            typename T::value_type item{};
            if (!JsonRead(element, item)) return false;
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    } else if constexpr (std::is_same_v<T, Json>) {
        out = value;
        return true;
    } else {
        if (!value.is_object()) return false;
        FromJson(value, out);  // declared by TRAYFALL_JSON_RECORD, found by argument lookup
        return true;
    }
}

// The field `key` of `object` as T, or `fallback` when it is missing or mistyped (or `object` is
// not an object).
template <class T>
T JsonGet(const Json& object, std::string_view key, T fallback) {
    if (!object.is_object()) return fallback;
    auto it = object.find(key);
    if (it != object.end()) JsonRead(*it, fallback);
    return fallback;
}

inline std::string JsonGet(const Json& object, std::string_view key, const char* fallback) {
    return JsonGet<std::string>(object, key, fallback);
}

template <class T>
Json JsonWrite(const T& value) {
    if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return Json(json_detail::FloatAsDouble(value));
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string> || std::is_same_v<T, Json>) {
        return Json(value);
    } else if constexpr (json_detail::IsVector<T>::value) {
        Json items = Json::array();
        for (const auto& item : value) items.push_back(JsonWrite<typename T::value_type>(item));
        return items;
    } else {
        Json object = Json::object();
        ToJson(object, value);  // declared by TRAYFALL_JSON_RECORD
        return object;
    }
}

template <class T>
void JsonPut(Json& object, std::string_view key, const T& value) {
    object[std::string(key)] = JsonWrite(value);
}

}  // namespace engine

#define TRAYFALL_JSON_READ_FIELD(field) record.field = ::engine::JsonGet(json, #field, std::move(record.field));
#define TRAYFALL_JSON_WRITE_FIELD(field) ::engine::JsonPut(json, #field, record.field);

// Declares FromJson and ToJson for a record; use in the record's namespace.
#define TRAYFALL_JSON_RECORD(Type, ...)                                                      \
    [[maybe_unused]] inline void FromJson(const ::engine::Json& json, Type& record) {        \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(TRAYFALL_JSON_READ_FIELD, __VA_ARGS__))   \
    }                                                                                        \
    [[maybe_unused]] inline void ToJson(::engine::Json& json, const Type& record) {          \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(TRAYFALL_JSON_WRITE_FIELD, __VA_ARGS__))  \
    }
