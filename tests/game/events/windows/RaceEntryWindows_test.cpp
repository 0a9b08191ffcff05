// The entry windows of the group races, opened as the home entry opens them and then used only by
// taps; the joins go to the local backend on the test's clock.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "game/events/windows/RaceEntryViews.h"
#include "tests/game/events/competitive/RaceFixture.h"

namespace racetest {
namespace {

using game::UIId;

// What a case needs to know of its race.
struct Race {
    const char* name;
    UIId window;
    UIId next;  // what a join leads to
    std::string timePath;
};

const Race SkyEntry{"sky race", UIId::SkyRace, UIId::SkyRaceRank, "main_rect/cup_bg/time_left/time_left_tmpu"};
const Race SpaceEntry{"space mission", UIId::SpaceMission, UIId::SpaceMissionRank,
                 "main_rect/cup_bg/time_left/time_left_tmpu"};

class RaceEntryWindowsTest : public RaceTest {
protected:
    RaceEntryWindowsTest() {
        game::RegisterRaceEntryViews();
        UseTexts({{"SkyRaceTittle", "Sky Race"},
                  {"SkyRaceDesc", "Fly"},
                  {"SkyRaceStartBtn", "Go sky"},
                  {"SpaceMissionTittle", "Space Mission"},
                  {"SpaceMissionDesc", "Reach {0}"},
                  {"SpaceMissionStartBtn", "Go space"},
                  {"SpaceMission1", "the moon"},
                  {"SpaceMission2", "mars"},
                  {"SpaceMission3", "saturn"},
                  {"ActivityFinishDesc", "Ended"}});
        SetNow(Utc(2024, 1, 5, 9, 0));
        RacesOn();
    }
    // Both races running from Friday 08:00 for three days.
    static void RacesOn() {
        SkyOn(Utc(2024, 1, 5, 8, 0));
        SpaceOn(Utc(2024, 1, 5, 8, 0));
    }
    // Opens the window as the home entry does and lets its open animation end.
    bool OpenEntry(const Race& race) {
        if (!Open(race.window)) return false;
        app.StepSeconds(1.1);  // the time text is written once a second
        return true;
    }
    bool Joined(const Race& race) {
        return race.window == UIId::SkyRace ? game::SkyRaceMgr::GetInstance().HasJoinedGroup()
                                            : game::SpaceMissionMgr::GetInstance().HasJoinedGroup();
    }
};

TEST_F(RaceEntryWindowsTest, TheWindowsShowTheirTextsAndTheTimeLeftOnceASecond) {
    SetNow(Utc(2024, 1, 8, 7, 50));  // ten minutes before the sky race ends
    ASSERT_TRUE(OpenEntry(SkyEntry));
    EXPECT_EQ(Label(UIId::SkyRace, "main_rect/tittle/tittle_tmpu"), "Sky Race");
    EXPECT_EQ(Label(UIId::SkyRace, "main_rect/info_tmpu"), "Fly");
    EXPECT_EQ(Label(UIId::SkyRace, "main_rect/start_btn/start_tmpu"), "Go sky");
    EXPECT_TRUE(Shown(UIId::SkyRace, "main_rect/start_btn"));
    EXPECT_FALSE(Shown(UIId::SkyRace, "main_rect/async_go"));
    EXPECT_GT(Node(UIId::SkyRace, "main_rect/festval_rect")->transform()->ChildCount(), 0) << "the festival decoration";

    // The countdown (the clock runs on with the frames), written again only once a second.
    const std::string shown = Label(UIId::SkyRace, SkyEntry.timePath);
    EXPECT_EQ(shown.substr(0, 6), "00:09:") << shown;
    SetNow(Utc(2024, 1, 8, 7, 50, 40));
    app.StepSeconds(0.5);
    EXPECT_EQ(Label(UIId::SkyRace, SkyEntry.timePath), shown);
    app.StepSeconds(0.6);
    EXPECT_EQ(Label(UIId::SkyRace, SkyEntry.timePath).substr(0, 7), "00:09:1") << "40 s less";

    // The race's end: "Ended", and the start button stays.
    SetNow(Utc(2024, 1, 8, 8, 0));
    app.StepSeconds(1.1);
    EXPECT_EQ(Label(UIId::SkyRace, SkyEntry.timePath), "Ended");
    EXPECT_TRUE(Shown(UIId::SkyRace, "main_rect/start_btn"));
}

TEST_F(RaceEntryWindowsTest, TheSpaceDescriptionNamesThePlanetOfTheStage) {
    const std::pair<int, const char*> cases[] = {{-1, "Reach the moon"}, {0, "Reach the moon"}, {1, "Reach mars"},
                                                 {2, "Reach saturn"},    {7, "Reach saturn"}};
    for (const auto& [stage, text] : cases) {
        LocalStore::SetInt(PrefKey::SpaceMissionStage, stage);
        ASSERT_TRUE(OpenEntry(SpaceEntry)) << stage;
        EXPECT_EQ(Label(UIId::SpaceMission, "main_rect/info_tmpu"), text) << stage;
        EXPECT_EQ(Label(UIId::SpaceMission, "main_rect/tittle/tittle_tmpu"), "Space Mission");
        EXPECT_EQ(Label(UIId::SpaceMission, "main_rect/start_btn/start_tmpu"), "Go space");
        Windows().Close(UIId::SpaceMission);
        ASSERT_TRUE(StepUntilClosed(UIId::SpaceMission));
    }
}

TEST_F(RaceEntryWindowsTest, StartShowsTheBusyMarkWhileJoiningThenClosesAndOpensTheStandings) {
    for (const Race* race : {&SkyEntry, &SpaceEntry}) {
        local->ScriptNextReply("v3/joinGroup", {.Delay = std::chrono::milliseconds(800)});
        ASSERT_TRUE(OpenEntry(*race)) << race->name;
        const int before = feedbacks;
        Tap(race->window, "main_rect/start_btn");
        EXPECT_EQ(feedbacks - before, 1) << race->name;
        EXPECT_TRUE(Shown(race->window, "main_rect/async_go")) << race->name;
        EXPECT_FALSE(Shown(race->window, "main_rect/start_btn")) << race->name;
        // A tap where the button stood starts nothing while the join runs.
        TapAt(CentreOf(Node(race->window, "main_rect/start_btn")));
        EXPECT_TRUE(IsOpen(race->window)) << race->name;

        ASSERT_TRUE(testkit::StepUntil(app, [&] { return IsOpen(race->next); })) << race->name;
        EXPECT_TRUE(Joined(*race)) << race->name;
        EXPECT_FALSE(IsOpen(race->window)) << race->name << ": the entry closed before the standings opened";
        Windows().Close(race->next);
        ASSERT_TRUE(StepUntilClosed(race->next));
    }
}

TEST_F(RaceEntryWindowsTest, AFailedJoinGivesTheStartButtonBackAndOpensNothing) {
    struct Case {
        const char* name;
        const Race* race;
        bool raceOn;
    };
    const Case cases[] = {{"sky", &SkyEntry, true},
                          {"space", &SpaceEntry, true},
                          {"sky, no race running", &SkyEntry, false},
                          {"space, no race running", &SpaceEntry, false}};
    for (const Case& c : cases) {
        RacesOn();
        if (!c.raceOn) {
            LocalStore::SetInt(PrefKey::SkyRaceActivityState, 0);
            LocalStore::SetInt(PrefKey::SpaceMissionActivityState, 0);
        }
        local->ScriptNextReply("v3/joinGroup", {.Code = 2010});
        ASSERT_TRUE(OpenEntry(*c.race)) << c.name;
        if (!c.raceOn) {
            EXPECT_EQ(Label(c.race->window, c.race->timePath), "Ended") << c.name;
        }
        Tap(c.race->window, "main_rect/start_btn");
        ASSERT_TRUE(Settle());
        app.StepSeconds(0.5);
        EXPECT_FALSE(Joined(*c.race)) << c.name;
        EXPECT_TRUE(IsOpen(c.race->window)) << c.name;
        EXPECT_TRUE(Shown(c.race->window, "main_rect/start_btn")) << c.name;
        EXPECT_FALSE(Shown(c.race->window, "main_rect/async_go")) << c.name;
        EXPECT_FALSE(IsOpen(c.race->next)) << c.name;
        Windows().Close(c.race->window);
        ASSERT_TRUE(StepUntilClosed(c.race->window));
    }
}

TEST_F(RaceEntryWindowsTest, TheBackgroundClosesSilentlyAndTheCloseButtonWithAClick) {
    struct Case {
        const Race* race;
        bool background;
        int clicks;
    };
    const Case cases[] = {{&SkyEntry, true, 0}, {&SkyEntry, false, 1}, {&SpaceEntry, true, 0}, {&SpaceEntry, false, 1}};
    for (const Case& c : cases) {
        ASSERT_TRUE(OpenEntry(*c.race));
        const int before = feedbacks;
        if (c.background) TapAt({20, 20});  // a corner of the dimmed background
        else Tap(c.race->window, "main_rect/close_btn");
        ASSERT_TRUE(StepUntilClosed(c.race->window)) << c.race->name << (c.background ? ", background" : ", button");
        EXPECT_EQ(feedbacks - before, c.clicks) << c.race->name;
        EXPECT_FALSE(IsOpen(c.race->next));
    }
}

}  // namespace
}  // namespace racetest
