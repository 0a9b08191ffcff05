/*
 * Tests the static event system, which keeps a list of handlers per event id and calls them on
 * Dispatch. Handlers are bound to an owner object, and unregistering goes by id and owner, or by
 * id alone when the owner is null. The lists outlive a test, so the fixture empties the ids in use
 * before and after each one. Several tests put a shared pointer into a handler and read its count
 * to learn when the entry is really destroyed, which a list of calls cannot show. The last test
 * stands apart and pins the numbers and names of the ids.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/GameLog.h"
#include "game/core/ZEventSystem.h"

using engine::Args;
using engine::LogCapture;
using engine::LogLevel;
using game::GameLog;
using game::ZeventHandler;
using game::ZEventSystem;
using game::ZEventType;

namespace {

constexpr ZEventType Event = ZEventType::OnAddProp;

// The address serves as the identity of a registration, so two owners with the same name would
// still differ. The type's name also appears in the logged texts that the tests compare.
struct Owner {
    std::string name;
};

class ZEventSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        GameLog::SetEnabled(true);
    }
    void TearDown() override {
        Clean();
        GameLog::SetEnabled(false);
    }
    // Unregisters everything and sweeps it out, so each test starts from empty lists.
    static void Clean() {
        for (ZEventType id : {Event, ZEventType::OnRefreshGoals}) {
            // Unregistering must come before the dispatch. By TearDown the owners, which are
            // locals of the test body, are gone, and the handlers still refer to them; once
            // unregistered they are not called, and the dispatch just sweeps.
            ZEventSystem::UnRegist(id, nullptr);
            ZEventSystem::Dispatch(id, {});
        }
    }

    // Registers `owner` with a handler that notes its name, then runs `extra`.
    void Listen(Owner& owner, std::function<void(const Args&)> extra = {}, ZEventType id = Event) {
        // The handler keeps the owner by reference but its own copy of `extra`, since the argument
        // ends with this call. The owner has to live as long as the handler can be called.
        ZEventSystem::Regist(id, &owner, ZeventHandler(&owner, [this, &owner, extra](const Args& args) {
                                 calls.push_back(owner.name);
                                 if (extra) extra(args);
                             }));
    }

    std::vector<std::string> calls;
    LogCapture logs;
};

TEST_F(ZEventSystemTest, HandlersRunInRegistrationOrderWithTheSameArgs) {
    Owner a{"a"}, b{"b"};
    // Collecting addresses rather than values shows that all three calls got the one Args object
    // and no copies.
    std::set<const Args*> seen;
    auto note = [&](const Args& args) { seen.insert(&args); };
    Listen(a, note);
    Listen(b, note);
    Listen(a, note);  // the same owner again: called again
    ZEventSystem::Dispatch(Event, Args{1, "x"});
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_EQ(seen.size(), 1u);
    ZEventSystem::Dispatch(ZEventType::OnRefreshGoals, {});  // nobody listens
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_TRUE(logs.Lines().empty());
}

TEST_F(ZEventSystemTest, SelfUnregisteringHandlerFinishesRunsOnceAndLeavesTheList) {
    Owner a{"a"}, b{"b"};
    // The handler's copy of the token keeps the count above 1 for as long as its entry exists.
    auto token = std::make_shared<int>(0);
    ZEventSystem::Regist(Event, &a, ZeventHandler(&a, [this, &a, token](const Args&) {
                             // The handler goes on after removing itself and still uses what it
                             // captured, so its entry may be marked here but not destroyed until
                             // the call has returned.
                             ZEventSystem::UnRegist(Event, &a);
                             calls.push_back("a-after-unregist");
                         }));
    Listen(b);
    ZEventSystem::Dispatch(Event, {});
    EXPECT_EQ(token.use_count(), 1) << "the marked entry must be swept at the end of the dispatch";
    ZEventSystem::Dispatch(Event, {});
    EXPECT_EQ(calls, (std::vector<std::string>{"a-after-unregist", "b", "b"}));
}

TEST_F(ZEventSystemTest, UnregisteringALaterHandlerSkipsItInThisDispatch) {
    Owner a{"a"}, b{"b"}, c{"c"};
    // On the second dispatch this unregisters b again, which finds nothing and does no harm.
    Listen(a, [&](const Args&) { ZEventSystem::UnRegist(Event, &b); });
    Listen(b);
    Listen(c);
    ZEventSystem::Dispatch(Event, {});
    ZEventSystem::Dispatch(Event, {});
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "a", "c"}));
}

TEST_F(ZEventSystemTest, HandlerRegisteredDuringADispatchIsCalledInThatDispatchAfterTheOthers) {
    Owner a{"a"}, b{"b"}, late{"late"};
    bool added = false;
    Listen(a, [&](const Args&) {
        // The walk must look at the list's length as it goes: with the length fixed at 2 when the
        // dispatch began, late would not be called.
        if (!added) Listen(late);
        added = true;
    });
    Listen(b);
    ZEventSystem::Dispatch(Event, {});
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "late"}));
}

TEST_F(ZEventSystemTest, UnregisterWithoutOwnerSilencesTheIdAndEmptiesIt) {
    Owner a{"a"}, b{"b"};
    auto token = std::make_shared<int>(0);
    // Neither handler should run, so the token is there just to be held. A count of 1 at the end
    // means that both entries are gone.
    Listen(a, [token](const Args&) {});
    Listen(b, [token](const Args&) {});
    ZEventSystem::UnRegist(Event, nullptr);
    ZEventSystem::Dispatch(Event, {});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(token.use_count(), 1);
}

TEST_F(ZEventSystemTest, AnUnregisteredHandlerLetsGoAtOnceOutsideADispatchAndAtItsEndInside) {
    // An id that is never dispatched: windows that listen while open and stop when they close
    // leave nothing behind, however often they come and go.
    const ZEventType quiet = ZEventType::OnRefreshGoals;
    Owner a{"a"}, b{"b"};
    auto token = std::make_shared<int>(0);
    for (int i = 0; i < 3; ++i) {
        Listen(a, [token](const Args&) {}, quiet);
        // No dispatch follows to sweep the entry, so unregistering has to remove it by itself when
        // no walk is running.
        ZEventSystem::UnRegist(quiet, &a);
        EXPECT_EQ(token.use_count(), 1) << "round " << i;
    }
    // Unregistered by a handler while the dispatch walks: skipped now, let go when it ends.
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    Listen(a, [&](const Args&) {
        ZEventSystem::UnRegist(Event, &b);
        EXPECT_FALSE(watch.expired()) << "kept while the dispatch runs";
    });
    Listen(b, [held](const Args&) {});
    // From here the handler of b holds the last reference, so the weak pointer expires exactly
    // when that entry is destroyed.
    held.reset();
    ZEventSystem::Dispatch(Event, {});
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(ZEventSystemTest, HandlerUnregisteredAndRegisteredAgainBeforeADispatchIsCalledOnce) {
    Owner a{"a"};
    Listen(a);
    // The first registration must be gone for good: if registering again revived it, a would be
    // called twice.
    ZEventSystem::UnRegist(Event, &a);
    Listen(a);
    ZEventSystem::Dispatch(Event, {});
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(ZEventSystemTest, NestedDispatchSweepsFirstAndTheOuterWalkGoesOnByPosition) {
    Owner a{"a"}, b{"b"}, c{"c"};
    Listen(a, [&](const Args&) {
        // Unregistering first is what ends the recursion; otherwise the nested dispatch would call
        // this handler again without end.
        ZEventSystem::UnRegist(Event, &a);
        ZEventSystem::Dispatch(Event, {});  // calls b and c, then sweeps a: b moves to position 0
    });
    Listen(b);
    Listen(c);
    ZEventSystem::Dispatch(Event, {});
    // The outer walk resumes at position 1, which now holds c: b is not called a second time.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "c"}));
}

TEST_F(ZEventSystemTest, ThrowingHandlerIsLoggedAndTheNextHandlerStillRuns) {
    // Both settings run the same steps, because the log switch may decide whether the error is
    // written but not whether the next handler runs.
    for (bool logOn : {true, false}) {
        SCOPED_TRACE(logOn);
        GameLog::SetEnabled(logOn);
        logs.Clear();
        calls.clear();
        Owner bad{"bad"}, good{"good"};
        Listen(bad, [](const Args&) { throw std::runtime_error("boom"); });
        Listen(good);
        ZEventSystem::Dispatch(Event, {});
        EXPECT_EQ(calls, (std::vector<std::string>{"bad", "good"}));
        ASSERT_EQ(logs.Count(LogLevel::Error), logOn ? 1 : 0);
        if (logOn) {
            const std::string line = logs.Lines()[0].text;
            // rfind with position 0 tests for a prefix; what follows "at" is left to the next
            // check.
            EXPECT_EQ(line.rfind("ZEventSystem.Dispatch failed, eventType OnAddProp\nboom\n  at ", 0), 0u) << line;
            EXPECT_NE(line.find("Owner"), std::string::npos) << line;  // the trace names the handler's owner
        }
        // bad and good end with this pass, so their handlers have to go before the next one
        // registers new owners.
        ZEventSystem::UnRegist(Event, nullptr);
    }
}

// A handler with no object behind it, so it cannot match the owner it is registered for.
void FreeHandler(const Args&) {}

TEST_F(ZEventSystemTest, BadRegistrationsAreLoggedAndIgnored) {
    Owner owner{"owner"}, other{"other"};
    // The expected texts must match the log letter for letter, including the spelling
    // "compatiable" and the namespace in front of the type.
    const std::string obj = "obj:(anonymous namespace)::Owner, ";
    struct Case {
        const char* name;
        ZeventHandler handler;
        std::string expected;
    };
    std::vector<Case> cases = {
        {"no handler", ZeventHandler(), "ZEventSystem.Regist failed, eventType:OnAddProp " + obj + "no event handler"},
        {"bound to another object", ZeventHandler(&other, [this](const Args&) { calls.push_back("other"); }),
         "ZEventSystem.Regist failed, eventType:OnAddProp " + obj + "obj and event handler not compatiable"},
        {"free function", ZeventHandler(&FreeHandler),
         "ZEventSystem.Regist failed, eventType:OnAddProp " + obj + "obj and event handler not compatiable"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        logs.Clear();
        ZEventSystem::Regist(Event, &owner, c.handler);
        ASSERT_EQ(logs.Lines().size(), 1u);
        EXPECT_EQ(logs.Lines()[0].level, LogLevel::Error);
        EXPECT_EQ(logs.Lines()[0].text, c.expected);
    }
    logs.Clear();
    const Owner* none = nullptr;
    // The handler is bound to a different object on purpose: a null owner has to be noticed before
    // the two are compared, or the mismatch error would be logged.
    ZEventSystem::Regist(Event, none, ZeventHandler(&other, [this](const Args&) { calls.push_back("none"); }));
    EXPECT_TRUE(logs.Lines().empty()) << "a missing owner is ignored silently";
    // This covers all four attempts: had one of them joined the list in spite of its error, its
    // name would be in calls now.
    ZEventSystem::Dispatch(Event, {});
    EXPECT_TRUE(calls.empty());
}

TEST(ZEventTypeTest, IdsKeepTheirNumbersAndNames) {
    struct Case {
        ZEventType id;
        int number;
        const char* name;
    };
    const Case cases[] = {
        {ZEventType::None, 0, "None"},
        {ZEventType::OnRefreshGoals, 2, "OnRefreshGoals"},
        {ZEventType::OnEndlessTreasure2ShowClaimAward, 34, "OnEndlessTreasure2ShowClaimAward"},
        {ZEventType::OnMainPop, 54, "OnMainPop"},
        {ZEventType::ShowSpaceMissionRank, 81, "ShowSpaceMissionRank"},
        {ZEventType::HomeWidget_Show, 88, "HomeWidget_Show"},
        {ZEventType::OnMainExcuteBuild, 96, "OnMainExcuteBuild"},
        {ZEventType::OnRefreshFestvalDeal, 100, "OnRefreshFestvalDeal"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(c.id), c.number) << c.name;
        EXPECT_EQ(game::EnumName(c.id), c.name);
    }
    std::set<std::string> names;
    // An id without a name gives its number as text, so distinct names alone do not prove that
    // each id is named; the check for "100" below covers that one id.
    for (int i = 0; i < game::ZEventTypeCount; ++i) names.insert(game::EnumName(static_cast<ZEventType>(i)));
    EXPECT_EQ(names.size(), static_cast<std::size_t>(game::ZEventTypeCount)) << "every id has its own name";
    EXPECT_EQ(names.count("100"), 0u);
    EXPECT_EQ(game::EnumName(static_cast<ZEventType>(101)), "OnGiveTeamHelpResult");
    // 101 still has a name and 102 does not, so 102 comes back as decimal text.
    EXPECT_EQ(game::EnumName(static_cast<ZEventType>(102)), "102");
}

}  // namespace
