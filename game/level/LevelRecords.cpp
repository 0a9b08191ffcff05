/*
 * Turns the values of the level content into text and back: enumerators and shapes to names, shape
 * names and colour texts to values, the pose table from and to JSON. It also compares two levels.
 * The lookups report an unknown input by an empty name or an empty optional, so the caller has to
 * test the result.
 */
#include "game/level/LevelRecords.h"

#include <array>
#include <utility>

namespace game {

namespace {

bool SameEntries(const std::vector<LevelEntityInfo>& a, const std::vector<LevelEntityInfo>& b) {
    // Must come first: the loop below indexes b by the positions of a.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!a[i].Equals(b[i])) return false;
    return true;
}

// Both shape lookups walk this one table, so they cannot disagree. Keep the 6 in step with the
// rows: a larger number would add a zero-filled pair, Box with an empty name, and an empty text
// would then read as Box.
constexpr std::array<std::pair<EntityShape, std::string_view>, 6> kShapeNames = {{
    {EntityShape::Box, "box"},
    {EntityShape::Sphere, "sphere"},
    {EntityShape::Cylinder, "cylinder"},
    {EntityShape::Capsule, "capsule"},
    {EntityShape::Cone, "cone"},
    {EntityShape::Torus, "torus"},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string_view EnumName(LevelHardness value) {
    switch (value) {
        case LevelHardness::Normal: return "Normal";
        case LevelHardness::Hard: return "Hard";
        case LevelHardness::ExtremeHard: return "ExtremeHard";
    }
    // Reached by a number cast to the enum that has no enumerator, such as 7.
    return "";
}

std::string_view EnumName(LevelMode value) {
    switch (value) {
        case LevelMode::Normal: return "Normal";
        case LevelMode::Challenge: return "Challenge";
        case LevelMode::Round: return "Round";
        case LevelMode::Try: return "Try";
    }
    return "";
}

std::string_view EnumName(EntitySpecialType value) {
    switch (value) {
        case EntitySpecialType::Normal: return "Normal";
        case EntitySpecialType::Coin: return "Coin";
        case EntitySpecialType::CollectEntity: return "CollectEntity";
        case EntitySpecialType::Lighting: return "Lighting";
        case EntitySpecialType::AddTime: return "AddTime";
    }
    return "";
}

std::string_view EnumName(GenerateMode value) {
    switch (value) {
        case GenerateMode::None: return "None";
        case GenerateMode::Free: return "Free";
        case GenerateMode::Theme: return "Theme";
        case GenerateMode::Random: return "Random";
    }
    return "";
}

std::string_view EntityShapeName(EntityShape shape) {
    for (const auto& [value, name] : kShapeNames)
        if (value == shape) return name;
    return "";
}

std::optional<EntityShape> EntityShapeFromName(std::string_view name) {
    for (const auto& [value, shapeName] : kShapeNames)
        if (shapeName == name) return value;
    return std::nullopt;
}

std::optional<int> ParseEntityColor(std::string_view text) {
    if (text.size() != 7 || text.front() != '#') return std::nullopt;
    int rgb = 0;
    for (char c : text.substr(1)) {
        const int digit = HexDigit(c);
        if (digit < 0) return std::nullopt;
        // Moves the digits read so far up one hex place. "#FF8000" goes 15, 255, 4088, 65408,
        // 1046528, 16744448, which is 0xFF8000; six digits need 24 bits, so an int cannot
        // overflow.
        rgb = rgb * 16 + digit;
    }
    return rgb;
}

bool LevelData::Equals(const LevelData* other) const {
    if (!other) return false;
    return Id == other->Id && Ver == other->Ver && Hard == other->Hard && Duration == other->Duration &&
           Ratio == other->Ratio && Fail == other->Fail && SameEntries(Targets, other->Targets) &&
           SameEntries(Items, other->Items);
}

void FromJson(const engine::Json& json, AdjustEntityDataList& record) {
    // A missing, null or non-object value leaves record.Default as it was, which is empty for a
    // fresh record.
    if (auto it = json.find("Default"); it != json.end() && it->is_object()) {
        AdjustEntityData fallback;
        engine::JsonRead(*it, fallback);
        record.Default = std::move(fallback);
    }
    record.List = engine::JsonGet(json, "List", std::move(record.List));
}

void ToJson(engine::Json& json, const AdjustEntityDataList& record) {
    // An empty Default is written as an explicit null, which FromJson skips, so it is still empty
    // when read back into a fresh record.
    json["Default"] = record.Default ? engine::JsonWrite(*record.Default) : engine::Json(nullptr);
    engine::JsonPut(json, "List", record.List);
}

}  // namespace game
