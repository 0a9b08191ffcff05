// The activity ticker: one pass per second of game time over the eight managers in their slots, in
// their order; a failing tick ends only its pass; and the mission pursuit's change saved by the pass
// that follows it.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/GameLog.h"
#include "game/events/competitive/ActivityTickMgr.h"
#include "game/meta/EndlessTreasureMgr.h"
#include "game/meta/GoldPortraitPrivilege.h"
#include "game/meta/LifePrivilege.h"
#include "game/meta/MissionPursuitMgr.h"
#include "game/meta/PickOneDealMgr.h"
#include "game/meta/SeasonPassMgr.h"
#include "tests/game/data/PlayerStateFixture.h"

namespace game::testing {
namespace {

class CountingPursuit : public MissionPursuitMgr {
public:
    int Ticks = 0;
    void Tick() override { ++Ticks; }
};

using ActivityTickTest = PlayerStateTest;

TEST_F(ActivityTickTest, OnePassASecondReachesTheManagerInstalledNow) {
    auto first = std::make_unique<CountingPursuit>();
    CountingPursuit* counted = first.get();
    MissionPursuitMgr::Install(std::move(first));
    ActivityTickMgr::GetInstance().StartUpdate();
    ActivityTickMgr::GetInstance().StartUpdate();
    EXPECT_EQ(ActivityTickMgr::GetInstance().Count(), 8) << "the list is filled once";
    app.StepSeconds(2.5);
    EXPECT_EQ(counted->Ticks, 2);

    auto second = std::make_unique<CountingPursuit>();
    CountingPursuit* later = second.get();
    MissionPursuitMgr::Install(std::move(second));
    app.StepSeconds(1.0);
    EXPECT_EQ(later->Ticks, 1);

    // A stopped game clock holds the passes.
    engine::Time::SetTimeScale(0);
    app.StepSeconds(3.0);
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(later->Ticks, 1);
    MissionPursuitMgr::Install(nullptr);
}

// Managers that write their name into one journal when ticked; `Throws` makes the tick fail once.
std::vector<std::string> journal;
template <class Base>
class Journaled : public Base {
public:
    explicit Journaled(std::string name) : name_(std::move(name)) {}
    void Tick() override {
        journal.push_back(name_);
        if (Throws) {
            Throws = false;
            throw std::runtime_error(name_ + " tick failed");
        }
    }
    bool Throws = false;

private:
    std::string name_;
};

class ActivityTickOrderTest : public ActivityTickTest {
protected:
    ActivityTickOrderTest() {
        journal.clear();
        Put<EndlessTreasureMgr>("endless");
        Put<SeasonPassMgr>("season");
        pickOne = Put<PickOneDealMgr>("pickone");
        Put<MissionPursuitMgr>("missions");
        Put<LifePrivilege>("life");
        Put<GoldPortraitPrivilege>("gold");
    }
    ~ActivityTickOrderTest() override {
        EndlessTreasureMgr::Install(nullptr);
        SeasonPassMgr::Install(nullptr);
        PickOneDealMgr::Install(nullptr);
        MissionPursuitMgr::Install(nullptr);
        LifePrivilege::Install(nullptr);
        GoldPortraitPrivilege::Install(nullptr);
    }
    template <class T>
    Journaled<T>* Put(const char* name) {
        auto made = std::make_unique<Journaled<T>>(name);
        Journaled<T>* kept = made.get();
        T::Install(std::move(made));
        return kept;
    }
    // The weekend gift and the lava event have no tick yet: the ticker reaches a neutral one for
    // them, so the journal holds the six others.
    const std::vector<std::string> pass{"endless", "season", "pickone", "missions", "life", "gold"};
    Journaled<PickOneDealMgr>* pickOne = nullptr;
};

TEST_F(ActivityTickOrderTest, ThePassRunsOnTheFrameThatReachesOneSecondAndTicksEachManagerOnceInOrder) {
    ActivityTickMgr::GetInstance().StartUpdate();
    int frames = 0;
    while (engine::Time::TimeSinceStart() < 1.0) {
        EXPECT_TRUE(journal.empty()) << "a pass before one second, at " << engine::Time::TimeSinceStart();
        app.Step();
        ++frames;
    }
    EXPECT_EQ(journal, pass) << "after " << frames << " frames";
    EXPECT_EQ(ActivityTickMgr::GetInstance().Count(), 8);
}

TEST_F(ActivityTickOrderTest, AFiveSecondFrameGivesOnePass) {
    ActivityTickMgr::GetInstance().StartUpdate();
    StepPastOneSecond();
    journal.clear();
    engine::Time::SetTimeScale(300);  // one frame of 1/60 s is 5 s of game time
    app.Step();
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(journal, pass);
    journal.clear();
    app.StepSeconds(0.9);
    EXPECT_TRUE(journal.empty()) << "the next pass waits a second after the long frame";
    app.StepSeconds(0.2);
    EXPECT_EQ(journal, pass);
}

TEST_F(ActivityTickOrderTest, AFailingTickIsLoggedAndEndsItsPassOnly) {
    GameLog::SetEnabled(true);
    engine::LogCapture logs;
    ActivityTickMgr::GetInstance().StartUpdate();
    pickOne->Throws = true;
    StepPastOneSecond();
    EXPECT_EQ(journal, (std::vector<std::string>{"endless", "season", "pickone"}));
    EXPECT_TRUE(logs.Contains("pickone tick failed"));
    journal.clear();
    app.StepSeconds(0.9);
    EXPECT_TRUE(journal.empty());
    app.StepSeconds(0.2);
    EXPECT_EQ(journal, pass);
}

// A class with a tick is reached through its own slot; one without gets a tick that does nothing.
struct WithTick : IActivityTick {
    static WithTick& GetInstance() {
        static WithTick instance;
        return instance;
    }
    void Tick() override { ++Ticks; }
    int Ticks = 0;
};
struct WithoutTick {
    static WithoutTick& GetInstance();  // never called
};

TEST(ActivityTickSlots, AManagerWithoutATickIsReachedThroughANeutralOne) {
    ActivityTickMgr::TickOf<WithTick>().Tick();
    EXPECT_EQ(WithTick::GetInstance().Ticks, 1);
    IActivityTick& neutral = ActivityTickMgr::TickOf<WithoutTick>();
    EXPECT_NE(&neutral, static_cast<IActivityTick*>(&WithTick::GetInstance()));
    EXPECT_EQ(&neutral, &ActivityTickMgr::TickOf<WithoutTick>());
    neutral.Tick();
    EXPECT_EQ(WithTick::GetInstance().Ticks, 1);
}

TEST_F(ActivityTickTest, AChangeIsStoredByTheNextPass) {
    MissionPursuitMgr::Install(std::make_unique<MissionPursuitMgr>());
    LocalStore::SetBool(PrefKey::MissionPersuitState, true);
    ActivityTickMgr::GetInstance().StartUpdate();
    MissionPursuitMgr::GetInstance().AddTaskProgress(MissionTaskKind::Win, 2, false);
    EXPECT_TRUE(LocalStore::GetString(PrefKey::MissionPersuitData).empty());
    StepPastOneSecond();
    EXPECT_NE(LocalStore::GetString(PrefKey::MissionPersuitData).find(R"({"Type":1,"Count":2})"), std::string::npos);
    MissionPursuitMgr::Install(nullptr);
}

}  // namespace
}  // namespace game::testing
