// The lava run's entry, start, rules and completion windows on the home popups' headless game with
// the local backend (the team windows' fixture) and the real lava manager, on a manual clock that
// the device and the backend share unless a test moves only the device's. The test acts by taps at
// screen positions and reads what the windows show.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/GameRandom.h"
#include "game/data/HeadIconPool.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/events/windows/LavaViews.h"
#include "game/events/windows/LavaWindows.h"
#include "game/meta/LavaMgr.h"
#include "game/ui/UIRoot.h"
#include "tests/game/team/TeamFixture.h"

namespace homeviews {
namespace {

using engine::DateTime;
using game::LavaMgr;
using game::LocalStore;
using game::PrefKey;
using game::UIId;

// A UTC time in January 2026, the month in which all the times of these tests lie.
DateTime Utc(int d, int h, int mi, int s = 0) { return DateTime(2026, 1, d, h, mi, s, engine::DateTimeKind::Utc); }

// The counts live outside the platform object, because that object is handed over to SDKInterface
// while the test goes on reading them.
struct Banner {
    int hides = 0;
    int shows = 0;
};

// Counts the two banner calls and does not pass them on to the recording base; everything else is
// recorded as usual.
class BannerPlatform : public RecordingPlatform {
public:
    BannerPlatform(PlatformCalls* calls, Banner& banner) : RecordingPlatform(calls), banner_(banner) {}
    void HideBanner() override { ++banner_.hides; }
    void ShowBanner() override { ++banner_.shows; }

private:
    Banner& banner_;
};

class LavaWindowsTest : public TeamEventWindowTest {
protected:
    // The tests begin at 09:00 UTC on the 12th, an hour after the daily reset at 08:00. Portrait 3
    // is the face that the start and completion tests look for as the player's, and the seed makes
    // the random choices repeatable.
    LavaWindowsTest() : TeamEventWindowTest(Utc(12, 9, 0)) {
        game::SDKInterface::Install(std::make_unique<BannerPlatform>(&platform, banner));
        game::RegisterLavaViews();
        // The texts are short and unlike each other, and those with {0} show the number that a
        // window has filled in.
        UseTexts({{"LavaTittle", "Lava Challenge"},
                  {"LavaAwardDesc", "Total prize"},
                  {"LavaDesc", "Win {0} levels in a row"},
                  {"LavaDisableDesc", "Try again soon"},
                  {"LavaStartBtn", "Start"},
                  {"LavaStartDesc", "Players"},
                  {"TapToContinue", "Tap to continue"},
                  {"LavaIntro1", "{0} players start"},
                  {"LavaIntro2", "Some fall"},
                  {"LavaIntro3", "Share {0} coins"},
                  {"LavaIntro4", "Win {0} levels"},
                  {"LavaCompleteTittle", "Congratulations"},
                  {"LavaCompleteWinDesc", "You survived"},
                  {"LavaCompleteShareDesc", "With {0} others"},
                  {"NoInternetPop", "No connection"}});
        LocalStore::SetInt(PrefKey::PortraitId, 3);
        game::GameRandom::Seed(5);
    }
    // This runs before the base fixture is taken down, so the lava manager is gone before the
    // things the base provides.
    ~LavaWindowsTest() override { LavaMgr::Install(nullptr); }

    static LavaMgr& Lava() { return LavaMgr::GetInstance(); }
    std::string L(const std::string& path) { return Label(UIId::Lava, path); }
    // Both halves are needed: the waiting mark is shown and the buttons are hidden. A window that
    // showed both at once would not count as waiting.
    bool Waiting() { return Shown(UIId::Lava, "main_rect/async_go") && !Shown(UIId::Lava, "main_rect/btn_pos_go"); }
    void TapStart() { Tap(UIId::Lava, "main_rect/btn_pos_go/start_btn"); }
    // Steps until the clock check and the join have run their course.
    bool SettleJoin() {
        // A closed window counts as settled. It is asked first, so that the view is looked up only
        // while the window is open.
        return testkit::StepUntil(
            app, [&] { return !IsOpen(UIId::Lava) || !ViewOf<game::LavaWindowView>(UIId::Lava)->IsJoinRunning(); });
    }
    // Plays a window's opening show, writing down every frame's time since the open and `probe`.
    template <class F>
    std::vector<std::pair<double, F>> RecordShow(UIId id, const std::function<F()>& probe) {
        // A frame is written after each step for as long as the window was busy before it, so the
        // last entry belongs to the step in which the show ended. Times count from just after the
        // open. After 256 frames (4 s) recording stops, and a show that hangs then misses its
        // expected length.
        std::vector<std::pair<double, F>> frames;
        EXPECT_TRUE(Windows().Open(id, {}));
        const double start = engine::Time::TimeSinceStart();
        for (int i = 0; i < 64 * 4 && Windows().GetCtrl(id)->IsBusy; ++i) {
            app.Step();
            frames.emplace_back(engine::Time::TimeSinceStart() - start, probe());
        }
        return frames;
    }
    // The time of the last recorded frame is the end of the show, exact to one frame. Without any
    // frame it is 0, which matches none of the lengths expected below.
    static double BusyUntil(const auto& frames) { return frames.empty() ? 0 : frames.back().first; }

    Banner banner;
};

TEST_F(LavaWindowsTest, TheOfferShowsTheCooldownAndItsDisabledStartThenTheTimeToTheNextResetAndTheStart) {
    // The cooldown ends at 09:01:30, 90 s after the fixture's start, which is the countdown
    // checked below.
    LocalStore::SetDateTime(PrefKey::LavaActivityCd, Utc(12, 9, 1, 30));
    ASSERT_TRUE(Open(UIId::Lava));
    EXPECT_EQ(L("main_rect/tittle/tittle_tmpu"), "Lava Challenge");
    EXPECT_EQ(L("main_rect/lava_bg/award_count_tmpu"), "10000");
    EXPECT_EQ(L("main_rect/lava_bg/award_desc_tmpu"), "Total prize");
    EXPECT_EQ(L("main_rect/lava_bg/time_left/time_left_tmpu"), game::GameUtil::CountdownText(90));
    EXPECT_TRUE(Shown(UIId::Lava, "main_rect/btn_pos_go/start_disable_btn"));
    EXPECT_TRUE(Shown(UIId::Lava, "main_rect/info_disable_tmpu"));
    EXPECT_FALSE(Shown(UIId::Lava, "main_rect/btn_pos_go/start_btn"));
    EXPECT_FALSE(Shown(UIId::Lava, "main_rect/info_tmpu"));
    EXPECT_EQ(L("main_rect/btn_pos_go/start_disable_btn/start_disable_tmpu"), "Start");

    // The disabled twin reacts to nothing.
    const int requests = local->RequestCount();
    // The tap lands on a visible button, so silence has to be proved by its effects: no request,
    // no waiting mark and no click feedback.
    Tap(UIId::Lava, "main_rect/btn_pos_go/start_disable_btn");
    app.StepSeconds(0.5);
    EXPECT_TRUE(IsOpen(UIId::Lava));
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(local->RequestCount(), requests);
    EXPECT_EQ(feedbacks, 0);

    // Within a second of the cooldown's end: the time to 08:00 UTC tomorrow and the start button.
    At(Utc(12, 9, 1, 31));
    // Stepping a little over one second lets the window refresh its countdown once. The manual
    // clock stays at 09:01:31 meanwhile, so the text can be compared exactly: up to 08:00 the next
    // day it is 22 h 58 min 29 s.
    app.StepSeconds(1.05);
    EXPECT_EQ(L("main_rect/lava_bg/time_left/time_left_tmpu"), game::GameUtil::CountdownText(22 * 3600 + 58 * 60 + 29));
    EXPECT_TRUE(Shown(UIId::Lava, "main_rect/btn_pos_go/start_btn"));
    EXPECT_TRUE(Shown(UIId::Lava, "main_rect/info_tmpu"));
    EXPECT_FALSE(Shown(UIId::Lava, "main_rect/btn_pos_go/start_disable_btn"));
    EXPECT_FALSE(Shown(UIId::Lava, "main_rect/info_disable_tmpu"));
    EXPECT_EQ(L("main_rect/info_tmpu"), "Win 7 levels in a row");
}

TEST_F(LavaWindowsTest, StartWaitsForTheClockCheckThenJoinsAndOpensTheStartShow) {
    // The answer is held back so that the state between the tap and the join can be seen; an
    // immediate answer could end the waiting before it is checked.
    local->ScriptNextReply("v1/queryServerTime", {.Delay = std::chrono::milliseconds(400)});
    ASSERT_TRUE(Open(UIId::Lava));
    TapStart();
    EXPECT_EQ(feedbacks, 1);
    EXPECT_TRUE(Waiting()) << "the waiting mark replaces the buttons";
    // The run must not be open before the clock has been confirmed; the join follows the answer
    // and not the tap.
    EXPECT_FALSE(Lava().IsOpen());
    ASSERT_TRUE(SettleJoin());
    EXPECT_TRUE(Lava().IsOpen());
    EXPECT_EQ(LocalStore::GetInt(PrefKey::LavaJoinCount), 1);
    EXPECT_TRUE(StepUntilClosed(UIId::Lava));
    EXPECT_TRUE(IsOpen(UIId::LavaStart));
}

TEST_F(LavaWindowsTest, AClockTheBackendDoesNotConfirmOrNoAnswerShowsTheOfflineNoticeAndJoinsNothing) {
    struct Case {
        const char* name;
        double deviceOffsetSeconds;
        int replyCode;
    };
    // The first two cases get a normal answer with a device clock just outside the allowance on
    // either side. The third has the right clock and a failing answer, so the notice there can
    // come only from the reply.
    for (const Case& c : {Case{"device 301 s ahead", 301, 200}, Case{"device 301 s behind", -301, 200},
                          Case{"no answer", 0, 2010}}) {
        // Notices pile up over the cases, so they are emptied first; otherwise the comparison with
        // a single notice would fail from the second case on.
        notices.clear();
        if (c.replyCode != 200) local->ScriptNextReply("v1/queryServerTime", {.Code = c.replyCode});
        // Each offset is counted from the same 09:00, so the cases do not add up.
        clock->SetUtcNow(Utc(12, 9, 0).AddSeconds(c.deviceOffsetSeconds));
        ASSERT_TRUE(Open(UIId::Lava)) << c.name;
        TapStart();
        ASSERT_TRUE(SettleJoin()) << c.name;
        EXPECT_EQ(NoticeKeys(), std::vector<std::string>{"NoInternetPop"}) << c.name;
        EXPECT_TRUE(StepUntilClosed(UIId::Lava)) << c.name;
        EXPECT_FALSE(IsOpen(UIId::LavaStart)) << c.name;
        EXPECT_FALSE(Lava().IsOpen()) << c.name;
        EXPECT_EQ(LocalStore::GetInt(PrefKey::LavaJoinCount), 0) << c.name;
    }
    // Within the allowance the same start joins.
    clock->SetUtcNow(Utc(12, 9, 0).AddSeconds(299));
    // At 299 s the join goes through and at 301 s it did not, which puts the limit between the
    // two. The reply is not scripted here, so the clock alone decides.
    ASSERT_TRUE(Open(UIId::Lava));
    TapStart();
    ASSERT_TRUE(SettleJoin());
    EXPECT_TRUE(Lava().IsOpen());
}

TEST_F(LavaWindowsTest, ARefusedJoinKeepsTheWindowAndASecondTapChecksAgain) {
    ASSERT_TRUE(Lava().Join());  // a run is open already
    // The join just made has been counted as well. Setting the count back to 0 lets the 1 checked
    // at the end stand for the second tap's join alone.
    LocalStore::SetInt(PrefKey::LavaJoinCount, 0);
    ASSERT_TRUE(Open(UIId::Lava));
    const int before = local->RequestCount();
    TapStart();
    ASSERT_TRUE(SettleJoin());
    // One request shows that the clock was checked first and that the refusal came from the
    // manager afterwards, because of the open run.
    EXPECT_EQ(local->RequestCount(), before + 1);
    app.StepSeconds(0.5);
    EXPECT_TRUE(IsOpen(UIId::Lava)) << "no message, the window stays";
    EXPECT_FALSE(IsOpen(UIId::LavaStart));
    EXPECT_TRUE(notices.empty());
    EXPECT_FALSE(Waiting());
    EXPECT_TRUE(Shown(UIId::Lava, "main_rect/btn_pos_go/start_btn"));

    // The run has gone meanwhile (it expired); the second tap checks the clock again and joins.
    LocalStore::SetBool(PrefKey::LavaActivityOpenState, false);
    TapStart();
    ASSERT_TRUE(SettleJoin());
    // One more request than after the first tap: an earlier confirmation is not reused, each tap
    // asks again.
    EXPECT_EQ(local->RequestCount(), before + 2);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::LavaJoinCount), 1);
    EXPECT_TRUE(StepUntilClosed(UIId::Lava));
    EXPECT_TRUE(IsOpen(UIId::LavaStart));
}

TEST_F(LavaWindowsTest, ClosingTheOfferDuringTheClockCheckStopsIt) {
    // The loop below waits 600 ms by the real clock, twice this delay, so the late answer arrives
    // while the window is already closed.
    local->ScriptNextReply("v1/queryServerTime", {.Delay = std::chrono::milliseconds(300)});
    ASSERT_TRUE(Open(UIId::Lava));
    TapStart();
    ASSERT_TRUE(Waiting());
    TapAt({20, 20});
    EXPECT_TRUE(StepUntilClosed(UIId::Lava));
    // Long after the answer: nothing was joined and nothing else opened.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
    while (std::chrono::steady_clock::now() < until) app.Step();
    // A check that outlived its window would show here as an open run, a start window or a notice.
    EXPECT_FALSE(Lava().IsOpen());
    EXPECT_FALSE(IsOpen(UIId::LavaStart));
    EXPECT_TRUE(notices.empty());
    ASSERT_TRUE(Open(UIId::Lava));
    EXPECT_FALSE(Waiting()) << "it opens idle again";
}

TEST_F(LavaWindowsTest, TheBackgroundClosesWithoutAClickAndTheCloseButtonWithOne) {
    ASSERT_TRUE(Open(UIId::Lava));
    TapAt({20, 20});
    EXPECT_TRUE(StepUntilClosed(UIId::Lava));
    // The feedback count runs on through the test: 0 after the background tap and 1 after the
    // button, so the one click belongs to the button.
    EXPECT_EQ(feedbacks, 0);
    ASSERT_TRUE(Open(UIId::Lava));
    Tap(UIId::Lava, "main_rect/close_btn");
    EXPECT_TRUE(StepUntilClosed(UIId::Lava));
    EXPECT_EQ(feedbacks, 1);
    EXPECT_FALSE(Lava().IsOpen());
}

TEST_F(LavaWindowsTest, TheStartShowFillsTheSlotsCountsToAHundredAndATapOpensTheMap) {
    ASSERT_TRUE(Lava().Join());
    // The faces stored by the join are kept for comparison, since the show puts its own faces into
    // the slots and must leave these as they are.
    const std::string storedFaces = LocalStore::GetString(PrefKey::LavaActivityShowData);
    struct Frame {
        std::string count;
        float continueScale;
    };
    // The probe looks the view up anew in each frame and returns copies, so the recorded frames
    // stay valid after the window has moved on.
    std::function<Frame()> probe = [this] {
        auto* view = ViewOf<game::LavaStartWindowView>(UIId::LavaStart);
        return Frame{Label(UIId::LavaStart, "player_count_rect/player_count_num_rect/player_count_tmpu"),
                     view->GetContinueRect()->LocalScale().x};
    };
    const auto frames = RecordShow(UIId::LavaStart, probe);
    EXPECT_EQ(banner.hides, 1);
    ASSERT_FALSE(frames.empty());
    // A value of -1 means not seen yet. Each moment is written once, at the first frame that meets
    // its condition, and one that never comes stays at -1 and fails its check.
    double firstCount = -1;
    double hundred = -1;
    double popStart = -1;
    for (const auto& [t, f] : frames) {
        if (firstCount < 0 && f.count != "1") firstCount = t;
        if (hundred < 0 && f.count == "100") hundred = t;
        if (popStart < 0 && f.continueScale > 0) popStart = t;
    }
    // In-cubic from 0.81 s: the first step to 2 comes about 0.17 s later.
    EXPECT_GT(firstCount, 0.81);
    // The count goes from 1 to 100 in one second as 1 + 99 * t^3. It passes 1.5, where rounding
    // gives 2, at t = 0.17, which is 0.98 s after the open. Cutting off the fraction would delay
    // the 2 to about 1.03 s and break this limit.
    EXPECT_LT(firstCount, 1.0);
    EXPECT_NEAR(hundred, 1.81, 0.05);
    EXPECT_NEAR(popStart, 1.81, 0.05) << "continue pops as the count arrives";
    // The window stays busy for another half second after the count has arrived, while the
    // continue text pops.
    EXPECT_NEAR(BusyUntil(frames), 2.31, 0.05);

    game::LavaStartWindowView* view = ViewOf<game::LavaStartWindowView>(UIId::LavaStart);
    engine::RectTransform* slots = view->GetPlayersRect();
    // There is one portrait for every slot but the first. The last slot is the player's, so
    // changing the order of the slots in the template would move that face.
    ASSERT_EQ(static_cast<int>(view->Portraits().size()), slots->ChildCount() - 1);
    EXPECT_EQ(slots->GetChild(0)->GetComponentInChildren<game::LavaPlayer>(), nullptr) << "the first slot holds none";
    game::LavaPlayer* last = slots->GetChild(slots->ChildCount() - 1)->GetComponentInChildren<game::LavaPlayer>();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetPortraitImg()->SpriteName(), game::HeadIconPool::GetHeadIconSprite(3)) << "the player's face";
    for (const auto& portrait : view->Portraits()) {
        // The show has to leave each portrait at full size and exactly in its slot, with nothing
        // left over from the drop.
        EXPECT_FLOAT_EQ(portrait.Get()->GetRoot()->LocalScale().x, 1);
        EXPECT_FLOAT_EQ(portrait.Get()->GetRoot()->AnchoredPosition().y, 0) << "dropped into its slot";
    }
    EXPECT_EQ(LocalStore::GetString(PrefKey::LavaActivityShowData), storedFaces) << "the show's faces are not kept";

    Tap(UIId::LavaStart, "close_go");
    EXPECT_TRUE(StepUntilClosed(UIId::LavaStart));
    EXPECT_TRUE(IsOpen(UIId::LavaActivity));
    EXPECT_EQ(banner.shows, 0) << "the state shows no banner";
}

TEST_F(LavaWindowsTest, TheRulesScaleInStepByStepAndATapAfterwardsCloses) {
    std::function<float()> closeScale = [this] {
        return ViewOf<game::LavaIntroWindowView>(UIId::LavaIntro)->GetCloseTmpu()->transform()->LocalScale().x;
    };
    const auto frames = RecordShow(UIId::LavaIntro, closeScale);
    EXPECT_NEAR(BusyUntil(frames), 2.05, 0.05);
    // The closing text has to stay at scale zero until 1.54 s, so it comes in during the last half
    // second of the show, after the rules themselves.
    for (const auto& [t, scale] : frames)
        if (t < 1.54) {
            EXPECT_FLOAT_EQ(scale, 0) << t;
        }
    EXPECT_EQ(Label(UIId::LavaIntro, "intro1_tmpu"), "100 players start");
    EXPECT_EQ(Label(UIId::LavaIntro, "intro3_tmpu"), "Share 10000 coins");
    EXPECT_EQ(Label(UIId::LavaIntro, "intro4_tmpu"), "Win 7 levels");
    EXPECT_EQ(Label(UIId::LavaIntro, "intro3_rect/award_count_tmpu"), "10000");
    EXPECT_EQ(Label(UIId::LavaIntro, "close_tmpu"), "Tap to continue");
    // The tap goes to the middle of the screen's width near its edge. It is made after the
    // recording has ended, when the window is no longer busy.
    TapAt({360, 40});
    EXPECT_TRUE(StepUntilClosed(UIId::LavaIntro));
}

TEST_F(LavaWindowsTest, TheCompletionShowsTheWinnerAndTheSharersInCentredRowsAndCountsTheShare) {
    struct Case {
        std::vector<int> members;  // survivors per stage 0 to 7
        std::vector<int> rows;     // sharers per row, top first
        std::string coins;
        std::string others;
    };
    // The coins are 10000 divided by the last number of survivors, rounded down: 10000 / 15 gives
    // 666. The sharers are the survivors without the player, so 15 leave 14. Up to eight stand in
    // one row; more are split in half with the smaller half on top, as 9 into 4 and 5. A list that
    // ends early still divides by its last entry, 10000 / 60 = 166, but shows no sharers.
    const Case cases[] = {
        {{100, 80, 60, 40, 20, 10, 5, 1}, {}, "10000", "0"},
        {{100, 80, 60, 40, 20, 15, 12, 9}, {8}, "1111", "8"},
        {{100, 80, 60, 40, 20, 15, 12, 10}, {4, 5}, "1000", "9"},
        {{100, 80, 60, 40, 30, 20, 18, 15}, {7, 7}, "666", "14"},
        {{100, 80, 60}, {}, "166", "0"},  // a list without the last stages
    };
    game::PlayerData::ResetLavaShowData();  // as the join left them: the player first
    // The balance is taken once before the cases, so a grant in any of them would show in the
    // comparison at the end of each.
    const int coinsBefore = game::PlayerData::GetPropCount(game::PropType::Coin);
    for (const Case& c : cases) {
        const std::string name = "final " + std::to_string(c.members.size() == 8 ? c.members.back() : 0);
        // The getter gives a reference, so the assignment changes the player's own list, which is
        // then saved before the window opens and reads it.
        game::PlayerData::GetLavaStageMembers() = c.members;
        game::PlayerData::SaveLavaStageMembers();
        std::function<std::string()> coins = [this] {
            return Label(UIId::LavaComplete, "win_coin_rect/win_coin_tmpu");
        };
        const auto frames = RecordShow(UIId::LavaComplete, coins);
        EXPECT_NEAR(BusyUntil(frames), 1.62, 0.05) << name;
        EXPECT_EQ(Label(UIId::LavaComplete, "win_coin_rect/win_coin_tmpu"), c.coins) << name;
        EXPECT_EQ(Label(UIId::LavaComplete, "share_desc_tmpu"), "With " + c.others + " others") << name;

        auto* view = ViewOf<game::LavaCompleteWindowView>(UIId::LavaComplete);
        ASSERT_NE(view->Winner(), nullptr);
        EXPECT_EQ(view->Winner()->GetPortraitImg()->SpriteName(), game::HeadIconPool::GetHeadIconSprite(3)) << name;
        // The shown sharers by screen row, top first.
        std::map<long, std::vector<engine::Rect>, std::greater<>> rows;
        for (const auto& sharer : view->Sharers()) {
            game::LavaPlayer* p = sharer.Get();
            // The view may hold portraits that are not shown in this case; these must not be
            // counted into the rows.
            if (!p || !p->gameObject()->ActiveInHierarchy()) continue;
            const engine::Rect r = p->GetRoot()->ScreenRect();
            // Portraits of one row share the same height on screen, so the rounded centre serves
            // as the key of the row. The map is sorted downwards because screen y grows upwards,
            // which puts the top row first.
            rows[std::lround(r.Center().y)].push_back(r);
        }
        std::vector<int> counts;
        const float middle = view->GetSharePosRect()->ScreenCenter().x;
        long lastY = 0;
        for (auto& [y, cells] : rows) {
            counts.push_back(static_cast<int>(cells.size()));
            // The order in which the sharers are held need not be their order on screen, and the
            // gap check below needs neighbours side by side.
            std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
            // The middle of the row's outer edges is compared, which works for odd and even
            // numbers of portraits alike.
            EXPECT_NEAR((cells.front().x + cells.back().XMax()) / 2, middle, 0.5) << name << " row centred";
            for (std::size_t i = 1; i < cells.size(); ++i)
                EXPECT_NEAR(cells[i].x - cells[i - 1].XMax(), 10, 0.5) << name << " gap";
            EXPECT_NEAR(cells.front().width, 60, 0.5) << name;
            if (counts.size() == 2) {
                // The distance between the row centres is one portrait of 60 and the gap of 10.
                // lastY still holds the first row here, since it is updated at the end of the
                // turn.
                EXPECT_EQ(lastY - y, 70) << name << " the second row 10 below";
            }
            lastY = y;
        }
        EXPECT_EQ(counts, c.rows) << name;
        EXPECT_EQ(game::PlayerData::GetPropCount(game::PropType::Coin), coinsBefore) << "it shows, never grants";

        TapAt({360, 40});
        // The window has to be fully closed before the next case opens it again with other
        // numbers.
        EXPECT_TRUE(StepUntilClosed(UIId::LavaComplete)) << name;
    }
}

}  // namespace
}  // namespace homeviews
