// Readers for template property values. Each gives nothing when the key is missing or holds the
// wrong type, so a reader sets only what a template states and everything else keeps its default.
// Vectors are arrays ([x, y]); colours are "#RRGGBB[AA]" or [r, g, b, a] in 0..1; enums are a
// number or the enumerator's name.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine::TemplateProperties {

std::optional<bool> Bool(const nlohmann::json& p, const char* key);
std::optional<float> Float(const nlohmann::json& p, const char* key);
std::optional<int> Int(const nlohmann::json& p, const char* key);
std::optional<std::string> String(const nlohmann::json& p, const char* key);
std::optional<Vector2> Vec2(const nlohmann::json& p, const char* key);
// Two numbers leave z at 1.
std::optional<Vector3> Vec3(const nlohmann::json& p, const char* key);
std::optional<Vector4> Vec4(const nlohmann::json& p, const char* key);
std::optional<Color> ColorValue(const nlohmann::json& p, const char* key);
// The index of the enumerator, by number or by name in `names`.
std::optional<int> EnumIndex(const nlohmann::json& p, const char* key, std::initializer_list<std::string_view> names);

template <class E>
std::optional<E> Enum(const nlohmann::json& p, const char* key, std::initializer_list<std::string_view> names) {
    auto i = EnumIndex(p, key, names);
    return i ? std::optional<E>(static_cast<E>(*i)) : std::nullopt;
}

}  // namespace engine::TemplateProperties
