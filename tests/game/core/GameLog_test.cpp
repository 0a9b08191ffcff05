/*
 * Exercises the switchable game log against the engine log that it writes to. A LogCapture in the
 * fixture collects what arrives, and a table runs six operations twice, with the switch off and
 * then on. An argument that counts its own conversions shows whether any formatting took place.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "game/core/GameLog.h"

using engine::LogCapture;
using engine::LogLevel;
using game::GameLog;

namespace {

struct CountingArg {
    // The count lives outside the object, so the const method can raise it and copies of the
    // argument add to the same total.
    int* conversions;
    std::string ToString() const {
        ++*conversions;
        return "arg";
    }
};

class GameLogTest : public ::testing::Test {
protected:
    // The switch is static and outlives the fixture, so it is turned off again for the next test.
    void TearDown() override { GameLog::SetEnabled(false); }
    LogCapture logs;
};

TEST_F(GameLogTest, EachOperationWritesAtItsSeverityOnlyWhileTheSwitchIsOn) {
    int conversions = 0;
    CountingArg arg{&conversions};
    struct Case {
        const char* name;
        std::function<void()> write;
        LogLevel level;
        const char* text;
    };
    const Case cases[] = {
        {"Log", [] { GameLog::Log("plain"); }, LogLevel::Info, "plain"},
        {"LogFormat", [&] { GameLog::LogFormat("{0}-{1}", arg, 7); }, LogLevel::Info, "arg-7"},
        {"LogWarning", [] { GameLog::LogWarning("careful"); }, LogLevel::Warning, "careful"},
        {"LogWarningFormat", [&] { GameLog::LogWarningFormat("w {0}", arg); }, LogLevel::Warning, "w arg"},
        {"LogError", [] { GameLog::LogError("broken"); }, LogLevel::Error, "broken"},
        {"LogErrorFormat", [&] { GameLog::LogErrorFormat("e {0}", arg); }, LogLevel::Error, "e arg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture lasts for the whole loop; without this the previous case's line would fail
        // the empty check below.
        logs.Clear();
        conversions = 0;
        GameLog::SetEnabled(false);
        c.write();
        EXPECT_TRUE(logs.Lines().empty());
        EXPECT_EQ(conversions, 0) << "nothing is formatted while the switch is off";

        GameLog::SetEnabled(true);
        c.write();
        ASSERT_EQ(logs.Lines().size(), 1u);
        EXPECT_EQ(logs.Lines()[0].level, c.level);
        EXPECT_EQ(logs.Lines()[0].text, c.text);
    }
}

TEST_F(GameLogTest, AFormatThatCannotBeAppliedIsWrittenAsItStands) {
    GameLog::SetEnabled(true);
    // Placeholder 1 asks for a second argument and just one is given.
    GameLog::LogErrorFormat("missing {1}", 1);
    ASSERT_EQ(logs.Lines().size(), 1u);
    EXPECT_EQ(logs.Lines()[0].text, "missing {1}");
}

}  // namespace
