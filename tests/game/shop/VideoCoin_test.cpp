/*
 * Drives the video coin window from outside: opens it, finishes videos under a given reason, steps
 * the time and reads back labels, sprites, coins and stored stage. A finished video pays the
 * current stage and moves the stored stage on at once, while the coin burst and the bar catch up
 * over the next seconds, so most checks depend on how far the time has been stepped. The ad
 * service is a recording double whose lists and counters show which buttons, videos and banner
 * calls the window asked for. The banner and the bounds of the stored stage have tests of their
 * own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/data/GameFlow.h"
#include "game/data/GameFlowHost.h"
#include "game/shop/VideoCoinWindowView.h"
#include "tests/game/shop/OfferWindowsFixture.h"

namespace offers {
namespace {

using game::AdRewardReason;
using game::UIId;
using game::VideoCoinNode;
using game::VideoCoinWindowView;

class VideoCoinTest : public OfferWindowsTest {
protected:
    // Looked up anew at each call, since the tests close and reopen the window and a kept pointer
    // would go stale.
    VideoCoinWindowView* Window() { return View<VideoCoinWindowView>(UIId::VideoCoin); }
    // Each node's look: "cur", "over", "normal" or "max", read from its background.
    std::vector<std::string> Looks() {
        std::vector<std::string> looks;
        for (int i = 0; i < VideoCoinWindowView::StageCount; ++i) {
            const std::string sprite = Window()->StageNode(i)->GetBgImg()->SpriteName();
            // The look is the part after the last underscore. In a name without one, rfind gives
            // npos, npos + 1 wraps to 0 and the whole name is returned, which then fails the
            // comparison visibly.
            looks.push_back(sprite.substr(sprite.rfind('_') + 1));
            const bool done = Window()->StageNode(i)->GetCompleteGo()->ActiveSelf();
            // Checked here so that each reading of the looks also proves that the complete mark
            // and the background agree.
            EXPECT_EQ(done, looks.back() == "over") << i;
        }
        return looks;
    }
    std::string Award() { return Label(UIId::VideoCoin, "main_rect/ad_btn/award_tmpu"); }
    // Where the marker stands on the screen, against the centre of node i.
    float MarkerOffFrom(int i) {
        // Marker and node are compared by screen position, because anchored positions are relative
        // to their parents and can't be compared across them.
        const engine::Vector2 marker = engine::RectTransform::Of(Window()->Marker()->transform())->ScreenCenter();
        const engine::Vector2 node = engine::RectTransform::Of(Window()->StageNode(i)->transform())->ScreenCenter();
        return (marker - node).Magnitude();
    }
    // The coins of the burst in the air and the one nearest to the screen point.
    int Flying(engine::Vector2 near, float& nearest) {
        int n = 0;
        // Stays at this huge value if no coin is in the air, so a missing burst also fails the
        // distance check.
        nearest = 1e9f;
        for (auto* coin : Window()->gameObject()->GetComponentsInChildren<game::ShowCoinNode>()) {
            // Coins that are switched off are not in the air and must not count, nor lend their
            // resting place to the nearest distance.
            if (!coin->gameObject()->ActiveInHierarchy()) continue;
            ++n;
            nearest = std::min(nearest, (engine::RectTransform::Of(coin->transform())->ScreenCenter() - near).Magnitude());
        }
        return n;
    }
};

TEST_F(VideoCoinTest, FiveVideosPayTheStagesIntoTheWindowsBarAndTheFifthClosesItOnceTheBurstHasLanded) {
    SetCoins(0);
    // CountEvents gives a pointer to a live counter, so it can be read after each step and set
    // back to 0 between stages.
    int* addProps = CountEvents(game::ZEventType::OnAddProp);
    int* refreshes = CountEvents(game::ZEventType::OnRefreshVideoCoin);
    ASSERT_TRUE(Open(UIId::VideoCoin));
    EXPECT_EQ(Looks(), (std::vector<std::string>{"cur", "normal", "normal", "normal", "max"}));
    EXPECT_EQ(Award(), "+100");
    EXPECT_EQ(Label(UIId::VideoCoin, "main_rect/desc_tmpu"), "Up to 3100");
    EXPECT_LT(MarkerOffFrom(0), 0.5f);
    EXPECT_EQ(sdk.shownButtons, std::vector<std::string>{"video_coin"}) << "sent though no video is ready";
    EXPECT_EQ(sdk.bannerHides, 1);
    EXPECT_FALSE(Window()->TopBar()->GetLifeRect()->gameObject()->ActiveInHierarchy());
    EXPECT_FALSE(Window()->TopBar()->GetBuildTicketRect()->gameObject()->ActiveInHierarchy());
    EXPECT_TRUE(Window()->TopBar()->GetCoinRect()->gameObject()->ActiveInHierarchy());
    // The tap only asks for a video. Payment waits for the video to finish, which the test
    // triggers separately.
    Tap(UIId::VideoCoin, "main_rect/ad_btn");
    EXPECT_EQ(sdk.videos, std::vector<AdRewardReason>{AdRewardReason::video_coin});

    // Running totals: the stages pay 100, 200 and 400. The fourth adds 800 and the fifth 1600,
    // which makes the 3100 promised in the description.
    const std::vector<int> paid = {100, 300, 700};
    // Each pass finishes one video, checks the pay while the coins are in the air, then waits
    // until they have landed. Bursts thus never overlap, and the nearest coin belongs to this
    // stage.
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        const engine::Vector2 from = engine::RectTransform::Of(Window()->StageNode(s)->transform())->ScreenCenter();
        FinishVideo(AdRewardReason::video_coin);
        EXPECT_EQ(Coins(), paid[static_cast<size_t>(s)]);
        EXPECT_EQ(*addProps, 0) << "the coins are added without the event";
        float nearest = 0;
        EXPECT_GT(Flying(from, nearest), 0);
        EXPECT_LT(nearest, 40) << "the burst starts at the paid node";
        EXPECT_EQ(*refreshes, s + 1);
        EXPECT_EQ(game::LocalStore::GetInt(game::PrefKey::VideoCoinStage), s + 1);
        app.StepSeconds(2.1);
        EXPECT_EQ(*addProps, 1) << "the burst's end brings the bars to the stored count";
        *addProps = 0;
        // The bar needs a little longer than the burst, as its number changes only after the event
        // has told it the stored count.
        app.StepSeconds(0.7);
        EXPECT_EQ(Window()->TopBar()->GetCoinTmpu()->GetText(), std::to_string(paid[static_cast<size_t>(s)]));
    }
    EXPECT_EQ(Looks(), (std::vector<std::string>{"over", "over", "over", "cur", "max"}));
    EXPECT_EQ(Award(), "+800");
    EXPECT_LT(MarkerOffFrom(3), 0.5f);

    // Finished videos are announced with their reason, and the window has to pick out its own.
    FinishVideo(AdRewardReason::lucky_wheel);
    EXPECT_EQ(Coins(), 700) << "another video changes nothing here";
    EXPECT_EQ(*refreshes, 3);

    FinishVideo(AdRewardReason::video_coin);
    app.StepSeconds(2.1);
    FinishVideo(AdRewardReason::video_coin);
    EXPECT_EQ(Coins(), 3100);
    EXPECT_EQ(game::LocalStore::GetInt(game::PrefKey::VideoCoinStage), 5);
    EXPECT_EQ(*refreshes, 5);
    // Short of the 2.1 s a burst was given above, so the window must still be waiting for it.
    app.StepSeconds(1.5);
    EXPECT_TRUE(IsOpen(UIId::VideoCoin)) << "the last burst is still flying";
    EXPECT_TRUE(StepUntilClosed(UIId::VideoCoin));
    EXPECT_EQ(sdk.bannerShows, 0) << "the home screen shows no banner";

    ASSERT_TRUE(Open(UIId::VideoCoin));
    EXPECT_EQ(Looks(), (std::vector<std::string>{"over", "over", "over", "over", "over"}));
    EXPECT_EQ(Award(), "+0");
    // With all five stages done there is no current node to stand at, so the marker rests at its
    // origin.
    EXPECT_EQ(Window()->Marker()->AnchoredPosition(), engine::Vector2(0, 0));
    EXPECT_EQ(sdk.shownButtons.size(), 2u) << "the button is reported at every opening";
    Tap(UIId::VideoCoin, "top_rect/close_btn");
    EXPECT_TRUE(StepUntilClosed(UIId::VideoCoin));
}

TEST_F(VideoCoinTest, ClosingShowsTheBannerAgainOnlyWhereTheGameStateShowsOne) {
    struct BannerHost : game::GameFlowHost {
        bool ShouldShowBanner() override { return true; }
    };
    // The case without a banner has to come first, since the other one installs a host and changes
    // the game state for good.
    for (bool banner : {false, true}) {
        SCOPED_TRACE(banner);
        if (banner) {
            game::GameFlowHost::Install(std::make_unique<BannerHost>());
            // An empty scene is enough: the state change needs something registered under this
            // name to load before it can finish.
            app.App().Scenes().RegisterScene("Main", [](engine::Scene&) {});
            game::GameFlow::ChangeState(game::GameState::Main, {});
            ASSERT_TRUE(StepWhile([] { return game::GameFlow::IsSwitching(); }, 3));
            ASSERT_TRUE(game::GameFlow::BannerShown());
        }
        // Entering the state may have shown the banner already. From here on the counters hold the
        // window's calls alone.
        sdk.bannerHides = sdk.bannerShows = 0;
        ASSERT_TRUE(Open(UIId::VideoCoin));
        EXPECT_EQ(sdk.bannerHides, 1);
        Tap(UIId::VideoCoin, "top_rect/close_btn");
        ASSERT_TRUE(StepUntilClosed(UIId::VideoCoin));
        EXPECT_EQ(sdk.bannerShows, banner ? 1 : 0);
    }
    game::GameFlowHost::Install(nullptr);
    game::GameFlow::Reset();
}

TEST_F(VideoCoinTest, AStoredStageOutsideTheDayIsTakenAsTheNearestStage) {
    struct Case {
        int stored;
        std::string first, award;
    };
    for (const Case& c : {Case{-3, "cur", "+100"}, Case{9, "over", "+0"}}) {
        SCOPED_TRACE(c.stored);
        // Stored before the opening. -3 is taken as stage 0 with its 100 coins, 9 as stage 5,
        // where all is paid and the award is 0.
        game::LocalStore::SetInt(game::PrefKey::VideoCoinStage, c.stored);
        ASSERT_TRUE(Open(UIId::VideoCoin));
        EXPECT_EQ(Looks().front(), c.first);
        EXPECT_EQ(Award(), c.award);
        ASSERT_TRUE(Windows().CloseImmediately(UIId::VideoCoin));
    }
    SetCoins(0);
    FinishVideo(AdRewardReason::video_coin);
    EXPECT_EQ(Coins(), 0) << "a closed window pays nothing";
}

}  // namespace
}  // namespace offers
