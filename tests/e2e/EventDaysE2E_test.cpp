// The weekly events in the whole game, headless, with the clock moved to their days: a weekend
// race for a player both weekend races are open to, and a Monday's events at the first launch
// after the weekend's have run out while the game was closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/core/UIId.h"
#include "game/data/LocalStore.h"
#include "game/meta/CupRaceMgr.h"
#include "game/meta/MissionPursuitMgr.h"
#include "game/meta/SkyRaceMgr.h"
#include "game/meta/SpaceMissionMgr.h"
#include "game/meta/WinStreakManager.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/testkit/TempDir.h"

namespace e2e {
namespace {

using engine::DateTime;
using game::PrefKey;
using game::UIId;

DateTime Utc(int y, int mo, int d, int h, int mi = 0) { return DateTime(y, mo, d, h, mi, 0, engine::DateTimeKind::Utc); }

// Boots the game at `now` and walks home until the popup queue has ended, closing what it shows
// as a player would; the windows seen on the way.
std::vector<UIId> LaunchHome(HeadlessGame& game, DateTime now) {
    game.App().Clock().SetUtcNow(now);
    std::vector<UIId> seen;
    if (!game.Boot()) return {UIId::None};
    const bool home = game.StepUntil(
        [&] {
            for (UIId id : {UIId::SkyRace, UIId::SpaceMission, UIId::CupRace, UIId::WinStreak, UIId::MissionPursuit})
                if (HeadlessGame::WindowOpen(id) && std::find(seen.begin(), seen.end(), id) == seen.end()) seen.push_back(id);
            return game.HomeReady();
        },
        30.0);
    if (!home) seen.push_back(UIId::None);
    return seen;
}

bool Saw(const std::vector<UIId>& seen, UIId id) { return std::find(seen.begin(), seen.end(), id) != seen.end(); }

// Both weekend races start on Friday 08:00 UTC; the space mission owns the odd weeks, so a
// player past both unlock levels (sky race 50, space mission 55) meets each of them.
TEST(EventDaysE2E, AFridayStartsTheSpaceMissionInAnOddWeekAndTheSkyRaceInAnEvenOne) {
    struct Case {
        const char* name;
        DateTime now;
        int level;
        bool space, sky;
    };
    const Case cases[] = {
        {"odd week, level 56", Utc(2027, 1, 1, 10), 56, true, false},
        {"even week, level 56", Utc(2027, 1, 8, 10), 56, false, true},
        {"odd week, level 52: the mission not open yet", Utc(2027, 1, 1, 10), 52, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::TempDir data;
        HeadlessGame::StoreLevel(data.Path(), c.level);
        HeadlessGame game(data.Path());
        const std::vector<UIId> seen = LaunchHome(game, c.now);
        ASSERT_FALSE(Saw(seen, UIId::None)) << "the game came home";
        EXPECT_EQ(game::SpaceMissionMgr::GetInstance().IsActive(), c.space);
        EXPECT_EQ(game::SkyRaceMgr::GetInstance().IsActive(), c.sky);
        EXPECT_EQ(Saw(seen, UIId::SpaceMission), c.space) << "the mission's start window at the first visit";
        EXPECT_EQ(Saw(seen, UIId::SkyRace), c.sky);
        if (c.space)
            EXPECT_EQ(game::SpaceMissionMgr::GetInstance().GetStartTime(), Utc(2027, 1, 1, 8));
    }
}

// The weekend's events run out while the game is closed; the first launch on Monday ends them and
// starts Monday's cup race, win streak and mission pursuit in the same visit.
TEST(EventDaysE2E, TheFirstLaunchOnMondayStartsTheCupRaceTheWinStreakAndTheMissionPursuit) {
    testkit::TempDir data;
    HeadlessGame::StoreLevel(data.Path(), 56);
    {
        HeadlessGame game(data.Path());
        ASSERT_FALSE(Saw(LaunchHome(game, Utc(2027, 1, 1, 10)), UIId::None));
        ASSERT_TRUE(game::SpaceMissionMgr::GetInstance().IsActive());
        ASSERT_TRUE(game::WinStreakManager::GetInstance().IsActive()) << "Friday's streak";
        ASSERT_TRUE(game::MissionPursuitMgr::GetInstance().IsActive()) << "Friday's pursuit";
    }
    HeadlessGame game(data.Path());
    const std::vector<UIId> seen = LaunchHome(game, Utc(2027, 1, 4, 10));
    ASSERT_FALSE(Saw(seen, UIId::None));
    const DateTime monday = Utc(2027, 1, 4, 8);
    game::CupRaceMgr& cup = game::CupRaceMgr::GetInstance();
    ASSERT_TRUE(cup.IsActive());
    EXPECT_EQ(cup.GetStartTime(), monday);
    EXPECT_FALSE(cup.IsFinished());
    EXPECT_TRUE(Saw(seen, UIId::CupRace));
    ASSERT_TRUE(game::WinStreakManager::GetInstance().IsActive());
    EXPECT_EQ(game::WinStreakManager::GetInstance().GetStartTime(), monday);
    EXPECT_TRUE(Saw(seen, UIId::WinStreak));
    ASSERT_TRUE(game::MissionPursuitMgr::GetInstance().IsActive());
    EXPECT_EQ(game::LocalStore::GetDateTime(PrefKey::MissionPersuitStartTime), monday);
    EXPECT_FALSE(game::MissionPursuitMgr::GetInstance().IsEnded());
    EXPECT_FALSE(game::SpaceMissionMgr::GetInstance().IsActive()) << "the weekend's mission, never joined, ended";
}

}  // namespace
}  // namespace e2e
