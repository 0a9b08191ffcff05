/*
 * Checks how a pooled CoroutineRunner carries one routine at a time and finds its way back to the
 * pool. Tests take a runner from Pool, hand it a routine with Run, and advance frames with
 * app.Step; the bool given to Run picks the global host. The shared log records which steps of a
 * routine ran and in what order, and the pool's queue shows whether the runner was returned.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "game/core/CoroutineHost.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GlobalCoroutineHost.h"
#include "game/core/TypeObjectPool.h"
#include "tests/testkit/TestApp.h"

using game::CoroutineRunner;
using game::Pool;
using game::TypeObjectPool;
using Runner = std::shared_ptr<CoroutineRunner>;

namespace {

// Logs step 0 as soon as it is started and one more step per frame, so the log tells how far a
// routine got.
engine::Coroutine Steps(std::vector<std::string>& log, std::string name, int frames) {
    log.push_back(name + " 0");
    for (int i = 1; i <= frames; ++i) {
        co_await engine::NextFrame();
        log.push_back(name + " " + std::to_string(i));
    }
}

class CoroutineRunnerTest : public ::testing::Test {
protected:
    // The queue is reached through a static call and outlives each test, so it is emptied on both
    // sides to keep runners from passing between tests.
    void SetUp() override { Queue().clear(); }
    void TearDown() override { Queue().clear(); }

    static std::deque<Runner>& Queue() { return TypeObjectPool::GetQueue<CoroutineRunner>(); }
    // Exactly one entry is required, so a runner put back twice fails as well as one that never
    // returned.
    static bool Pooled(const Runner& r) { return std::count(Queue().begin(), Queue().end(), r) == 1; }

    std::vector<std::string> log;  // outlives the app: routines are unwound at its shutdown
    testkit::TestApp app;
};

TEST_F(CoroutineRunnerTest, RunnerReturnsToThePoolWhenItsRoutineEnds) {
    // With 0 frames the routine ends inside Run, so the runner must already be back in the pool
    // when Run returns.
    for (int frames : {0, 2}) {
        SCOPED_TRACE(frames);
        Queue().clear();
        Runner runner = Pool<CoroutineRunner>::Get()->Run(Steps(log, "r", frames), false);
        for (int i = 0; i < frames; ++i) {
            EXPECT_TRUE(runner->IsRunning());
            EXPECT_FALSE(Pooled(runner));
            app.Step();
        }
        EXPECT_FALSE(runner->IsRunning());
        EXPECT_TRUE(Pooled(runner));
        EXPECT_EQ(Pool<CoroutineRunner>::Get(), runner) << "the next task reuses it";
    }
}

TEST_F(CoroutineRunnerTest, RunOnARunningRunnerIsIgnored) {
    Runner runner = Pool<CoroutineRunner>::Get()->Run(Steps(log, "first", 2), false);
    // The second routine object is created but never started, hence no "second 0" in the log, and
    // its request for the global host is dropped too.
    EXPECT_EQ(runner->Run(Steps(log, "second", 1), true), runner);
    EXPECT_FALSE(runner->OnGlobalHost());
    app.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"first 0", "first 1", "first 2"}));
    EXPECT_TRUE(Pooled(runner));
}

TEST_F(CoroutineRunnerTest, StopEndsTheRoutineAndReturnsTheRunnerOnce) {
    Runner runner = Pool<CoroutineRunner>::Get()->Run(Steps(log, "r", 5), true);
    app.Step();
    runner->Stop();
    // A second Stop must not queue the runner again, or two later tasks could get the same one.
    runner->Stop();
    app.Step(5);
    EXPECT_EQ(log, (std::vector<std::string>{"r 0", "r 1"}));
    EXPECT_FALSE(runner->IsRunning());
    EXPECT_EQ(Queue().size(), 1u);
    EXPECT_TRUE(Pooled(runner));
}

engine::Coroutine StopsItself(std::vector<std::string>& log, Runner runner) {
    runner->Stop();
    co_await engine::NextFrame();
    log.push_back("advanced after Stop");
}

TEST_F(CoroutineRunnerTest, StopDuringTheFirstStepIsHonoured) {
    // The runner is fetched before Run because the routine needs it as an argument. Stop then
    // arrives while Run is still starting the routine.
    Runner runner = Pool<CoroutineRunner>::Get();
    runner->Run(StopsItself(log, runner), false);
    app.Step(2);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(Pooled(runner));
}

TEST_F(CoroutineRunnerTest, MissingRoutineReturnsTheRunnerAtOnce) {
    Runner runner = Pool<CoroutineRunner>::Get()->Run(engine::Coroutine(), false);
    EXPECT_FALSE(runner->IsRunning());
    EXPECT_TRUE(Pooled(runner));
}

TEST_F(CoroutineRunnerTest, StopAllOnCoroutineHostSparesTheGlobalHost) {
    Runner local = Pool<CoroutineRunner>::Get()->Run(Steps(log, "local", 3), false);
    Runner global = Pool<CoroutineRunner>::Get()->Run(Steps(log, "global", 3), true);
    app.Step();
    // Only the local routine ends here. Its runner still counts as running and stays out of the
    // pool, while the global one runs to its end and returns.
    game::CoroutineHost::GetInstance()->StopAll();
    app.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"local 0", "global 0", "local 1", "global 1", "global 2", "global 3"}));
    EXPECT_TRUE(local->IsRunning()) << "a runner whose task was stopped from the host is not told";
    EXPECT_FALSE(Pooled(local));
    EXPECT_TRUE(Pooled(global));
}

}  // namespace
