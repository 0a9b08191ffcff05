/*
 * Reads typed values out of a JSON object without throwing on a missing key or a wrong type. Every
 * reader fetches its value through Get and tests the type before converting; the vector and colour
 * readers share Numbers for their arrays. An empty optional covers both absence and a bad value,
 * so callers cannot tell the two apart.
 */
#include "engine/ui/TemplateProperties.h"

namespace engine::TemplateProperties {

using nlohmann::json;

namespace {
// The pointer refers into `p` and is valid only while `p` lives unchanged. A JSON null is returned
// as a value, which the type tests then refuse.
const json* Get(const json& p, const char* key) {
    if (!p.is_object()) return nullptr;
    auto it = p.find(key);
    return it == p.end() ? nullptr : &*it;
}

// Length bounds are inclusive, and a single non-number rejects the whole array.
bool Numbers(const json& v, std::size_t min, std::size_t max) {
    if (!v.is_array() || v.size() < min || v.size() > max) return false;
    for (const json& e : v)
        if (!e.is_number()) return false;
    return true;
}
}  // namespace

std::optional<bool> Bool(const json& p, const char* key) {
    const json* v = Get(p, key);
    return v && v->is_boolean() ? std::optional<bool>(v->get<bool>()) : std::nullopt;
}

std::optional<float> Float(const json& p, const char* key) {
    const json* v = Get(p, key);
    // Whole numbers are accepted too, so 2 reads as 2.0.
    return v && v->is_number() ? std::optional<float>(v->get<float>()) : std::nullopt;
}

std::optional<int> Int(const json& p, const char* key) {
    const json* v = Get(p, key);
    // Stricter than Float: 3.0 is stored as a floating-point number and gives nothing.
    return v && v->is_number_integer() ? std::optional<int>(v->get<int>()) : std::nullopt;
}

std::optional<std::string> String(const json& p, const char* key) {
    const json* v = Get(p, key);
    return v && v->is_string() ? std::optional<std::string>(v->get<std::string>()) : std::nullopt;
}

std::optional<Vector2> Vec2(const json& p, const char* key) {
    const json* v = Get(p, key);
    if (!v || !Numbers(*v, 2, 2)) return std::nullopt;
    return Vector2{(*v)[0].get<float>(), (*v)[1].get<float>()};
}

std::optional<Vector3> Vec3(const json& p, const char* key) {
    const json* v = Get(p, key);
    if (!v || !Numbers(*v, 2, 3)) return std::nullopt;
    // For a scale, [2, 2] becomes (2, 2, 1), which leaves depth unscaled.
    return Vector3{(*v)[0].get<float>(), (*v)[1].get<float>(), v->size() == 3 ? (*v)[2].get<float>() : 1.0f};
}

std::optional<Vector4> Vec4(const json& p, const char* key) {
    const json* v = Get(p, key);
    if (!v || !Numbers(*v, 4, 4)) return std::nullopt;
    return Vector4{(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(), (*v)[3].get<float>()};
}

std::optional<Color> ColorValue(const json& p, const char* key) {
    const json* v = Get(p, key);
    if (!v) return std::nullopt;
    if (v->is_string()) {
        Color c;
        if (Color::TryParseHtml(v->get<std::string>().c_str(), c)) return c;
        return std::nullopt;
    }
    if (!Numbers(*v, 3, 4)) return std::nullopt;
    // Three numbers mean an opaque colour, since alpha defaults to 1.
    return Color{(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(), v->size() == 4 ? (*v)[3].get<float>() : 1.0f};
}

std::optional<int> EnumIndex(const json& p, const char* key, std::initializer_list<std::string_view> names) {
    const json* v = Get(p, key);
    if (!v) return std::nullopt;
    if (v->is_number_integer()) {
        int i = v->get<int>();
        // With three names, 0 to 2 are valid and 3 or -1 gives nothing, so an enum cast from the
        // result stays within the list.
        return i >= 0 && i < static_cast<int>(names.size()) ? std::optional<int>(i) : std::nullopt;
    }
    if (!v->is_string()) return std::nullopt;
    std::string s = v->get<std::string>();
    int i = 0;
    for (std::string_view n : names) {
        // The match is exact, including case; the position in `names` must equal the enumerator's
        // value.
        if (n == s) return i;
        ++i;
    }
    return std::nullopt;
}

}  // namespace engine::TemplateProperties
