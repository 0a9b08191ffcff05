/*
 * Checks how the level records pass between JSON and memory, and the small helpers that go with
 * them. Most tests read a JSON text through one shared helper and look at the fields, while others
 * build records by hand to test comparison and writing. They fix the exact key names, the values
 * left by missing fields and the key order, on which existing tables and written levels depend.
 */
#include "game/level/LevelRecords.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The record is created before the JSON is applied, so a field missing from the text keeps the
// value its type starts with. A parse error is reported but does not stop the test.
template <class T>
T Read(std::string_view text) {
    engine::JsonParseResult parsed = engine::JsonParse(text);
    EXPECT_TRUE(parsed.Ok()) << parsed.Error;
    T record;
    engine::JsonRead(parsed.Value, record);
    return record;
}

TEST(LevelRecords, LevelReadsMissingFieldsAsTheirInitialValues) {
    const LevelData level = Read<LevelData>(R"({"Id":7,"Duration":90,"Hard":2,"Items":[{"Name":"?","Num":3}]})");
    EXPECT_EQ(level.Id, 7);
    EXPECT_EQ(level.Hard, LevelHardness::ExtremeHard);
    EXPECT_EQ(level.Scale, 0);
    EXPECT_EQ(level.Ver, "");
    EXPECT_TRUE(level.Targets.empty());
    ASSERT_EQ(level.Items.size(), 1u);
    EXPECT_EQ(level.Items[0].Name, "?");
}

// Each variant is a copy of one level with a single change, so a wrong answer points to that
// field. Scale does not take part in the comparison, the order of the items does, and null equals
// nothing.
TEST(LevelRecords, LevelEquality) {
    LevelData a;
    a.Ver = "1.0.0";
    a.Id = 4;
    a.Duration = 60;
    a.Items = {{"family_apple_red", 3}, {"family_cup_blue", 6}};
    a.Targets = {{"family_donut_pink", 9}};

    LevelData onlyScale = a;
    onlyScale.Scale = 5;
    EXPECT_TRUE(a.Equals(&onlyScale));

    LevelData reordered = a;
    std::swap(reordered.Items[0], reordered.Items[1]);
    EXPECT_FALSE(a.Equals(&reordered));

    LevelData fewer = a;
    fewer.Targets.clear();
    EXPECT_FALSE(a.Equals(&fewer));

    LevelData otherVer = a;
    otherVer.Ver = "1.0.1";
    EXPECT_FALSE(a.Equals(&otherVer));
    EXPECT_FALSE(a.Equals(nullptr));
}

TEST(LevelRecords, WriterEmitsEveryFieldInOrderWithEnumsAsNumbers) {
    LevelData level;
    level.Hard = LevelHardness::Hard;
    const engine::Json json = engine::JsonWrite(level);
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    // This order is not alphabetical, so the JSON object has to keep its keys in the order they
    // were inserted.
    EXPECT_EQ(keys, (std::vector<std::string>{"Ver", "Id", "Duration", "Hard", "Ratio", "Fail", "Scale", "Items", "Targets"}));
    EXPECT_EQ(json["Hard"], 1);
    // An empty list must come out as an empty array, not as null or a missing key.
    EXPECT_TRUE(json["Targets"].is_array());
}

TEST(LevelRecords, TablesKeepTheirOwnKeys) {
    EXPECT_TRUE(Read<LevelTargets>(R"({"Targets":["a","b"]})").Targetrs.empty());
    EXPECT_EQ(Read<LevelTargets>(R"({"Targetrs":["a","b"]})").Targetrs.size(), 2u);
    EXPECT_EQ(Read<EntityListConfig>(R"({"List":[{"id":"family_x","Type":1,"Tags":["red"]}]})").List[0].id, "family_x");

    // A null Default reads as absent, while an object with some fields is present and fills the
    // rest with initial values, such as Scale 1.
    const AdjustEntityDataList noDefault = Read<AdjustEntityDataList>(R"({"Default":null,"List":[{"Name":"a"}]})");
    EXPECT_FALSE(noDefault.Default.has_value());
    ASSERT_EQ(noDefault.List.size(), 1u);
    EXPECT_EQ(noDefault.List[0].Scale, 1.0f);
    const AdjustEntityDataList withDefault = Read<AdjustEntityDataList>(R"({"Default":{"PosY":0.5}})");
    ASSERT_TRUE(withDefault.Default.has_value());
    EXPECT_EQ(withDefault.Default->PosY, 0.5f);
    EXPECT_EQ(withDefault.Default->Scale, 1.0f);
}

TEST(LevelRecords, EntityLooksReadShapeNamesAndColours) {
    for (EntityShape shape : {EntityShape::Box, EntityShape::Sphere, EntityShape::Cylinder, EntityShape::Capsule,
                              EntityShape::Cone, EntityShape::Torus})
        EXPECT_EQ(EntityShapeFromName(EntityShapeName(shape)), shape) << EntityShapeName(shape);
    EXPECT_EQ(EntityShapeFromName("cone"), EntityShape::Cone);
    EXPECT_FALSE(EntityShapeFromName("Cone"));
    EXPECT_FALSE(EntityShapeFromName(""));

    // A colour is "#" and exactly six hex digits in either case. Black is a valid 0 and must stay
    // distinct from the empty result for bad text.
    const std::pair<const char*, std::optional<int>> colours[] = {
        {"#D7263D", 0xD7263D}, {"#d7263d", 0xD7263D}, {"#000000", 0}, {"D7263D", std::nullopt},
        {"#D7263", std::nullopt}, {"#D7263DF", std::nullopt}, {"#GG0000", std::nullopt},
    };
    for (const auto& [text, rgb] : colours) EXPECT_EQ(ParseEntityColor(text), rgb) << text;

    const EntityConfig entity = Read<EntityConfig>(R"({"id":"family_x","Shape":"torus","Color":"#FF8800","Size":[1,0.3,1]})");
    EXPECT_EQ(entity.Shape, "torus");
    EXPECT_EQ(entity.Size, (std::vector<float>{1.0f, 0.3f, 1.0f}));
}

}  // namespace
}  // namespace game
