/*
 * Checks the helpers that turn times, cycles and numbers into values and texts for display, along
 * with record copying and the filtering of characters. Texts are looked up by key through one
 * shared provider, so a test that installs its own changes what the helpers return until the
 * fixture's TearDown removes it. Without a provider the built-in English texts apply, and the
 * plain expectations rely on them. The clock test installs a manual clock, which makes its date
 * and time results fixed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "game/core/CycleType.h"
#include "game/core/GameUtil.h"
#include "game/core/TextLookup.h"

using engine::DateTime;
using engine::DateTimeKind;
using game::CycleType;
using game::GameUtil;
using game::TextLookup;

namespace {

class GameUtilTextsTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so the next test starts with the built-in texts again.
    void TearDown() override { TextLookup::SetProvider({}); }
};

TEST_F(GameUtilTextsTest, CountdownTextFollowsTheRemainingTimeRules) {
    struct Case {
        float seconds;
        const char* text;
    };
    // The form depends on the size: below 60 s it is 00:SS, below a day HH:MM:SS, and from 86400 s
    // on days, with hours added once a full hour is left over. So 90000 - 86400 = 3600 gives 1d
    // 1h, while 59 s left over give plain 1 day. Fractions are cut and negative times read as 0.
    // The last row is capped: 24855 days and 3 hours is as far as a signed 32-bit count of seconds
    // reaches.
    const Case cases[] = {
        {-5, "00:00"},       {0, "00:00"},         {0.9f, "00:00"},        {59, "00:59"},
        {60, "00:01:00"},    {61.5f, "00:01:01"},  {3599, "00:59:59"},     {3600, "01:00:00"},
        {86399, "23:59:59"}, {86400, "1 day"},     {86400 + 59, "1 day"},  {90000, "1d 1h"},
        {172799, "1d 23h"},  {172800, "2 days"},   {1e12f, "24855d 3h"},
    };
    for (const Case& c : cases) EXPECT_EQ(GameUtil::CountdownText(c.seconds), c.text) << c.seconds;
}

TEST_F(GameUtilTextsTest, DaysAndHoursUseTheLocalizedTextsAndTheLabelSetterWritesIt) {
    // One day, several days and days with hours are separate texts: 86400 s asks for the first
    // key, 3 * 86400 for the second, and 3600 s more for the third, which takes two arguments.
    TextLookup::SetProvider([](std::string_view key) {
        if (key == "CommonTimeDayDesc") return std::string("{0} Tag");
        if (key == "CommonTimeDaysDesc") return std::string("{0} Tage");
        if (key == "CommonTimeDayHourDesc") return std::string("{0} T. {1} Std.");
        return std::string(key);
    });
    EXPECT_EQ(GameUtil::CountdownText(86400), "1 Tag");
    EXPECT_EQ(GameUtil::CountdownText(3 * 86400), "3 Tage");
    EXPECT_EQ(GameUtil::CountdownText(3 * 86400 + 3600), "3 T. 1 Std.");

    // A local type will do, because the setter is a template and this label offers nothing but
    // SetText.
    struct Label {
        std::string text = "untouched";
        void SetText(std::string t) { text = std::move(t); }
    } label;
    GameUtil::SetCountdownText(&label, 2 * 86400);
    EXPECT_EQ(label.text, "2 Tage");
    // The cast tells the template its label type, which a bare nullptr could not.
    GameUtil::SetCountdownText(static_cast<Label*>(nullptr), 5);  // no label: nothing
}

TEST_F(GameUtilTextsTest, ADayTextThatDoesNotFormatIsShownAsItStands) {
    // The single day text is given one argument, so {1} asks for a second that is not there.
    // Formatting fails, and the raw text is returned instead.
    TextLookup::SetProvider([](std::string_view) { return std::string("{1} broken"); });
    EXPECT_EQ(GameUtil::CountdownText(86400), "{1} broken");
}

TEST_F(GameUtilTextsTest, FormatMinSecDropsHoursAndFractions) {
    // 3700 s are 1 h 1 min 40 s; the hour is dropped and not carried into the minutes.
    EXPECT_EQ(GameUtil::FormatMinSec(3700), "01:40");
    EXPECT_EQ(GameUtil::FormatMinSec(59.9f), "00:59");
    EXPECT_EQ(GameUtil::FormatMinSec(0), "00:00");
    EXPECT_EQ(GameUtil::FormatMinSec(7199), "59:59");
}

TEST_F(GameUtilTextsTest, CycleTextNamesTheCycleAndTheYear) {
    EXPECT_EQ(GameUtil::CycleText(CycleType::Month, 2026, 3), "March 2026");
    EXPECT_EQ(GameUtil::CycleText(CycleType::Week, 2026, 14), "Week 14 2026");
    EXPECT_EQ(GameUtil::CycleText(CycleType::Minute, 2026, 5), "Minute 5 2026");
    // A month past 12 or an unknown cycle leaves the name empty, but the space and the year are
    // still written.
    EXPECT_EQ(GameUtil::CycleText(CycleType::Month, 2026, 13), " 2026");
    EXPECT_EQ(GameUtil::CycleText(static_cast<CycleType>(9), 2026, 1), " 2026");

    // The English month name is itself the key and its text is used whole, while the Hour text
    // takes the number at {0}.
    TextLookup::SetProvider([](std::string_view key) {
        if (key == "March") return std::string("Mars");
        if (key == "Hour") return std::string("Heure {0}");
        return std::string("?");
    });
    EXPECT_EQ(GameUtil::CycleText(CycleType::Month, 2025, 3), "Mars 2025");
    EXPECT_EQ(GameUtil::CycleText(CycleType::Hour, 2025, 7), "Heure 7 2025");
}

TEST_F(GameUtilTextsTest, CalendarHelpers) {
    EXPECT_EQ(GameUtil::GetMonthName(1), "January");
    EXPECT_EQ(GameUtil::GetMonthName(12), "December");
    EXPECT_EQ(GameUtil::GetMonthName(0), "");
    // 2024 divides by 4 and is a leap year; 2100 divides by 100 but not by 400, so its February
    // has 28 days.
    EXPECT_EQ(GameUtil::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(GameUtil::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(GameUtil::DaysInMonth(0, 13), 31);  // year 1, month 12
    EXPECT_EQ(GameUtil::DaysInMonth(2026, 4), 30);

    // 10001 and 100000 are raised by 90000, while 100001 comes back as it is. Converting the
    // result of the first case again therefore changes nothing.
    EXPECT_EQ(GameUtil::ToChallengeLevelId(10001), 100001);
    EXPECT_EQ(GameUtil::ToChallengeLevelId(100000), 190000);
    EXPECT_EQ(GameUtil::ToChallengeLevelId(100001), 100001);
}

TEST_F(GameUtilTextsTest, ClockReadingsGoThroughTheInstalledClockInLocalTime) {
    // 22:30 UTC plus the offset of three hours passes midnight, so the date alone shows whether
    // local time was used: May 5 instead of May 4.
    auto clock = std::make_shared<engine::ManualClock>(DateTime(2026, 5, 4, 22, 30, 15, 250, DateTimeKind::Utc),
                                                       engine::TimeSpan(3, 0, 0));
    engine::ScopedClock guard(clock);
    EXPECT_EQ(GameUtil::GetNow(), DateTime(2026, 5, 5, 1, 30, 15, 250));
    EXPECT_EQ(GameUtil::GetTodayAt(8, 0, 0), DateTime(2026, 5, 5, 8, 0, 0));
    // Ticks divided by 1e7 are seconds; the 250 ms of the clock are added as 0.25, so the fraction
    // has to survive.
    EXPECT_DOUBLE_EQ(GameUtil::GetNowSeconds(), static_cast<double>(DateTime(2026, 5, 5, 1, 30, 15).Ticks()) / 1e7 + 0.25);
}

TEST_F(GameUtilTextsTest, NumberHelpers) {
    EXPECT_FLOAT_EQ(GameUtil::FloorToDecimals(1.239f, 2), 1.23f);
    // Rounds toward minus infinity, so -1.231 goes down to -1.24 and is not cut to -1.23.
    EXPECT_FLOAT_EQ(GameUtil::FloorToDecimals(-1.231f, 2), -1.24f);
    EXPECT_FLOAT_EQ(GameUtil::FloorToDecimals(7.77f, 0), 7.0f);
    // A negative number of decimals leaves the value unrounded.
    EXPECT_FLOAT_EQ(GameUtil::FloorToDecimals(3.14159f, -1), 3.14159f);

    EXPECT_FLOAT_EQ(GameUtil::Average({1, 2, 4}), 7.0f / 3);
    EXPECT_EQ(GameUtil::Average({}), 0);
    EXPECT_EQ(GameUtil::AverageInt({1, 2, 4}), 2);
    EXPECT_EQ(GameUtil::AverageInt({-7, 0}), -3);  // toward zero
    EXPECT_EQ(GameUtil::AverageInt({}), 0);

    EXPECT_EQ(GameUtil::Clamp(5, 1, 3), 3);
    EXPECT_EQ(GameUtil::Clamp(-5, 1, 3), 1);
    EXPECT_EQ(GameUtil::Clamp(2, 1, 3), 2);
    EXPECT_TRUE(GameUtil::ListEquals<int>({1, 2}, {1, 2}));
    EXPECT_FALSE(GameUtil::ListEquals<int>({1, 2}, {2, 1}));
    EXPECT_FALSE(GameUtil::ListEquals<int>({1, 2}, {1, 2, 3}));

    const engine::Color c = GameUtil::ColorFromRgb(0xFF8000);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    // The number is read as RRGGBB: the middle byte 0x80 is 128 and becomes 128 / 255. Alpha has
    // no place in it and is set to 1.
    EXPECT_FLOAT_EQ(c.g, 128.0f / 255);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);

    // The well-known MD5 digest of abc, written in lower-case hex.
    EXPECT_EQ(GameUtil::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(GameUtil::Md5HexOfText(""), "d41d8cd98f00b204e9800998ecf8427e");
}

struct Stage {
    int Id = 0;
    float Scale = 0;
    std::vector<game::PropConfig> Awards;
    // Compares all three fields, the float exactly and the awards element by element.
    bool operator==(const Stage&) const = default;
};
TRAYFALL_JSON_RECORD(Stage, Id, Scale, Awards)

TEST_F(GameUtilTextsTest, DeepCopyReproducesTheWholeRecord) {
    // 0.1 has no exact binary form, so the exact comparison below would show any precision lost in
    // the copy.
    const Stage original{7, 0.1f, {{game::PropType::Coin, 100}, {game::PropType::InfinityLife, 1800}}};
    const std::optional<Stage> copy = GameUtil::DeepCopy(original);
    // Stops the test on an empty result, because the next line dereferences it.
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(*copy, original);
}

TEST_F(GameUtilTextsTest, FilterCharsKeepsOnlyTheAllowedSetAndSaysWhetherItChangedTheText) {
    struct Case {
        const char* text;
        bool punctuation;
        const char* kept;
        bool unchanged;
    };
    // Letters of several scripts, digits and spaces stay in both modes. The flag adds a fixed set
    // of punctuation, which leaves out the backtick, square brackets and braces. Some literals are
    // split after a hex escape because a following a or b would be read as one more hex digit.
    const Case cases[] = {
        {"Ab_c!", false, "Abc", false},
        {"Ab_c!", true, "Ab_c!", true},
        {"Zoe 42", false, "Zoe 42", true},
        {"", false, "", true},
        {"L\xC3\xA9" "a M\xC3\xBCller", false, "L\xC3\xA9" "a M\xC3\xBCller", true},  // accented letters
        {"\xD0\x90\xD0\xBD\xD1\x8F", false, "\xD0\x90\xD0\xBD\xD1\x8F", true},            // Аня
        {"\xE5\xB0\x8F\xE6\x98\x8E", false, "\xE5\xB0\x8F\xE6\x98\x8E", true},            // 小明
        {"\xE3\x81\x95\xE3\x81\x8F\xE3\x82\x89\xE3\x83\xBC", false,
         "\xE3\x81\x95\xE3\x81\x8F\xE3\x82\x89\xE3\x83\xBC", true},                    // さくらー
        {"\xEB\xAF\xBC\xEC\xA4\x80", false, "\xEB\xAF\xBC\xEC\xA4\x80", true},            // 민준
        {"a\xC3\x97" "b\xC3\xB7", false, "ab", false},          // × and ÷ are no letters
        {"\xE3\x83\xBB\xEF\xBC\x81x", true, "x", false},      // the kana middle dot and a full-width !
        {"a\xE2\x80\xAE" "b\xE2\x80\x8B", true, "ab", false}, // direction override, zero width space
        {"a\xC2\xB7" "b", true, "a\xC2\xB7" "b", true},        // the middle dot is in the extended set
        {"a\xC2\xB7" "b", false, "ab", false},
        {"<b>\"x\"</b>", true, "<b>\"x\"</b>", true},          // shown names are escaped by their labels
        {"~!@#$%^&*()-_=+;:'\"\\|,<.>/?", true, "~!@#$%^&*()-_=+;:'\"\\|,<.>/?", true},
        {"a\tb\n`[]{}", true, "ab", false},
        {"x\xFF\xC3y", true, "xy", false},                     // malformed bytes go
        {"\xF0\x9F\x98\x80ok", true, "ok", false},             // an emoji goes as one character
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected answer, so a call that does not write the flag
        // fails.
        bool unchanged = !c.unchanged;
        EXPECT_EQ(GameUtil::FilterChars(c.text, unchanged, c.punctuation), c.kept) << c.text;
        EXPECT_EQ(unchanged, c.unchanged) << c.text;
    }
}

}  // namespace
