/*
 * Runs the quit window over a level in play and checks both outcomes: going back to the level and
 * leaving it for good. Going back must release the window's timer hold and the picker and report
 * nothing, while quitting must end the match, play an interstitial and track one level_exit event.
 * When something is at stake, the quit button first walks through panels showing what would be
 * lost, and only the last tap ends the level. The level, the stakes and the recorders come from
 * the loss window fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "game/match/EntityPicker.h"
#include "game/views/level/GameLoseNode.h"
#include "game/views/level/QuitLevelWindowView.h"
#include "tests/game/levelviews/LossWindowFixture.h"

namespace game::testing {
namespace {

class QuitLevelTest : public LossWindowTest {
public:
    // Returns once the open animation has had time to end, so a click made right after is not met
    // by a window that is still opening.
    QuitLevelWindowView* OpenQuit() { return OpenWindow<QuitLevelWindowView>(UIId::QuitLevel); }
};

// The exits share one level, so each must leave it in play for the next to open the window again.
TEST_F(QuitLevelTest, EveryWayBackToTheLevelReleasesTheTimerAndThePicker) {
    const std::vector<std::pair<std::string, std::function<void(QuitLevelTest&)>>> exits = {
        {"stay", [](QuitLevelTest& t) { t.Click(UIId::QuitLevel, "main_rect/stay_btn"); }},
        {"close", [](QuitLevelTest& t) { t.Click(UIId::QuitLevel, "main_rect/close_btn"); }},
        {"background", [](QuitLevelTest& t) { t.Click(UIId::QuitLevel, "bg_close_go"); }},
        {"back key", [](QuitLevelTest& t) { t.PressBack(); }},
    };
    Mgr().SetPaused(true);  // someone else's hold stays
    // The count is read rather than assumed, so the checks hold whatever holds exist beforehand:
    // `held` + 1 while open and `held` again after closing.
    const int held = Mgr().PauseCount();
    for (const auto& [name, leave] : exits) {
        ASSERT_NE(OpenQuit(), nullptr) << name;
        EXPECT_EQ(Mgr().PauseCount(), held + 1) << name;
        EXPECT_TRUE(EntityPicker::GetInstance().Paused) << name;
        leave(*this);
        EXPECT_TRUE(StepUntilClosed(UIId::QuitLevel)) << name;
        EXPECT_EQ(Mgr().PauseCount(), held) << name;
        EXPECT_FALSE(EntityPicker::GetInstance().Paused) << name;
        EXPECT_EQ(Mgr().State(), MatchState::Play) << name;
    }
    // Checked after all four exits: going back must not have shown an interstitial or reported an
    // exit even once.
    EXPECT_TRUE(sdk.interstitials.empty());
    EXPECT_TRUE(EventsNamed("level_exit").empty());
}

// With default stakes and nothing collected there is no panel to show, so a single tap ends the
// level.
TEST_F(QuitLevelTest, QuittingWithNothingAtStakeEndsTheLevelAndReportsWhatTheEndLeft) {
    // Taken before quitting, for comparison with the count the end of the level leaves.
    const int failsBefore = PlayerData::GetGlobalFailTimes(LevelMode::Normal);
    const int held = Mgr().PauseCount();
    ASSERT_NE(OpenQuit(), nullptr);
    Click(UIId::QuitLevel, "main_rect/quit_btn");
    // Checked straight after the click, before any frame is stepped, and with the reason `pause`
    // rather than `fail`.
    EXPECT_EQ(sdk.interstitials, std::vector<LevelResult>{LevelResult::pause});
    EXPECT_EQ(Mgr().State(), MatchState::End);
    EXPECT_FALSE(Mgr().IsWin());
    EXPECT_EQ(Mgr().LastLevelResult(), 2);
    EXPECT_TRUE(StepUntilClosed(UIId::QuitLevel));
    EXPECT_EQ(Mgr().PauseCount(), held);

    const auto exits = EventsNamed("level_exit");
    ASSERT_EQ(exits.size(), 1u);
    // The order is part of the check, since Keys keeps the order of filling. A property added,
    // dropped or moved in level_exit has to be changed here too.
    const std::vector<std::string> order = {
        "level_id", "level_file_id", "level_id_index", "level_id_first_index", "level_version", "level_type",
        "level_mode", "level_seed", "level_assist", "front_prop1", "front_prop2", "crown_grade", "gold_count",
        "game_prop1", "game_prop2", "game_prop3", "game_prop4", "user_time", "have_time", "level_time",
        "have_gold_count", "have_item_count", "video_revive", "gold_revive", "activity_day", "min_fps", "max_fps",
        "avg_fpx", "combo_success_use_props_count", "combo_success_revive_count", "combo_success_count", "fail_count"};
    EXPECT_EQ(Keys(exits[0]), order);
    const int failsAfter = PlayerData::GetGlobalFailTimes(LevelMode::Normal);
    // Needed for the next check to prove anything: if the count did not change, an event filled
    // before the level ended would pass as well. With 0 before and 1 after, only an event filled
    // afterwards carries 1.
    ASSERT_NE(failsAfter, failsBefore) << "the quit counts as a loss of the mode";
    EXPECT_EQ(PropertyAs<int>(exits[0], "fail_count"), failsAfter);
    EXPECT_EQ(PropertyAs<int>(exits[0], "combo_success_count"), PlayerData::GetGlobalWinTimes(LevelMode::Normal));
    EXPECT_EQ(PropertyAs<int>(exits[0], "level_id"), LevelNumber);
    EXPECT_EQ(PropertyAs<std::string>(exits[0], "level_type"), "Normal");
}

TEST_F(QuitLevelTest, CollectLinesAndALavaRunTakeThreeTapsSkippingTheCupPanel) {
    // Two different things are collected, one a target and one not, and each gets a node of its
    // own on the lose panel: hence the two nodes expected below.
    Mgr().CountCollectEntity("family_apple_red");
    Mgr().CountCollectEntity("family_cup_blue");
    stakes.lava = true;
    const int held = Mgr().PauseCount();
    auto* view = OpenQuit();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Shown(UIId::QuitLevel, "main_rect/inner/normal_rect"));
    EXPECT_FALSE(Shown(UIId::QuitLevel, "main_rect/inner/lose_rect"));
    const std::vector<GameLoseNode*> nodes = view->Panels().LoseNodes();
    ASSERT_EQ(nodes.size(), 2u);
    for (GameLoseNode* node : nodes) EXPECT_FLOAT_EQ(node->transform()->LocalScale().x, 0.8f);

    // The first tap leads to the collected things, the second to the lava panel. The cup race is
    // not active, so its panel must stay hidden, and the level must still be in play after both
    // taps.
    for (const char* panel : {"main_rect/inner/lose_rect", "main_rect/inner/act_rect"}) {
        Click(UIId::QuitLevel, "main_rect/quit_btn");
        app.StepSeconds(0.5);
        EXPECT_TRUE(Shown(UIId::QuitLevel, panel)) << panel;
        EXPECT_FALSE(Shown(UIId::QuitLevel, "main_rect/inner/cup_multiple_rect"));
        EXPECT_EQ(Mgr().State(), MatchState::Play);
    }
    // By now the panel has been open for some time, so a light still at the identity rotation
    // would mean it is not turning.
    EXPECT_NE(nodes[0]->GetLightImg()->transform()->LocalRotation(), engine::Quaternion::Identity())
        << "the light behind a lost thing turns";
    EXPECT_TRUE(sdk.interstitials.empty());
    // The third tap finds no panel left and ends the level. One level_exit in total shows that the
    // first two taps reported nothing.
    Click(UIId::QuitLevel, "main_rect/quit_btn");
    EXPECT_EQ(Mgr().State(), MatchState::End);
    EXPECT_EQ(EventsNamed("level_exit").size(), 1u);
    EXPECT_TRUE(StepUntilClosed(UIId::QuitLevel));
    EXPECT_EQ(Mgr().PauseCount(), held);
}

}  // namespace
}  // namespace game::testing
