/*
 * Plays a level to a win, opens the victory window over it and checks where its pointer, buttons,
 * video award and offer strip lead. WinNormalLevel wins level 20 and moves the stored level to 21;
 * OpenVictory then opens the window afresh, so whatever it reads on opening must be set before
 * that call. Clicks and dispatched ad events drive it from there, and the results are read from
 * the recorded SDK calls, the award list, the match's level number and the game state. The
 * recorded SDK calls live in the fixture and are shared by reference with the installed SDK, while
 * the award list is static and cleared for each test.
 */
#include <memory>
#include <string>
#include <vector>

#include "game/core/ZEventSystem.h"
#include "game/meta/GraduateMgr.h"
#include "game/meta/MissionPursuitMgr.h"
#include "game/shop/OfferCards.h"
#include "game/ui/windows/EventWindowViews.h"
#include "game/views/level/VictoryWindowView.h"
#include "tests/game/levelviews/PrePropWindowFixture.h"

using game::AdRewardReason;
using game::LevelMode;
using game::PropType;
using game::UIId;
using game::VictoryWindowView;

namespace levelviews {
namespace {

// Holds both the switches the fake SDK answers from and the log it writes. The defaults, a video
// ready and ads not removed, are the ones under which a normal win shows the plate.
struct VictorySdkCalls {
    bool videoReady = true;
    bool adsRemoved = false;
    std::vector<game::testing::TrackedEvent> events;
    std::vector<AdRewardReason> videos;
    int interstitials = 0;
    int bannerHides = 0;
    int bannerShows = 0;
};

class VictorySdk : public game::SDKInterface {
public:
    // Keeps a reference, not a copy, so a switch flipped in the middle of a test counts from the
    // next query on.
    explicit VictorySdk(VictorySdkCalls& calls) : calls_(calls) {}
    // Runs the filler at once, so the properties are stored with the values they had when the
    // event was sent. An empty filler gives an event without properties.
    void TrackTA(std::string_view name, const game::TaFiller& fill) override {
        game::testing::TrackedEvent event{std::string(name), {}};
        if (fill) fill(event.properties);
        calls_.events.push_back(std::move(event));
    }
    // Only the victory award ever has a video; a query for another placement gets false even while
    // videoReady is set.
    bool IsVideoReady(AdRewardReason reason) override {
        return calls_.videoReady && reason == AdRewardReason::victory_award;
    }
    // Records the request and reports no outcome. The test decides how the video ended by
    // dispatching OnVideoAdOver or OnVideoAdCancel itself.
    void PlayVideo(AdRewardReason reason) override { calls_.videos.push_back(reason); }
    // Counts successes only, so a window that passed any other result would show up as a missing
    // interstitial.
    void PlayInterstitial(game::LevelResult result) override {
        if (result == game::LevelResult::success) ++calls_.interstitials;
    }
    bool IsAdsRemoved() override { return calls_.adsRemoved; }
    void HideBanner() override { ++calls_.bannerHides; }
    void ShowBanner() override { ++calls_.bannerShows; }

private:
    VictorySdkCalls& calls_;
};

// The list is static because the view is created through the component registry, and a test has no
// instance to ask. It keeps one entry per SetParam call, so its size also shows whether the awards
// were shown twice.
struct RecAwardsView : game::AwardsView {
    static inline std::vector<std::vector<game::PropConfig>> Got;
    void SetParam(const std::vector<game::PropConfig>& awards, const std::string&, const std::string&) override {
        Got.push_back(awards);
    }
};

// Has data for round 4 alone, matching the RoundCompCnt of 4 that the round test stores; any other
// round gets null.
class RoundFour : public game::GraduateMgr {
public:
    game::LevelPtr GetRoundLevelData(int round) override {
        if (round != 4) return nullptr;
        game::LevelData level;
        level.Id = 300;
        level.Duration = 90;
        level.Targets = {{"family_block_blue", 3}};
        return std::make_shared<const game::LevelData>(level);
    }
};

// A card that only tells the strip it exists.
class FakeCard : public engine::Behaviour, public game::IOfferScrollNode {
public:
    engine::RectTransform* GetRect() override { return engine::RectTransform::Ensure(gameObject()); }
    void OnRefreshTexts() override {}
    void Init(game::HorizonScrollWidget*, DragHandler, DragHandler, DragHandler) override {}
    void OnClose() override {}
    void OnPaySuccess(game::PayProduct) override {}
    void OnAdReward(AdRewardReason) override {}
};

class VictoryTest : public PrePropWindowTest {
protected:
    // Level 21 is written because it is the one Continue starts after a win at 20. The card maker
    // is static, so it is cleared before and after each test to keep one test's card out of the
    // next.
    VictoryTest() {
        game::SDKInterface::Install(std::make_unique<VictorySdk>(calls));
        RecAwardsView::Got.clear();
        engine::ComponentRegistry::Instance().Register<RecAwardsView>("AwardsView");
        WriteLevel(21, game::LevelHardness::Normal);
        VictoryWindowView::SetRemoveAdsCardMaker(nullptr);
    }
    // Also drops the round manager that the round test installs, so that it does not outlast that
    // test.
    ~VictoryTest() override {
        VictoryWindowView::SetRemoveAdsCardMaker(nullptr);
        game::GraduateMgr::Install(nullptr);
    }

    // Level 20 started in place and won: the stored level moves on to 21.
    void WinNormalLevel() {
        // Cases in a loop may have left for home, so the game state is entered again unless it is
        // current and settled.
        if (game::GameFlow::CurrentState() != game::GameState::Game || game::GameFlow::IsSwitching()) EnterGameState();
        // Set on every call, because the win before moved the stored level on to 21.
        SetStored(game::PrefKey::CurLevel, 20);
        RunTask(Match().StartNormalLevel(true, -1, std::nullopt));
        ASSERT_EQ(Match().LevelNumber(), 20);
        Match().FinishLevel(true, false, false);
        app.Step(30);
        ASSERT_TRUE(IsOpen(UIId::Victory)) << "the match manager opens the window";
        ASSERT_EQ(game::LocalStore::GetInt(game::PrefKey::CurLevel), 21);
    }
    // Opened again, so that each case sets up what the window reads when it opens.
    VictoryWindowView* OpenVictory(bool lavaAdvanced = false) {
        // The win has already opened a window; it is closed first so that the view returned is one
        // that opened with the present settings.
        if (IsOpen(UIId::Victory)) CloseNow(UIId::Victory);
        return Open<VictoryWindowView>(UIId::Victory, {lavaAdvanced});
    }
    // Home is reached when the state change to Main has been asked for.
    bool HomeRequested() {
        // Steps frames until the state switch settles, for ten seconds of real time at most, then
        // reports the state found. With no switch under way it answers at once, so a click that
        // led nowhere gives false.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (game::GameFlow::IsSwitching() && std::chrono::steady_clock::now() < until) app.Step();
        return game::GameFlow::CurrentState() == game::GameState::Main;
    }
    float PointerAngle(VictoryWindowView* view) {
        auto* spin = engine::RectTransform::Of(Node(view, "main_rect/plate_rect/plate/spin_rect")->transform());
        float z = spin->LocalEulerAngles().z;
        // Folds the angle into -180 to 180 so that both sides of the swing compare directly: 280
        // becomes -80, while 80 stays as it is.
        return z > 180 ? z - 360 : z;
    }

    VictorySdkCalls calls;
};

// Checks that the angle alone decides the zone, the coins on the button and the lit parts. The
// zones mirror each other around the middle one: 100, 200, 500, 200, 100.
TEST_F(VictoryTest, PointerAnglePicksTheZoneItsAwardAndItsHighlight) {
    WinNormalLevel();
    VictoryWindowView* view = OpenVictory();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Shown(view, "main_rect/plate_rect"));
    EXPECT_FALSE(Shown(view, "main_rect/awards_and_time_rect"));
    ASSERT_FALSE(calls.events.empty());
    EXPECT_EQ(calls.events.back().name, "ad_show_button");
    EXPECT_EQ(game::testing::ValueAs<std::string>(calls.events.back().properties.at(0).second), "victory_award");
    // The swing is stopped so that the angles set by hand below are not overwritten by it.
    view->StopPointer();

    struct Case {
        float angle;
        int zone;
        const char* coins;
    };
    // A boundary belongs to the zone on its upper side: 49 is still zone 0 and 48.9 is zone 1,
    // while -14.5 is still the middle zone and -14.6 is zone 3. The values at 180 and -180 lie
    // beyond the swing and must fall into the outer zones.
    const Case cases[] = {{80, 0, "100"},   {49, 0, "100"},   {48.9f, 1, "200"},  {14.5f, 1, "200"},
                          {14.4f, 2, "500"}, {-14.5f, 2, "500"}, {-14.6f, 3, "200"}, {-49, 3, "200"},
                          {-49.1f, 4, "100"}, {-180, 4, "100"}, {180, 0, "100"}};
    for (const Case& c : cases) {
        view->SetPointerAngle(c.angle);
        EXPECT_EQ(view->CurrentZone(), c.zone) << c.angle;
        EXPECT_EQ(Text(view, "main_rect/plate_rect/ad_btn/award_coin_tmpu"), c.coins) << c.angle;
        for (int i = 0; i < 5; ++i) {
            // Node names count from 1 and zones from 0, so zone 2 lights fan3_go and light_3_go
            // and leaves the other four pairs dark.
            const std::string n = std::to_string(i + 1);
            EXPECT_EQ(Shown(view, "main_rect/plate_rect/plate/fan" + n + "_go"), i == c.zone) << c.angle << " " << n;
            EXPECT_EQ(Shown(view, "main_rect/plate_rect/plate/light_" + n + "_go"), i == c.zone) << c.angle << " " << n;
        }
    }
}

TEST_F(VictoryTest, PointerSwingsWithinEightyDegreesAndHoldsForTheVideo) {
    WinNormalLevel();
    VictoryWindowView* view = OpenVictory();
    ASSERT_NE(view, nullptr);
    // Each extreme starts at the opposite end of the swing, so the first frame already replaces it
    // with a real reading.
    float lowest = 80, highest = -80;
    for (int i = 0; i < 200; ++i) {
        app.Step();
        lowest = std::min(lowest, PointerAngle(view));
        highest = std::max(highest, PointerAngle(view));
    }
    // The lower end has to be nearly reached, not just respected; a pointer that stood still would
    // pass the two limit checks below. The extra 0.01 allows for float rounding.
    EXPECT_LT(lowest, -70);
    EXPECT_GE(lowest, -80.01f);
    EXPECT_LE(highest, 80.01f);

    Click(view, "main_rect/plate_rect/ad_btn");
    EXPECT_EQ(calls.videos, std::vector{AdRewardReason::victory_award});
    // Read straight after the press: the pointer must stay at this angle while the video runs,
    // since the angle decides the award.
    const float held = PointerAngle(view);
    app.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(PointerAngle(view), held);

    // Another placement's cancel leaves the pointer held; the award's own resumes it.
    game::ZEventSystem::Dispatch(game::ZEventType::OnVideoAdCancel, {AdRewardReason::level_add_preprop});
    app.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(PointerAngle(view), held);
    game::ZEventSystem::Dispatch(game::ZEventType::OnVideoAdCancel, {AdRewardReason::victory_award});
    app.StepSeconds(0.2);
    EXPECT_NE(PointerAngle(view), held);
    EXPECT_EQ(Owned(PropType::Coin), 0) << "nothing is granted for a cancelled video";
}

// Follows the award from the press to the next level: the video's end pays the coins and opens the
// award window, and only closing that window continues. The quit level of 50 lies above 20, so
// continuing means the next level in place.
TEST_F(VictoryTest, VideoOverTheMiddleZonePaysFiveHundredShowsThemThenContinues) {
    SetMisc(R"({"crown_open_lv":100,"victory_quit_lv":50})");
    WinNormalLevel();
    VictoryWindowView* view = OpenVictory();
    ASSERT_NE(view, nullptr);
    const int coins = Owned(PropType::Coin);
    Click(view, "main_rect/plate_rect/ad_btn");
    view->SetPointerAngle(0);  // where the pointer stopped
    // The fake SDK never reports by itself, so this dispatch is what ends the video.
    game::ZEventSystem::Dispatch(game::ZEventType::OnVideoAdOver, {AdRewardReason::victory_award});
    app.Step(3);
    EXPECT_EQ(Owned(PropType::Coin), coins + 500);
    ASSERT_EQ(RecAwardsView::Got.size(), 1u);
    EXPECT_EQ(RecAwardsView::Got[0], (std::vector<game::PropConfig>{{PropType::Coin, 500}}));
    EXPECT_TRUE(IsOpen(UIId::Victory)) << "continue waits for the award window";

    CloseNow(UIId::Awards);
    app.Step(10);
    EXPECT_FALSE(IsOpen(UIId::Victory));
    EXPECT_EQ(Match().LevelNumber(), 21) << "the next level in place";
    EXPECT_EQ(host.gameStates, 0);
    // Checked again after the continue, so that paying a second time on the way out would be
    // caught.
    EXPECT_EQ(Owned(PropType::Coin), coins + 500);
}

// The level just won is compared with victory_quit_lv: 20 is below 21, so level 21 starts in
// place, but 20 is not below 20, so the window goes home. Without the key it goes home too.
TEST_F(VictoryTest, ContinueStartsTheNextLevelInPlaceOnlyInNormalModeBelowTheQuitLevel) {
    struct Case {
        const char* misc;
        bool inPlace;
    };
    // The level before the win is 20.
    const Case cases[] = {{R"({"crown_open_lv":100})", false},
                          {R"({"crown_open_lv":100,"victory_quit_lv":21})", true},
                          {R"({"crown_open_lv":100,"victory_quit_lv":20})", false}};
    calls.videoReady = false;
    for (const Case& c : cases) {
        SetMisc(c.misc);
        WinNormalLevel();
        // Read after the win, so the difference below comes from Continue alone: a start in place
        // costs one life, going home costs none.
        const int lives = Owned(PropType::Life);
        VictoryWindowView* view = OpenVictory();
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(Shown(view, "main_rect/awards_and_time_rect")) << "no plate without a video";
        Click(view, "main_rect/awards_and_time_rect/continue_btn");
        app.Step(10);
        if (c.inPlace) {
            EXPECT_FALSE(IsOpen(UIId::Victory)) << c.misc;
            EXPECT_EQ(Match().LevelNumber(), 21) << c.misc;
            EXPECT_EQ(Owned(PropType::Life), lives - 1) << c.misc;
        } else {
            EXPECT_TRUE(HomeRequested()) << c.misc;
            EXPECT_EQ(Owned(PropType::Life), lives) << c.misc;
        }
    }
}

// A quit level of 50 would allow the next level in place, so the missing life or the missing data
// is the only thing that can send the window home.
TEST_F(VictoryTest, ContinueGoesHomeWhenTheNextLevelCannotStart) {
    SetMisc(R"({"crown_open_lv":100,"victory_quit_lv":50})");
    calls.videoReady = false;
    for (const char* why : {"no life", "no level data"}) {
        WinNormalLevel();
        // Spoiled after the win, because winning needs a playable level 20 and itself sets the
        // stored level to 21.
        if (std::string(why) == "no life") SetOwned(PropType::Life, 0);
        else SetStored(game::PrefKey::CurLevel, 22);
        VictoryWindowView* view = OpenVictory();
        ASSERT_NE(view, nullptr);
        Click(view, "main_rect/awards_and_time_rect/continue_btn");
        app.Step(10);
        // The start that failed must leave the finished match as it was, still on level 20.
        EXPECT_EQ(Match().LevelNumber(), 20) << why;
        EXPECT_TRUE(HomeRequested()) << why;
        // Lives are put back so that in the second pass only the missing level data stands in the
        // way.
        SetOwned(PropType::Life, 5);
    }
}

TEST_F(VictoryTest, RoundModeHasNoPlateAndOtherModesGoHome) {
    // The quit level is set far above any level used here, so the mode alone decides that Continue
    // goes home.
    SetMisc(R"({"crown_open_lv":100,"victory_quit_lv":1000000})");
    game::GraduateMgr::Install(std::make_unique<RoundFour>());
    SetStored(game::PrefKey::RoundCompCnt, 4);
    EnterGameState();
    RunTask(Match().StartRoundLevel(true, -1, std::nullopt));
    ASSERT_EQ(Match().GetLevelMode(), LevelMode::Round);
    // Counted just before the window opens, since starting the level may have sent events of its
    // own.
    const size_t events = calls.events.size();
    VictoryWindowView* view = OpenVictory();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(Shown(view, "main_rect/plate_rect"));
    EXPECT_TRUE(Shown(view, "main_rect/awards_and_time_rect"));
    EXPECT_FALSE(view->IsPointerSwinging());
    EXPECT_EQ(calls.events.size(), events) << "no ad_show_button without the plate";
    Click(view, "main_rect/awards_and_time_rect/continue_btn");
    EXPECT_TRUE(HomeRequested());

    // The round half ended in the home state, so the game state has to be entered again before
    // another level starts.
    EnterGameState();
    game::LevelData data;
    data.Ver = "1.0.0";
    data.Id = 7;
    data.Duration = 120;
    data.Targets = {{"family_apple_red", 3}};
    Match().StartTryLevel(data, 0);
    app.Step(3);
    ASSERT_EQ(Match().GetLevelMode(), LevelMode::Try);
    view = OpenVictory();
    ASSERT_NE(view, nullptr);
    // Try mode does have the plate, so the press goes to the plate's own continue button, which
    // must also stop the pointer.
    Click(view, "main_rect/plate_rect/plate_continue_btn");
    EXPECT_FALSE(view->IsPointerSwinging());
    EXPECT_TRUE(HomeRequested());
}

TEST_F(VictoryTest, AnAdvancedLavaRunLeadsToTheLavaWindowInWinMode) {
    calls.videoReady = false;
    struct Case {
        bool advanced;
        int stageBefore;
        bool lava;
    };
    // The lava window needs both the flag and a stage that moved: 2 before against the stored 3
    // opens it, 3 against 3 does not, and without the flag even 2 against 3 goes home.
    const Case cases[] = {{true, 2, true}, {true, 3, false}, {false, 2, false}};
    for (const Case& c : cases) {
        WinNormalLevel();
        // Both stages are set after the win and before the window opens, so the pair compared is
        // exactly the one in the table.
        SetStored(game::PrefKey::LavaActivityStage, 3);
        game::PlayerData::LavaStageBefore = c.stageBefore;
        VictoryWindowView* view = OpenVictory(c.advanced);
        ASSERT_NE(view, nullptr);
        Click(view, "main_rect/top_rect/close_btn");
        if (c.lava) {
            // The lava window takes the place of the trip home, so no state switch may have begun.
            EXPECT_FALSE(game::GameFlow::IsSwitching());
            ASSERT_TRUE(IsOpen(UIId::LavaActivity));
            EXPECT_EQ(Mgr().GetView<game::LavaActivityView>(UIId::LavaActivity)->Mode, game::LavaActivityMode::Win);
            CloseNow(UIId::LavaActivity);
            CloseNow(UIId::Victory);
        } else {
            EXPECT_FALSE(IsOpen(UIId::LavaActivity)) << c.advanced << c.stageBefore;
            EXPECT_TRUE(HomeRequested()) << c.advanced << c.stageBefore;
        }
    }
}

// By default the interstitial comes with the opening; with play_interstitial_on_click it moves to
// the buttons that leave. The video button never brings one, as the player is about to watch an ad
// anyway.
TEST_F(VictoryTest, InterstitialComesAfterTheOpenOrOnEachLeavingButton) {
    struct Case {
        const char* misc;
        const char* button;
        int afterOpen;
        int afterClick;
    };
    // The second number is the running total, not the click's share: 1 and 1 means the click added
    // nothing, 0 and 1 means the click brought it.
    const Case cases[] = {
        {R"({"crown_open_lv":100})", "main_rect/plate_rect/plate_continue_btn", 1, 1},
        {R"({"crown_open_lv":100,"play_interstitial_on_click":true})", "main_rect/plate_rect/plate_continue_btn", 0, 1},
        {R"({"crown_open_lv":100,"play_interstitial_on_click":true})", "main_rect/top_rect/close_btn", 0, 1},
        {R"({"crown_open_lv":100,"play_interstitial_on_click":true})", "main_rect/plate_rect/ad_btn", 0, 0},
    };
    for (const Case& c : cases) {
        SetMisc(c.misc);
        WinNormalLevel();
        // Reset after the win, because the window that the win opens can already have asked for an
        // interstitial.
        calls.interstitials = 0;
        VictoryWindowView* view = OpenVictory();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(calls.interstitials, c.afterOpen) << c.misc << " " << c.button;
        Click(view, c.button);
        EXPECT_EQ(calls.interstitials, c.afterClick) << c.misc << " " << c.button;
        // The video button leaves the window open with no switch under way, so it is closed by
        // hand before the next pass.
        if (IsOpen(UIId::Victory) && !game::GameFlow::IsSwitching()) CloseNow(UIId::Victory);
        // Called for its wait, not its answer: a switch still running is finished before the next
        // win is played.
        HomeRequested();
    }
    // The continue button of the panel without a plate asks on its press too.
    calls.videoReady = false;
    // The click setting of the last case still applies, so the one interstitial counted below
    // belongs to the press.
    WinNormalLevel();
    calls.interstitials = 0;
    VictoryWindowView* view = OpenVictory();
    Click(view, "main_rect/awards_and_time_rect/continue_btn");
    EXPECT_EQ(calls.interstitials, 1);
}

TEST_F(VictoryTest, PanelLaysOutTheShownBlockAndTheOfferCardHidesTheBanner) {
    calls.videoReady = false;
    WinNormalLevel();
    auto height = [](engine::GameObject* node) { return engine::RectTransform::Of(node->transform())->Size().y; };
    VictoryWindowView* view = OpenVictory();
    ASSERT_NE(view, nullptr);
    const float star = height(Node(view, "main_rect/star_rect"));
    // The panel is as tall as the star block, a gap of 100 and whichever lower block is shown;
    // here that is the one without the plate.
    EXPECT_FLOAT_EQ(height(Node(view, "main_rect")), star + 100 + height(Node(view, "main_rect/awards_and_time_rect")));
    ASSERT_NE(view->OfferStrip(), nullptr);
    EXPECT_FALSE(view->OfferStrip()->gameObject()->ActiveSelf()) << "no card without a maker";
    EXPECT_EQ(calls.bannerHides, 0);
    CloseNow(UIId::Victory);

    // The clock, a gap of 10 and the time text sit centred as one line.
    auto* clock = engine::RectTransform::Of(Node(view, "main_rect/star_rect/stars_bg/time_left_rect/clock_rect")->transform());
    auto* text = engine::RectTransform::Of(
        Node(view, "main_rect/star_rect/stars_bg/time_left_rect/time_left_tmpu")->transform());
    // Works from the outer edges of the pair. With a clock 30 wide, a gap of 10 and a text 60
    // wide, the line is 100 long and must run from -50 to 50, so left equals -right.
    const float left = clock->AnchoredPosition().x - clock->Size().x / 2;
    const float right = text->AnchoredPosition().x + text->Size().x / 2;
    EXPECT_NEAR(left, -right, 0.01f);
    EXPECT_NEAR(text->AnchoredPosition().x - text->Size().x / 2 - (clock->AnchoredPosition().x + clock->Size().x / 2),
                VictoryWindowView::TimeGap, 0.01f);
    EXPECT_EQ(Text(view, "main_rect/star_rect/stars_bg/time_left_rect/time_left_tmpu").size(), 5u) << "mm:ss";

    int made = 0;
    // Counts its calls, so a case without a card can show that the maker was not asked at all, not
    // merely that the strip was hidden.
    VictoryWindowView::SetRemoveAdsCardMaker([&made](engine::RectTransform* parent) -> game::IOfferScrollNode* {
        ++made;
        auto* go = engine::GameObject::Create("remove_ads_card");
        go->transform()->SetParent(parent);
        return go->AddComponent<FakeCard>();
    });
    struct Case {
        int giftLevel;
        bool adsRemoved;
        bool card;
    };
    // The stored level is 21 after the win: a gift level of 21 is reached and 22 is not. With ads
    // removed there is no card, even from level 1.
    const Case cases[] = {{21, false, true}, {22, false, false}, {1, true, false}};
    for (const Case& c : cases) {
        // The section and the flag are set before the window opens, as the card and the banner are
        // settled by the time OpenVictory returns.
        game::RemoteConfigMgr::GetInstance().SetSection(
            game::RemoteConfigKey::gift, R"({"banner_revive":{"lv":)" + std::to_string(c.giftLevel) + "}}", true);
        calls.adsRemoved = c.adsRemoved;
        calls.bannerHides = 0;
        made = 0;
        view = OpenVictory();
        EXPECT_EQ(made, c.card ? 1 : 0) << c.giftLevel << c.adsRemoved;
        EXPECT_EQ(view->OfferStrip()->gameObject()->ActiveSelf(), c.card) << c.giftLevel << c.adsRemoved;
        EXPECT_EQ(calls.bannerHides, c.card ? 1 : 0) << c.giftLevel << c.adsRemoved;
        if (c.card) {
            // Buying the pack empties the strip: it hides, and the panel is laid out again.
            game::ZEventSystem::Dispatch(game::ZEventType::OnHorizonScrollEmpty,
                                         {engine::WeakRef<engine::Object>(view->OfferStrip())});
            EXPECT_FALSE(view->OfferStrip()->gameObject()->ActiveSelf());
        }
        CloseNow(UIId::Victory);
        EXPECT_EQ(calls.bannerShows, 0) << "the banner comes back only when the game flow shows it";
    }

    // The shop's card: the remove-ads pack, sold for the victory strip.
    game::InstallOfferCards();
    game::RemoteConfigMgr::GetInstance().SetSection(game::RemoteConfigKey::gift, R"({"banner_revive":{"lv":1}})", true);
    calls.adsRemoved = false;
    view = OpenVictory();
    ASSERT_EQ(view->OfferStrip()->GetCardCount(), 1);
    // The cast gives null for any other kind of card, so it also proves which card the shop made.
    auto* removeAds = dynamic_cast<game::RemoveAdsScrollNode*>(view->OfferStrip()->GetCards()[0]);
    ASSERT_NE(removeAds, nullptr);
    EXPECT_EQ(removeAds->Placement, game::AdPlacement::BottomBanner);
    EXPECT_TRUE(removeAds->MissingBindings().empty());
    EXPECT_EQ(removeAds->GetCoinTmpu()->GetText(), "+2000");
    CloseNow(UIId::Victory);
}

// Records the kinds in the order they are posted and passes nothing on. The list belongs to the
// test, so this manager must be uninstalled before the list goes out of scope.
class PostedNotices : public game::MissionPursuitMgr {
public:
    explicit PostedNotices(std::vector<game::MissionTaskKind>& posted) : posted_(posted) {}
    void PostPendingNotices(game::MissionTaskKind kind) override { posted_.push_back(kind); }

private:
    std::vector<game::MissionTaskKind>& posted_;
};

TEST_F(VictoryTest, OpeningPostsTheWaitingWinNoticesInOrder) {
    std::vector<game::MissionTaskKind> posted;
    WinNormalLevel();
    CloseNow(UIId::Victory);
    // Installed only after the win's own window is closed, so the list holds the notices of the
    // single opening that follows.
    game::MissionPursuitMgr::Install(std::make_unique<PostedNotices>(posted));
    ASSERT_NE(OpenVictory(), nullptr);
    using K = game::MissionTaskKind;
    // Compared as a whole list, so a missing kind, a repeated one or a changed order fails alike.
    EXPECT_EQ(posted, (std::vector<K>{K::Win, K::WinHard, K::WinSuperHard, K::WinFirst, K::WinStreak}));
    CloseNow(UIId::Victory);
    // Removes the manager while posted still exists, because it holds a reference to that local
    // list.
    game::MissionPursuitMgr::Install(nullptr);
}

}  // namespace
}  // namespace levelviews
