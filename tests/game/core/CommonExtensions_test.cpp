#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/CommonExtensions.h"
#include "tests/testkit/TestApp.h"

using engine::DateTime;
using engine::DayOfWeek;
using game::CommonExtensions;
using game::PropType;

namespace {

// The clock time decides which Monday-to-Sunday week a moment belongs to, and the result is the
// midnight of the asked day in that week. With hour 8, Monday 9 March at 07:59:59 still belongs to
// the week of 2 March, whose Friday is the 6th; one second later the Friday is the 13th.
TEST(CommonExtensionsDates, WeekDayInWeekStartsTheWeekAtTheClockTime) {
    // 2026-03-09 is a Monday.
    struct Case {
        DateTime time;
        DayOfWeek day;
        int hour;
        DateTime start;
    };
    const Case cases[] = {
        {DateTime(2026, 3, 9, 7, 59, 59), DayOfWeek::Friday, 8, DateTime(2026, 3, 6)},   // still last week
        {DateTime(2026, 3, 9, 8, 0, 0), DayOfWeek::Friday, 8, DateTime(2026, 3, 13)},    // the new week
        {DateTime(2026, 3, 9, 8, 0, 0), DayOfWeek::Monday, 8, DateTime(2026, 3, 9)},
        {DateTime(2026, 3, 15, 23, 0, 0), DayOfWeek::Monday, 0, DateTime(2026, 3, 9)},   // Sunday is day 7
        {DateTime(2026, 3, 16, 7, 0, 0), DayOfWeek::Sunday, 8, DateTime(2026, 3, 15)},
        {DateTime(2026, 3, 11, 12, 0, 0), DayOfWeek::Monday, 0, DateTime(2026, 3, 9)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommonExtensions::GetWeekDayInWeek(c.time, c.day, c.hour, 0, 0), c.start) << c.time.ToString();
    // Sunday counts as 7 so that it closes the week that Monday opened.
    EXPECT_EQ(CommonExtensions::DayOfWeekNumber(DayOfWeek::Sunday), 7);
    EXPECT_EQ(CommonExtensions::DayOfWeekNumber(DayOfWeek::Monday), 1);
    EXPECT_EQ(CommonExtensions::DayOfWeekNumber(DayOfWeek::Saturday), 6);
}

// The parity comes from whole days since that Monday divided by 7. For 2026-03-09 that is 20517
// days, week 2931, so odd. Dates before the start matter too: week -1 must count as odd, although
// in C++ -1 % 2 is -1 and a comparison with 1 would miss it.
TEST(CommonExtensionsDates, OddWeeksCountFromMondayTheFifthOfJanuary1970) {
    struct Case {
        DateTime time;
        bool odd;
    };
    const Case cases[] = {
        {DateTime(1970, 1, 5), false},
        {DateTime(1970, 1, 11, 23, 59, 59), false},
        {DateTime(1970, 1, 12), true},
        {DateTime(1970, 1, 18, 23, 59, 59), true},
        {DateTime(1970, 1, 19), false},
        {DateTime(2026, 3, 9), true},            // week 2931
        {DateTime(2026, 3, 16), false},
        {DateTime(1970, 1, 4, 12, 0, 0), false},  // less than a day before: day 0, week 0
        {DateTime(1969, 12, 28), true},          // seven days before: week -1
    };
    for (const Case& c : cases) EXPECT_EQ(CommonExtensions::IsOddWeek(c.time), c.odd) << c.time.ToString();
}

TEST(CommonExtensionsDates, DayHelpers) {
    EXPECT_EQ(CommonExtensions::ToUnixSeconds(DateTime(1970, 1, 1, 0, 0, 1, engine::DateTimeKind::Utc)), 1);
    EXPECT_EQ(CommonExtensions::StartOfDay(DateTime(2026, 3, 9, 17, 5, 3)), DateTime(2026, 3, 9));
    // The calendar date counts, not the time between: these two are almost 24 hours apart and
    // match, while the next pair is one second apart and doesn't.
    EXPECT_TRUE(CommonExtensions::IsSameDay(DateTime(2026, 3, 9, 0, 0, 0), DateTime(2026, 3, 9, 23, 59, 59)));
    EXPECT_FALSE(CommonExtensions::IsSameDay(DateTime(2026, 3, 9, 23, 59, 59), DateTime(2026, 3, 10)));
}

TEST(CommonExtensionsKinds, ItemAndProductKinds) {
    EXPECT_TRUE(CommonExtensions::IsPreProp(PropType::PreProp2));
    EXPECT_FALSE(CommonExtensions::IsPreProp(PropType::InfinityPreProp1));
    EXPECT_TRUE(CommonExtensions::IsProp(PropType::Prop1));
    EXPECT_TRUE(CommonExtensions::IsProp(PropType::Prop4));
    EXPECT_FALSE(CommonExtensions::IsProp(PropType::InfinityProp1));
    // The infinity kinds form a group of their own; as the checks above show, they are not also
    // counted as plain props or pre-props.
    for (PropType t : {PropType::InfinityLife, PropType::InfinityPreProp1, PropType::InfinityPreProp2,
                       PropType::InfinityProp1, PropType::InfinityProp4})
        EXPECT_TRUE(CommonExtensions::IsInfinityType(t));
    for (PropType t : {PropType::Life, PropType::Coin, PropType::BuildTicket, PropType::None})
        EXPECT_FALSE(CommonExtensions::IsInfinityType(t));

    // A local enum is enough for these helpers, so they go by the number and not by one fixed
    // product type. The values sit on the edges of the ranges: 6 is still a coin pack and 7 is
    // not, 12 is still a gift package and 13 is not.
    enum class Product { BuyCoin1 = 1, BuyCoin6 = 6, GiftPackage1 = 7, GiftPackage6 = 12, NewbieGift = 13 };
    EXPECT_TRUE(CommonExtensions::IsCoinPack(Product::BuyCoin1));
    EXPECT_TRUE(CommonExtensions::IsCoinPack(Product::BuyCoin6));
    EXPECT_FALSE(CommonExtensions::IsCoinPack(Product::GiftPackage1));
    EXPECT_TRUE(CommonExtensions::IsGiftPackage(Product::GiftPackage6));
    EXPECT_FALSE(CommonExtensions::IsGiftPackage(Product::NewbieGift));
}

// The old prefix is swapped for the new one, a text that already has the new prefix stays as it
// is, and other texts get it put in front. The old prefix has to be tried first: with an empty new
// prefix every text already starts with it, and "a_x" would never become "x". An empty old prefix
// counts as absent, so "a_x" becomes "b_a_x".
TEST(CommonExtensionsTexts, ReplacePrefix) {
    struct Case {
        const char* text;
        const char* oldPrefix;
        const char* newPrefix;
        const char* result;
    };
    const Case cases[] = {
        {"a_x", "a_", "b_", "b_x"}, {"b_x", "a_", "b_", "b_x"}, {"x", "a_", "b_", "b_x"},
        {"a_x", "", "b_", "b_a_x"}, {"a_x", "a_", "", "x"},    {"", "a_", "b_", "b_"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommonExtensions::ReplacePrefix(c.text, c.oldPrefix, c.newPrefix), c.result) << c.text;
}

TEST(CommonExtensionsTexts, FileNamesListsAndRepeats) {
    // Both slash styles separate folders, and only the last dot starts the extension, so
    // "c.tar.gz" keeps "c.tar".
    EXPECT_EQ(CommonExtensions::GetFileNameWithoutExtension("Levels/12.bytes"), "12");
    EXPECT_EQ(CommonExtensions::GetFileNameWithoutExtension("a\\b\\c.tar.gz"), "c.tar");
    EXPECT_EQ(CommonExtensions::GetFileNameWithoutExtension("plain"), "plain");
    EXPECT_EQ(CommonExtensions::GetFileNameWithoutExtension("dir/"), "");
    EXPECT_EQ(CommonExtensions::GetFileNameWithoutExtension(""), "");

    EXPECT_EQ(CommonExtensions::ListToString(std::vector<int>{1, 2, 3}), "[1, 2, 3]");
    EXPECT_EQ(CommonExtensions::ListToString(std::vector<int>{}), "[]");
    // The optional builder is overwritten, not appended to, and ends up equal to the returned
    // text. Enum items print by name.
    std::string builder = "old text";
    const std::array<PropType, 2> kinds = {PropType::Coin, PropType::Prop3};
    EXPECT_EQ(CommonExtensions::ListToString(kinds, &builder), "[Coin, Prop3]");
    EXPECT_EQ(builder, "[Coin, Prop3]");
    EXPECT_EQ(CommonExtensions::ListToString(std::vector<std::string>{"a", "b"}), "[a, b]");
    EXPECT_EQ(CommonExtensions::ListToString(std::vector<float>{0.1f, 2.0f}), "[0.1, 2]");

    // An index outside the list is pulled to the nearest end; an empty list has no end to pull to
    // and gives the default value, 0 for int.
    EXPECT_EQ(CommonExtensions::GetClamped(std::vector<int>{5, 6}, -3), 5);
    EXPECT_EQ(CommonExtensions::GetClamped(std::vector<int>{5, 6}, 9), 6);
    EXPECT_EQ(CommonExtensions::GetClamped(std::vector<int>{}, 0), 0);

    std::string repeated = ">";
    CommonExtensions::AppendRepeat(repeated, "ab", 3);
    // A negative count adds nothing.
    CommonExtensions::AppendRepeat(repeated, "zz", -1);
    EXPECT_EQ(repeated, ">ababab");

    EXPECT_EQ(CommonExtensions::WrapFontMaterial("99", ""), "99");
    EXPECT_EQ(CommonExtensions::WrapFontMaterial("99", "gold"), "<font=\"font_en SDF\" material=\"gold\">99</font>");
}

TEST(CommonExtensionsWidgets, AlphaAndBestFitOnToolkitWidgets) {
    // Holds just the members the widget helpers use, which they find by name, so no toolkit class
    // is needed. Renaming one of these functions would stop the test from compiling.
    struct Label {
        engine::Color color{0.2f, 0.4f, 0.6f, 1};
        bool autoSize = false;
        float fontSize = 36, min = 10, max = 40;
        engine::Color GetColor() const { return color; }
        void SetColor(engine::Color c) { color = c; }
        bool AutoSize() const { return autoSize; }
        float FontSize() const { return fontSize; }
        void SetAutoSizeRange(float lo, float hi) { min = lo, max = hi; }
        void SetAutoSize(bool on) { autoSize = on; }
    } label;
    // The three setters differ in range: SetAlpha stores 1.5 as given, while the clamped and the
    // text form limit the value to 0 to 1. The colour channels must survive each of them.
    CommonExtensions::SetAlpha(&label, 1.5f);
    EXPECT_EQ(label.color, engine::Color(0.2f, 0.4f, 0.6f, 1.5f));
    CommonExtensions::SetAlphaClamped(&label, -2);
    EXPECT_EQ(label.color.a, 0);
    CommonExtensions::SetTextAlpha(&label, 3);
    EXPECT_EQ(label.color.a, 1);
    EXPECT_EQ(CommonExtensions::WithAlpha(engine::Color::Red(), 7).a, 1);

    // The current font size becomes the upper limit, so the text can shrink from 36 down to 2 but
    // not grow.
    CommonExtensions::EnableBestFit(&label);
    EXPECT_TRUE(label.autoSize);
    EXPECT_EQ(label.min, 2);
    EXPECT_EQ(label.max, 36);
    // A smaller size makes a second setup visible: if the call ran again, the maximum would drop
    // to 20.
    label.fontSize = 20;
    CommonExtensions::EnableBestFit(&label);  // already on: left alone
    EXPECT_EQ(label.max, 36);
}

// A base and a derived component let the test tell a lookup that accepts subclasses from one that
// wants the exact type.
struct Base : engine::Component {};
struct Derived : Base {};

TEST(CommonExtensionsObjects, LayersAndComponents) {
    testkit::TestApp app;
    engine::GameObject* root = engine::GameObject::Create("root");
    engine::GameObject* a = engine::GameObject::Create("a", root->transform());
    engine::GameObject* a1 = engine::GameObject::Create("a1", a->transform());
    engine::GameObject* b = engine::GameObject::Create("b", root->transform());
    // Starting at a middle node shows that the change goes down to a1 but neither up to the root
    // nor across to b.
    CommonExtensions::SetLayerRecursively(a->transform(), 9);
    EXPECT_EQ(root->Layer(), 0);
    EXPECT_EQ(a->Layer(), 9);
    EXPECT_EQ(a1->Layer(), 9);
    EXPECT_EQ(b->Layer(), 0);
    CommonExtensions::SetLayer(b, 4);
    EXPECT_EQ(b->Layer(), 4);

    Derived* derived = b->AddComponent<Derived>();
    EXPECT_EQ(CommonExtensions::GetOrAddComponent<Base>(b), derived);       // a derived type counts
    EXPECT_EQ(CommonExtensions::GetOrAddComponent<Base>(b->transform()), derived);
    // With only a Derived present, the exact lookup adds a real Base, and the next call finds that
    // one again. The node then holds two components that count as Base.
    Base* exact = CommonExtensions::GetOrAddExactComponent<Base>(b);         // it does not here
    EXPECT_NE(exact, derived);
    EXPECT_EQ(CommonExtensions::GetOrAddExactComponent<Base>(b), exact);
    EXPECT_EQ(b->GetComponents<Base>().size(), 2u);
    // The cast gives the null pointer a type, so the call picks the game object form and not the
    // transform form. A null object yields null.
    EXPECT_EQ(CommonExtensions::GetOrAddComponent<Base>(static_cast<engine::GameObject*>(nullptr)), nullptr);
    EXPECT_EQ(CommonExtensions::WithY(engine::Vector3(1, 2, 3), 9), engine::Vector3(1, 9, 3));
}

}  // namespace
