// The festival decoration of a level window follows the festival activity while the window is
// loaded, closed or open, and a destroyed window leaves nothing listening.
#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/TemplateLibrary.h"
#include "game/core/GameUtil.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/events/competitive/FestvalDecorate.h"
#include "game/meta/FestivalGiftMgr.h"
#include "tests/game/levelviews/LevelViewFixture.h"

namespace game::testing {
namespace {

class FestivalDecorationTest : public LevelViewTest {
protected:
    // Puts the real decoration setup behind the hook in GameUtil for the life of one test. The
    // destructor sets an empty hook again, so later tests in the same process do not inherit it.
    FestivalDecorationTest() { GameUtil::SetFestivalDecorationInit(FestvalDecorate::InitOn); }
    ~FestivalDecorationTest() override { GameUtil::SetFestivalDecorationInit({}); }

    // Gives null while the window is not loaded. The node is looked up anew on each call and its
    // active state does not matter here, so comparing two results tells whether the same object
    // survived a close.
    engine::GameObject* Decoration() {
        auto* ctrl = Windows().GetCtrl(UIId::Pause);
        auto* view = ctrl ? ctrl->GetView() : nullptr;
        return view ? engine::FindNode(view->gameObject(), "main_rect/festval_rect/ui_festval_decorate/decorater_img") : nullptr;
    }
    void SetUtc(int year, int month, int day) {
        app.Clock().SetUtcNow(engine::DateTime(year, month, day, 12, 0, 0, engine::DateTimeKind::Utc));
    }
};

TEST_F(FestivalDecorationTest, AClosedLoadedWindowShowsTheDecorationAsSoonAsTheFestivalStarts) {
    // The three dates of this test lie before, inside and after the festival: 1 December, 24
    // December and 5 January. Moving the clock is not enough, so UpdateState follows each change.
    SetUtc(2023, 12, 1);
    FestivalGiftMgr::GetInstance().UpdateState();
    ASSERT_TRUE(Windows().OpenImmediately(UIId::Pause, {}));
    app.Step(30);
    engine::GameObject* image = Decoration();
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->ActiveInHierarchy());
    PressBack();
    ASSERT_TRUE(StepUntilClosed(UIId::Pause));
    ASSERT_EQ(Decoration(), image) << "the closed window stays loaded";

    SetUtc(2023, 12, 24);
    FestivalGiftMgr::GetInstance().UpdateState();
    // Checks the node's own flag, because the parents of a closed window may be inactive and would
    // hide the switch from ActiveInHierarchy.
    EXPECT_TRUE(image->ActiveSelf()) << "switched while the window is closed";
    ASSERT_TRUE(Windows().OpenImmediately(UIId::Pause, {}));
    app.Step(30);
    EXPECT_TRUE(image->ActiveInHierarchy());

    SetUtc(2024, 1, 5);
    FestivalGiftMgr::GetInstance().UpdateState();
    EXPECT_FALSE(image->ActiveInHierarchy());
}

TEST_F(FestivalDecorationTest, ADestroyedWindowsDecorationNoLongerListens) {
    ASSERT_TRUE(Windows().OpenImmediately(UIId::Pause, {}));
    app.Step(30);
    ASSERT_NE(Decoration(), nullptr);
    Windows().CloseAllImmediatelyAndDestroy();
    // Gives the destruction a frame to finish before the festival state changes.
    app.Step();
    // A handler left behind would reach the destroyed decoration here (the sanitizer build stops).
    SetUtc(2023, 12, 24);
    FestivalGiftMgr::GetInstance().UpdateState();
    // Sent by hand as well, so the check for leftover listeners does not depend on UpdateState
    // announcing the change.
    ZEventSystem::Dispatch(ZEventType::OnFestvalActivityStateChange, {});
    EXPECT_TRUE(FestivalGiftMgr::GetInstance().IsActive());
    ASSERT_TRUE(Windows().OpenImmediately(UIId::Pause, {}));
    app.Step(30);
    ASSERT_NE(Decoration(), nullptr);
    EXPECT_TRUE(Decoration()->ActiveInHierarchy()) << "a new window reads the state at its start";
}

}  // namespace
}  // namespace game::testing
