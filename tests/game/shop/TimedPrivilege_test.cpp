// The timed privileges on a manual local clock: grants and their hooks, the end found by the
// activity ticker (also after a restart and a clock set back), the life cap, and what the gold
// portrait tells the bus and the backend.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/GameUtil.h"
#include "game/events/competitive/ActivityTickMgr.h"
#include "game/meta/CupRaceMgr.h"
#include "game/meta/GoldPortraitPrivilege.h"
#include "game/meta/GraduateMgr.h"
#include "game/meta/LifePrivilege.h"
#include "game/shop/PrivilegeRegistry.h"
#include "tests/game/data/PlayerStateFixture.h"

namespace game::testing {
namespace {

using engine::DateTime;
using engine::TimeSpan;

// A privilege of its own that writes down its hooks: "extended <was running>", "expired".
class Probe : public TimedPrivilege<Probe> {
public:
    // Filled in call order, so a comparison with the whole list checks the order of the hooks as
    // well as their number.
    std::vector<std::string> Hooks;

protected:
    void OnExtended(bool wasRunning) override { Hooks.push_back(wasRunning ? "extended true" : "extended false"); }
    void OnExpired() override { Hooks.emplace_back("expired"); }
};

// The saves the gold portrait makes: (group, or -1 for the player's data; field; date).
struct DateSave {
    int group;
    std::string field;
    DateTime value;
    bool operator==(const DateSave&) const = default;
};

// Stands in for the backend and sends nothing. Both save calls end in Note, which keeps them in
// one list, so a test can compare the order of saves across the player's data and the groups.
class DateSaves : public BackendSession {
public:
    std::vector<DateSave> Saves;
    void SaveData(const SaveFields& fields) override { Note(-1, fields); }
    void SaveGroupData(int category, const SaveFields& fields) override { Note(category, fields); }

private:
    void Note(int group, const SaveFields& fields) {
        // A save field is a variant, and only its date alternative is recorded. Fields of another
        // type in the same save are passed over and never make a comparison fail.
        for (const SaveField& f : fields)
            if (const auto* date = std::get_if<DataTimeDataField>(&f)) Saves.push_back({group, date->Key, date->Value});
    }
};

// Answers from a flag instead of an event schedule, so a case can turn the event on and off
// without moving the clock.
class SwitchedGraduate : public GraduateMgr {
public:
    bool Active = false;
    bool IsActive() override { return Active; }
};
// Running and joined are two separate flags because the cup race's group is told only when both
// hold. The cases need each of them without the other.
class SwitchedCup : public CupRaceMgr {
public:
    bool Active = false, Joined = false;
    bool IsActive() override { return Active; }
    bool HasJoinedGroup() override { return Joined; }
};

class TimedPrivilegeTest : public PlayerStateTest {
protected:
    // The clock is set first, then the doubles are installed, and the real privileges are
    // registered last, so nothing that binds or grants meets the machine's own time or a real
    // backend.
    TimedPrivilegeTest() {
        app.Clock().SetUtcOffset(TimeSpan::FromHours(3));
        app.Clock().SetLocalNow(DateTime(2026, 3, 10, 12, 0, 0));
        // The probe keeps its end and state under these two keys, so the tests read the same keys
        // to see what a grant or a tick has stored.
        probe.Init(PrefKey::LifePrivilegeEndTime, PrefKey::LifePrivilegeState);
        // The raw pointer is taken before the move, since Install receives the ownership and the
        // local pointer is empty afterwards. The graduate and cup doubles below follow the same
        // order.
        auto backend = std::make_unique<DateSaves>();
        this->backend = backend.get();
        BackendSession::Install(std::move(backend));
        auto graduate = std::make_unique<SwitchedGraduate>();
        this->graduate = graduate.get();
        GraduateMgr::Install(std::move(graduate));
        auto cup = std::make_unique<SwitchedCup>();
        this->cup = cup.get();
        CupRaceMgr::Install(std::move(cup));
        ZEventSystem::Regist(ZEventType::OnGoldPortraitChange, this,
                             ZeventHandler(this, [this](const engine::Args&) { ++goldChanges; }));
        PrivilegeRegistry::GetInstance().RegisterAll();
    }
    ~TimedPrivilegeTest() override {
        // The handler captures this fixture. Left registered, it would count into a destroyed
        // object at the next gold portrait event.
        ZEventSystem::UnRegist(ZEventType::OnGoldPortraitChange, this);
        GraduateMgr::Install(nullptr);
        CupRaceMgr::Install(nullptr);
    }

    static DateTime Now() { return DateTime::Now(); }
    // Moves the clock alone. No frame runs and nothing ticks, so a test decides itself when an end
    // that has passed is noticed.
    void Advance(TimeSpan span) { app.Clock().Advance(span); }

    Probe probe;
    DateSaves* backend = nullptr;
    SwitchedGraduate* graduate = nullptr;
    SwitchedCup* cup = nullptr;
    int goldChanges = 0;
};

// AddDuration counts from the stored end if that still lies ahead, otherwise from now. ExtendTo
// sets the date it is given, even an earlier one, but ignores a date that isn't after now. A day
// added to an end 2 h ahead gives 26 h from now; added to one that passed an hour ago it gives 24
// h, not 23.
TEST_F(TimedPrivilegeTest, GrantsSetTheEndFromNowOrFromTheRunningEnd) {
    const TimeSpan day = TimeSpan::FromDays(1);
    struct Case {
        const char* name;
        bool stored;                     // an end was stored before
        TimeSpan endFromNow;             // that end, from now
        std::function<void(Probe&)> grant;
        // Whether the grant is accepted. A refused one calls no hook, leaves the state at 0 and
        // keeps the stored end as it was.
        bool changes;
        TimeSpan newEndFromNow;
        std::vector<std::string> hooks;
    };
    const Case cases[] = {
        {"a day to a never-granted one", false, {}, [](Probe& p) { p.AddDuration(1, 0, 0, 0); }, true, day, {"extended false"}},
        {"a day to one ending in 2 h", true, TimeSpan::FromHours(2), [](Probe& p) { p.AddDuration(1, 0, 0, 0); }, true,
         day + TimeSpan::FromHours(2), {"extended true"}},
        {"a day to one ended an hour ago", true, -TimeSpan::FromHours(1),
         [](Probe& p) { p.AddDuration(0, 24, 0, 0); }, true, day, {"extended false"}},
        {"to a date already passed", true, TimeSpan::FromHours(2),
         [](Probe& p) { p.ExtendTo(DateTime::Now().AddSeconds(-1)); }, false, TimeSpan::FromHours(2), {}},
        {"to now itself", false, {}, [](Probe& p) { p.ExtendTo(DateTime::Now()); }, false, {}, {}},
        {"to a date before the running end", true, TimeSpan::FromDays(10),
         [](Probe& p) { p.ExtendTo(DateTime::Now().AddDays(3)); }, true, TimeSpan::FromDays(3), {"extended true"}},
        {"to a date after an ended one", true, -TimeSpan::FromHours(5),
         [](Probe& p) { p.ExtendTo(DateTime::Now().AddDays(3)); }, true, TimeSpan::FromDays(3), {"extended false"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the end left by the previous case would be extended, and the expected ends
        // would add up.
        LocalStore::ClearAll();
        probe.Hooks.clear();
        // Only the end is stored here, and the state remains 0. The "extended true" of the 2 h
        // case therefore shows that the hook's argument comes from comparing the end with now, not
        // from the state.
        if (c.stored) LocalStore::SetDateTime(PrefKey::LifePrivilegeEndTime, Now() + c.endFromNow);
        c.grant(probe);
        EXPECT_EQ(probe.Hooks, c.hooks);
        // A refused grant leaves the probe inactive even where the stored end is 2 h ahead,
        // because IsActive goes by the state.
        EXPECT_EQ(probe.IsActive(), c.changes);
        EXPECT_EQ(LocalStore::GetInt(PrefKey::LifePrivilegeState), c.changes ? 1 : 0);
        // Exact equality works because the manual clock stands still between the grant and the
        // check. With nothing stored and nothing granted there is no end to compare, so the key
        // itself must be absent.
        if (c.stored || c.changes) EXPECT_EQ(probe.GetEndTime(), Now() + c.newEndFromNow);
        else EXPECT_FALSE(LocalStore::HasKey(PrefKey::LifePrivilegeEndTime));
    }
}

// Two questions are kept apart: IsActive reads the state, which a tick switches off, while
// IsActiveAt compares a time with the stored end. They disagree between the end and the next tick,
// and again after the clock is set back.
TEST_F(TimedPrivilegeTest, ATickEndsItOnlyOnceTheEndHasComeAndASetBackClockDoesNotReviveIt) {
    probe.AddDuration(0, 0, 0, 10);
    EXPECT_FLOAT_EQ(probe.GetRemainingSeconds(), 10);
    Advance(TimeSpan::FromSeconds(9));
    probe.Tick();
    EXPECT_TRUE(probe.IsActive());
    Advance(TimeSpan::FromSeconds(1));
    // At the end, before the tick: still active, though no longer at now.
    EXPECT_TRUE(probe.IsActive());
    // The end is exclusive: at second 10 of a 10 s grant it is over, at second 9 it still runs.
    EXPECT_FALSE(probe.IsActiveAt(Now()));
    EXPECT_TRUE(probe.IsActiveAt(Now().AddSeconds(-1)));
    probe.Tick();
    EXPECT_FALSE(probe.IsActive());
    EXPECT_EQ(LocalStore::GetInt(PrefKey::LifePrivilegeState), 0);
    EXPECT_EQ(probe.Hooks, (std::vector<std::string>{"extended false", "expired"}));
    probe.Tick();
    EXPECT_EQ(probe.Hooks.size(), 2u) << "an ended privilege ticks no more";

    // The end is now an hour ahead again. A tick that looked at the end alone would take the
    // privilege for running.
    Advance(-TimeSpan::FromHours(1));
    probe.Tick();
    EXPECT_FALSE(probe.IsActive());
    EXPECT_TRUE(probe.IsActiveAt(Now())) << "the end lies ahead again, the state stays 0";
}

TEST_F(TimedPrivilegeTest, AnEndPassedWhileClosedIsFoundByTheFirstTickAfterTheStart) {
    // Two real privileges with the same one-hour end, so a single pass of the ticker has to find
    // both.
    LifePrivilege::GetInstance().AddDuration(0, 1, 0, 0);
    GoldPortraitPrivilege::GetInstance().AddDuration(0, 1, 0, 0);
    // The grant above has itself raised the event and saved the date. Both records are emptied so
    // that what follows belongs to the expiry.
    goldChanges = 0;
    backend->Saves.clear();
    EXPECT_EQ(GameUtil::GetMaxLives(), 8);
    // The game is closed for a day (nothing ticks); the next start binds the privileges again and
    // starts the ticker.
    Advance(TimeSpan::FromDays(1));
    PrivilegeRegistry::GetInstance().RegisterAll();
    // The stored state is still 1, though the end passed 23 hours ago. Binding the privileges
    // again doesn't check the end.
    EXPECT_TRUE(LifePrivilege::GetInstance().IsActive());
    EXPECT_TRUE(GoldPortraitPrivilege::GetInstance().IsActive());
    EXPECT_EQ(GameUtil::GetMaxLives(), 8) << "until the first tick";
    ActivityTickMgr::GetInstance().StartUpdate();
    // The ticker works by the second, so the step has to cross a full one before the privileges
    // are ticked.
    StepPastOneSecond();
    EXPECT_FALSE(LifePrivilege::GetInstance().IsActive());
    EXPECT_FALSE(GoldPortraitPrivilege::GetInstance().IsActive());
    EXPECT_EQ(GameUtil::GetMaxLives(), 5);
    EXPECT_EQ(goldChanges, 1);
    EXPECT_TRUE(backend->Saves.empty()) << "nothing is saved on expiry";
}

// An extension raises one event and saves the new end to the player's data, then to group 0 if the
// graduate event runs, then to group 1 if the cup race runs and the player has joined it.
TEST_F(TimedPrivilegeTest, TheGoldPortraitTellsEveryExtensionToTheBusAndTheGroupsThePlayerIsIn) {
    struct Case {
        const char* name;
        bool graduate, cup, joined;
        std::vector<int> groups;  // -1 the player's data
    };
    const Case cases[] = {
        {"no group event", false, false, false, {-1}},
        {"graduate running", true, false, false, {-1, 0}},
        {"cup race running, joined", false, true, true, {-1, 1}},
        {"cup race running, not joined", false, true, false, {-1}},
        {"cup race joined, not running", false, false, true, {-1}},
        {"both", true, true, true, {-1, 0, 1}},
    };
    GoldPortraitPrivilege& gold = GoldPortraitPrivilege::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the end of the previous case. Otherwise the second grant would count from it and
        // end 4 days from now instead of 2.
        LocalStore::ClearAll();
        backend->Saves.clear();
        goldChanges = 0;
        graduate->Active = c.graduate;
        cup->Active = c.cup;
        cup->Joined = c.joined;
        gold.AddDuration(2, 0, 0, 0);
        EXPECT_EQ(goldChanges, 1);
        const DateTime end = Now().AddDays(2);
        std::vector<DateSave> expected;
        // The order of the groups matters, as the lists are compared element by element. The date
        // sent has to be the stored end itself, not the length of the grant.
        for (int group : c.groups) expected.push_back({group, "GoldPortrait", end});
        EXPECT_EQ(backend->Saves, expected);
        EXPECT_EQ(LocalStore::GetDateTime(PrefKey::GoldProtraitPrivilegeEndTime), end);
    }
}

TEST_F(TimedPrivilegeTest, TheRegistryListsBothInOrderAndTheLifeCapFollowsTheLifePrivilege) {
    const std::vector<ITimedPrivilege*> all = PrivilegeRegistry::GetInstance().GetAll();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], &LifePrivilege::GetInstance());
    EXPECT_EQ(all[1], &GoldPortraitPrivilege::GetInstance());
    EXPECT_EQ(GameUtil::GetMaxLives(), 5);
    // Granted through the interface, as a caller that walks the registry would do it. The
    // arguments are days, hours, minutes and seconds, so 30 minutes leave the 1800 s checked
    // below.
    all[0]->AddDuration(0, 0, 30, 0);
    EXPECT_EQ(GameUtil::GetMaxLives(), 8);
    EXPECT_FALSE(GoldPortraitPrivilege::GetInstance().IsActive()) << "each privilege has its own entries";
    EXPECT_FLOAT_EQ(all[0]->GetRemainingSeconds(), 1800);
}

}  // namespace
}  // namespace game::testing
