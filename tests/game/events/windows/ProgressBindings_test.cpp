// The bindings of the daily-challenge page, its calendar widgets and the sign-in cards: on its own
// template each class finds every child path, hands out the named component and the same one on
// the next call; a child without the component gets it; a new root is looked up afresh.
#include <gtest/gtest.h>

#include <type_traits>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TemplateLibrary.h"
#include "game/events/windows/DailyChallengePage.h"
#include "game/events/windows/ProgressEventViews.h"
#include "game/ui/UIRoot.h"
#include "game/ui/windows/ProgressViewRefs.h"
#include "game/ui/windows/SignDayNodes.h"
#include "tests/game/homeviews/HomePopupsFixture.h"

namespace homeviews {
namespace {

class ProgressBindingsTest : public HomePopupsTest {
protected:
    ProgressBindingsTest() {
        game::RegisterProgressEventViews();
        game::RegisterSignDayNodes();
    }
    engine::GameObject* Make(const char* prefab) {
        return engine::TemplateLibrary::Current()->Instantiate(prefab, game::UIRoot::GetInstance()->RootTransform.Get());
    }

    // The bindings component of the template: rooted on its own rect, every path found, and the
    // child's component the same on a second call and the one on the node at `path`.
    template <class Refs, class Child>
    void ExpectBound(const char* prefab, Child* (Refs::*get)(), const char* path) {
        SCOPED_TRACE(prefab);
        engine::GameObject* go = Make(prefab);
        ASSERT_NE(go, nullptr);
        Refs* refs = go->GetComponent<Refs>();
        ASSERT_NE(refs, nullptr);
        refs->InitRoot();
        EXPECT_EQ(refs->GetRoot(), engine::RectTransform::Of(go->transform()));
        EXPECT_TRUE(refs->MissingBindings().empty()) << ::testing::PrintToString(refs->MissingBindings());
        Child* first = (refs->*get)();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ((refs->*get)(), first);
        engine::GameObject* node = engine::FindNode(go, path);
        ASSERT_NE(node, nullptr);
        if constexpr (std::is_same_v<Child, engine::GameObject>) EXPECT_EQ(first, node);
        else EXPECT_EQ(first, node->GetComponent<Child>());
    }
};

TEST_F(ProgressBindingsTest, EachClassOnItsTemplateHandsOutTheNamedChildOnceFound) {
    using namespace game;
    ExpectBound("UI_MAIN_TASK_RECT", &DailyChallengePageViewRefs::GetPlayTmpu, "middle_rect/challenge_rect/calendar_rect/play_rect/play_tmpu");
    ExpectBound("UI_MAIN_TASK_RECT", &DailyChallengePageViewRefs::GetTopBgImg, "top_rect/top_bg_img");
    ExpectBound("UI_MAIN_TASK_CALENDAR_AWARD", &CalendarAwardViewRefs::GetBoxSg, "box_sg");
    ExpectBound("UI_MAIN_TASK_CALENDAR_LINE", &CalendarLineViewRefs::GetLineImg, "line_img");
    ExpectBound("UI_MAIN_TASK_CALENDAR_NODE_WIDGET", &CalendarNodeViewRefs::GetCompleteGo, "complete_go");
    ExpectBound("UI_SIGN_AWARD", &SignAwardViewRefs::GetCountTmpu, "count_tmpu");
    ExpectBound("UI_SIGN_NODE", &SignDayViewRefs::GetImageLightGo, "border_img/Image_light_go");
    ExpectBound("UI_SIGN_NODE", &SignDayViewRefs::GetUiSignAwardsPosRect, "ui_sign_awards_pos_rect");
    ExpectBound("UI_SIGN_NODE_SEVEN", &SignDayWideViewRefs::GetDayFutureTmpu, "border_img/future_go/day_future_tmpu");
}

TEST_F(ProgressBindingsTest, AChildWithoutTheComponentGetsItAndANewRootIsLookedUpAfresh) {
    const auto rect = [](const char* name, engine::Transform* parent) {
        return engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    };
    engine::GameObject* first = rect("first", game::UIRoot::GetInstance()->RootTransform.Get());
    engine::GameObject* firstBox = rect("box_sg", first->transform());
    engine::GameObject* second = rect("second", game::UIRoot::GetInstance()->RootTransform.Get());
    engine::GameObject* secondBox = rect("box_sg", second->transform());
    ASSERT_EQ(firstBox->GetComponent<engine::SkeletonAnimation>(), nullptr);

    auto* refs = first->AddComponent<game::CalendarAward>();
    refs->InitRoot();
    engine::SkeletonAnimation* added = refs->GetBoxSg();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(firstBox->GetComponent<engine::SkeletonAnimation>(), added);
    EXPECT_EQ(refs->GetBoxSg(), added);

    refs->SetRoot(engine::RectTransform::Of(second->transform()));
    EXPECT_EQ(refs->GetRoot(), engine::RectTransform::Of(second->transform()));
    engine::SkeletonAnimation* other = refs->GetBoxSg();
    EXPECT_EQ(other, secondBox->GetComponent<engine::SkeletonAnimation>());
    EXPECT_NE(other, added);
}

}  // namespace
}  // namespace homeviews
