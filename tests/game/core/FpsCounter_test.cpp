#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Application.h"
#include "game/core/FpsCounter.h"
#include "game/core/Singleton.h"
#include "tests/testkit/TestApp.h"

using game::FpsCounter;

namespace {

class FpsCounterTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::ResetSingletonsForTests();
        app.App().TimeData().maximumDeltaTime = 10;  // the frames below are long on purpose
        FpsCounter::GetInstance();
        Frame(1.0f);  // the counter joins the dispatcher after this frame
        Frame(1.0f);  // first sample: the clock is past 0.5 s
    }
    void TearDown() override { game::ResetSingletonsForTests(); }

    void Frame(float seconds) { app.App().Step(seconds); }

    // One sample of `frames` frames spread over exactly two seconds (binary-exact lengths, so the
    // measured rate is exactly frames / 2).
    void Sample(int frames) {
        const float shortFrame = 1.0f / 256;
        for (int i = 0; i < frames - 1; ++i) Frame(shortFrame);
        Frame(2.0f - (frames - 1) * shortFrame);
    }

    testkit::TestApp app{0.25f};
};

TEST_F(FpsCounterTest, RateIsRoundedHalfToEven) {
    struct Case {
        int frames;
        int fps;
    };
    const Case cases[] = {{85, 42}, {87, 44}, {84, 42}, {89, 44}};  // 42.5, 43.5, 42, 44.5
    for (const Case& c : cases) {
        Sample(c.frames);
        EXPECT_EQ(FpsCounter::GetInstance().GetFps(), c.fps) << c.frames << " frames in 2 s";
    }
}

TEST_F(FpsCounterTest, RecordKeepsMinimumMaximumAndRoundedAverage) {
    FpsCounter& fps = FpsCounter::GetInstance();
    fps.StartRecord();
    Sample(90);  // 45
    Sample(84);  // 42
    game::FpsRecord record = fps.StopRecord();
    EXPECT_EQ(record.Min, 42);
    EXPECT_EQ(record.Max, 45);
    EXPECT_EQ(record.Average, 44);  // 43.5 to even
    Sample(100);  // not recording: not kept
    fps.StartRecord();
    Sample(86);
    record = fps.StopRecord();
    EXPECT_EQ(record.Min, 43);
    EXPECT_EQ(record.Max, 43);
}

TEST_F(FpsCounterTest, StopRecordWithoutSamples) {
    FpsCounter& fps = FpsCounter::GetInstance();
    fps.StartRecord();
    Frame(0.25f);  // too soon for a sample
    game::FpsRecord record = fps.StopRecord();
    EXPECT_EQ(record.Min, std::numeric_limits<int>::max());
    EXPECT_EQ(record.Max, 0);
    EXPECT_EQ(record.Average, 0);
}

}  // namespace
