/*
 * Pins down the life maximum, the daily time test and whole-file writing, all through static
 * GameUtil calls. The privilege check and the notice handler are static state shared between
 * tests, so whoever registers one puts an empty function back afterwards. Failed writes are
 * observed from two sides, the notices recorded by the fixture's handler and the lines held by its
 * log capture.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "game/core/GameUtil.h"
#include "tests/testkit/TempDir.h"

using engine::DateTime;
using game::GameUtil;

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they were written, with no line end translation. A file that
    // cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(GameUtilChecks, MaxLivesFollowsTheLifePrivilegeWhileItRuns) {
    EXPECT_EQ(GameUtil::GetMaxLives(), 5);  // nothing registered: the privilege is not running
    bool running = true;
    // The lambda reads the local by reference, so flipping it changes the next answer without
    // registering again. For the same reason it has to be unregistered before the test returns.
    GameUtil::SetLifePrivilegeCheck([&] { return running; });
    EXPECT_EQ(GameUtil::GetMaxLives(), 8);
    running = false;
    EXPECT_EQ(GameUtil::GetMaxLives(), 5);
    running = true;
    EXPECT_EQ(GameUtil::GetMaxLives(), 8);
    GameUtil::SetLifePrivilegeCheck({});
    EXPECT_EQ(GameUtil::GetMaxLives(), 5);
}

TEST(GameUtilChecks, DailyTimeHasPassedIffSomeDateAtThatTimeLiesInTheSpan) {
    struct Case {
        DateTime from, to;
        bool passed;
    };
    auto at = [](int day, int h, int m, int s = 0) { return DateTime(2026, 3, day, h, m, s); };
    // The span leaves out its start and takes in its end. Back-to-back spans therefore count a
    // shared boundary once: 07:59 to 08:00 has passed 08:00, and 08:00 to 09:00 has not.
    const Case cases[] = {
        {at(10, 7, 59), at(10, 8, 0), true},        // the end itself counts
        {at(10, 8, 0), at(10, 9, 0), false},        // the start does not
        {at(10, 8, 0), at(11, 8, 0), true},         // exactly one day later
        {at(10, 9, 0), at(11, 8, 30), true},        // over midnight
        {at(10, 9, 0), at(11, 7, 59), false},       // less than a day, 08:00 not reached
        {at(10, 10, 0), at(12, 7, 0), true},        // two days: 08:00 on the 11th lies inside
        {at(10, 8, 0, 1), at(15, 7, 59), true},     // many days, both ends off the clock time
        {at(10, 7, 0), at(10, 7, 30), false},       // same day before the time
        {at(10, 9, 0), at(10, 9, 0), false},        // empty span
        {at(11, 9, 0), at(10, 9, 0), false},        // reversed span
        {at(28, 23, 0), DateTime(2026, 4, 1, 8, 0, 0), true},  // across a month end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameUtil::HasPassedDailyTime(c.from, c.to, 8, 0, 0), c.passed)
            << c.from.ToString() << " -> " << c.to.ToString();
    }
    // Midnight and a time with seconds.
    EXPECT_TRUE(GameUtil::HasPassedDailyTime(at(10, 23, 59, 59), at(11, 0, 0), 0, 0, 0));
    // One second short of 12:30:45, so the seconds take part in the comparison.
    EXPECT_FALSE(GameUtil::HasPassedDailyTime(at(10, 12, 30, 0), at(10, 12, 30, 44), 12, 30, 45));
    EXPECT_TRUE(GameUtil::HasPassedDailyTime(at(10, 12, 30, 0), at(10, 12, 30, 45), 12, 30, 45));
}

class GameUtilWriteFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler captures the fixture, which is why TearDown has to remove it. The suffix
        // records the localize flag next to the key, so one string comparison covers both.
        GameUtil::SetNoticeHandler([this](std::string_view key, bool localize) {
            notices.push_back(std::string(key) + (localize ? ":localized" : ":plain"));
        });
    }
    void TearDown() override { GameUtil::SetNoticeHandler({}); }

    testkit::TempDir dir;
    engine::LogCapture logs;
    std::vector<std::string> notices;
};

TEST_F(GameUtilWriteFileTest, ReplacesTheWholeFileWithoutANotice) {
    const auto path = dir / "record.save";
    EXPECT_TRUE(GameUtil::WriteFile(path.string(), "a much longer first content"));
    // The explicit length of 3 carries the zero byte along; built from the literal alone the
    // string would end after "x". Being shorter than the first content, it would also leave a tail
    // behind if the file were not cut.
    EXPECT_TRUE(GameUtil::WriteFile(path.string(), std::string("x\0y", 3)));
    EXPECT_EQ(ReadAll(path), std::string("x\0y", 3));
    EXPECT_TRUE(notices.empty());
}

TEST_F(GameUtilWriteFileTest, EachFailedWriteShowsTheNoSpaceNoticeLocalized) {
    // A folder that already has the target's name makes opening it as a file fail.
    std::filesystem::create_directory(dir / "taken");
    const std::string failing[] = {
        (dir / "missing" / "record.save").string(),  // the folder does not exist (and is not made)
        (dir / "taken").string(),                    // the name is a folder
        "",
    };
    for (const std::string& path : failing) EXPECT_FALSE(GameUtil::WriteFile(path, "new")) << "'" << path << "'";
    // Three failures give three equal notices, so repeats are not merged.
    EXPECT_EQ(notices, std::vector<std::string>(3, "DeviceNoSpaceNotice:localized"));
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "GameUtil.WriteFile"), 3);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken"));
}

TEST_F(GameUtilWriteFileTest, WithoutANoticeHandlerTheFailureIsOnlyLogged) {
    // Replaces the handler from SetUp. The notice key then turns up in a warning instead.
    GameUtil::SetNoticeHandler({});
    EXPECT_FALSE(GameUtil::WriteFile((dir / "missing" / "f").string(), "x"));
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "DeviceNoSpaceNotice"), 1);
}

}  // namespace
