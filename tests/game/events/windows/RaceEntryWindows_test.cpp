// The entry windows of the group races, opened as the home entry opens them and then used only by
// taps; the joins go to the local backend on the test's clock.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/ComponentRegistry.h"
#include "game/events/competitive/RacingStageCards.h"
#include "game/events/windows/RaceEntryViews.h"
#include "game/events/windows/RaceInfoViews.h"
#include "game/ui/UIMgr.h"
#include "tests/game/events/competitive/RaceFixture.h"

namespace racetest {
namespace {

using game::UIId;

// What a case needs to know of its race.
struct Race {
    // Goes into the failure messages of the loops, to tell which race broke.
    const char* name;
    UIId window;
    UIId next;  // what a join leads to
    // Kept per race because the label hangs under inner_bg in the racing window and under cup_bg
    // in the other two.
    std::string timePath;
};

// The next window given here holds for a racing start without the gift; the first race, which
// carries it, leads to RacingStart and is covered by a test of its own.
const Race RacingEntry{"racing", UIId::Racing, UIId::RacingRank, "main_rect/inner_bg/time_left/time_left_tmpu"};
const Race SkyEntry{"sky race", UIId::SkyRace, UIId::SkyRaceRank, "main_rect/cup_bg/time_left/time_left_tmpu"};
const Race SpaceEntry{"space mission", UIId::SpaceMission, UIId::SpaceMissionRank,
                 "main_rect/cup_bg/time_left/time_left_tmpu"};

// The racing start popup as it opens: whether the gift was marked and the entry had closed.
struct RecRacingStart : game::RacingStartView {
    // Static, because the view is created through the registry and the test holds no instance of
    // it. It outlives a single test and is therefore emptied in the fixture's constructor.
    static inline std::vector<std::pair<bool, bool>> Opened;
    // Both values are taken at the moment of opening, so they prove an order: the mark was stored
    // and the entry closed before the popup came. Looking afterwards could not tell that.
    void OnOpen() override {
        Opened.emplace_back(LocalStore::GetBool(PrefKey::RacingStartAwardState),
                            game::UIMgr::GetInstance().IsUIOpen(UIId::Racing));
    }
};

// Gives each test the three races running, known texts and a recording start popup, on a clock
// that the test sets.
class RaceEntryWindowsTest : public RaceTest {
protected:
    RaceEntryWindowsTest() {
        game::RegisterRaceEntryViews();
        game::RegisterRacingStageCards();
        RecRacingStart::Opened.clear();
        // Registered after the regular views, under the name of the real popup, so that opening
        // RacingStart creates the recorder.
        engine::ComponentRegistry::Instance().Register<RecRacingStart>("RacingStartView");
        // Each race has wording of its own, so a window that took another race's key would be
        // caught by the label checks. The {0} places are filled by the windows.
        UseTexts({{"RacingTittle", "Racing"},
                  {"RacingDesc", "Race"},
                  {"RacingStartBtn", "Go racing"},
                  {"RacingStageDesc", "Stage {0}"},
                  {"RacingStageLevelDesc", "Win {0}"},
                  {"RacingCompletedDesc", "Done"},
                  {"SkyRaceTittle", "Sky Race"},
                  {"SkyRaceDesc", "Fly"},
                  {"SkyRaceStartBtn", "Go sky"},
                  {"SpaceMissionTittle", "Space Mission"},
                  {"SpaceMissionDesc", "Reach {0}"},
                  {"SpaceMissionStartBtn", "Go space"},
                  {"SpaceMission1", "the moon"},
                  {"SpaceMission2", "mars"},
                  {"SpaceMission3", "saturn"},
                  {"ActivityFinishDesc", "Ended"}});
        // One hour after the start of the three races, so they are under way when a window opens.
        SetNow(Utc(2024, 1, 5, 9, 0));
        RacesOn();
    }
    // The registry is shared by the whole test program; without this, later tests would get the
    // recorder in place of the real popup.
    ~RaceEntryWindowsTest() override {
        engine::ComponentRegistry::Instance().Register<game::RacingStartView>("RacingStartView");
    }
    // The three races running: racing for Friday, the others from Friday 08:00 for three days.
    static void RacesOn() {
        RacingOn(Utc(2024, 1, 5, 8, 0));
        SkyOn(Utc(2024, 1, 5, 8, 0));
        SpaceOn(Utc(2024, 1, 5, 8, 0));
    }
    // Opens the window as the home entry does and lets its open animation end.
    bool OpenEntry(const Race& race) {
        if (!Open(race.window)) return false;
        app.StepSeconds(1.1);  // the time text is written once a second
        return true;
    }
    // Any window other than the two named falls through to the space mission, so this works for
    // the three entry windows and not for their standings.
    bool Joined(const Race& race) {
        return race.window == UIId::Racing    ? Racing().HasJoinedGroup()
               : race.window == UIId::SkyRace ? Sky().HasJoinedGroup()
                                              : Space().HasJoinedGroup();
    }
    // Gives null when the window has no controller or another class of view; callers check before
    // using it.
    game::RacingWindowView* RacingWindow() {
        game::UICtrlBase* ctrl = Windows().GetCtrl(UIId::Racing);
        return ctrl ? dynamic_cast<game::RacingWindowView*>(ctrl->GetView()) : nullptr;
    }
};

TEST_F(RaceEntryWindowsTest, TheWindowsShowTheirTextsAndTheTimeLeftOnceASecond) {
    // Three days from 5 January 08:00 end on 8 January 08:00. The clock is set before the opening
    // so that the first text already counts from here.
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
    // The opening helper has let 1.1 s pass, so the label stands near 00:09:58. The seconds are
    // left out of the comparison because they depend on the frames.
    EXPECT_EQ(shown.substr(0, 6), "00:09:") << shown;
    // Jumps 40 s ahead between two writes of the label. Half a second later no write is due yet,
    // so the old text must still stand.
    SetNow(Utc(2024, 1, 8, 7, 50, 40));
    app.StepSeconds(0.5);
    EXPECT_EQ(Label(UIId::SkyRace, SkyEntry.timePath), shown);
    // Now 1.1 s have passed since the jump and one write has happened: 9:20 less 1.1 s is just
    // under 9:19, which gives the prefix 00:09:1.
    app.StepSeconds(0.6);
    EXPECT_EQ(Label(UIId::SkyRace, SkyEntry.timePath).substr(0, 7), "00:09:1") << "40 s less";

    // The race's end: "Ended", and the start button stays.
    SetNow(Utc(2024, 1, 8, 8, 0));
    app.StepSeconds(1.1);
    EXPECT_EQ(Label(UIId::SkyRace, SkyEntry.timePath), "Ended");
    EXPECT_TRUE(Shown(UIId::SkyRace, "main_rect/start_btn"));
}

TEST_F(RaceEntryWindowsTest, TheSpaceDescriptionNamesThePlanetOfTheStage) {
    // Stages 0 to 2 name the three planets, and values outside are held at the ends: -1 reads as 0
    // and 7 as 2.
    const std::pair<int, const char*> cases[] = {{-1, "Reach the moon"}, {0, "Reach the moon"}, {1, "Reach mars"},
                                                 {2, "Reach saturn"},    {7, "Reach saturn"}};
    for (const auto& [stage, text] : cases) {
        // Stored before the opening, since the window writes its description from the stage as it
        // opens. That is also why the window is closed and opened again for each value.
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
        // The delay of 800 ms keeps the join running long enough to look at the busy mark. It
        // applies to the next reply, so it is set again for each race.
        local->ScriptNextReply("v3/joinGroup", {.Delay = std::chrono::milliseconds(800)});
        ASSERT_TRUE(OpenEntry(*race)) << race->name;
        const int before = feedbacks;
        // The button and the busy mark trade places at once, before the reply comes; that is what
        // keeps a second join from being started.
        Tap(race->window, "main_rect/start_btn");
        EXPECT_EQ(feedbacks - before, 1) << race->name;
        EXPECT_TRUE(Shown(race->window, "main_rect/async_go")) << race->name;
        EXPECT_FALSE(Shown(race->window, "main_rect/start_btn")) << race->name;
        // A tap where the button stood starts nothing while the join runs.
        TapAt(CentreOf(Node(race->window, "main_rect/start_btn")));
        // Checked by position and not through the button, because the button is hidden by now and
        // the tap has to land where it was.
        EXPECT_TRUE(IsOpen(race->window)) << race->name;

        ASSERT_TRUE(testkit::StepUntil(app, [&] { return IsOpen(race->next); })) << race->name;
        EXPECT_TRUE(Joined(*race)) << race->name;
        // At the first frame in which the standings are open the entry is gone, so the two windows
        // are never seen open together here.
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
    // Two kinds of failure are run for each race: the server's refusal while the race is on, and a
    // start with no race running. Both have to end in the same state.
    const Case cases[] = {{"racing", &RacingEntry, true},
                          {"sky", &SkyEntry, true},
                          {"space", &SpaceEntry, true},
                          {"racing, no race running", &RacingEntry, false},
                          {"sky, no race running", &SkyEntry, false},
                          {"space, no race running", &SpaceEntry, false}};
    for (const Case& c : cases) {
        // Switched on again for each case, because the cases without a race leave the three states
        // at 0.
        RacesOn();
        if (!c.raceOn) {
            LocalStore::SetInt(PrefKey::RacingActivityState, 0);
            LocalStore::SetInt(PrefKey::SkyRaceActivityState, 0);
            LocalStore::SetInt(PrefKey::SpaceMissionActivityState, 0);
        }
        // The reply carries a code in place of a group, so the join fails although an answer
        // arrived.
        local->ScriptNextReply("v3/joinGroup", {.Code = 2010});
        ASSERT_TRUE(OpenEntry(*c.race)) << c.name;
        if (!c.raceOn) {
            EXPECT_EQ(Label(c.race->window, c.race->timePath), "Ended") << c.name;
        }
        Tap(c.race->window, "main_rect/start_btn");
        ASSERT_TRUE(Settle());
        // Half a second more after everything has settled, so that a window opened late would
        // still be noticed.
        app.StepSeconds(0.5);
        EXPECT_FALSE(Joined(*c.race)) << c.name;
        EXPECT_TRUE(IsOpen(c.race->window)) << c.name;
        // The start button is back and the busy mark gone, so the player can try again without
        // reopening the window.
        EXPECT_TRUE(Shown(c.race->window, "main_rect/start_btn")) << c.name;
        EXPECT_FALSE(Shown(c.race->window, "main_rect/async_go")) << c.name;
        EXPECT_FALSE(IsOpen(c.race->next)) << c.name;
        // Checked beside the next window, because a first racing start leads to this popup and not
        // to the standings.
        EXPECT_FALSE(IsOpen(UIId::RacingStart)) << c.name;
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
    // Each race is closed both ways: the background gives no click feedback, the button gives one.
    const Case cases[] = {{&RacingEntry, true, 0}, {&RacingEntry, false, 1}, {&SkyEntry, true, 0},
                          {&SkyEntry, false, 1},   {&SpaceEntry, true, 0},    {&SpaceEntry, false, 1}};
    for (const Case& c : cases) {
        ASSERT_TRUE(OpenEntry(*c.race));
        const int before = feedbacks;
        if (c.background) TapAt({20, 20});  // a corner of the dimmed background
        else Tap(c.race->window, "main_rect/close_btn");
        ASSERT_TRUE(StepUntilClosed(c.race->window)) << c.race->name << (c.background ? ", background" : ", button");
        EXPECT_EQ(feedbacks - before, c.clicks) << c.race->name;
        // Closing must not count as a start, so the standings stay shut.
        EXPECT_FALSE(IsOpen(c.race->next));
    }
}

TEST_F(RaceEntryWindowsTest, RacingsFirstRaceCarriesTheStartGiftOnceThenStartsLeadToTheStandings) {
    // The gift is announced inside the label: the button's usual text followed by a sprite tag.
    const std::string gift = "Go racing<sprite=\"InfinityLife\" index=0>";
    struct Case {
        const char* name;
        int stage;
        std::string text;
        UIId next;
    };
    // In order: the event's first race, a second race after a reset that kept stage 0, a later stage.
    const Case cases[] = {{"first race", 0, gift, UIId::RacingStart},
                          {"again at stage 0", 0, "Go racing", UIId::RacingRank},
                          {"stage 1", 1, "Go racing", UIId::RacingRank}};
    for (const Case& c : cases) {
        // Clears the group joined in the case before; with it still joined, the window would have
        // no new race to start. The stage is written afterwards, so its value is the one the
        // window sees.
        Racing().ResetRace(false);
        LocalStore::SetInt(PrefKey::RacingStage, c.stage);
        ASSERT_TRUE(OpenEntry(RacingEntry)) << c.name;
        // The first two cases share stage 0 and differ in the label, so the gift does not hang on
        // the stage alone: once its mark is stored it is not offered again.
        EXPECT_EQ(Label(UIId::Racing, "main_rect/start_btn/start_tmpu"), c.text) << c.name;
        Tap(UIId::Racing, "main_rect/start_btn");
        ASSERT_TRUE(testkit::StepUntil(app, [&] { return IsOpen(c.next); })) << c.name;
        EXPECT_TRUE(Racing().HasJoinedGroup()) << c.name;
        EXPECT_FALSE(IsOpen(UIId::Racing)) << c.name;
        // Both possible followers are looked at, so exactly one of them may be open after the
        // join.
        EXPECT_EQ(IsOpen(UIId::RacingStart), c.next == UIId::RacingStart) << c.name;
        EXPECT_EQ(IsOpen(UIId::RacingRank), c.next == UIId::RacingRank) << c.name;
        Windows().Close(c.next);
        ASSERT_TRUE(StepUntilClosed(c.next));
    }
    // The popup opened once, with the gift already marked and the entry gone.
    EXPECT_EQ(RecRacingStart::Opened, (std::vector<std::pair<bool, bool>>{{true, false}}));
    EXPECT_TRUE(LocalStore::GetBool(PrefKey::RacingStartAwardState));
}

TEST_F(RaceEntryWindowsTest, TheStageCardsAndTheirRewardsFollowTheStoredStageAtEveryOpening) {
    // The order goes up and then back to 0, so the marks set for stage 2 have to be taken away
    // again as well. A view that only ever added them would fail at the last opening.
    for (int stage : {1, 2, 0}) {
        LocalStore::SetInt(PrefKey::RacingStage, stage);
        ASSERT_TRUE(OpenEntry(RacingEntry));
        game::RacingWindowView* view = RacingWindow();
        ASSERT_NE(view, nullptr);
        for (int i = 0; i < 3; ++i) {
            game::RacingStage* card = view->Stage(i);
            game::RacingStageAward* award = view->StageAward(i);
            ASSERT_TRUE(card && award) << i;
            // Card i hangs in a place named from 1, so card 0 belongs under stage_pos_1_rect.
            EXPECT_EQ(card->transform()->Parent(), Node(UIId::Racing, "main_rect/inner_bg/stage_pos_" +
                                                                          std::to_string(i + 1) + "_rect")
                                                       ->transform());
            EXPECT_EQ(card->GetStage(), i);
            EXPECT_EQ(award->GetStage(), i);
            // The mask leaves out the current stage alone, while the completed and claimed marks
            // belong to the stages before it. At stage 1, cards 0 and 2 are masked and only card 0
            // is marked as done; at stage 0 no card is.
            EXPECT_EQ(card->GetMaskImg()->gameObject()->ActiveInHierarchy(), i != stage) << stage << ": card " << i;
            EXPECT_EQ(card->GetCompleteTmpu()->gameObject()->ActiveInHierarchy(), i < stage) << stage << ": card " << i;
            EXPECT_EQ(award->GetClaimedGo()->ActiveInHierarchy(), i < stage) << stage << ": reward " << i;
        }
        EXPECT_NE(view->Stage(1)->GetLevelTmpu()->GetText().find("Win 10"), std::string::npos) << "the cards have their texts";
        Windows().Close(UIId::Racing);
        ASSERT_TRUE(StepUntilClosed(UIId::Racing));
    }
}

TEST_F(RaceEntryWindowsTest, EachRaceWindowFindsEveryPathItBindsInItsTemplate) {
    // Two of the windows below are info windows, whose views are registered separately from the
    // entry views of the fixture.
    game::RegisterRaceInfoViews();
    // Goes through the concrete classes one by one to reach MissingBindings. A view of none of
    // them returns a text and not an empty list, so a wrong view fails the comparison and does not
    // pass as complete. The window has to be open before this is called.
    const auto missing = [&](UIId id) -> std::vector<std::string> {
        game::UIViewBase* view = Windows().GetCtrl(id)->GetView();
        if (auto* v = dynamic_cast<game::RacingWindowView*>(view)) return v->MissingBindings();
        if (auto* v = dynamic_cast<game::SkyRaceWindowView*>(view)) return v->MissingBindings();
        if (auto* v = dynamic_cast<game::SpaceMissionWindowView*>(view)) return v->MissingBindings();
        if (auto* v = dynamic_cast<game::RacingInfoWindowView*>(view)) return v->MissingBindings();
        if (auto* v = dynamic_cast<game::SpaceMissionInfoWindowView*>(view)) return v->MissingBindings();
        return {"<not the race window's view>"};
    };
    for (UIId id : {UIId::Racing, UIId::SkyRace, UIId::SpaceMission, UIId::RacingInfo, UIId::SpaceMIssionInfo}) {
        ASSERT_TRUE(Open(id)) << game::EnumName(id);
        EXPECT_EQ(missing(id), std::vector<std::string>{}) << game::EnumName(id);
        Windows().Close(id);
        ASSERT_TRUE(StepUntilClosed(id));
    }
}

}  // namespace
}  // namespace racetest
