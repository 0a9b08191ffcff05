// Social sign-in as a player does it, headless through the real boot and the device's social
// service: the rank tab's login prompt opens the account window, its log-in button asks the
// service, and the answer device.json scripts (a success, a refusal, or one later than the wait)
// ends in the closed window with the prompt gone, or in the failure notice.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/data/LocalStore.h"
#include "game/events/windows/MainRankPage.h"
#include "game/services/SDKInterface.h"
#include "game/ui/UIMgr.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/e2e/ShopScenarios.h"
#include "tests/testkit/Files.h"
#include "tests/testkit/TempDir.h"

namespace e2e {
namespace {

using game::UIId;

TEST(SocialLoginE2E, TheAccountWindowLogsInOrShowsTheFailureAsTheServiceAnswers) {
    struct Case {
        const char* name;
        const char* login;  // device.json's Login
        bool loggedIn;
        double failsAfter;  // seconds from the press to the failure notice; 0: none
    };
    for (const Case& c : {Case{"success", R"({"Succeed": true, "DelaySeconds": 0.5})", true, 0},
                          Case{"refusal", R"({"Succeed": false, "DelaySeconds": 0.5})", false, 0.5},
                          Case{"time-out", R"({"Succeed": true, "DelaySeconds": 20})", false, 15}}) {
        SCOPED_TRACE(c.name);
        testkit::TempDir data;
        HeadlessGame::StoreLevel(data.Path(), 12);
        {
            // The rank tab has asked for the player's name on an earlier visit.
            testkit::TestApp store;
            game::LocalStore::Init(engine::DataFolder(data.Path()));
            game::LocalStore::SetBool(game::PrefKey::HasInputName, true);
            game::LocalStore::Close();
        }
        testkit::WriteFile(data / "device.json", std::string(R"({"Login": )") + c.login + "}");
        HeadlessGame game(data.Path());
        ASSERT_TRUE(game.Boot());
        ASSERT_TRUE(game.StepUntil([&] { return game.HomeReady(); }, 20.0, 60));

        game.ClickAt(MainWindow()->GetTabNodeRect(game::MainView::RankTab)->ScreenCenter());
        ASSERT_TRUE(game.StepUntil([] { return MainWindow()->CurrentTab() == game::MainView::RankTab && !MainWindow()->IsSwitching(); }, 3.0));
        auto* rank = dynamic_cast<game::MainRankPage*>(MainWindow()->GetPage(game::MainView::RankTab));
        ASSERT_NE(rank, nullptr);
        ASSERT_TRUE(rank->GetLoginGo() && rank->GetLoginGo()->ActiveInHierarchy()) << "the login prompt shows";
        game.ClickAt(engine::RectTransform::Of(rank->GetLoginBtn()->transform())->ScreenCenter());
        ASSERT_TRUE(game.StepUntil([] { return HeadlessGame::WindowOpen(UIId::Fb) &&
                                               !game::UIMgr::GetInstance().GetCtrl(UIId::Fb)->IsBusy; }, 3.0));

        ASSERT_TRUE(game.TapWindowNode(UIId::Fb, "main_rect/fb_btn"));
        const double pressed = engine::Time::UnscaledTime();
        if (c.failsAfter > 0) {
            ASSERT_TRUE(game.StepUntil([] { return HeadlessGame::WindowOpen(UIId::FbFailed); }, c.failsAfter + 3, 120));
            const double waited = engine::Time::UnscaledTime() - pressed;
            EXPECT_GE(waited, c.failsAfter - 0.1) << "not before the answer or the wait's end";
            EXPECT_LT(waited, c.failsAfter + 1.0);
            EXPECT_TRUE(HeadlessGame::WindowOpen(UIId::Fb)) << "the account window stays";
        } else {
            ASSERT_TRUE(game.StepUntil([] { return !HeadlessGame::WindowOpen(UIId::Fb); }, 3.0));
            EXPECT_FALSE(HeadlessGame::WindowOpen(UIId::FbFailed));
        }
        // Past any late answer: the state the player sees has settled.
        game.StepUntil([] { return false; }, 8.0, 30);
        EXPECT_EQ(game::SDKInterface::GetInstance().IsFbLogined(), c.loggedIn);
        EXPECT_EQ(rank->GetLoginGo()->ActiveInHierarchy(), !c.loggedIn) << "the prompt goes once logged in";
    }
}

}  // namespace
}  // namespace e2e
