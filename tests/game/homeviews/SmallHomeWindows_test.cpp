/*
 * Opens small popups of the home screen through the shared popup fixture, drives them with taps,
 * drags, the back key and stepped frames, and checks both what is shown and what is passed on.
 * Each test opens its window first, because labels, buttons and rectangles are looked up by path
 * inside the open window. Calls to the platform collect in platform.Calls and button feedback in
 * feedbacks, so their order and number can be compared exactly. The privacy text tests add a small
 * fixture of their own for measuring the scrolled text against its viewport.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/data/GameConst.h"
#include "game/data/LocalStore.h"
#include "game/ui/PopupWindowViews.h"
#include "game/views/home/MainHomePage.h"
#include "game/views/home/MainWindowView.h"
#include "tests/game/homeviews/HomePopupsFixture.h"

namespace homeviews {
namespace {

using game::LocalStore;
using game::PrefKey;
using game::UIId;

using SmallHomeWindowsTest = HomePopupsTest;

TEST_F(SmallHomeWindowsTest, TheSeasonPassIntroGrowsItsPartsOnTheirScheduleAndOnlyThenATapCloses) {
    // Taken before Open, so that the times below count from the open and not from the first frame
    // after it.
    const double opened = engine::Time::UnscaledTime();
    ASSERT_TRUE(Windows().Open(UIId::PassIntro, {}));
    app.Step();
    for (const auto& part : game::PassIntroView::Parts)
        EXPECT_EQ(Node(UIId::PassIntro, part.Path)->transform()->LocalScale().x, 0.0f) << part.Path;

    // Seconds since the open: the intro 4 panel starts growing at 1.25 s, the close label at 1.55 s.
    auto scaleAt = [&](const char* path, double seconds) {
        // Steps just the time still missing, so whatever a tap in between used up is absorbed.
        // After a sample at 1.22 s, asking for 1.32 s steps about 0.10 s. The samples must
        // therefore be asked for in rising order.
        app.StepSeconds(seconds - (engine::Time::UnscaledTime() - opened));
        return Node(UIId::PassIntro, path)->transform()->LocalScale().x;
    };
    // The samples lie 0.03 s before and 0.07 s after the start at 1.25 s, which leaves room for
    // the length of a frame.
    EXPECT_EQ(scaleAt("intro4_rect", 1.22), 0.0f);
    EXPECT_GT(scaleAt("intro4_rect", 1.32), 0.0f);
    // This tap falls between the two starts, while the sequence runs; the IsOpen check below shows
    // that it had no effect.
    TapAt({360, 200});
    EXPECT_EQ(scaleAt("close_tmpu", 1.52), 0.0f);
    EXPECT_GT(scaleAt("close_tmpu", 1.60), 0.0f);
    EXPECT_TRUE(IsOpen(UIId::PassIntro)) << "a tap during the animation is not handled";

    // The window stays busy for as long as its sequence runs. From 1.60 s about 0.45 s are left,
    // and only after that does a click count.
    ASSERT_TRUE(StepWhile([&] { return Windows().GetCtrl(UIId::PassIntro)->IsBusy; }, 1));
    EXPECT_GE(engine::Time::UnscaledTime() - opened, 2.0) << "the sequence runs about 2.05 s";
    for (const auto& part : game::PassIntroView::Parts)
        EXPECT_FLOAT_EQ(Node(UIId::PassIntro, part.Path)->transform()->LocalScale().x, 1.0f) << part.Path;
    // Nothing is stepped between this click and the check, so a window that needed frames to close
    // would fail here.
    Input().ClickAt({360, 200});
    EXPECT_FALSE(IsOpen(UIId::PassIntro)) << "closed at once, without a close animation";
}

TEST_F(SmallHomeWindowsTest, TheJoinTeamHintShowsItsBenefitsAndJoiningSwitchesTheHomeScreenToTheTeamTab) {
    UseTexts({{"TeamOpenBenifit1", "Lives"}, {"TeamOpenBenifit2", "Chat"}, {"TeamOpenBenifit3", "Chests"}});
    ASSERT_TRUE(Open(UIId::JoinTeamHint));
    EXPECT_EQ(Label(UIId::JoinTeamHint, "main_rect/show_rect/team_not_open_benefit_1_tmpu"), "Lives");
    EXPECT_EQ(Label(UIId::JoinTeamHint, "main_rect/show_rect/team_not_open_benefit_2_tmpu"), "Chat");
    EXPECT_EQ(Label(UIId::JoinTeamHint, "main_rect/show_rect/team_not_open_benefit_3_tmpu"), "Chests");
    Tap(UIId::JoinTeamHint, "main_rect/join_btn");
    EXPECT_TRUE(StepUntilClosed(UIId::JoinTeamHint)) << "without the home screen it only closes";

    // The home tab's own queue has nothing of its own to show (the team is open, the props
    // unlocked, signed in, the scene guide done); what it opens for the day's timed events is
    // closed as a player would, and the hint is opened once the queue has finished.
    for (game::PrefKey key : {game::PrefKey::UnlockTeam, game::PrefKey::UnlockProp1, game::PrefKey::UnlockProp2,
                              game::PrefKey::UnlockProp3, game::PrefKey::UnlockProp4, game::PrefKey::HasSigned})
        game::LocalStore::SetBool(key, true);
    // Like the flags above, this is stored before the main window opens, so that its queue already
    // finds it.
    game::LocalStore::SetInt(game::PrefKey::GuideSceneNum, 1);
    ASSERT_TRUE(Windows().OpenImmediately(UIId::Main, {}));
    auto* main = Windows().GetView<game::MainWindowView>(UIId::Main);
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->CurrentTab(), game::MainView::HomeTab);
    // The cast gives null when the page is of another type, and the check below then ends the test
    // before the loop uses it.
    auto* home = dynamic_cast<game::MainHomePage*>(main->GetPage(game::MainView::HomeTab));
    ASSERT_NE(home, nullptr);
    // A popup left open would hold up the queue, so each pass closes everything but the main
    // window. The queue being finished is not enough: the block count must be back at zero as well
    // before the hint is opened and tapped.
    ASSERT_TRUE(StepWhile([&] {
        Windows().CloseAllExceptImmediately({UIId::Main});
        return home->IsPopupQueueRunning() || game::UIRoot::GetInstance()->GetBlockCount() > 0;
    }, 20));
    ASSERT_TRUE(Open(UIId::JoinTeamHint));
    Tap(UIId::JoinTeamHint, "main_rect/join_btn");
    // Checked before the hint has finished closing, so the tab change cannot be waiting for the
    // close.
    EXPECT_EQ(main->CurrentTab(), game::MainView::TeamTab);
    EXPECT_FALSE(main->IsSwitching()) << "at once, without the tab tween";
    EXPECT_TRUE(StepUntilClosed(UIId::JoinTeamHint));
}

TEST_F(SmallHomeWindowsTest, ThePrivacyConsentIsLeftOnlyByAcceptingWhichPassesTheConsentEveryTime) {
    // In the second round the stored value is already 1 from the first, yet accepting must pass
    // the consent on again. That is why two entries are expected at the end.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(Open(UIId::PrivacyPolocy));
        TapAt({20, 20});
        PressBack();
        // Gives a close that did start some frames to show itself before the window is checked.
        app.Step(10);
        EXPECT_TRUE(IsOpen(UIId::PrivacyPolocy)) << "no backdrop close, the back key ignored";
        Tap(UIId::PrivacyPolocy, "main_rect/accept_btn");
        EXPECT_TRUE(StepUntilClosed(UIId::PrivacyPolocy));
        EXPECT_EQ(LocalStore::GetInt(PrefKey::AcceptPrivacyPolocy), 1);
    }
    EXPECT_EQ(platform.Calls, (std::vector<std::string>{"consent", "consent"}));
}

TEST_F(SmallHomeWindowsTest, ThePrivacyLinksOpenTheGamesOwnAddressesWhateverTheirLabelsSay) {
    // The labels get addresses that differ from the ones expected below, so a link that took its
    // target from its label would show up in platform.Calls.
    UseTexts({{"PrivacyPolocyURL", "https://elsewhere.example/privacy"}, {"TermConditionURL", "file:///etc/passwd"}});
    ASSERT_TRUE(Open(UIId::PrivacyPolocy));
    EXPECT_EQ(Label(UIId::PrivacyPolocy, "main_rect/inner/privacy_polocy_tmpu"), "https://elsewhere.example/privacy");
    Tap(UIId::PrivacyPolocy, "main_rect/inner/privacy_polocy_tmpu");
    Tap(UIId::PrivacyPolocy, "main_rect/inner/term_conditions_tmpu");
    EXPECT_EQ(platform.Calls, (std::vector<std::string>{"url https://pages.test/privacy",
                                                        "url https://pages.test/terms"}));
    EXPECT_EQ(feedbacks, 2);
    EXPECT_TRUE(IsOpen(UIId::PrivacyPolocy));
}

class PrivacyTextTest : public HomePopupsTest {
protected:
    static constexpr const char* ViewportPath = "main_rect/inner/desc_sr/viewport";
    static constexpr const char* DescPath = "main_rect/inner/desc_sr/viewport/desc_tmpu";
    // Looks the node up anew on each call, so the window must be open, and a size read after a
    // step is the current one.
    engine::RectTransform* RectOf(const char* path) {
        return engine::RectTransform::Of(Node(UIId::PrivacyPolocy, path)->transform());
    }
};

TEST_F(PrivacyTextTest, AShortTextFillsItsViewportFromTheTop) {
    UseTexts({{"PirvacyPolocyDesc", "Short."}});
    ASSERT_TRUE(Open(UIId::PrivacyPolocy));
    // A single word needs far less than the viewport, so equal sizes show that the viewport sets
    // the minimum height.
    EXPECT_EQ(RectOf(DescPath)->Size(), RectOf(ViewportPath)->Size());
    EXPECT_NEAR(RectOf(DescPath)->ScreenRect().YMax(), RectOf(ViewportPath)->ScreenRect().YMax(), 0.5);
}

TEST_F(PrivacyTextTest, ALongTextTakesItsHeightAndAFingerScrollsIt) {
    std::string longText;
    // The sentence has 54 characters, so the text has 3240, enough to be more than two viewports
    // high.
    for (int i = 0; i < 60; ++i) longText += "We keep your progress and show ads with our partners. ";
    UseTexts({{"PirvacyPolocyDesc", longText}});
    ASSERT_TRUE(Open(UIId::PrivacyPolocy));
    const engine::Rect view = RectOf(ViewportPath)->ScreenRect();
    EXPECT_EQ(RectOf(DescPath)->Size().x, RectOf(ViewportPath)->Size().x);
    EXPECT_GT(RectOf(DescPath)->Size().y, view.height * 2);
    EXPECT_NEAR(RectOf(DescPath)->ScreenRect().YMax(), view.YMax(), 0.5) << "the text starts at its top";
    const engine::Vector2 from = view.Center();
    // Screen y grows upwards here, so adding 150 drags towards the top. The check asks for more
    // than 100 of it, which leaves room for a part of the drag that does not move the text.
    Input().Drag(from, {from.x, from.y + 150}, 10);
    app.Step(10);
    EXPECT_GT(RectOf(DescPath)->ScreenRect().YMax(), view.YMax() + 100) << "the finger scrolled the text up";
}

}  // namespace
}  // namespace homeviews
