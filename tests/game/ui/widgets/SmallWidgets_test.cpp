/*
 * Checks the toast, the box award tile, the guide arrow, the crown badge and the maskable flag of
 * the portrait and coin group. Widgets come from WidgetFactory and are driven by their public
 * calls; where an animation matters, app.StepSeconds moves time on and the test reads positions
 * and visibility between steps. Tables of cases hold an input next to the look it must give, and
 * they run on a reused widget, so state left by one case would break the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/TweenSystem.h"
#include "game/data/GameFlow.h"
#include "game/core/CommonExtensions.h"
#include "game/data/PropCountStr.h"
#include "game/ui/widgets/CommonCoinGroup.h"
#include "game/ui/widgets/CommonCrownLvWidget.h"
#include "game/ui/widgets/CommonPop.h"
#include "game/ui/widgets/CommonShowBoxAwardsAward.h"
#include "game/ui/widgets/GuideArrow.h"
#include "game/ui/widgets/PortraitNode.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "tests/game/ui/widgets/WidgetTestFixture.h"

using game::PropType;

namespace {

class SmallWidgetTest : public widgettest::WidgetTest {};

TEST_F(SmallWidgetTest, AToastIsReplacedAtOnceAndRunsItsFullTime) {
    auto* pop = game::WidgetFactory::Make<game::CommonPop>(game::PrefabName::UI_COMMON_POP, canvas);
    pop->Init(nullptr);
    game::PopParam first;
    first.Content = "first {0}";
    pop->Show(first);
    EXPECT_TRUE(widgettest::IsShown(pop->GetUiPopNodeRect()));
    EXPECT_EQ(pop->GetUiPopTmpu()->GetText(), "first {0}") << "plain content is shown as it is";
    const float startY = pop->GetUiPopNodeRect()->AnchoredPosition().y;
    // The second toast has to arrive while the first is still running, or the replacement would
    // not be tested.
    app.StepSeconds(0.4);

    game::PopParam second;
    second.Content = "second";
    second.UseWorldPos = true;
    second.WorldPos = {360, 900, 0};
    pop->Show(second);
    EXPECT_EQ(pop->GetUiPopTmpu()->GetText(), "second");
    EXPECT_FLOAT_EQ(pop->GetUiPopNodeRect()->LocalScale().x, game::CommonPop::StartScale) << "the second starts afresh";
    const float secondY = pop->GetUiPopNodeRect()->AnchoredPosition().y;
    EXPECT_NE(secondY, startY) << "anchored at the height of its own point";
    // The second toast must end between 2.5 and 2.7 seconds after its own Show. Had the first
    // toast's timer survived, it would have hidden the node 0.4 seconds earlier, at 2.1 to 2.3,
    // and the next check would fail.
    app.StepSeconds(2.5);
    EXPECT_TRUE(widgettest::IsShown(pop->GetUiPopNodeRect()));
    // The rise is measured from the second toast's own start: its height plus RiseAbove, with
    // nothing carried over from the first.
    EXPECT_FLOAT_EQ(pop->GetUiPopNodeRect()->AnchoredPosition().y,
                    secondY + pop->GetUiPopNodeRect()->SizeDelta().y + game::CommonPop::RiseAbove);
    app.StepSeconds(0.2);
    EXPECT_FALSE(widgettest::IsShown(pop->GetUiPopNodeRect()));
    EXPECT_FALSE(pop->IsShowing());
}

TEST_F(SmallWidgetTest, BoxAwardTilesShowCountsByKind) {
    struct Case {
        game::PropConfig award;
        std::string text;
        engine::TextAnchor alignment;
    };
    // A single prop has an empty label and three read "x3", both aligned right. Coins and timed
    // kinds use the shared count text, centred. The tile is reused, so the alignment must be set
    // for each award.
    const std::vector<Case> cases = {
        {{PropType::Prop1, 1}, "", engine::TextAnchor::MiddleRight},
        {{PropType::Prop1, 3}, "x3", engine::TextAnchor::MiddleRight},
        {{PropType::Coin, 500}, game::GetCountStr({PropType::Coin, 500}), engine::TextAnchor::MiddleCenter},
        {{PropType::InfinityLife, 3600}, game::GetCountStr({PropType::InfinityLife, 3600}), engine::TextAnchor::MiddleCenter},
    };
    auto* tile = game::WidgetFactory::Make<game::CommonShowBoxAwardsAward>(game::PrefabName::UI_COMMON_SHOW_BOX_AWARDS_AWARD, canvas);
    for (const Case& c : cases) {
        SCOPED_TRACE(game::EnumName(c.award.Type) + " " + std::to_string(c.award.Count));
        tile->SetAward(c.award);
        EXPECT_EQ(tile->GetCountTmpu()->GetText(), c.text);
        EXPECT_EQ(tile->GetCountTmpu()->Alignment(), c.alignment);
        EXPECT_EQ(tile->GetAward(), c.award);
    }
}

TEST_F(SmallWidgetTest, TheArrowStandsOnItsSideAndKeepsBouncingThroughAStateChange) {
    struct Case {
        game::GuideDir dir;
        engine::Vector2 anchor;
        float rotation;
    };
    // The rotation grows by 45 degrees per step from T through LT, L, LB, B, RB and R to RT: T is
    // 0, L is 90, B is 180, R is 270. The anchor is the matching edge middle or corner of the
    // target, with y = 1 at the top.
    const std::vector<Case> cases = {
        {game::GuideDir::B, {0.5f, 0}, 180}, {game::GuideDir::LT, {0, 1}, 45},   {game::GuideDir::T, {0.5f, 1}, 0},
        {game::GuideDir::RT, {1, 1}, 315},   {game::GuideDir::L, {0, 0.5f}, 90}, {game::GuideDir::R, {1, 0.5f}, 270},
        {game::GuideDir::LB, {0, 0}, 135},   {game::GuideDir::RB, {1, 0}, 225},
    };
    auto* arrow = game::WidgetFactory::Make<game::GuideArrow>(game::PrefabName::UI_GUIDE_ARROW, canvas);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.dir));
        // Plants an offset that SetTarget has to clear; without it the zero position checked below
        // could be a mere leftover.
        arrow->GetArrowPosRect()->SetAnchoredPosition({7, 7});
        arrow->SetTarget({200, 80}, c.dir);
        engine::RectTransform* anchor = arrow->GetArrowPosRect();
        EXPECT_EQ(arrow->GetPosRect()->SizeDelta(), engine::Vector2(200, 80));
        EXPECT_EQ(anchor->AnchorMin(), c.anchor);
        EXPECT_EQ(anchor->AnchorMax(), c.anchor);
        EXPECT_NEAR(anchor->RotationZ(), c.rotation, 0.01f);
        EXPECT_EQ(anchor->AnchoredPosition(), engine::Vector2(0, 0));
    }

    arrow->PlayBounce();
    app.StepSeconds(0.25);
    // What a game-state change does to tweens.
    std::vector<engine::TweenId> kept(game::GameFlow::KeptTweenIds().begin(), game::GameFlow::KeptTweenIds().end());
    // The bounce survives only if its id is among the kept ones. Otherwise it would be completed
    // and killed here, and the arrow would stand still in the checks that follow.
    engine::TweenSystem::Current()->CompleteAndKillAllExcept(kept);
    const float before = arrow->GetArrowRect()->AnchoredPosition().y;
    // Strictly between rest and full height: the arrow has started, and the call above has not
    // thrown it to its end.
    EXPECT_GT(before, 0);
    EXPECT_LT(before, game::GuideArrow::BounceY);
    app.StepSeconds(0.2);
    EXPECT_NE(arrow->GetArrowRect()->AnchoredPosition().y, before) << "still bouncing";
    app.StepSeconds(0.5);
    EXPECT_LT(arrow->GetArrowRect()->AnchoredPosition().y, game::GuideArrow::BounceY) << "and back down (yoyo)";
}

TEST_F(SmallWidgetTest, CrownsAreGreyUntilTheFirstLevelAndLitByLevel) {
    struct Case {
        int level;
        int crown;  // 1..5
        bool lit;
    };
    // Level 0 shows the first crown in grey, level 1 the same crown lit, and level 7 stays at the
    // fifth crown.
    const std::vector<Case> cases = {{0, 1, false}, {1, 1, true}, {2, 2, true}, {4, 4, true}, {5, 5, true}, {7, 5, true}};
    for (bool allowLight : {true, false}) {
        // The light switch is given once through Init, so each setting gets its own badge.
        auto* badge = game::WidgetFactory::Make<game::CommonCrownLvWidget>(game::PrefabName::UI_COMMON_CROWN_LV_WIDGET, canvas);
        badge->Init(allowLight);
        const std::vector<std::string> crowns = {badge->CrownLv1, badge->CorwnLv2, badge->CorwnLv3, badge->CorwnLv4,
                                                 badge->CorwnLv5};
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.level) + (allowLight ? " with light" : " without light"));
            badge->SetCrownLv(c.level);
            // Crowns count from 1 and the list from 0: level 7 expects crown 5, which is index 4.
            EXPECT_EQ(badge->GetCrownLvImg()->SpriteName(), crowns[static_cast<size_t>(c.crown - 1)]);
            EXPECT_EQ(badge->GetCrownLvImg()->GetColor(),
                      c.lit ? game::CommonCrownLvWidget::LitColor : game::CommonCrownLvWidget::GreyColor);
            // The light needs both conditions, so it stays off at level 0 even where it is
            // allowed.
            EXPECT_EQ(widgettest::IsShown(badge->GetLightImg()), c.lit && allowLight);
        }
    }
}

TEST_F(SmallWidgetTest, PortraitAndCoinGroupSetTheMaskableFlagOnTheirGraphics) {
    auto* portrait = game::WidgetFactory::Make<game::PortraitNode>(game::PrefabName::UI_PORTRAIT_NODE, canvas);
    auto* coins = game::WidgetFactory::Make<game::CommonCoinGroup>(game::PrefabName::UI_COMMON_COIN_GROUP, canvas);
    ASSERT_NE(portrait, nullptr);
    ASSERT_NE(coins, nullptr);
    const std::vector<engine::Graphic*> flagged = {
        portrait->GetPortraitImg(),
        portrait->GetGoldBorderGo()->GetComponent<engine::Image>(),
        portrait->GetBorderGo()->GetComponent<engine::Image>(),
        coins->GetCoinImg(),
        coins->GetCoinTmpu(),
    };
    engine::Image* selectFlag = portrait->GetSelectFlagGo()->GetComponent<engine::Image>();
    // Off comes first, so the select flag below is checked while the portrait's other graphics are
    // really switched off.
    for (bool on : {false, true}) {
        portrait->SetMaskable(on);
        coins->SetMaskable(on);
        for (std::size_t i = 0; i < flagged.size(); ++i) {
            ASSERT_NE(flagged[i], nullptr) << i;
            EXPECT_EQ(flagged[i]->IsMaskable(), on) << i;
            EXPECT_TRUE(flagged[i]->Enabled()) << i;
        }
        EXPECT_TRUE(selectFlag->IsMaskable()) << "other graphics of the portrait keep the flag";
    }
    selectFlag->SetEnabled(false);
    // The flag must change on a disabled graphic without enabling it as a side effect.
    game::CommonExtensions::SetMaskable(selectFlag, false);
    EXPECT_FALSE(selectFlag->IsMaskable());
    EXPECT_FALSE(selectFlag->Enabled()) << "a switched-off graphic stays off";
    // A null graphic has to be accepted; returning without a crash is the whole check. The type is
    // spelled out because nullptr gives nothing to deduce it from.
    game::CommonExtensions::SetMaskable<engine::Image>(nullptr, false);
}

}  // namespace
