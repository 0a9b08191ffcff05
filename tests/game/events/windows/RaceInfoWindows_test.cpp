// The racing and space mission rules windows: the staggered pop-in, the space mission's progress
// bar with its boxes, and the close that gives the mission's standings their main panel back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "game/events/windows/RaceInfoViews.h"
#include "tests/game/events/competitive/RaceFixture.h"

namespace racetest {
namespace {

using game::UIId;

// Takes the place of the real standings view and records the argument of each SetMainVisible call.
// Got is static so that a test can read it without reaching the instance; it therefore outlasts a
// test and is cleared by the fixture.
struct RecSpaceRank : game::SpaceMissionRankView {
    static inline std::vector<bool> Got;
    void SetMainVisible(bool show) override { Got.push_back(show); }
};

// Gives a stage target of 0, by which a count cannot be divided, so the bar has to be filled from
// the stage alone.
struct ZeroTargetMission : game::SpaceMissionMgr {
    int GetStageTarget() override { return 0; }
};

class RaceInfoWindowsTest : public RaceTest {
protected:
    RaceInfoWindowsTest() {
        game::RegisterRaceInfoViews();
        RecSpaceRank::Got.clear();
        // Comes after RegisterRaceInfoViews, under the name the real view goes by, so that nothing
        // registered there can replace the recorder.
        engine::ComponentRegistry::Instance().Register<RecSpaceRank>("SpaceMissionRankView");
    }
    ~RaceInfoWindowsTest() override {
        // The registry is a singleton that outlives the fixture, so without this the recorder
        // would stay in place for later tests.
        engine::ComponentRegistry::Instance().Register<game::SpaceMissionRankView>("SpaceMissionRankView");
    }
    float ScaleOf(UIId id, const std::string& path) {
        engine::GameObject* node = Node(id, path);
        // A missing node gives -1, which fails the checks for exactly 0, above 0 and exactly 1
        // instead of crashing the test.
        return node ? node->transform()->LocalScale().x : -1;
    }
    bool Busy(UIId id) { return Windows().GetCtrl(id)->IsBusy; }
};

TEST_F(RaceInfoWindowsTest, ThePagesComeInPieceByPieceAndCloseOnATapOnlyOnceComplete) {
    struct Piece {
        const char* path;
        float start;
    };
    struct Case {
        UIId id;
        std::vector<Piece> pieces;
        // The last piece's start plus 0.5 s: 1.3 gives 1.8 and 2.25 gives 2.75.
        double done;
    };
    const Case cases[] = {
        {UIId::RacingInfo,
         {{"tittle_tmpu", 0.1f}, {"racing_rect", 0.4f}, {"arrow1_rect", 0.6f}, {"collect_rect", 0.7f},
          {"arrow2_rect", 0.9f}, {"awards_rect", 1.0f}, {"continue_tmpu", 1.3f}},
         1.8},
        {UIId::SpaceMIssionInfo,
         {{"tittle_tmpu", 0.1f}, {"desc1_tmpu", 0.4f}, {"moon_rect", 0.7f}, {"arrow1_rect", 0.9f},
          {"mars_rect", 1.0f}, {"arrow2_rect", 1.2f}, {"saturn_rect", 1.3f}, {"desc2_tmpu", 1.6f},
          {"stage_pro_rect", 1.9f}, {"continue_tmpu", 2.25f}},
         2.75},
    };
    for (const Case& c : cases) {
        const std::string name = game::EnumName(c.id);
        ASSERT_TRUE(Windows().Open(c.id, {})) << name;
        app.Step();  // the page starts coming in
        const double opened = engine::Time::TimeSinceStart();
        const auto t = [&] { return engine::Time::TimeSinceStart() - opened; };
        // Steps frames of 1/64 s and stops before the one that would pass the given time. From 0,
        // a target of 0.08 takes five frames and stops at 0.078. A time already reached takes no
        // step.
        const auto stepTo = [&](double at) {
            while (t() + 1.0 / 64 <= at) app.Step();
        };
        // Each piece is still at 0 just before its start, on its way just after it.
        for (const Piece& piece : c.pieces) {
            // The two looks at a piece need starts more than 0.07 s apart. The closest here are
            // 0.1 apart: 0.6 is looked at until 0.65, and 0.7 from 0.68.
            stepTo(piece.start - 0.02);
            EXPECT_EQ(ScaleOf(c.id, piece.path), 0) << name << " " << piece.path << " at " << t();
            stepTo(piece.start + 0.05);
            EXPECT_GT(ScaleOf(c.id, piece.path), 0) << name << " " << piece.path << " at " << t();
            EXPECT_LT(ScaleOf(c.id, piece.path), 1) << name << " " << piece.path << " at " << t();
        }
        // Taps while the page comes in do nothing.
        stepTo(c.done - 0.1);
        TapAt({20, 20});
        EXPECT_TRUE(IsOpen(c.id)) << name;
        EXPECT_TRUE(Busy(c.id)) << name;
        stepTo(c.done + 0.1);
        EXPECT_FALSE(Busy(c.id)) << name << ": done by " << c.done << " s";
        for (const Piece& piece : c.pieces) EXPECT_FLOAT_EQ(ScaleOf(c.id, piece.path), 1) << name << piece.path;

        TapAt({20, 20});
        EXPECT_TRUE(StepUntilClosed(c.id)) << name;
    }
}

TEST_F(RaceInfoWindowsTest, TheMissionBarShowsTheStagesPassedAndTheWinsOfTheCurrentOne) {
    struct Case {
        int stage;
        int count;
        bool zeroTarget;
        // Stages passed plus the share of the current one, over 3: stage 2 with 3 of 15 gives (2 +
        // 0.2) / 3 = 0.733.
        float fill;
        // Box i is open when i is below the stage.
        std::vector<bool> open;
    };
    const Case cases[] = {
        {1, 5, false, 0.5f, {true, false, false}},          // a third, and 5 of 10
        {0, 0, false, 0.0f, {false, false, false}},
        {2, 3, false, 2.2f / 3, {true, true, false}},        // 3 of 15
        {2, 7, true, 2.0f / 3, {true, true, false}},         // a target of 0: whole thirds
    };
    for (const Case& c : cases) {
        // The installed manager stays for the rest of the loop, so the case with the zero target
        // stands last.
        if (c.zeroTarget) game::SpaceMissionMgr::Install(std::make_unique<ZeroTargetMission>());
        LocalStore::SetInt(PrefKey::SpaceMissionStage, c.stage);
        LocalStore::SetInt(PrefKey::SpaceMissionCnt, c.count);
        ASSERT_TRUE(Open(UIId::SpaceMIssionInfo));
        auto* bar = Node(UIId::SpaceMIssionInfo, "stage_pro_rect/stage_pro")->GetComponent<engine::Image>();
        EXPECT_NEAR(bar->FillAmount(), c.fill, 1e-5) << c.stage << "/" << c.count;

        engine::Transform* holder = Node(UIId::SpaceMIssionInfo, "stage_pro_rect")->transform();
        const float width = engine::RectTransform::Of(holder)->GetRect().width;
        std::vector<engine::Transform*> boxes;
        // The holder has other children too, such as the bar, so the boxes are picked by their
        // box_img child and numbered in child order.
        for (int i = 0; i < holder->ChildCount(); ++i)
            if (holder->GetChild(i)->Find("box_img")) boxes.push_back(holder->GetChild(i));
        ASSERT_EQ(boxes.size(), 3u);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            auto* image = boxes[i]->Find("box_img")->gameObject()->GetComponent<engine::Image>();
            EXPECT_EQ(image->SpriteName(),
                      game::EnumName(game::SpaceMissionMgr::GetBoxSpriteId(static_cast<int>(i), c.open[i])))
                << c.stage << ": box " << i;
            EXPECT_FALSE(image->RaycastTarget()) << "the box takes no taps";
            EXPECT_FLOAT_EQ(boxes[i]->LocalScale().x, 0.7f);
            // A box stands at the end of its third, measured from the holder's centre: -1/6, +1/6
            // and +1/2 of the width.
            EXPECT_NEAR(engine::RectTransform::Of(boxes[i])->AnchoredPosition().x,
                        ((static_cast<float>(i) + 1) / 3 - 0.5f) * width, 1e-3);
        }
        TapAt({20, 20});
        ASSERT_TRUE(StepUntilClosed(UIId::SpaceMIssionInfo));
    }
}

TEST_F(RaceInfoWindowsTest, ClosingTheMissionRulesShowsTheStandingsMainPanelEvenIfNeverHidden) {
    int* shows = CountEvents(ZEventType::ShowSpaceMissionRank);
    ASSERT_TRUE(Open(UIId::SpaceMissionRank));
    ASSERT_TRUE(Open(UIId::SpaceMIssionInfo));
    // Opening the rules straight from the window manager has not touched the standings panel, so
    // the single true found below can come from the close alone.
    EXPECT_TRUE(RecSpaceRank::Got.empty());
    TapAt({20, 20});
    ASSERT_TRUE(StepUntilClosed(UIId::SpaceMIssionInfo));
    EXPECT_EQ(*shows, 1);
    EXPECT_EQ(RecSpaceRank::Got, std::vector<bool>{true});
}

}  // namespace
}  // namespace racetest
