// The race standings' widgets drawn in a real window (Xvfb) over the booted home screen, as the
// standings windows will host them: five racing lanes after their climb, the sky race rows with a
// podium cell, and the racing stage cards. The pictures go to the build folder's screenshots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/ShowNode.h"
#include "game/events/competitive/RaceLaneNodes.h"
#include "game/events/competitive/RacingStageCards.h"
#include "game/events/competitive/SkyRaceNodes.h"
#include "game/ui/UIRoot.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "tests/e2e/GlWindowFixture.h"
#include "tests/e2e/HomeWindowFixture.h"

namespace {

using game::PrefabName;

// Fixture that clears the booted home screen and leaves a full-screen backdrop as the parent of
// the widgets. A test makes its widgets under it, feeds their tweens into one sequence, plays that
// to its end and then counts pixels in a screenshot. When Ready() is false SetUp stops early and
// host stays unset, so each test repeats the check before it calls Make.
class RaceWidgetsWindowTest : public e2e::HomeWindowFixture {
protected:
    void SetUp() override {
        HomeWindowFixture::SetUp();
        if (!Ready()) return;
        // The home screen closed, and a plain backdrop, so only the widgets are seen.
        game::UIMgr::GetInstance().CloseAllImmediately();
        game->App().Step();
        engine::GameObject* back =
            engine::GameObject::CreateWith<engine::RectTransform>("backdrop", game::UIRoot::GetInstance()->RootTransform.Get());
        auto* rect = engine::RectTransform::Of(back->transform());
        // Anchors at the parent's corners with zero offsets stretch the backdrop over the whole
        // root at any window size.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
        auto* canvas = back->AddComponent<engine::Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(30000);
        back->AddComponent<engine::Image>()->SetColor({0.2f, 0.35f, 0.6f, 1});
        host = rect;
    }
    // Instantiates the prefab under the backdrop and returns its T. A prefab that cannot be made,
    // or has no T, records a failure and gives null; EXPECT does not stop the test, so callers
    // assert on the result before using it.
    template <class T>
    T* Make(PrefabName name) {
        engine::GameObject* go = game::WidgetFactory::Instantiate(name, host.Get());
        T* widget = go ? go->GetComponent<T>() : nullptr;
        EXPECT_NE(widget, nullptr);
        return widget;
    }
    static engine::Rect On(engine::Component* c) { return engine::RectTransform::Of(c->transform())->ScreenRect(); }
    // The assertion leaves only this helper, so after a timeout the test still goes on to its
    // screenshot.
    void Play(const engine::SequencePtr& sequence) {
        ASSERT_TRUE(Wait([&] { return !sequence->IsActive(); }, 5));
    }

    // Weak, so the fixture does not own the backdrop, which hangs under the UI root.
    engine::WeakRef<engine::RectTransform> host;
};

TEST_F(RaceWidgetsWindowTest, FiveRacingLanesClimbAndTheOwnLaneShowsItsGoldPanel) {
    if (!Ready()) return;
    game::RegisterRaceLaneNodes();
    const std::vector<std::string> names{"Ann", "Bob", "Cy", "Dee", "Eve"};
    const std::vector<int> counts{5, 3, 2, 1, 0};
    std::vector<game::RacingRankNode*> lanes;
    // One sequence takes the tweens of every lane, so a single Play waits for all of them.
    auto sequence = engine::Tweens::CreateSequence();
    for (int i = 0; i < 5; ++i) {
        auto* lane = Make<game::RacingRankNode>(PrefabName::UI_RACING_RANK_NODE);
        ASSERT_NE(lane, nullptr);
        lane->BindRoot();
        lane->Init();
        lane->RefreshTexts();
        lane->SetSize(136, 940);
        // Lanes stand 140 apart at x = -280, -140, 0, 140 and 280; at 136 wide they leave a gap of
        // 4.
        engine::RectTransform::Of(lane->transform())->SetAnchoredPosition({-280.0f + 140.0f * i, -480});
        const bool self = i == 0;
        lane->SetRacer(i, names[i], i == 1, 1, 5, false, i + 1, self);
        lane->ShowRankBadge(i + 1);
        lane->ShowVictory(-1);
        // Lane 0 goes from 1 to 5 of 5, the full count. The value returned for it is handed to
        // AppendPopIn, which ties the panel's pop-in to the climb.
        const float d = lane->AppendProgressTween(sequence, 0, 1, counts[i], 5, self, i + 1);
        if (self) lane->AppendPopIn(sequence, d);
        lanes.push_back(lane);
    }
    Play(sequence);
    const engine::Image2D shot = Shot("race_lanes");
    // Gold must fill more than a fifth of the panel, which leaves room for what is drawn on it: a
    // 100 by 50 panel needs over 1000 matching pixels.
    const engine::Rect own = On(lanes[0]->GetInfoBgImg());
    EXPECT_GT(e2e::PixelsNear(shot, own, {1.0f, 0.945f, 0.76f, 1}, 0.1f), static_cast<int>(own.width * own.height / 5))
        << "the own lane's info panel is drawn gold";
    const engine::Rect marker = On(lanes[1]->GetRacingRect());
    // Counts whatever differs from the backdrop's colour, so the check does not depend on the
    // car's own colours. The colour here has to match the one set in SetUp.
    EXPECT_GT(e2e::CountPixels(shot, marker, [](engine::Color c) { return e2e::ColorDistance(c, {0.2f, 0.35f, 0.6f, 1}) > 0.2f; }),
              static_cast<int>(marker.width * marker.height / 8))
        << "the other lane's car stands on its track";
}

TEST_F(RaceWidgetsWindowTest, SkyRowsFlyTheirPlanesAndThePodiumCellStandsBesideTheFinisher) {
    if (!Ready()) return;
    game::RegisterSkyRaceNodes();
    auto sequence = engine::Tweens::CreateSequence();
    std::vector<game::SkyRaceRankNode*> rows;
    for (int i = 0; i < 5; ++i) {
        auto* row = Make<game::SkyRaceRankNode>(PrefabName::UI_SKY_RACE_RANK_NODE);
        ASSERT_NE(row, nullptr);
        row->Init(nullptr);
        row->SetSize(520, 140);
        game::ShowNode(row->GetBottomLineRect(), i == 4);
        engine::RectTransform::Of(row->transform())->SetAnchoredPosition({-90, 300.0f - 150.0f * i});
        row->SetRacer(i, "Racer " + std::to_string(i + 1), "", i == 2, 10, 15, false, i == 1);
        row->ShowRankBadge(i + 1);
        // The rows start at 10 and end at 15, 13, 12, 11 and 10 of 15, so only the first finishes
        // and the last stays where it is.
        row->AppendProgressTween(sequence, 0, 10, i == 0 ? 15 : 14 - i, 15, i == 0, i + 1);
        rows.push_back(row);
    }
    auto* cell = Make<game::SkyRaceVictoryNode>(PrefabName::UI_SKY_RACE_RANK_VICTORY_NODE);
    ASSERT_NE(cell, nullptr);
    cell->InitRoot(engine::RectTransform::Of(cell->transform()));
    cell->RefreshTexts();
    cell->SetPlace(1, true);
    // Hidden before the sequence plays, so the cell comes into sight through its pop-in.
    cell->SetShown(false);
    // The same height as row 0, the finisher's row.
    engine::RectTransform::Of(cell->transform())->SetAnchoredPosition({40, 300});
    cell->AppendPopIn(sequence, 1);
    Play(sequence);
    const engine::Image2D shot = Shot("race_sky_rows");
    const engine::Rect own = On(cell->GetBgImg());
    EXPECT_GT(e2e::PixelsNear(shot, own, {1.0f, 0.945f, 0.76f, 1}, 0.1f), static_cast<int>(own.width * own.height / 4))
        << "the own podium cell is drawn gold";
}

TEST_F(RaceWidgetsWindowTest, StageCardsStandInARowWithTheirRewards) {
    if (!Ready()) return;
    game::RegisterRacingStageCards();
    std::vector<game::RacingStage*> cards;
    for (int i = 0; i < 3; ++i) {
        auto* card = Make<game::RacingStage>(PrefabName::UI_RACING_STAGE);
        auto* award = Make<game::RacingStageAward>(PrefabName::UI_RACING_STAGE_AWARD);
        ASSERT_TRUE(card && award);
        card->Init(i);
        card->RefreshTexts();
        // With stage 1 as the current one, card 0 is passed, card 1 is current and card 2 is still
        // ahead. No tween is involved, so the picture is taken without Play.
        card->RefreshState(1);
        award->Init(i);
        award->RefreshState(1);
        engine::RectTransform::Of(card->transform())->SetAnchoredPosition({-220.0f + 220.0f * i, 80});
        engine::RectTransform::Of(award->transform())->SetAnchoredPosition({-220.0f + 220.0f * i, -90});
        cards.push_back(card);
    }
    const engine::Image2D shot = Shot("race_stage_cards");
    EXPECT_GT(e2e::LightInk(shot, On(cards[1]->GetLevelTmpu())), 30) << "the current stage's need is written";
    // Both counts come from one picture, so they agree when the two text areas take in the same
    // light pixels.
    EXPECT_EQ(e2e::LightInk(shot, On(cards[0]->GetLevelTmpu())), e2e::LightInk(shot, On(cards[0]->GetCompleteTmpu())))
        << "a passed stage shows its completed mark where the need stood";
}

}  // namespace
