/*
 * Pins down when coroutines started on a behaviour run, wait, nest, fail and end. Routines append
 * words to a log, the test steps the app in frames of 0.1 s, and the log's content and order show
 * in which frame a routine went on. The first part of a routine runs inside StartCoroutine, and
 * the rest runs from the app's frames. Routines hold references to the log, so it must outlive
 * them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/testkit/TestApp.h"

using namespace engine;

namespace {

struct Host : Behaviour {};

class CoroutineTest : public ::testing::Test {
protected:
    std::vector<std::string> log;  // outlives the app: routines unwound at shutdown may still write
    testkit::TestApp app{0.1f};
    Host* host = GameObject::Create("host")->AddComponent<Host>();
};

// Records the frame in which it starts and the one in which it ends, n frame waits apart. With n
// at zero both entries would come from the starting call.
Coroutine Frames(std::vector<std::string>& log, int n) {
    log.push_back("begin@" + std::to_string(Time::FrameCount()));
    for (int i = 0; i < n; ++i) co_await NextFrame();
    log.push_back("end@" + std::to_string(Time::FrameCount()));
}

TEST_F(CoroutineTest, FirstStepRunsAtOnceAndEachFrameWaitResumesLater) {
    app.Step();  // frame 1
    CoroutineHandle h = host->StartCoroutine(Frames(log, 3));
    EXPECT_EQ(log, (std::vector<std::string>{"begin@1"}));
    EXPECT_TRUE(h.IsRunning());
    // Frames 2 and 3 finish two of the three waits; the last one ends in frame 4.
    app.Step(2);
    EXPECT_EQ(log.size(), 1u);
    app.Step();
    EXPECT_EQ(log.back(), "end@4");
    EXPECT_FALSE(h.IsRunning());
}

// The flag picks the clock that the one wait is measured against.
Coroutine Seconds(std::vector<std::string>& log, float s, bool realtime) {
    if (realtime) co_await WaitForSecondsRealtime(s);
    else co_await WaitForSeconds(s);
    log.push_back("done");
}

TEST_F(CoroutineTest, ScaledWaitsFreezeAtTimeScaleZeroUnscaledDoNot) {
    std::vector<std::string> scaledLog, realLog;
    host->StartCoroutine(Seconds(scaledLog, 0.5f, false));
    host->StartCoroutine(Seconds(realLog, 0.5f, true));
    Time::SetTimeScale(0);
    // Twice the 0.5 s wait on the real clock, and nothing on the scaled one.
    app.Step(10);  // one unscaled second
    EXPECT_TRUE(scaledLog.empty());
    EXPECT_EQ(realLog.size(), 1u);
    Time::SetTimeScale(1);
    // 0.4 s of the scaled wait. The fifth frame completes 0.5 s, which shows that the frozen
    // frames were not counted.
    app.Step(4);
    EXPECT_TRUE(scaledLog.empty());
    app.Step(1);
    EXPECT_EQ(scaledLog.size(), 1u);
}

TEST_F(CoroutineTest, WaitUntilChecksInLaterFramesOnly) {
    bool flag = true;
    // Values reach the routine as parameters, which the coroutine frame keeps. A capture would
    // live in the lambda object instead, and that must then outlive the routine.
    auto routine = [](bool& f, std::vector<std::string>& log) -> Coroutine {
        co_await WaitUntil([&f] { return f; });
        log.push_back("first");
        // Closes the condition again, so the second wait holds until the test sets the flag.
        f = false;
        co_await WaitUntil([&f] { return f; });
        log.push_back("second");
    };
    host->StartCoroutine(routine(flag, log));
    EXPECT_TRUE(log.empty()) << "a true condition still waits for the next frame";
    app.Step();
    EXPECT_EQ(log.size(), 1u);
    app.Step(3);
    EXPECT_EQ(log.size(), 1u);
    flag = true;
    app.Step();
    EXPECT_EQ(log.size(), 2u);
}

Coroutine Inner(std::vector<std::string>& log) {
    log.push_back("inner-begin");
    co_await NextFrame();
    log.push_back("inner-end");
}

Coroutine Outer(std::vector<std::string>& log) {
    log.push_back("outer-begin");
    // Awaiting a routine runs it straight away up to its first wait, inside the same call.
    co_await Inner(log);
    log.push_back("outer-after");
    co_await Inner(log);
    log.push_back("outer-end");
}

TEST_F(CoroutineTest, NestedRoutinesRunInlineAndResumeTheParent) {
    host->StartCoroutine(Outer(log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer-begin", "inner-begin"}));
    // One frame ends the first inner routine, resumes the parent and starts the second inner one.
    // Nesting adds no frames of its own.
    app.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-after", "inner-begin"}));
    app.Step();
    EXPECT_EQ(log.back(), "outer-end");
}

TEST_F(CoroutineTest, StoppedHostEndsItsRoutines) {
    // Its destructor logs when the routine's locals are destroyed, which makes the end of an
    // endless routine visible.
    struct Guard {
        std::vector<std::string>* log;
        ~Guard() { log->push_back("unwound"); }
    };
    auto routine = [](std::vector<std::string>& log) -> Coroutine {
        Guard g{&log};
        for (;;) {
            co_await NextFrame();
            log.push_back("tick");
        }
    };
    // The modes are 0 for deactivating the object, 1 for destroying it and 2 for stopping the
    // routine by its handle.
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode);
        log.clear();
        Host* h = GameObject::Create("h")->AddComponent<Host>();
        CoroutineHandle handle = h->StartCoroutine(routine(log));
        app.Step();
        if (mode == 0) h->gameObject()->SetActive(false);
        if (mode == 1) Object::Destroy(h->gameObject());
        if (mode == 2) h->StopCoroutine(handle);
        // More frames than needed, so a routine that survived would leave extra ticks.
        app.Step(3);
        // A deferred destroy lets the routine run on until the end of that frame.
        std::vector<std::string> expected = mode == 1 ? std::vector<std::string>{"tick", "tick", "unwound"}
                                                      : std::vector<std::string>{"tick", "unwound"};
        EXPECT_EQ(log, expected);
        EXPECT_FALSE(handle.IsRunning());
    }
    // Disabling the behaviour alone keeps its routines, as in the engines we follow.
    log.clear();
    host->StartCoroutine(routine(log));
    host->SetEnabled(false);
    app.Step(2);
    // Two ticks and no "unwound". This routine is still waiting when the test ends, so its guard
    // writes to the log at shutdown.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(CoroutineTest, ExceptionsAreLoggedAndPropagateThroughNesting) {
    auto failing = []() -> Coroutine {
        // Waiting first makes the throw happen in a later frame, not inside StartCoroutine.
        co_await NextFrame();
        throw std::runtime_error("kaputt");
    };
    // Captures "failing" by reference, so both lambdas must stay in scope while the routine runs.
    auto catcher = [&](std::vector<std::string>& log) -> Coroutine {
        try {
            co_await failing();
        } catch (const std::runtime_error& e) {
            log.push_back(std::string("caught ") + e.what());
        }
        co_await failing();  // not caught: ends the routine with a log line
        log.push_back("unreachable");
    };
    LogCapture capture;
    CoroutineHandle h = host->StartCoroutine(catcher(log));
    // The first failure comes in frame 1, the second in frame 2; the third frame shows that
    // nothing follows.
    app.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"caught kaputt"}));
    EXPECT_FALSE(h.IsRunning());
    // The caught exception leaves no error line, so the count is one, not two.
    EXPECT_EQ(capture.Count(LogLevel::Error, "kaputt"), 1);
    // The log line names the object that hosts the routine.
    EXPECT_TRUE(capture.Contains("'host'"));
}

TEST_F(CoroutineTest, WaitsForOperationsOtherRoutinesAndEndOfFrame) {
    auto op = std::make_shared<AsyncOperation>();
    // The pointer is taken by value, so the waiting routine shares ownership of the operation.
    auto waiter = [](std::shared_ptr<AsyncOperation> o, std::vector<std::string>& log) -> Coroutine {
        co_await WaitFor(o);
        log.push_back("op");
    };
    CoroutineHandle first = host->StartCoroutine(waiter(op, log));
    auto follower = [](CoroutineHandle h, std::vector<std::string>& log) -> Coroutine {
        co_await WaitFor(h);
        log.push_back("after-op");
        co_await WaitForEndOfFrame();
        log.push_back("eof@" + std::to_string(Time::FrameCount()));
    };
    host->StartCoroutine(follower(first, log));
    app.Step(2);
    EXPECT_TRUE(log.empty());
    op->Complete();
    // A single frame carries the completion through both routines and on to the end-of-frame wait.
    app.Step();  // frame 3
    EXPECT_EQ(log, (std::vector<std::string>{"op", "after-op", "eof@3"}));

    log.clear();
    auto done = std::make_shared<AsyncOperation>();
    done->Complete();
    host->StartCoroutine(waiter(done, log));
    EXPECT_EQ(log, (std::vector<std::string>{"op"})) << "a finished operation does not wait";
}

TEST_F(CoroutineTest, RoutineMayStopItselfAndStartOthers) {
    // Captured by reference and assigned after StartCoroutine returns. The routine reads it after
    // its first wait, when the handle is set.
    CoroutineHandle self;
    auto routine = [&](std::vector<std::string>& log) -> Coroutine {
        co_await NextFrame();
        host->StartCoroutine(Frames(log, 1));
        // Stopping the running routine takes effect at its next wait, so the line below still
        // logs.
        host->StopCoroutine(self);
        log.push_back("continues to its next wait");
        co_await NextFrame();
        log.push_back("never");
    };
    self = host->StartCoroutine(routine(log));
    app.Step(3);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1], "continues to its next wait");
    // A search limited to position 0 is a prefix test. The helper logged its "begin@" first, so
    // its end is the third entry.
    EXPECT_EQ(log[2].rfind("end@", 0), 0u);
    // Neither the stopped routine nor the finished one may stay registered.
    EXPECT_EQ(app.App().Coroutines().Count(), 0);
}

}  // namespace
