/*
 * Steps a test application frame by frame and reads, from a list of names, which registered
 * entries were called and in what order. An Entry notes its name and then runs an optional action,
 * which is how the tests unregister, throw or destroy in the middle of a walk. Registrations join
 * at the end of a frame, so the first Step after Register makes no call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/core/GameLog.h"
#include "game/core/IUpdatable.h"
#include "game/core/UpdateDispatcher.h"
#include "tests/testkit/TestApp.h"

using engine::LogCapture;
using engine::LogLevel;
using game::GameLog;
using game::IUpdatable;
using game::UpdateDispatcher;

namespace {

struct Entry : IUpdatable {
    Entry(std::vector<std::string>& calls, std::string name) : calls(calls), name(std::move(name)) {}
    void OnFrame() override {
        calls.push_back(name);
        // The name is noted before the action runs, so an entry that throws or unregisters itself
        // still shows up in the list.
        if (action) action();
    }
    std::vector<std::string>& calls;
    std::string name;
    std::function<void()> action;
};

class UpdateDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override { GameLog::SetEnabled(true); }
    void TearDown() override { GameLog::SetEnabled(false); }

    std::vector<std::string> calls;
    testkit::TestApp app;
};

TEST_F(UpdateDispatcherTest, LevelsRunInOrderOutOfRangePrioritiesAreClampedAndTicksStartNextFrame) {
    // The number after @ is the priority asked for. Lower levels run first whatever the
    // registration order: f at 2 is registered last and still runs before e at 3.
    Entry a(calls, "a@4"), b(calls, "b@9"), c(calls, "c@-3"), d(calls, "d@0"), e(calls, "e@3"), f(calls, "f@2");
    UpdateDispatcher::Register(&a, 4);
    UpdateDispatcher::Register(&b, 9);
    UpdateDispatcher::Register(&c, -3);
    UpdateDispatcher::Register(&d, 0);
    UpdateDispatcher::Register(&e, 3);
    UpdateDispatcher::Register(&f, 2);
    UpdateDispatcher::Register(&f, 2);  // once per level
    UpdateDispatcher::Register(nullptr, 2);
    app.Step();
    EXPECT_TRUE(calls.empty()) << "registrations join after the walk of the frame that sees them";
    app.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"c@-3", "d@0", "f@2", "e@3", "a@4", "b@9"}));
}

TEST_F(UpdateDispatcherTest, EntryUnregisteredDuringTheWalkIsNotCalledAgain) {
    Entry a(calls, "a"), b(calls, "b"), c(calls, "c");
    a.action = [&] {
        UpdateDispatcher::Unregister(&b);  // later in this walk
        UpdateDispatcher::Unregister(&a);  // itself
    };
    for (Entry* x : {&a, &b, &c}) UpdateDispatcher::Register(x, 2);
    // The first step lets the three join and the other three walk. The first walk calls a, skips b
    // at once and calls c; the next two call c alone.
    app.Step(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "c", "c"}));
}

TEST_F(UpdateDispatcherTest, RemovalsApplyBeforeAdditionsAtTheEndOfTheFrame) {
    struct Case {
        const char* name;
        bool ticking;  // already ticking before the calls
        std::vector<bool> calls;  // true: Register, false: Unregister, all in one frame
        int framesCalled;  // of the next three frames
    };
    // The order of the two phases explains the 2s. Unregister then register skips x in frame 1,
    // drops it and adds it back for frames 2 and 3. For a new entry the removal finds nothing and
    // the addition still joins after frame 1.
    const Case cases[] = {
        {"unregister then register a ticking entry", true, {false, true}, 2},
        {"register then unregister a new entry", false, {true, false}, 2},
        {"unregister a ticking entry", true, {false}, 0},
        {"register a ticking entry again", true, {true}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        Entry x(log, "x");
        if (c.ticking) {
            UpdateDispatcher::Register(&x, 2);
            app.Step();
        }
        for (bool reg : c.calls) {
            if (reg) UpdateDispatcher::Register(&x, 2);
            else UpdateDispatcher::Unregister(&x);
        }
        app.Step(3);
        EXPECT_EQ(static_cast<int>(log.size()), c.framesCalled);
        // x is local to this pass, so it is taken out, and one more frame applies the removal
        // before the next case.
        UpdateDispatcher::Unregister(&x);
        app.Step();
    }
}

TEST_F(UpdateDispatcherTest, FailingEntryIsLoggedEveryFrameAndTheWalkGoesOn) {
    LogCapture logs;
    Entry bad(calls, "bad"), good(calls, "good");
    bad.action = [] { throw std::runtime_error("tick broke"); };
    UpdateDispatcher::Register(&bad, 2);
    UpdateDispatcher::Register(&good, 2);
    app.Step(4);  // three walks with both registered
    EXPECT_EQ(calls, (std::vector<std::string>{"bad", "good", "bad", "good", "bad", "good"}));
    ASSERT_EQ(logs.Count(LogLevel::Error), 3);
    EXPECT_EQ(logs.Lines()[0].text.rfind("tick broke\n  at ", 0), 0u) << logs.Lines()[0].text;
    EXPECT_NE(logs.Lines()[0].text.find("Entry"), std::string::npos);
}

TEST_F(UpdateDispatcherTest, DestroyedEntriesAreDroppedEvenMidWalk) {
    auto early = std::make_unique<Entry>(calls, "early");
    auto late = std::make_unique<Entry>(calls, "late");
    auto pending = std::make_unique<Entry>(calls, "pending");
    Entry killer(calls, "killer");
    UpdateDispatcher::Register(early.get(), 2);
    UpdateDispatcher::Register(&killer, 2);
    UpdateDispatcher::Register(late.get(), 2);
    app.Step(2);
    calls.clear();
    // killer stands between early and late, so an entry already called and one still to come
    // vanish in the same walk, and pending vanishes before its registration is applied. No
    // Unregister is made for them. In later walks the action runs again with empty pointers and
    // registers null, which is ignored.
    killer.action = [&] {
        late.reset();
        early.reset();
        UpdateDispatcher::Register(pending.get(), 2);
        pending.reset();
    };
    app.Step(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "killer", "killer", "killer"}));
}

TEST_F(UpdateDispatcherTest, KeepsTickingAcrossSceneLoads) {
    app.App().Scenes().RegisterScene("Next", [](engine::Scene&) {});
    Entry a(calls, "a");
    UpdateDispatcher::Register(&a, 2);
    app.Step();
    app.App().Scenes().LoadScene("Next");
    app.Step(2);
    EXPECT_EQ(calls.size(), 2u);
}

}  // namespace
