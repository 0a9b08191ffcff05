// The activity ticker: one pass per second of game time over the managers in their slots, in their
// order, and the mission pursuit's change saved by the pass that follows it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "game/events/competitive/ActivityTickMgr.h"
#include "game/events/progress/MissionPursuitMgr.h"
#include "game/events/progress/SeasonPassMgr.h"
#include "game/shop/GoldPortraitPrivilege.h"
#include "game/shop/LifePrivilege.h"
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
    EXPECT_EQ(ActivityTickMgr::GetInstance().Count(), 4) << "the list is filled once";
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

// Managers that write their name into one journal when ticked.
std::vector<std::string> journal;
template <class Base>
class Journaled : public Base {
public:
    explicit Journaled(std::string name) : name_(std::move(name)) {}
    void Tick() override { journal.push_back(name_); }

private:
    std::string name_;
};

TEST_F(ActivityTickTest, EachPassTicksTheSeasonThenTheMissionsThenTheTwoPrivileges) {
    journal.clear();
    LifePrivilege::Install(std::make_unique<Journaled<LifePrivilege>>("life"));
    GoldPortraitPrivilege::Install(std::make_unique<Journaled<GoldPortraitPrivilege>>("gold"));
    MissionPursuitMgr::Install(std::make_unique<Journaled<MissionPursuitMgr>>("missions"));
    SeasonPassMgr::Install(std::make_unique<Journaled<SeasonPassMgr>>("season"));
    ActivityTickMgr::GetInstance().StartUpdate();
    StepPastOneSecond();
    EXPECT_EQ(journal, (std::vector<std::string>{"season", "missions", "life", "gold"}));
    LifePrivilege::Install(nullptr);
    GoldPortraitPrivilege::Install(nullptr);
    MissionPursuitMgr::Install(nullptr);
    SeasonPassMgr::Install(nullptr);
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
