#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/json/JsonRecord.h"
#include "tests/testkit/CommaLocale.h"

namespace engine {
namespace {

enum class Rarity { Common = 0, Rare = 1, Epic = 2 };

struct Reward {
    int Coins = 5;
    std::string Item = "none";
};
TRAYFALL_JSON_RECORD(Reward, Coins, Item)

struct LevelEntry {
    int Id = -1;
    std::int64_t Stamp = 7;
    float Speed = 1.5f;
    double Weight = 0.25;
    bool Hard = false;
    std::string Name = "unnamed";
    Rarity Kind = Rarity::Common;
    std::vector<int> Goals = {1, 2};
    std::vector<std::string> Tags;
    Reward Prize;
    std::vector<Reward> Extras;
};
TRAYFALL_JSON_RECORD(LevelEntry, Id, Stamp, Speed, Weight, Hard, Name, Kind, Goals, Tags, Prize, Extras)

Json Parsed(std::string_view text) {
    JsonParseResult result = JsonParse(text);
    EXPECT_TRUE(result.Ok()) << result.Error;
    return result.Value;
}

TEST(JsonParseTest, ErrorsComeBackWithPosition) {
    struct Case {
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {"", "line 1, column 1"},
        {"{\"a\": 1,}", "line 1, column 9"},
        {"[1, 2", "line 1, column 6"},
        {"{\n  \"a\": 1,\n  \"b\": ]\n}", "line 3, column 8"},
        {"{\"a\": 1} 2", "line 1, column 10"},
        {"\"\\x\"", "line 1, column 3"},
    };
    for (const auto& c : cases) {
        JsonParseResult result = JsonParse(c.text);
        EXPECT_FALSE(result.Ok()) << c.text;
        EXPECT_TRUE(result.Value.is_null()) << c.text;
        EXPECT_NE(result.Error.find(c.where), std::string::npos) << c.text << " -> " << result.Error;
    }
}

TEST(JsonParseTest, KeepsKeyOrderAndNumberKinds) {
    const std::string text =
        R"({"zeta":1,"alpha":1.0,"mid":-3,"big":18446744073709551615,"half":0.5,"tiny":2.5e-05,"list":[3.0,3]})";
    const Json value = Parsed(text);
    EXPECT_TRUE(value["zeta"].is_number_integer());
    EXPECT_TRUE(value["alpha"].is_number_float());
    EXPECT_EQ(JsonDump(value), text);
    EXPECT_EQ(JsonDump(Parsed(JsonDump(value, 2))), text);
}

std::string Nested(int depth, const char* open, const char* close, std::string_view inner = "1") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

TEST(JsonParseTest, NestingBeyondTheLimitIsRefusedBeforeParsing) {
    struct Case {
        const char* name;
        std::string text;
        bool ok;
    };
    const Case cases[] = {
        {"arrays at the limit", Nested(JsonMaxDepth, "[", "]"), true},
        {"objects at the limit", Nested(JsonMaxDepth - 1, "{\"a\":", "}", "{}"), true},
        {"one array too deep", Nested(JsonMaxDepth + 1, "[", "]"), false},
        {"10k arrays", Nested(10000, "[", "]"), false},
        // 1M objects and then a key: the shape that copied every earlier member on each growth.
        {"1M objects then a key", "{\"deep\":" + Nested(1000000, "{\"a\":", "}") + ",\"next\":1}", false},
        {"unclosed brackets count too", std::string(100000, '['), false},
        {"brackets inside strings do not count", "[\"" + std::string(100000, '[') + "\\\"{{{\"]", true},
        {"closers without openers do not go below zero", "]]]]" + Nested(JsonMaxDepth + 1, "[", "]"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JsonParseResult result = JsonParse(c.text);
        EXPECT_EQ(result.Ok(), c.ok) << result.Error;
        EXPECT_EQ(JsonCheckDepth(c.text).empty(), c.ok);
        if (!c.ok) {
            EXPECT_TRUE(result.Value.is_null());
            EXPECT_NE(result.Error.find("nested deeper than 256 levels (at byte "), std::string::npos) << result.Error;
        }
    }
}

TEST(JsonObjectTest, GrowingAnObjectMovesItsMembersInsteadOfCopyingThem) {
    // Built in code, a value may nest far deeper than a parse allows; copying it would recurse once
    // per level and overflow the stack, so each growth of the object around it must move it.
    Json deep = Json::array();
    for (int i = 0; i < 200000; ++i) {
        Json outer = Json::array();
        outer.push_back(std::move(deep));
        deep = std::move(outer);
    }
    Json object = Json::object();
    object["deep"] = std::move(deep);
    for (int i = 0; i < 40; ++i) object["k" + std::to_string(i)] = i;
    object.emplace("emplaced", 1);
    const Json more = {{"inserted", 2}, {"a", 1}};
    object.insert(more.begin(), more.end());
    object.update(Json{{"b", 2}});
    EXPECT_EQ(object.size(), 45u);
    EXPECT_EQ(object.begin().key(), "deep");
    EXPECT_TRUE(object["deep"].is_array());
    EXPECT_EQ(object["k39"], 39);
    EXPECT_EQ((std::prev(object.end())).key(), "b");
}

TEST(JsonDumpTest, NeverThrowsOnBadUtf8) {
    Json value = {{"name", std::string("ok\xff")}};
    EXPECT_EQ(JsonDump(value), "{\"name\":\"ok\xEF\xBF\xBD\"}");
}

TEST(JsonDumpTest, NumbersIgnoreTheLocale) {
    testkit::CommaLocale locale;
    if (!locale.Active()) GTEST_SKIP() << "no locale with a decimal comma is installed (e.g. de_DE.UTF-8)";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5");  // the locale really is in force

    const Json value = Parsed(R"({"a":1.5,"b":1.0,"c":-2.25e-07,"d":3})");
    EXPECT_EQ(value["a"].get<double>(), 1.5);
    EXPECT_EQ(JsonDump(value), R"({"a":1.5,"b":1.0,"c":-2.25e-07,"d":3})");
    Json written;
    JsonPut(written, "f", 0.1f);
    EXPECT_EQ(JsonDump(written), R"({"f":0.1})");
}

TEST(JsonGetTest, ScalarsFallBackWhenMissingOrMistyped) {
    const Json j = Parsed(R"({
        "int": 42, "neg": -7, "whole": 3.0, "frac": 3.5, "huge": 3000000000, "str": "9", "flag": true,
        "one": 1, "dbl": 0.25, "beyondFloat": 1e300, "text": "hi", "null": null, "arr": [1], "obj": {}
    })");
    // int
    EXPECT_EQ(JsonGet(j, "int", 0), 42);
    EXPECT_EQ(JsonGet(j, "neg", 0), -7);
    EXPECT_EQ(JsonGet(j, "whole", 0), 3);
    EXPECT_EQ(JsonGet(j, "frac", 0), 0);
    EXPECT_EQ(JsonGet(j, "huge", 0), 0);  // beyond int
    EXPECT_EQ(JsonGet(j, "str", 0), 0);
    EXPECT_EQ(JsonGet(j, "flag", 0), 0);
    EXPECT_EQ(JsonGet(j, "null", 0), 0);
    EXPECT_EQ(JsonGet(j, "missing", 11), 11);
    // other integer widths
    EXPECT_EQ(JsonGet<std::int64_t>(j, "huge", 0), 3000000000);
    EXPECT_EQ(JsonGet<std::uint32_t>(j, "neg", 5), 5u);
    EXPECT_EQ(JsonGet<std::uint8_t>(j, "int", 0), 42);
    // bool
    EXPECT_TRUE(JsonGet(j, "flag", false));
    EXPECT_FALSE(JsonGet(j, "one", false));
    EXPECT_TRUE(JsonGet(j, "text", true));
    // float and double take integers too
    EXPECT_EQ(JsonGet(j, "dbl", 0.0f), 0.25f);
    EXPECT_EQ(JsonGet(j, "int", 0.0), 42.0);
    EXPECT_EQ(JsonGet(j, "beyondFloat", 2.0f), 2.0f);
    EXPECT_EQ(JsonGet(j, "beyondFloat", 2.0), 1e300);
    EXPECT_EQ(JsonGet(j, "text", 2.0), 2.0);
    // string
    EXPECT_EQ(JsonGet(j, "text", "x"), "hi");
    EXPECT_EQ(JsonGet(j, "int", "x"), "x");
    EXPECT_EQ(JsonGet(j, "arr", std::string("x")), "x");
    EXPECT_EQ(JsonGet(j, "missing", "x"), "x");
    // not an object at all
    EXPECT_EQ(JsonGet(j["arr"], "int", 8), 8);
}

TEST(JsonGetTest, WholeFloatsAtTheIntegerLimits) {
    const Json j = Parsed(R"({"max8": 127.0, "over8": 128.0, "min8": -128.0, "under8": -129.0,
                             "twoTo63": 9.223372036854775808e18, "twoTo64": 1.8446744073709551616e19})");
    EXPECT_EQ(JsonGet<std::int8_t>(j, "max8", 0), 127);
    EXPECT_EQ(JsonGet<std::int8_t>(j, "over8", 0), 0);
    EXPECT_EQ(JsonGet<std::int8_t>(j, "min8", 0), -128);
    EXPECT_EQ(JsonGet<std::int8_t>(j, "under8", 0), 0);
    EXPECT_EQ(JsonGet<std::int64_t>(j, "twoTo63", 1), 1);
    EXPECT_EQ(JsonGet<std::uint64_t>(j, "twoTo63", 1), std::uint64_t{1} << 63);
    EXPECT_EQ(JsonGet<std::uint64_t>(j, "twoTo64", 1), 1u);
}

TEST(JsonGetTest, VectorsNeedEveryElementRight) {
    const Json j = Parsed(R"({"ints": [1, 2, 3.0], "mixed": [1, "2"], "floats": [1, 0.5], "names": ["a", "b"],
                             "flags": [true, false], "notList": 5, "empty": [], "big": [1, 5000000000]})");
    const std::vector<int> fallback = {9};
    EXPECT_EQ(JsonGet(j, "ints", fallback), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(JsonGet(j, "mixed", fallback), fallback);
    EXPECT_EQ(JsonGet(j, "notList", fallback), fallback);
    EXPECT_EQ(JsonGet(j, "empty", fallback), std::vector<int>{});
    EXPECT_EQ(JsonGet(j, "big", fallback), fallback);
    EXPECT_EQ(JsonGet(j, "big", std::vector<std::int64_t>{}), (std::vector<std::int64_t>{1, 5000000000}));
    EXPECT_EQ(JsonGet(j, "floats", std::vector<double>{}), (std::vector<double>{1.0, 0.5}));
    EXPECT_EQ(JsonGet(j, "floats", std::vector<float>{}), (std::vector<float>{1.0f, 0.5f}));
    EXPECT_EQ(JsonGet(j, "names", std::vector<std::string>{}), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(JsonGet(j, "ints", std::vector<std::string>{"z"}), std::vector<std::string>{"z"});
    EXPECT_EQ(JsonGet(j, "flags", std::vector<bool>{}), (std::vector<bool>{true, false}));
}

TEST(JsonRecordTest, MissingAndMistypedFieldsKeepDefaults) {
    LevelEntry entry;
    ASSERT_TRUE(JsonRead(Parsed(R"({
        "Id": 12, "Stamp": "late", "Speed": 2, "Weight": null, "Hard": 1, "Name": "Forest",
        "Kind": 2, "Goals": [4, "x"], "Tags": ["a"], "Prize": {"Coins": 30, "Item": 4},
        "Extras": [{"Coins": 1}, {"Item": "gem"}], "Unknown": [1, 2, 3]
    })"), entry));

    EXPECT_EQ(entry.Id, 12);
    EXPECT_EQ(entry.Stamp, 7);         // mistyped
    EXPECT_EQ(entry.Speed, 2.0f);      // an integer for a float is fine
    EXPECT_EQ(entry.Weight, 0.25);     // null
    EXPECT_FALSE(entry.Hard);          // 1 is not a bool
    EXPECT_EQ(entry.Name, "Forest");
    EXPECT_EQ(entry.Kind, Rarity::Epic);
    EXPECT_EQ(entry.Goals, (std::vector<int>{1, 2}));  // one bad element
    EXPECT_EQ(entry.Tags, std::vector<std::string>{"a"});
    EXPECT_EQ(entry.Prize.Coins, 30);
    EXPECT_EQ(entry.Prize.Item, "none");  // mistyped inside the nested record
    ASSERT_EQ(entry.Extras.size(), 2u);
    EXPECT_EQ(entry.Extras[0].Coins, 1);
    EXPECT_EQ(entry.Extras[0].Item, "none");
    EXPECT_EQ(entry.Extras[1].Coins, 5);
    EXPECT_EQ(entry.Extras[1].Item, "gem");

    LevelEntry untouched;
    untouched.Name = "kept";
    EXPECT_FALSE(JsonRead(Parsed("[1, 2]"), untouched));
    EXPECT_EQ(untouched.Name, "kept");
    EXPECT_EQ(JsonGet(Parsed(R"({"Prize": "gold"})"), "Prize", Reward{}).Coins, 5);
}

TEST(JsonRecordTest, WritesInDeclarationOrderAndReadsBack) {
    LevelEntry entry;
    entry.Id = 3;
    entry.Stamp = 1234567890123;
    entry.Speed = 0.1f;
    entry.Weight = 1.0;
    entry.Kind = Rarity::Rare;
    entry.Tags = {"x", "y"};
    entry.Prize = {10, "key"};
    entry.Extras = {{2, "a"}};

    const std::string text = JsonDump(JsonWrite(entry));
    EXPECT_EQ(text,
              R"({"Id":3,"Stamp":1234567890123,"Speed":0.1,"Weight":1.0,"Hard":false,"Name":"unnamed","Kind":1,)"
              R"("Goals":[1,2],"Tags":["x","y"],"Prize":{"Coins":10,"Item":"key"},"Extras":[{"Coins":2,"Item":"a"}]})");

    LevelEntry back;
    back.Goals.clear();
    ASSERT_TRUE(JsonRead(Parsed(text), back));
    EXPECT_EQ(back.Speed, 0.1f);
    EXPECT_EQ(back.Stamp, entry.Stamp);
    EXPECT_EQ(back.Kind, Rarity::Rare);
    EXPECT_EQ(back.Goals, entry.Goals);
    EXPECT_EQ(JsonDump(JsonWrite(back)), text);
}

}  // namespace
}  // namespace engine
