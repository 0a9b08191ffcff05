// The records the adapter shares with the game: the published record's JSON form and its dates.
#include <gtest/gtest.h>

#include "game/services/QuillmarkDefine.h"

namespace {

using engine::DateTime;
using game::QuillmarkData;

TEST(QuillmarkDateTest, DatesAreWrittenAndReadInTheEnglishForm) {
    // Each pair is checked in both directions. Midnight is 12 AM and half past noon is 12:30 PM;
    // month, day and hour have no leading zero, while minutes and seconds take two digits and the
    // year four.
    const std::pair<DateTime, const char*> cases[] = {
        {DateTime(2024, 3, 5, 13, 7, 9), "3/5/2024 1:07:09 PM"},
        {DateTime(2024, 12, 31, 0, 0, 0), "12/31/2024 12:00:00 AM"},
        {DateTime(2024, 1, 1, 12, 30, 5), "1/1/2024 12:30:05 PM"},
        {DateTime(1, 1, 1), "1/1/0001 12:00:00 AM"},
    };
    for (const auto& [date, text] : cases) {
        EXPECT_EQ(QuillmarkData::Dt2Str(date), text);
        EXPECT_EQ(QuillmarkData::Str2Dt(text), date) << text;
    }
    // To the second: the fraction is lost.
    const DateTime withMillis(2024, 3, 5, 13, 7, 9, 640);
    EXPECT_EQ(QuillmarkData::Str2Dt(QuillmarkData::Dt2Str(withMillis)), DateTime(2024, 3, 5, 13, 7, 9));
}

TEST(QuillmarkDateTest, OtherFormsAndBadTexts) {
    // Bad input gives the minimum date and no exception. The later rows fail for different
    // reasons: a day February does not have, hour 13 together with PM, and text left over after a
    // complete date.
    const std::pair<const char*, DateTime> cases[] = {
        {"3/5/2024", DateTime(2024, 3, 5)},
        {"3/5/2024 13:07", DateTime(2024, 3, 5, 13, 7, 0)},
        {"3/5/2024 1:07:09 pm", DateTime(2024, 3, 5, 13, 7, 9)},
        {"2024-03-05 13:07:09", DateTime(2024, 3, 5, 13, 7, 9)},  // the device's own form
        {"", DateTime::MinValue()},
        {"yesterday", DateTime::MinValue()},
        {"2/30/2024 1:00:00 PM", DateTime::MinValue()},
        {"3/5/2024 13:07:09 PM", DateTime::MinValue()},
        {"3/5/2024 1:07:09 PM tomorrow", DateTime::MinValue()},
    };
    for (const auto& [text, date] : cases) EXPECT_EQ(QuillmarkData::Str2Dt(text), date) << text;
}

TEST(QuillmarkDataTest, TheJsonFormUsesTheFieldNames) {
    QuillmarkData data;
    data.Name = "Ann";
    data.weeklyHelps = 3;
    data.InfinityLife = 0.1f;
    data.RacingTime = "3/5/2024 1:07:09 PM";
    const engine::Json json = engine::JsonWrite(data);
    // Counts the fields of the published record, so a field added to it or taken away has to be
    // matched here.
    ASSERT_EQ(json.size(), 37u);
    EXPECT_EQ(json.begin().key(), "PortraitId");
    EXPECT_EQ(json["weeklyHelps"], 3);
    // Written as a float. Widened to double first, 0.1f would come out as 0.10000000149011612.
    EXPECT_EQ(engine::JsonDump(json["InfinityLife"]), "0.1");
    EXPECT_FALSE(json.contains("WeeklyHelps"));

    game::QuillmarkDefine::UserInfo info;
    // Keys absent from the text are no error, and the mistyped Star does not stop the fields
    // beside it from being read.
    engine::JsonRead(engine::JsonParse(R"({"userData":{"Name":"Bob","CurLevel":12,"weeklyHelps":2,"Star":"x"}})").Value,
                     info);
    EXPECT_EQ(info.userData.Name, "Bob");
    EXPECT_EQ(info.userData.CurLevel, 12);
    EXPECT_EQ(info.userData.weeklyHelps, 2);
    EXPECT_EQ(info.userData.Star, 0);  // mistyped: the default
}

}  // namespace
