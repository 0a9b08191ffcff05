// The scene-build window played by taps: the ticket flight, the task buttons, a build from the tap
// to the talk and the scene-complete window, and what a build that cannot be paid leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/scenebuild/scene/FlyingTicketEffect.h"
#include "game/ui/widgets/BubbleParams.h"
#include "tests/game/scenebuild/SceneBuildWindowFixture.h"

namespace homeviews {
namespace {

using game::testing::Row;
using game::testing::SceneTables;

// Every node of the tables anchors its task button at its child "<node>_anchor".
SceneTables Anchored(SceneTables t) {
    // Cell 2 is the anchor's name: RegisterRoom gives each node a child of that name, or
    // "no_anchor" when the cell is empty. A test that wants a task without an anchor clears the
    // cell after this has run.
    for (auto& node : t.nodes) node[2] = node[1] + "_anchor";
    return t;
}

// One room "room_1" of the given missions (cost 1 each), each building its own node.
SceneTables Room(std::initializer_list<std::string_view> missions) {
    SceneTables t;
    t.Room("room_1", missions);
    return Anchored(t);
}

// The live children of the flight layer whose name starts with the prefix.
int FlightChildren(game::FlyingTicketEffect* fly, const std::string& prefix) {
    // The names are matched by prefix, so copies with a longer name count too. A child already
    // marked for destruction may still hang in the tree, so it is skipped and the count holds
    // within the same frame.
    int count = 0;
    for (engine::Transform* child : fly->transform()->Children())
        if (child->gameObject()->Name().rfind(prefix, 0) == 0 && child->gameObject()->ActiveSelf() &&
            !child->gameObject()->IsDestroyRequested())
            ++count;
    return count;
}

class SceneBuildTaskTest : public SceneBuildWindowTest {
protected:
    // The arrival burst the flight plays where a ticket or the star lands.
    void UseArrivalBurst() {
        // The template is kept inactive so that it does not show itself.
        engine::GameObject* burst = engine::GameObject::CreateWith<engine::RectTransform>("EFFECT_STAR_ARRIVE");
        burst->SetActive(false);
        // The prefab list is indexed by the enum's value. Resizing to that value plus one makes
        // the last entry the burst's slot, which is why back() is the right place to write.
        registry->AllPrefabs.resize(static_cast<std::size_t>(game::PrefabName::EFFECT_STAR_ARRIVE) + 1);
        registry->AllPrefabs.back() = game::PrefabInfo{{"EFFECT_STAR_ARRIVE"}, burst};
    }
    // Steps until the build started by a tap has ended: the input block released and the buttons
    // refreshed.
    bool WaitBuilt(double seconds = 6) {
        // The input block is checked as well as IsBuilding, since either may outlast the other. A
        // tap that started no build satisfies this at once, so a true result alone does not prove
        // that something was built.
        return StepWhile([&] { return Build()->IsBuilding() || BlockCount() > 0; }, seconds);
    }
    engine::Vector2 ButtonCentre(const std::string& mission) { return CentreOf(TaskButton(mission)->GetBG()); }
};

// Drives the flight directly, without a build, to pin down its counts and its timing. The expected
// launch counts are the balance less the launched share of the cost, rounded down. With 10 held
// and a cost of 7 spread over five tickets, the shares are 1.4, 2.8, 4.2, 5.6 and 7, which leaves
// 8, 7, 5, 4 and 3. A cost of 1 flies a single ticket.
TEST_F(SceneBuildTaskTest, TheCounterRunsDownAsTicketsLaunchAndTheButtonShrinksAfterTheLastLanding) {
    Boot(Room({"a"}));
    ShowRoom();
    OpenBuild();
    game::FlyingTicketEffect* fly = Build()->mFlyingTicket.Get();
    ASSERT_NE(fly, nullptr);
    const struct {
        int held, cost;
        std::vector<int> atLaunch;
        int atEnd;
    } cases[] = {{10, 7, {8, 7, 5, 4, 3}, 3}, {20, 12, {17, 15, 12, 10, 8}, 8}, {1, 1, {0}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.held) + "/" + std::to_string(c.cost));
        std::vector<int> launches, ends;
        std::vector<double> launchTimes;
        double now = 0, landed = -1, done = -1;
        // The flag tells the two kinds of report apart: true comes with a launch, false with the
        // final landing. Both are stamped with the time of the last finished frame, so a time can
        // lag by up to one frame of 1/64 s.
        fly->Setup(0, 0, [&](int count, bool shake) {
            if (shake) {
                launches.push_back(count);
                launchTimes.push_back(now);
            } else {
                ends.push_back(count);
                landed = now;
            }
        });
        // The target stands in the flight layer but has a name of its own, so FlightChildren does
        // not count it as a ticket.
        engine::GameObject* target = engine::GameObject::CreateWith<engine::RectTransform>("target", fly->transform());
        fly->FlyTickets({0, 0, 0}, {200, 0, 0}, c.held, c.cost, target, [&] { done = now; });
        int mostInFlight = 0;
        // The loop gives up after 3 s. If the flight never ends, done stays at -1 and the time
        // checks below fail instead of the test hanging.
        for (int frame = 0; frame < 3 * 64 && done < 0; ++frame) {
            // Counted before the step, so a ticket launched by FlyTickets itself is seen in the
            // first round.
            mostInFlight = std::max(mostInFlight, FlightChildren(fly, "ticket_prefab_go"));
            Step();
            now = (frame + 1) / 64.0;
        }
        EXPECT_EQ(launches, c.atLaunch);
        // The landing report comes once for the whole flight, not once per ticket.
        EXPECT_EQ(ends, std::vector<int>{c.atEnd});
        const int tickets = static_cast<int>(c.atLaunch.size());
        // With five tickets the last one starts at about 0.4 s and the whole flight lands at about
        // 0.9 s; at some frame all five must be in the air together.
        EXPECT_EQ(mostInFlight, tickets) << "the flights overlap";
        // A tenth of a second is 6.4 frames, so real gaps are 6 or 7 frames, 0.094 or 0.109 s. The
        // tolerance has to be wider than that rounding.
        for (std::size_t i = 1; i < launchTimes.size(); ++i) EXPECT_NEAR(launchTimes[i] - launchTimes[i - 1], 0.1, 0.02);
        // For five tickets this is 0.1 * 4 + 0.5 = 0.9 s, and for one ticket 0.5 s. The shrink
        // then ends at 1.4 s and 1.0 s.
        EXPECT_NEAR(landed, 0.1 * (tickets - 1) + 0.5, 0.04) << "the last ticket flies 0.5 s";
        EXPECT_NEAR(done, landed + 0.5, 0.04) << "the button shrinks 0.5 s";
        EXPECT_EQ(target->transform()->LocalScale().x, 0);
        EXPECT_EQ(FlightChildren(fly, "ticket_prefab_go"), 0);
        // Each case makes its own target, because the flight leaves the old one at scale 0.
        engine::Object::Destroy(target);
    }

    // A task that costs nothing flies nothing and is done at once.
    int calls = 0;
    bool done = false;
    fly->Setup(0, 0, [&](int, bool) { ++calls; });
    engine::GameObject* target = engine::GameObject::CreateWith<engine::RectTransform>("target", fly->transform());
    fly->FlyTickets({0, 0, 0}, {200, 0, 0}, 4, 0, target, [&] { done = true; });
    // Checked before any frame is stepped: the end callback has to run inside FlyTickets. The
    // second of stepping that follows shows that no late count or shrink comes after it.
    EXPECT_TRUE(done);
    Step(64);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(target->transform()->LocalScale().x, 1) << "no shrink";
    EXPECT_EQ(FlightChildren(fly, "ticket_prefab_go"), 0);
}

// Without its ticket template the flight shows no ticket, yet still counts down, shrinks the button
// and ends, so the window gets its input back.
TEST_F(SceneBuildTaskTest, AFlightWhoseTicketCannotBeMadeStillEnds) {
    Boot(Room({"a"}));
    ShowRoom();
    OpenBuild();
    game::FlyingTicketEffect* fly = Build()->mFlyingTicket.Get();
    ASSERT_NE(fly, nullptr);
    // Cleared after the window has opened, so the rest of the flight is set up as usual and just
    // the ticket's template is lacking.
    fly->mPrefab = nullptr;
    std::vector<int> ends;
    fly->Setup(0, 0, [&](int count, bool shake) {
        if (!shake) ends.push_back(count);
    });
    engine::GameObject* target = engine::GameObject::CreateWith<engine::RectTransform>("target", fly->transform());
    bool done = false;
    fly->FlyTickets({0, 0, 0}, {200, 0, 0}, 5, 3, target, [&] { done = true; });
    ASSERT_TRUE(StepWhile([&] { return !done; }, 3));
    // The final count is still 5 - 3 = 2, so the counter does not depend on a ticket object being
    // there to land.
    EXPECT_EQ(ends, std::vector<int>{2});
    EXPECT_EQ(target->transform()->LocalScale().x, 0);
    EXPECT_EQ(FlightChildren(fly, "ticket_prefab_go"), 0);
}

TEST_F(SceneBuildTaskTest, ArrivalBurstsGoAfterASecondAlsoWhenTheWindowClosesMeanwhile) {
    UseArrivalBurst();
    SceneTables t = Room({"a", "b"});
    // Cell 6 is the mission's cost. Two tickets are needed here so that two arrival bursts can
    // overlap.
    t.missions[0][6] = "2";
    Boot(t);
    ShowRoom({{"a_node", {-150, 0}}, {"b_node", {150, 0}}});
    SetTickets(2);
    OpenBuild();
    game::FlyingTicketEffect* fly = Build()->mFlyingTicket.Get();
    TapTask("a");
    int most = 0;
    // One second is enough for both: the tickets land about 0.5 s and 0.6 s after the tap, and a
    // burst lasts a second, so the two are alive together before the loop ends.
    for (int i = 0; i < 64; ++i) {
        Step();
        most = std::max(most, FlightChildren(fly, "EFFECT_STAR_ARRIVE"));
    }
    EXPECT_EQ(most, 2) << "one burst per landed ticket, a second each";
    ASSERT_TRUE(WaitBuilt());
    // The star's burst is half a second old when the player leaves at once.
    Tap(UIId::SceneBuild, "bottom_rect/exit_btn");
    ASSERT_TRUE(StepUntilClosed(UIId::SceneBuild));
    // What is left is the star's burst, since the ticket bursts have run out by now. It has to go
    // on ageing although the window is closed, and be gone 0.3 s later.
    EXPECT_EQ(FlightChildren(fly, "EFFECT_STAR_ARRIVE"), 1);
    StepSeconds(0.3);
    EXPECT_EQ(FlightChildren(fly, "EFFECT_STAR_ARRIVE"), 0);
}

TEST_F(SceneBuildTaskTest, TheFirstFourOpenTasksShowAtTheirNodesAndTheFifthComesAfterABuild) {
    SceneTables t = Room({"a", "b", "c", "d", "e", "f"});
    t.missions[5][5] = "a";  // "f" waits for "a"
    Boot(t);
    // A saved task the table does not know is never shown.
    game::SceneMissionStatus& room = const_cast<game::SceneMissionStatus&>(*Progress().GetSceneStatus("room_1"));
    // The unknown task is put at the front of the list, where it would take one of the four places
    // if it were not passed over. It still counts towards the progress total, which is why the
    // label below reads 0/7 for six real tasks.
    room.mission_status_list.insert(room.mission_status_list.begin(), game::MissionStatus("ghost"));
    ShowRoom({{"a_node", {-200, 300}}, {"b_node", {100, -250}}, {"c_node", {5000, 5000}}, {"d_node", {-5000, -5000}}});
    SetTickets(3);
    OpenBuild();
    EXPECT_EQ(ShownTasks(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(BuildLabel("top_rect/Image/progress_tmpu"), "0/7");
    EXPECT_EQ(BuildLabel("top_rect/ticket_bg_trans/ticket_num_tmpu"), "3");
    EXPECT_EQ(BuildLabel("top_rect/Image/chapter_tmpu"), "room_1");
    EXPECT_EQ(Label(UIId::SceneBuild, std::string("content_trans/") + TaskButton("a")->gameObject()->Name() + "/bg/cost_tmpu"),
              "1");
    // Each button stands at its node's anchor, kept 60 units from the sides, 140 from the top and
    // 100 from the bottom; the screen is 720 x 1440, one unit a pixel.
    const struct {
        // Node positions are offsets from the screen's centre at (360, 720). So "a" at (-200, 300)
        // stands at (160, 1020) and "b" at (460, 470). "c" and "d" lie far outside and are held at
        // the margins: 720 - 60 = 660 and 1440 - 140 = 1300 for "c", 60 and 100 for "d".
        const char* mission;
        engine::Vector2 centre;
    } places[] = {{"a", {160, 1020}}, {"b", {460, 470}}, {"c", {660, 1300}}, {"d", {60, 100}}};
    for (const auto& p : places) {
        const engine::Vector2 at = engine::RectTransform::Of(TaskButton(p.mission)->transform())->ScreenCenter();
        EXPECT_NEAR(at.x, p.centre.x, 1) << p.mission;
        EXPECT_NEAR(at.y, p.centre.y, 1) << p.mission;
    }

    TapTask("b");
    ASSERT_TRUE(WaitBuilt());
    // The freed place goes to "e", the next open task in table order, and the buttons that stay
    // keep their order. "f" is still held back because "a" is not built.
    EXPECT_EQ(ShownTasks(), (std::vector<std::string>{"a", "c", "d", "e"}));
    EXPECT_EQ(BuildLabel("top_rect/Image/progress_tmpu"), "1/7");
    TapTask("a");
    ASSERT_TRUE(WaitBuilt());
    EXPECT_EQ(ShownTasks(), (std::vector<std::string>{"c", "d", "e", "f"})) << "f once a is built";
    // Three tickets less two builds at 1 each.
    EXPECT_EQ(Tickets(), 1);

    // The window closes and opens again with the same buttons.
    Windows().Close(UIId::SceneBuild);
    ASSERT_TRUE(StepUntilClosed(UIId::SceneBuild));
    OpenBuild();
    EXPECT_EQ(ShownTasks(), (std::vector<std::string>{"c", "d", "e", "f"}));
}

TEST_F(SceneBuildTaskTest, ATaskWithoutAnAnchorStandsAtTheCentre) {
    SceneTables t = Room({"a"});
    // Cleared after Room has filled in the anchor names. The node itself is still placed off
    // centre, so a button that followed the node would stand at (160, 1020) and not at (360, 720).
    t.nodes[0][2] = "";
    Boot(t);
    ShowRoom({{"a_node", {-200, 300}}});
    OpenBuild();
    const engine::Vector2 at = engine::RectTransform::Of(TaskButton("a")->transform())->ScreenCenter();
    EXPECT_NEAR(at.x, 360, 1);
    EXPECT_NEAR(at.y, 720, 1);
}

TEST_F(SceneBuildTaskTest, OneTicketFewerOpensTheNoticeAndSpendsNothingAndExactlyEnoughBuild) {
    SceneTables t = Room({"a"});
    t.missions[0][6] = "3";
    Boot(t);
    ShowRoom();
    SetTickets(2);
    OpenBuild();
    // The refused attempt comes first because it must leave the room untouched; the second pass
    // then builds the same task with one ticket more.
    for (int held : {2, 3}) {
        SCOPED_TRACE(held);
        SetTickets(held);
        // Emptied before the tap so that the first line recorded is the click itself. The click
        // reports the balance before anything is spent, hence current_stars equals the tickets
        // held in both passes.
        tracks.clear();
        TapTask("a");
        const bool enough = held == 3;
        EXPECT_GT(feedbacks, 0);
        ASSERT_FALSE(tracks.empty());
        EXPECT_EQ(tracks.front(), "click_build_task map_id=room_1 task_id=a build_ratio=0.00 is_succeed=" +
                                      std::string(enough ? "true" : "false") + " level_id=0 current_stars=" +
                                      std::to_string(held));
        EXPECT_EQ(IsOpen(UIId::NotEnoughBuildTicket), !enough);
        // In the refused pass no build is running, so this returns at once. In the other pass it
        // waits for the flight and the build, after which the balance can be read.
        ASSERT_TRUE(WaitBuilt());
        EXPECT_EQ(Tickets(), enough ? 0 : held);
        EXPECT_EQ(Progress().GetSceneStatus("room_1")->mission_status_list[0].is_complete, enough ? 1 : 0);
        Windows().Close(UIId::NotEnoughBuildTicket);
        StepSeconds(0.5);
    }
}

// The order in which a build does its work, seen from outside: what has happened when the
// tickets are spent and when the build is reported, and the frames at which the rest shows.
class SceneBuildOrderTest : public SceneBuildTaskTest {
protected:
    // Each step once, in the order first seen.
    struct Seen {
        std::vector<std::string> steps;
        // Follow looks at the state anew in each frame, so the same step is offered many times.
        // Keeping the first sighting turns that into an order of events; a step that happens twice
        // is not told apart.
        void Add(const std::string& step) {
            if (std::find(steps.begin(), steps.end(), step) == steps.end()) steps.push_back(step);
        }
    };
    // A room of two tasks; "b" ends the room and plays the talk line 1.
    void BootTwoTasks() {
        SceneTables t = Room({"a", "b"});
        // Cell 10 of the mission names the talk to play after the build, here the row with id 1.
        // Cell 3 of the scene is its prize.
        t.missions[1][10] = "1";
        t.talks.push_back(Row<game::TalkRowCells>({"1", "nora", "", "Nora", "", "", "Done!", "left"}));
        t.scenes[0][3] = "Coin,100";
        Boot(t);
        ShowRoom({{"a_node", {-150, 0}}, {"b_node", {150, 0}}});
        SetTickets(2);
        OpenBuild();
    }
    // Follows a tapped build frame by frame, writing down what it shows. The spend is written
    // down when it happens, beside the analytics, with what has been done by then.
    void Follow(const std::string& mission, Seen& seen, double seconds) {
        game::SceneBuildView* view = Build();
        // Held weakly because the refresh after a build may destroy the button while the handler
        // is still registered.
        engine::WeakRef<game::SceneBuildTaskButton> button = TaskButton(mission);
        // The handler writes into the same list as the analytics, so the spend takes its true
        // place between the click and the finish lines. It reads the button, the task and the node
        // at the moment of the spend, which a look once per frame could not separate from the
        // build that follows.
        game::ZEventSystem::Regist(
            game::ZEventType::OnAddProp, &seen, game::ZeventHandler(&seen, [this, mission, button](const engine::Args&) {
                const auto* room = Progress().GetSceneStatus("room_1");
                const auto* nodes = game::SceneStatusManager::GetInstance().GetSceneStatus("room_1");
                tracks.push_back(std::string("spent:") + (button.Get() && !button->gameObject()->ActiveSelf() ? " button off," : "") +
                                 " task " + (room->GetMissionStatus(mission)->is_complete ? "done" : "open") + ", node " +
                                 std::to_string(nodes->GetNodeStatus(mission + "_node")->level));
            }));
        game::FlyingTicketEffect* fly = view->mFlyingTicket.Get();
        const float restY = view->TopRestY;
        // The starting points are taken before the tap: the click is tracked by the tap itself,
        // and lines from an earlier build must not be read again.
        std::size_t tracked = tracks.size();
        std::string progress = BuildLabel("top_rect/Image/progress_tmpu");
        TapTask(mission);
        // Runs for the full time and does not stop at the end of the build, so that steps coming
        // after it are seen too. The recorded lines are read before the screen is looked at, which
        // puts them first when both fall in the same frame.
        for (int frame = 0; frame < static_cast<int>(seconds * 64); ++frame) {
            for (; tracked < tracks.size(); ++tracked) {
                const std::string& line = tracks[tracked];
                if (line.rfind("spent", 0) == 0 || line.rfind("finish_", 0) == 0 || line.rfind("click_", 0) == 0)
                    seen.Add(line.substr(0, line.find(" map_id")));
            }
            if (FlightChildren(fly, "ticket_prefab_go") > 0) seen.Add("tickets fly");
            if (FlightChildren(fly, "effect_prefab_go") > 0) seen.Add("star flies");
            if (const std::string now = BuildLabel("top_rect/Image/progress_tmpu"); now != progress) {
                seen.Add("progress " + now);
                progress = now;
            }
            if (!view->IsBuilding() && !Shown(UIId::SceneBuild, "block_go")) seen.Add("unblocked");
            // The margin of 100 units keeps a small movement around the resting place from
            // counting as the bars having left.
            if (view->GetTopRect()->AnchoredPosition().y > restY + 100) seen.Add("bars out");
            if (IsOpen(UIId::SceneBuild_Talk)) seen.Add("talk");
            if (TaskButton(mission) == nullptr) seen.Add("button gone");
            if (IsOpen(UIId::SceneComplete)) seen.Add("scene complete");
            Step();
        }
        // The handler refers to this call's Seen, which lives in the calling test, so it must not
        // stay registered after the return.
        game::ZEventSystem::UnRegist(game::ZEventType::OnAddProp, &seen);
    }
    // Lets the talk's line type out, then taps it away.
    void TapTalkAway() {
        ASSERT_TRUE(StepWhile([&] { return !Ready(UIId::SceneBuild_Talk); }, 3));
        StepSeconds(1.5);
        Tap(UIId::SceneBuild_Talk, "bg_next_go");
        ASSERT_TRUE(StepUntilClosed(UIId::SceneBuild_Talk));
    }
    // The last analytics line of that event.
    std::string Last(const std::string& event) {
        // Searched from the end, because the same event is tracked once per build and the latest
        // one is wanted. The space after the name keeps a longer event name from matching.
        for (auto line = tracks.rbegin(); line != tracks.rend(); ++line)
            if (line->rfind(event + " ", 0) == 0) return *line;
        return "(none)";
    }
};

TEST_F(SceneBuildOrderTest, ABuildSpendsFirstThenBuildsThenReportsAndTheLastTaskLeadsToTheList) {
    BootTwoTasks();
    Seen seen;
    Follow("a", seen, 3);
    // At the spend the task is still open and its node at level 0: the tickets go first, and the
    // build is done after they are paid. The new progress shows later still, once the star is
    // flying.
    const std::vector<std::string> plain = {"click_build_task", "tickets fly", "spent: button off, task open, node 0",
                                            "finish_build_task", "star flies", "progress 1/2", "unblocked", "button gone"};
    EXPECT_EQ(seen.steps, plain);
    EXPECT_EQ(BlockCount(), 0);
    // The ratio counts the task just built, 1 of 2, and current_stars is the balance after the
    // spend.
    EXPECT_EQ(Last("finish_build_task"), "finish_build_task map_id=room_1 task_id=a build_ratio=0.50 level_id=0 current_stars=1");
    EXPECT_EQ(game::SceneStatusManager::GetInstance().GetSceneStatus("room_1")->GetNodeStatus("a_node")->level, 1);

    Seen last;
    Follow("b", last, 4);
    // The talk stays open for as long as Follow looks on, so neither "button gone" nor "scene
    // complete" may appear here. Both wait for the talk to be closed.
    const std::vector<std::string> withTalk = {"click_build_task", "tickets fly", "spent: button off, task open, node 0",
                                               "finish_build_task", "finish_all_task", "star flies", "progress 2/2",
                                               "unblocked", "bars out", "talk"};
    EXPECT_EQ(last.steps, withTalk);
    EXPECT_EQ(Last("finish_build_task"), "finish_build_task map_id=room_1 task_id=b build_ratio=1.00 level_id=0 current_stars=0");
    EXPECT_EQ(Last("finish_all_task"), "finish_all_task map_id=room_1 level_id=0 current_stars=0");
    EXPECT_NE(TaskButton("b"), nullptr) << "the buttons are refreshed once the talk has closed";

    // The talk is tapped away: the buttons refresh, the bars come back, the room's prize waits.
    TapTalkAway();
    EXPECT_EQ(TaskButton("b"), nullptr);
    ASSERT_TRUE(StepWhile([&] { return !IsOpen(UIId::SceneComplete); }, 2));
    // Compared for equality in the frame in which the complete window is first seen open: the bars
    // must have finished their way back, not just begun it.
    EXPECT_EQ(Build()->GetTopRect()->AnchoredPosition().y, Build()->TopRestY) << "the bars came back first";
    ASSERT_TRUE(StepWhile([&] { return !Shown(UIId::SceneComplete, "main_rect/claim_go"); }, 5));
    Tap(UIId::SceneComplete, "main_rect/claim_go");
    ASSERT_TRUE(StepWhile([&] { return IsOpen(UIId::SceneComplete) || IsOpen(UIId::SceneBuild); }, 3))
        << "the build window closes after the complete window";
    EXPECT_TRUE(IsOpen(UIId::Awards));
    EXPECT_FALSE(IsOpen(UIId::SceneList)) << "the list waits for the awards";
    // Closing the awards is what lets the list open, so the test does it by hand.
    Windows().Close(UIId::Awards);
    ASSERT_TRUE(StepWhile([&] { return !IsOpen(UIId::SceneList); }, 3));
    EXPECT_GT(BlockCount(), 0) << "the list plays the room's completion";
    StepSeconds(2.5);
    EXPECT_EQ(BlockCount(), 0);
}

TEST_F(SceneBuildOrderTest, WithThePrizeClaimedTheLastTaskOpensNothingFurther) {
    BootTwoTasks();
    // Set before either task is built, while room_1 is the current room. The talk still plays
    // after the last task; what drops out is the complete window and everything behind it.
    Progress().SetHasGetPrize(1);
    TapTask("a");
    ASSERT_TRUE(WaitBuilt());
    TapTask("b");
    ASSERT_TRUE(WaitBuilt());
    TapTalkAway();
    // In the test above the complete window opens within 2 s of the talk closing, so the same wait
    // here makes its absence tell something.
    StepSeconds(2);
    EXPECT_TRUE(IsOpen(UIId::SceneBuild));
    EXPECT_FALSE(IsOpen(UIId::SceneComplete));
    EXPECT_FALSE(IsOpen(UIId::SceneList));
    EXPECT_EQ(BlockCount(), 0);
}

TEST_F(SceneBuildTaskTest, ABalanceThatNoLongerPaysWhenTheTicketsLandBuildsNothing) {
    // Logging is switched on because the test counts the warning about the refused spend.
    game::GameLog::SetEnabled(true);
    Boot(Room({"a"}));
    ShowRoom();
    SetTickets(1);
    OpenBuild();
    TapTask("a");
    // One ticket was enough at the tap, so the flight is under way and input is blocked. The
    // balance is looked at again when the tickets land, and it is that second look that refuses
    // the build.
    EXPECT_GT(BlockCount(), 0);
    SetTickets(0);  // a restored save meanwhile
    ASSERT_TRUE(WaitBuilt(3));
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "were refused"), 1);
    EXPECT_EQ(Progress().GetSceneStatus("room_1")->mission_status_list[0].is_complete, 0);
    EXPECT_EQ(game::SceneStatusManager::GetInstance().GetSceneStatus("room_1")->GetNodeStatus("a_node")->level, 0);
    EXPECT_EQ(BlockCount(), 0);
    EXPECT_FALSE(Shown(UIId::SceneBuild, "block_go"));
    ASSERT_NE(TaskButton("a"), nullptr);
    EXPECT_TRUE(TaskButton("a")->gameObject()->ActiveSelf()) << "the task stays to be built";
    // The counter ran down for the flight and must end on the stored balance.
    EXPECT_EQ(BuildLabel("top_rect/ticket_bg_trans/ticket_num_tmpu"), "0");
    TapTask("a");
    EXPECT_TRUE(IsOpen(UIId::NotEnoughBuildTicket));
}

TEST_F(SceneBuildTaskTest, TheRewardBoxShowsTheRoomsPrizeAndNothingWithoutARoom) {
    SceneTables t = Room({"a"});
    t.scenes[0][3] = "Coin,100";
    Boot(t);
    ShowRoom();
    // No table knows this room, so the window opens with no tasks, the progress falls back to 0/1,
    // and the prize box has nothing to show.
    Progress().SetCurSceneName("nowhere");
    OpenBuild();
    EXPECT_TRUE(ShownTasks().empty());
    EXPECT_EQ(BuildLabel("top_rect/Image/progress_tmpu"), "0/1");
    Tap(UIId::SceneBuild, "top_rect/Image/box_go");
    EXPECT_FALSE(IsOpen(UIId::ShowBubble));
    Windows().CloseAllImmediately();
    Step();

    // The window is closed before the name changes, and opening it again makes it take up the room
    // that is current by then.
    Progress().SetCurSceneName("room_1");
    OpenBuild();
    Tap(UIId::SceneBuild, "top_rect/Image/box_go");
    EXPECT_TRUE(IsOpen(UIId::ShowBubble));
}

TEST_F(SceneBuildTaskTest, TheExitButtonClosesTheWindowAndTheHomeWidgetsComeBack) {
    Boot(Room({"a"}));
    ShowRoom();
    OpenBuild();
    // Counting starts after the window is open, so that just the events of closing it are in the
    // count.
    int* shows = CountEvents(game::ZEventType::HomeWidget_Show);
    Tap(UIId::SceneBuild, "bottom_rect/exit_btn");
    ASSERT_TRUE(StepUntilClosed(UIId::SceneBuild));
    // Two more frames, so that an event sent right after the close, or a second one sent by
    // mistake, is counted as well.
    Step(2);
    EXPECT_EQ(*shows, 1);
    EXPECT_EQ(BlockCount(), 0);
}

}  // namespace
}  // namespace homeviews
