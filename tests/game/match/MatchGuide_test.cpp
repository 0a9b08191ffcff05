// Tutorials inside a level: the step chosen by the level file's id, what the routine opens and in
// which order, and the timer hold it keeps until the last tutorial window has closed.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/core/ActionWrapper.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/match/EntityPicker.h"
#include "game/match/MatchEntity.h"
#include "game/match/MatchGuide.h"
#include "tests/game/match/MatchFixture.h"

namespace game::testing {
namespace {

// Starts levels with a recording guide host in place and follows the tutorial routine from its
// first action to its end. Start returns when the level's start routine is done, without the wait
// for a settled heap, so a test can look at the tutorial while it is still running;
// StepUntilGuideEnds then plays it out. Tutorial windows are recorded in guide.opened, while the
// prop-unlock window goes through the match host and shows up in host.opened and end.openedWith. A
// tutorial window closes after a set number of queries, the unlock window when the test runs its
// callback.
constexpr const char* kApple = "family_apple_red";
constexpr const char* kCup = "family_cup_blue";
constexpr const char* kDonut = "family_donut_pink";

struct GuideCalls {
    std::vector<std::pair<UIId, engine::Args>> opened;
    std::map<UIId, int> openFrames;  // frames a window stays open once opened
    bool hasGame = true;
    // Each query uses up one, so this equals frames only while the manager asks once per frame.
    int busyFrames = 0;  // frames the in-level window reports itself busy
};

class RecordingGuideHost : public MatchGuideHost {
public:
    explicit RecordingGuideHost(GuideCalls& calls) : calls_(calls) {}
    bool OpenWindow(UIId id, const engine::Args& args) override {
        calls_.opened.emplace_back(id, args);
        // A window without an entry in openFrames answers as open three times, so a tutorial ends
        // by itself unless a test asks for longer.
        left_[id] = calls_.openFrames.count(id) ? calls_.openFrames[id] : 3;
        return true;
    }
    // An id that was never opened starts at 0 in the map and so reads as closed; opening a window
    // again sets its count afresh.
    bool IsWindowOpen(UIId id) override { return left_[id]-- > 0; }
    bool HasGameWindow() override { return calls_.hasGame; }
    bool IsGameWindowBusy() override { return calls_.busyFrames-- > 0; }

private:
    GuideCalls& calls_;
    std::map<UIId, int> left_;
};

class MatchGuideTest : public MatchPlayTest {
protected:
    MatchGuideTest() { MatchGuideHost::Install(std::make_unique<RecordingGuideHost>(guide)); }
    // The host keeps a reference to `guide`, so it is taken out while that member still exists.
    ~MatchGuideTest() override { MatchGuideHost::Install(nullptr); }

    // Apples are the only target here, so a cup or a donut is what a step needing a non-target can
    // take.
    static LevelData Level(int id) { return MakeLevel(id, {{kApple, 3}}, {{kCup, 3}, {kDonut, 3}}); }
    // Starts the level without waiting for the heap to settle.
    void Start(const LevelData& level) {
        WriteLevel(level);
        LocalStore::SetInt(PrefKey::Life, 3);
        LocalStore::SetInt(PrefKey::CurLevel, level.Id);
        Run(Mgr().StartNormalLevel(true, level.Id, std::nullopt));
    }
    void StepUntilGuideEnds(int frames = 300) {
        for (int i = 0; i < frames && Mgr().GuideRunning; ++i) app.Step();
        // A failed ASSERT leaves only this helper; the calling test goes on with the failure
        // recorded.
        ASSERT_FALSE(Mgr().GuideRunning) << "the tutorial did not end";
    }
    std::vector<UIId> OpenedIds() const {
        std::vector<UIId> ids;
        for (const auto& [id, args] : guide.opened) ids.push_back(id);
        return ids;
    }
    // Completes the prop-unlock window the match manager opened (its close callback).
    void FinishUnlockWindow() {
        for (const auto& [window, args] : end.openedWith)
            if (window == MatchWindow::UnlockProp)
                if (const auto* done = args.GetPayload<ActionWrapper<>>(3)) done->Action();
    }

    GuideCalls guide;
};

TEST_F(MatchGuideTest, NormalLevelsChooseTheirStepByFileId) {
    const struct {
        int id;
        GuideType type;
    } cases[] = {{1, GuideType::BaseGuide},     {2, GuideType::GuideGoalAndTime}, {3, GuideType::GuideProp1},
                 {5, GuideType::GuideProp2},    {7, GuideType::GuideProp3},       {9, GuideType::GuideProp4},
                 {11, GuideType::GuidePreProp1}, {13, GuideType::GuidePreProp2},  {4, GuideType::None},
                 {12, GuideType::None}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Every unlock already shown, so the prop steps go straight to their tutorial window.
        for (PrefKey key : {PrefKey::UnlockProp1, PrefKey::UnlockProp2, PrefKey::UnlockProp3, PrefKey::UnlockProp4})
            LocalStore::SetBool(key, true);
        Start(Level(c.id));
        EXPECT_EQ(Mgr().GetGuideType(), c.type);
        // Levels 11 and 13 do choose a step, but no tutorial runs inside the level for it, so
        // GuideRunning stays false just as for None.
        EXPECT_EQ(Mgr().GuideRunning, c.type != GuideType::None && c.type != GuideType::GuidePreProp1 &&
                                          c.type != GuideType::GuidePreProp2);
        StepUntilGuideEnds();
        EXPECT_EQ(Mgr().PauseCount(), 0) << "the tutorial's hold on the timer is released";
        // Leaving and entering again gives the next id a new scene to start in.
        Mgr().ExitGameScene();
        Mgr().EnterGameScene(true);
    }
}

TEST_F(MatchGuideTest, FirstLevelPointsAtItsFirstTargetAndHoldsTheTimerUntilTheWindowCloses) {
    // Thirty queries outlast the ten frames stepped below, so the window is still open when the
    // hold is checked.
    guide.openFrames[UIId::GuideEntity] = 30;
    // The cup is listed before the apple, so the checks below tell the first target in the file
    // from just any target.
    Start(MakeLevel(1, {{kCup, 3}, {kApple, 3}}, {{kDonut, 3}}));
    ASSERT_EQ(OpenedIds(), std::vector<UIId>{UIId::GuideEntity});
    EXPECT_EQ(guide.opened[0].second.GetString(0), kCup);
    EXPECT_EQ(Mgr().GuideEntityName, kCup) << "the picker only takes the named kind meanwhile";
    app.Step(10);
    EXPECT_TRUE(Mgr().GuideRunning);
    EXPECT_EQ(Mgr().PauseCount(), 1);
    EXPECT_TRUE(Mgr().IsTimerHalted());
    StepUntilGuideEnds();
    EXPECT_EQ(Mgr().GuideEntityName, "");
    EXPECT_EQ(Mgr().PauseCount(), 0);
}

TEST_F(MatchGuideTest, GoalStepWaitsForTheBusyScreenAndBlocksPickingMeanwhile) {
    guide.busyFrames = 20;
    Start(Level(2));
    EXPECT_TRUE(guide.opened.empty()) << "the goal row is still appearing";
    EXPECT_TRUE(EntityPicker::GetInstance().Paused);
    // Fifteen more frames still fall short of the twenty busy answers.
    app.Step(15);
    EXPECT_TRUE(guide.opened.empty());
    StepUntilGuideEnds();
    EXPECT_EQ(OpenedIds(), std::vector<UIId>{UIId::GuideGoal});
    EXPECT_FALSE(EntityPicker::GetInstance().Paused);
}

// The step is chosen by the file id as usual, but with no window to point at, the routine must
// give back both the picker and the timer hold before Start returns.
TEST_F(MatchGuideTest, GoalStepWithoutTheInLevelWindowEndsAtOnce) {
    guide.hasGame = false;
    Start(Level(2));
    EXPECT_FALSE(Mgr().GuideRunning);
    EXPECT_TRUE(guide.opened.empty());
    EXPECT_FALSE(EntityPicker::GetInstance().Paused);
    EXPECT_EQ(Mgr().PauseCount(), 0);
}

TEST_F(MatchGuideTest, ReturnPropStepPutsANonTargetInTheTrayThenUnlocksThenTeaches) {
    Start(Level(5));
    ASSERT_NE(Mgr().GetSlot(0), nullptr);
    // The tray item comes from the tutorial itself, as the test has tapped nothing; it gives the
    // return prop something to put back.
    EXPECT_FALSE(Mgr().GetSlot(0)->IsTarget);
    EXPECT_EQ(Mgr().CountUsedSlots(), 1);
    ASSERT_EQ(Opened(MatchWindow::UnlockProp), 1);
    EXPECT_TRUE(guide.opened.empty()) << "the tutorial window waits for the unlock window";
    EXPECT_EQ(Mgr().PauseCount(), 2) << "the tutorial's hold and the unlock's";
    app.Step(5);
    FinishUnlockWindow();
    StepUntilGuideEnds();
    ASSERT_EQ(OpenedIds(), std::vector<UIId>{UIId::GuideProp});
    EXPECT_EQ(guide.opened[0].second.GetEnum<PropType>(0), PropType::Prop2);
    EXPECT_TRUE(LocalStore::GetBool(PrefKey::UnlockProp2));
    EXPECT_EQ(Mgr().PauseCount(), 0);

    // A replay teaches again, without the unlock window.
    Mgr().ExitGameScene();
    Mgr().EnterGameScene(true);
    guide.opened.clear();
    Start(Level(5));
    StepUntilGuideEnds();
    // Only guide.opened was cleared, so the 1 is the unlock window of the first play and no second
    // one was opened. UnlockProp2 in the local store outlives the scene change.
    EXPECT_EQ(Opened(MatchWindow::UnlockProp), 1);
    EXPECT_EQ(OpenedIds(), std::vector<UIId>{UIId::GuideProp});
}

TEST_F(MatchGuideTest, OnlyNormalLevelsHaveTutorials) {
    // File id 3 chooses GuideProp1 in a normal level, so None below comes from the try mode and
    // not from the id.
    LevelData level = Level(3);
    Mgr().StartTryLevel(level, 0);
    app.Step(3);
    EXPECT_EQ(Mgr().GetGuideType(), GuideType::None);
    EXPECT_FALSE(Mgr().GuideRunning);
    EXPECT_TRUE(guide.opened.empty());
    EXPECT_EQ(Opened(MatchWindow::UnlockProp), 0);
}

TEST_F(MatchGuideTest, AChallengeAfterATutorialLevelInheritsNoStep) {
    Start(Level(11));
    ASSERT_EQ(Mgr().GetGuideType(), GuideType::GuidePreProp1);
    // Returns without stepping, as level 11 has no running tutorial; its chosen step is still set
    // when the challenge starts, because the scene is not left in between.
    StepUntilGuideEnds();

    const int challengeId = PlayerData::GetChallengeLevelId(2026, 3, 1);
    // The challenge looks up its level by this computed id, so the file has to exist under it
    // before the start.
    WriteLevel(MakeLevel(challengeId, {{kApple, 3}}, {{kCup, 3}}));
    Run(Mgr().StartChallengeLevel(true, 2026, 3, 1, std::nullopt));
    ASSERT_EQ(Mgr().GetLevelMode(), LevelMode::Challenge);
    EXPECT_EQ(Mgr().GetGuideType(), GuideType::None) << "the level start window would show the booster tutorial";
}

TEST_F(MatchGuideTest, LeavingTheLevelMidTutorialFreesTheNextStart) {
    // Far more queries than the test makes, so only ExitGameScene can end the tutorial.
    guide.openFrames[UIId::GuideEntity] = 100000;
    Start(Level(1));
    ASSERT_TRUE(Mgr().GuideRunning);
    Mgr().ExitGameScene();
    EXPECT_FALSE(Mgr().GuideRunning);
    EXPECT_EQ(Mgr().GuideEntityName, "");
}

}  // namespace
}  // namespace game::testing
