#include <string>
#include <vector>

#include "game/core/ZEventSystem.h"
#include "game/views/level/FailViewImpl.h"
#include "tests/game/levelviews/PrePropWindowFixture.h"

using game::FailViewImpl;
using game::LevelHardness;
using game::LevelMode;
using game::PropType;
using game::UIId;

namespace levelviews {
namespace {

class FailTest : public PrePropWindowTest {
protected:
    FailViewImpl* OpenFail() {
        return Open<FailViewImpl>(UIId::Fail);
    }
    // The stored current level lost in the game state, started in place as the match manager does.
    void LoseNormalLevel() {
        EnterGameState();
        RunTask(Match().StartNormalLevel(true, -1, std::nullopt));
        ASSERT_EQ(Match().GetLevelMode(), LevelMode::Normal);
    }
    // Starts a level from data built here, so its hardness does not depend on the stored progress.
    // The few frames stepped afterwards let the start go through before the fail window opens.
    void LoseTryLevel(LevelHardness hard) {
        game::LevelData data;
        data.Ver = "1.0.0";
        data.Id = 7;
        data.Duration = 120;
        data.Hard = hard;
        data.Targets = {{"family_apple_red", 3}};
        Match().StartTryLevel(data, 0);
        app.Step(3);
    }
};

TEST_F(FailTest, LookFollowsTheLostLevelsHardnessWhateverTheOnlineSwitch) {
    const std::pair<LevelHardness, const char*> cases[] = {{LevelHardness::Normal, "normal"},
                                                           {LevelHardness::Hard, "hard"},
                                                           {LevelHardness::ExtremeHard, "super_hard"}};
    // Stays off for all three cases, so a look that still changes must come from the level's own
    // hardness.
    SetMisc(R"({"show_hard_level":false})");
    for (const auto& [hard, look] : cases) {
        LoseTryLevel(hard);
        FailViewImpl* view = OpenFail();
        ASSERT_NE(view, nullptr);
        for (const char* other : {"normal", "hard", "super_hard"}) {
            // One background and one title may show at a time: for "hard", the normal and
            // super_hard pairs must both be hidden.
            const bool expected = std::string(other) == look;
            EXPECT_EQ(Shown(view, std::string("main_rect/bg_") + other + "_go"), expected) << look << " " << other;
            EXPECT_EQ(Shown(view, std::string("main_rect/") + other + "_tittle_go"), expected) << look << " " << other;
        }
        // The window is closed before the next level starts, so the next open has to pick its look
        // again.
        CloseNow(UIId::Fail);
    }
}

TEST_F(FailTest, RetryRestartsInPlaceWithTheFailWindowsOwnBoosters) {
    LoseNormalLevel();
    SetOwned(PropType::PreProp1, 2);
    SetOwned(PropType::Life, 3);
    FailViewImpl* view = OpenFail();
    ASSERT_NE(view, nullptr);
    // The click below toggles the booster, so it must start unselected; otherwise the click would
    // switch it off and the retry would use none.
    ASSERT_FALSE(view->GetPrePropNode(PropType::PreProp1)->IsSelected());
    ClickObject(view->GetPrePropNode(PropType::PreProp1)->gameObject());
    Click(view, "main_rect/retry_btn");
    app.Step(10);
    EXPECT_FALSE(IsOpen(UIId::Fail));
    EXPECT_EQ(host.gameStates, 0) << "in place, not through the game state";
    EXPECT_EQ(Match().LevelNumber(), 20);
    EXPECT_TRUE(Match().PreProp1Used());
    EXPECT_FALSE(Match().PreProp2Used());
    // The retry costs one life and one of the selected booster: 3 lives become 2, and 2 PreProp1
    // become 1.
    EXPECT_EQ(Owned(PropType::Life), 2);
    EXPECT_EQ(Owned(PropType::PreProp1), 1);

    // The selection stays for the next fail window while some is owned.
    view = OpenFail();
    EXPECT_TRUE(view->GetPrePropNode(PropType::PreProp1)->IsSelected());
}

TEST_F(FailTest, RetryOutsideTheGameStateOrInTryModeTakesNothing) {
    // Outside the game state nothing happens and the window stays.
    FailViewImpl* view = OpenFail();
    ASSERT_NE(view, nullptr);
    Click(view, "main_rect/retry_btn");
    EXPECT_TRUE(IsOpen(UIId::Fail));
    // No life count was set in this test, so 5 is the starting stock, and it must be untouched.
    EXPECT_EQ(Owned(PropType::Life), 5);
    CloseNow(UIId::Fail);

    EnterGameState();
    LoseTryLevel(LevelHardness::Normal);
    // Owning the booster makes it selectable, so the unchanged count at the end shows that a
    // try-level retry ignores the selection instead of having none to spend.
    SetOwned(PropType::PreProp1, 2);
    view = OpenFail();
    ClickObject(view->GetPrePropNode(PropType::PreProp1)->gameObject());
    // The list already holds windows opened by the first start, so only growth beyond this size
    // proves a restart.
    const int opensBefore = static_cast<int>(host.opened.size());
    Click(view, "main_rect/retry_btn");
    app.Step(10);
    EXPECT_FALSE(IsOpen(UIId::Fail));
    EXPECT_EQ(Match().GetLevelMode(), LevelMode::Try);
    EXPECT_GT(static_cast<int>(host.opened.size()), opensBefore) << "the loaded level starts again";
    EXPECT_EQ(Owned(PropType::Life), 5);
    EXPECT_EQ(Owned(PropType::PreProp1), 2);
}

TEST_F(FailTest, InterstitialComesAfterTheOpenOrOnEachLeavingClick) {
    struct Case {
        const char* misc;
        int afterOpen;
        int afterRetry;
    };
    // Each row gives the ad total after the open and again after the retry click. With the switch
    // missing or false the open shows one and the click adds none (1, 1); with it true the open
    // shows none and the click brings the one (0, 1).
    const Case cases[] = {{R"({})", 1, 1}, {R"({"play_interstitial_on_click":false})", 1, 1},
                          {R"({"play_interstitial_on_click":true})", 0, 1}};
    LoseNormalLevel();
    for (const Case& c : cases) {
        SetMisc(c.misc);
        // The counter would otherwise carry the previous case's ad into this one.
        sdk.interstitials = 0;
        FailViewImpl* view = OpenFail();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(sdk.interstitials, c.afterOpen) << c.misc;
        Click(view, "main_rect/retry_btn");
        app.Step(10);
        EXPECT_EQ(sdk.interstitials, c.afterRetry) << c.misc;
    }
    // The last case left the on-click switch set to true, so this single ad comes from the close
    // click and not from the open.
    sdk.interstitials = 0;
    FailViewImpl* view = OpenFail();
    Click(view, "main_rect/close_btn");
    EXPECT_EQ(sdk.interstitials, 1);
    // The move to the main state may still be running or may be over by now, and both count as
    // leaving.
    EXPECT_TRUE(game::GameFlow::IsSwitching() || game::GameFlow::CurrentState() == game::GameState::Main);
}

TEST_F(FailTest, WithoutLivesRetryAndVideoOpenTheLifePurchaseToComeBack) {
    // With this switch a click that leaves the window would show an interstitial, so the zero at
    // the end proves that the detour to the life purchase does not count as leaving.
    SetMisc(R"({"play_interstitial_on_click":true})");
    LoseNormalLevel();
    SetOwned(PropType::Life, 0);
    sdk.videoReady = true;
    for (const char* button : {"main_rect/ad_rect/ad_retry_btn", "main_rect/ad_rect/ad_btn"}) {
        // Clears the record of the previous button, which would otherwise satisfy the check for
        // this one.
        RecBuyLivesView::Got = {};
        FailViewImpl* view = OpenFail();
        ASSERT_NE(view, nullptr);
        Click(view, button);
        EXPECT_FALSE(IsOpen(UIId::Fail)) << button;
        // The only argument is the id of the fail window, which tells the purchase window where to
        // return.
        EXPECT_EQ(RecBuyLivesView::Got.args, (std::vector<int>{static_cast<int>(UIId::Fail)})) << button;
        CloseNow(UIId::BuyLives);
    }
    EXPECT_EQ(sdk.interstitials, 0);
    EXPECT_TRUE(sdk.videos.empty());
}

// The click only asks for the video. The booster, the grant mark and the restart follow when the
// ad-over event arrives with the same reward reason, and here the test sends that event itself.
TEST_F(FailTest, VideoRetryGrantsOnePreProp1AndMarksTheGrant) {
    LoseNormalLevel();
    sdk.videoReady = true;
    FailViewImpl* view = OpenFail();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Shown(view, "main_rect/ad_rect"));
    EXPECT_FALSE(Shown(view, "main_rect/retry_btn"));
    // Stops the test here if nothing was logged, since back() on an empty vector is undefined.
    ASSERT_FALSE(sdk.events.empty());
    EXPECT_EQ(sdk.events.back().name, "ad_show_button");
    Click(view, "main_rect/ad_rect/ad_btn");
    EXPECT_EQ(sdk.videos, (std::vector{game::AdRewardReason::level_add_preprop}));

    // A level failed before with a video ready would offer a prop for a video, but not after the grant.
    game::PlayerData::AddLevelFailTimes(LevelMode::Normal);
    host.videoReady = true;
    // Read before the event, because the event already leads to the retry that takes one life.
    const int lives = Owned(PropType::Life);
    game::ZEventSystem::Dispatch(game::ZEventType::OnVideoAdOver, {game::AdRewardReason::level_add_preprop});
    EXPECT_TRUE(Match().AdPrePropGranted);
    app.Step(10);
    EXPECT_FALSE(IsOpen(UIId::Fail));
    EXPECT_TRUE(Match().PreProp1Used());
    EXPECT_EQ(std::count(host.opened.begin(), host.opened.end(), game::MatchWindow::PropAd), 0);
    EXPECT_EQ(Owned(PropType::Life), lives - 1);
    EXPECT_EQ(Owned(PropType::PreProp1), 0) << "the granted booster is spent on the retry";
}

TEST_F(FailTest, CrownCountAboveFiveReachesTheBadgeAndTheBannerAdIsHidden) {
    SetMisc(R"({"crown_open_lv":0})");
    LoseNormalLevel();
    // The shown and the stored crown level are set to the same 7, above the 5 that the badge
    // counts to.
    game::PlayerData::ShownCrownLv = 7;
    SetStored(game::PrefKey::CrownLv, 7);
    FailViewImpl* view = OpenFail();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Shown(view, "crown_lv_rect"));
    // The text keeps the real level, 7 of 5, while the sprite checked below stops at the one for
    // level 5.
    EXPECT_EQ(Text(view, "crown_lv_rect/crown_lv_pro_bg/crown_lv_pro_tmpu"), "7/5");
    EXPECT_EQ(Node(view, "crown_lv_rect/crown_lv_pro_bg/crown_lv_pro")->GetComponent<engine::Image>()->Type(),
              engine::ImageType::Filled);
    EXPECT_EQ(view->Crown().CrownSprite(), game::EnumName(game::SpriteName::UI_ICON_COMMON_CROWN_LV_5));
    EXPECT_TRUE(view->Crown().IsLit());
    EXPECT_EQ(sdk.bannerHides, 1);
    CloseNow(UIId::Fail);

    // The crown level is still 7, so only the changed opening level can hide the badge now.
    SetMisc(R"({"crown_open_lv":100})");
    view = OpenFail();
    EXPECT_FALSE(Shown(view, "crown_lv_rect"));
    // The counter was not reset, so a total still at 1 means that the second open hid no banner
    // again.
    EXPECT_EQ(sdk.bannerHides, 1);
}

}  // namespace
}  // namespace levelviews
