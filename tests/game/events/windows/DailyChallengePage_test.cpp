// The daily challenge page hosted on a canvas of its own under the UI root, drawn at its screen
// size and tapped where the player sees its cells, arrows and panels; the clock is set by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/TemplateLibrary.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/events/windows/DailyChallengePage.h"
#include "game/events/windows/ProgressEventViews.h"
#include "game/ui/windows/LevelPlayViews.h"
#include "game/views/home/AwardsWindowView.h"
#include "tests/game/homeviews/HomePopupsFixture.h"

namespace homeviews {
namespace {

using game::CalendarDayState;
using game::LocalStore;
using game::PlayerData;
using game::PrefKey;
using game::UIId;

// What the test doubles below were asked to do, in call order. The fixture owns the record and the
// tests compare it with the expected calls.
struct ChallengeCalls {
    std::vector<std::string> Videos;
    std::vector<std::string> Tracked;
    std::vector<std::vector<int>> Levels;
};
// The registry creates the level view, so the fixture cannot hand it a reference; the doubles
// write through this pointer instead. They do not check it for null, so it must be set for as long
// as they can be called.
ChallengeCalls* calls = nullptr;

class ChallengeLevelView : public game::LevelView {
public:
    // The date is recorded and the base method is not called, so a test sees which day was asked
    // for without a level being set up.
    void SetChallengeLevel(int year, int month, int day) override { calls->Levels.push_back({year, month, day}); }
};

class VideoPlatform : public RecordingPlatform {
public:
    using RecordingPlatform::RecordingPlatform;
    // Nothing plays and no reward follows. A test has to dispatch OnVideoAdOver itself, which lets
    // it check the state between the tap and the reward.
    void PlayVideo(game::AdRewardReason reason) override { calls->Videos.emplace_back(game::EnumName(reason)); }
    // The properties are flattened into one line such as "ad_show_button
    // view_reason=challenge_unlock". Values that are not strings are left out, and an empty filler
    // gives the name alone.
    void TrackTA(std::string_view name, const game::TaFiller& fill) override {
        game::TaProperties p;
        if (fill) fill(p);
        std::string line(name);
        for (const auto& [key, value] : p)
            if (const auto* text = std::get_if<std::string>(&value.data)) line += " " + key + "=" + *text;
        calls->Tracked.push_back(line);
    }
};

class ChallengePageTest : public HomePopupsTest {
protected:
    // `scoped` is built from `clock`, so `clock` has to stay declared before it: members are
    // initialised in the order of their declaration, not of this list.
    ChallengePageTest() : clock(std::make_shared<engine::ManualClock>()), scoped(clock) {
        // Set before the doubles are registered and installed, because they write through it.
        calls = &recorded;
        game::RegisterProgressEventViews();
        engine::ComponentRegistry::Instance().Register<ChallengeLevelView>("LevelView");
        game::SDKInterface::Install(std::make_unique<VideoPlatform>(&platform));
        UseTexts({{"ChallengePlay", "Play {0} {1}"}, {"ChallengeTittle", "{0} {1}"}, {"November", "November"},
                  {"ChallengeCombo", "days"}, {"ChallengeStart", "First"}});
        // The unlock level of 10 lies below the current level of 20, so the page is unlocked
        // unless a test raises it before Host.
        SetUnlockLevel(10);
        LocalStore::SetInt(PrefKey::CurLevel, 20);
        // Installed in March 2026; today is Tuesday 17 November 2026, 10:00 (the 1st was a Sunday).
        LocalStore::SetDateTime(PrefKey::AppInstallTime, engine::DateTime(2026, 3, 5));
        SetToday(2026, 11, 17);
    }
    ~ChallengePageTest() override {
        // This body runs before the members and the base fixture are destroyed, so the page closes
        // while the clock and the UI still exist. A test that never called Host has no page to
        // close.
        if (page) page->OnClose();
        calls = nullptr;
    }
    void SetToday(int y, int m, int d) { clock->SetLocalNow(engine::DateTime(y, m, d, 10, 0, 0)); }
    static void SetUnlockLevel(int level) {
        game::RemoteConfigMgr::GetInstance().SetSection(game::RemoteConfigKey::misc_config,
                                                        "{\"daliy_challenge\": " + std::to_string(level) + "}", true);
    }
    // The page made, laid out at the screen's size, opened and shown, as the main window does.
    game::DailyChallengePage* Host() {
        engine::GameObject* go = engine::TemplateLibrary::Current()->Instantiate(
            "UI_MAIN_TASK_RECT", game::UIRoot::GetInstance()->RootTransform.Get());
        // Kept in the fixture because Cell, the line count and the destructor all work on it; Host
        // must come before any of the cell helpers.
        page = go->GetComponent<game::DailyChallengePage>();
        page->Init({}, {}, {}, {});
        page->SetLayout({ScreenWidth, ScreenHeight}, {ScreenWidth, ScreenHeight});
        page->SetVisible(false);
        page->OnRefreshTexts();
        page->OnOpen();
        page->SetVisible(true);
        // One step lets the layout settle, so that positions and taps match what is drawn.
        app.Step();
        return page;
    }
    // Days count from 1 and cells from 0. A day of 0 would wrap to a huge index.
    game::CalendarNode* Cell(int day) { return page->Cells()[static_cast<std::size_t>(day - 1)].Get(); }
    std::string Shown() {
        std::string states;
        // The state's number picks the letter: 1 gives 'c', 2 'm' and 3 'f', while 0 gives '?'.
        // Reordering the enum would change these strings. Thirty days are read, which fits
        // November.
        for (int day = 1; day <= 30; ++day) states += "?cmf"[static_cast<int>(Cell(day)->State())];
        return states;
    }
    using HomePopupsTest::Label;
    // This overload would hide the base fixture's Label by path, which is why the using line above
    // is needed.
    static std::string Label(engine::RichText* text) { return text ? text->GetText() : "<no label>"; }
    // A null component counts as not visible, and an inactive parent hides its children too.
    static bool Visible(engine::Component* c) { return c && c->gameObject()->ActiveInHierarchy(); }
    int VisibleLines() {
        int n = 0;
        for (const auto& line : page->Lines()) n += Visible(line.Get()) ? 1 : 0;
        return n;
    }
    void TapOn(engine::Component* c) {
        // A hidden control fails here instead of being tapped. The assertion leaves this helper
        // only, and the test goes on.
        ASSERT_TRUE(Visible(c));
        Tap(c->gameObject());
    }
    static void Complete(int y, int m, int d) { PlayerData::SetChallengeCompleted(y, m, d); }

    ChallengeCalls recorded;
    std::shared_ptr<engine::ManualClock> clock;
    engine::ScopedClock scoped;
    game::DailyChallengePage* page = nullptr;
};

TEST_F(ChallengePageTest, AMonthStartingOnSundayFillsSixRowsWithTodaySelectedForDirectPlay) {
    Host();
    EXPECT_TRUE(page->MissingBindings().empty());
    // Today is not completed yet, so it is selected and offers play without a video.
    EXPECT_EQ(page->SelectedDay(), 17);
    // Fifteen lines: seven across (the outer two dark) and eight down.
    EXPECT_EQ(VisibleLines(), 15);
    EXPECT_EQ(page->Lines()[0].Get()->GetLineImg()->SpriteName(), page->Lines()[0].Get()->DarkLine);
    EXPECT_EQ(page->Lines()[3].Get()->GetLineImg()->SpriteName(), page->Lines()[3].Get()->NormalLine);
    EXPECT_EQ(page->Lines()[6].Get()->GetLineImg()->SpriteName(), page->Lines()[6].Get()->DarkLine);
    // Day 1 in the last column of the first row; day 2 starts the second row under Monday.
    const engine::Vector2 one = CentreOf(Cell(1)->gameObject());
    const engine::Vector2 two = CentreOf(Cell(2)->gameObject());
    const engine::Vector2 monday = CentreOf(page->GetMondayDescTmpu()->gameObject());
    const engine::Vector2 sunday = CentreOf(page->GetSundayDescTmpu()->gameObject());
    EXPECT_NEAR(one.x, sunday.x, 1);
    EXPECT_NEAR(two.x, monday.x, 1);
    EXPECT_NEAR(CentreOf(Cell(30)->gameObject()).x, monday.x, 1) << "the 30th opens the sixth row";
    // Today counts among the 17 'm' days, and the 13 days from the 18th to the 30th are 'f'.
    EXPECT_EQ(Shown(), std::string(17, 'm') + std::string(13, 'f'));
    EXPECT_TRUE(Cell(17)->Selected());
    EXPECT_TRUE(Visible(page->GetPlayRect()));
    EXPECT_FALSE(Visible(page->GetAdPlayRect()));
    EXPECT_EQ(Label(page->GetPlayTmpu()), "Play November 17");
    // The reports are counted, not just searched for, so a second one sent while the page is made,
    // opened and shown would fail the test.
    EXPECT_EQ(std::count(recorded.Tracked.begin(), recorded.Tracked.end(), "ad_show_button view_reason=challenge_unlock"), 1);

    TapOn(page->GetPlayRect());
    EXPECT_EQ(recorded.Levels, (std::vector<std::vector<int>>{{2026, 11, 17}}));
    EXPECT_TRUE(IsOpen(UIId::Level));
}

TEST_F(ChallengePageTest, AMissedDayIsUnlockedByAVideoForGoodWhileLaterAndDoneDaysIgnoreTaps) {
    // With today done, the selection falls back to the latest day that is still missed, the 16th.
    Complete(2026, 11, 17);
    Complete(2026, 11, 5);
    // Marking comes after the completions, so the page treats these days as already shown.
    PlayerData::MarkChallengesShown();
    Host();
    EXPECT_EQ(page->SelectedDay(), 16) << "yesterday";
    EXPECT_FALSE(Visible(page->GetPlayRect()));
    EXPECT_TRUE(Visible(page->GetAdPlayRect()));

    // The 20th is still to come and the 5th is done; both cells can be tapped, yet the selection
    // must stay where it is.
    for (int day : {20, 5}) {
        SCOPED_TRACE(day);
        TapOn(Cell(day));
        EXPECT_EQ(page->SelectedDay(), 16);
    }
    TapOn(Cell(3));
    EXPECT_EQ(page->SelectedDay(), 3);
    EXPECT_TRUE(Cell(3)->Selected());
    EXPECT_FALSE(Cell(16)->Selected());

    TapOn(page->GetAdPlayRect());
    EXPECT_EQ(recorded.Videos, std::vector<std::string>{"challenge_unlock"});
    EXPECT_TRUE(recorded.Levels.empty()) << "nothing opens before the video has played";
    // The event is the same for all videos and carries just the reason, so the page has to tell
    // its own reward from others.
    game::ZEventSystem::Dispatch(game::ZEventType::OnVideoAdOver, {game::AdRewardReason::add_life});
    EXPECT_FALSE(PlayerData::IsChallengeUnlocked(2026, 11, 3)) << "another video's reward";
    game::ZEventSystem::Dispatch(game::ZEventType::OnVideoAdOver, {game::AdRewardReason::challenge_unlock});
    app.Step();
    EXPECT_TRUE(PlayerData::IsChallengeUnlocked(2026, 11, 3));
    EXPECT_EQ(recorded.Levels, (std::vector<std::vector<int>>{{2026, 11, 3}}));
    EXPECT_TRUE(Visible(page->GetPlayRect())) << "the day now plays without a video";
}

TEST_F(ChallengePageTest, TheArrowsBrowseFromTheInstallMonthToThisMonth) {
    // One month after the install month, so a single step back reaches the limit.
    SetToday(2026, 4, 10);
    Host();
    EXPECT_FALSE(Visible(page->GetCalendarMonthNextBtn()));
    TapOn(page->GetCalendarMonthPreBtn());
    EXPECT_EQ(page->Month(), 3);
    EXPECT_FALSE(Visible(page->GetCalendarMonthPreBtn())) << "the install month";
    EXPECT_TRUE(Visible(page->GetCalendarMonthNextBtn()));
    // No day of March is completed, so its last day, the 31st, is the latest missed one.
    EXPECT_EQ(page->SelectedDay(), 31) << "the last missed day of a past month";
    EXPECT_TRUE(Visible(page->GetAdPlayRect()));
    TapOn(page->GetCalendarMonthNextBtn());
    EXPECT_EQ(page->Month(), 4);

    // February 2026 takes five rows; a whole past month done leaves nothing to select or play.
    page->ShowMonth(2026, 2);
    // February lies before the install month, where the arrows do not lead, so it is set directly.
    // Its 28 days begin on a Sunday and fill the rows 1, 2-8, 9-15, 16-22 and 23-28: six lines
    // across and eight down make 14.
    page->ShowCalendar(0);
    EXPECT_EQ(VisibleLines(), 14);
    for (int d = 1; d <= 28; ++d) Complete(2026, 2, d);
    PlayerData::MarkChallengesShown();
    page->ShowMonth(2026, 2);
    page->ShowCalendar(0);
    // -1 means that no day is selected, and with it both play buttons are hidden.
    EXPECT_EQ(page->SelectedDay(), -1);
    EXPECT_FALSE(Visible(page->GetPlayRect()));
    EXPECT_FALSE(Visible(page->GetAdPlayRect()));
}

TEST_F(ChallengePageTest, BelowTheUnlockLevelOnlyTheLockPanelShows) {
    UseTexts({{"ChallengeLockDesc", "From level {0}"}});
    // 30 is above the current level of 20. It is set before Host because the page is opened there.
    SetUnlockLevel(30);
    Host();
    EXPECT_TRUE(Visible(page->GetChallengeLockRect()));
    EXPECT_FALSE(Visible(page->GetCalendarRect()));
    EXPECT_FALSE(Visible(page->GetAwardsRect()));
    EXPECT_EQ(Label(page->GetChallengeLockTmpu()), "From level 30");
}

TEST_F(ChallengePageTest, TheThirdDayFillsTheBarOpensTheFirstBoxAndPaysItOnce) {
    Complete(2026, 11, 1);
    Complete(2026, 11, 2);
    PlayerData::MarkChallengesShown();
    // Completed after the marking, so this day is done but not yet shown, which is what the
    // progress animation has to present.
    Complete(2026, 11, 17);
    // The stored date names the day to present: the year key gets 2026, the month key 11 and the
    // day key 17.
    for (PrefKey key : {PrefKey::CompleteChallengeYear, PrefKey::CompleteChallengeMonth, PrefKey::CompleteChallengeDay})
        LocalStore::SetInt(key, key == PrefKey::CompleteChallengeYear ? 2026 : key == PrefKey::CompleteChallengeMonth ? 11 : 17);
    Host();
    // Two days are marked as shown, so an offset of -1 draws the bar at 1/30.
    page->ShowCalendar(-1);
    EXPECT_FLOAT_EQ(page->GetCalendarPro()->FillAmount(), 1.0f / 30) << "one day fewer than shown";
    const int coins = PlayerData::GetPropCount(game::PropType::Coin);

    game::Pool<game::CoroutineRunner>::Get()->Run(page->PlayChallengeProgress(), false);
    // A quarter of a second in, the bar is between 2/30 and 3/30: it moves from the two shown days
    // to the third and has not arrived yet. Input is blocked meanwhile.
    app.StepSeconds(0.25);
    EXPECT_GT(page->GetCalendarPro()->FillAmount(), 2.0f / 30);
    EXPECT_LT(page->GetCalendarPro()->FillAmount(), 3.0f / 30);
    EXPECT_GT(game::UIRoot::GetInstance()->GetBlockCount(), 0);
    app.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(page->GetCalendarPro()->FillAmount(), 3.0f / 30);
    EXPECT_EQ(page->Boxes()[0].Get()->Animation(), "open");
    EXPECT_EQ(page->Boxes()[1].Get()->Animation(), "idle");
    // The coins are already paid while the awards window is still open, so the payment does not
    // wait for the player to close it.
    EXPECT_EQ(PlayerData::GetPropCount(game::PropType::Coin), coins + 250);
    ASSERT_TRUE(IsOpen(UIId::Awards));
    auto* awards = Windows().GetView<game::AwardsWindowView>(UIId::Awards);
    ASSERT_NE(awards, nullptr);
    EXPECT_EQ(awards->Awards(), (std::vector<game::PropConfig>{{game::PropType::InfinityLife, 1800}, {game::PropType::Coin, 250}}));
    EXPECT_EQ(Cell(17)->State(), CalendarDayState::Complete) << "the day now shows as done";
    app.StepSeconds(1.5);  // the awards window pops its items in
    // The blocks taken during the animation must all be given back, or the page would stay deaf to
    // taps.
    EXPECT_EQ(game::UIRoot::GetInstance()->GetBlockCount(), 0);

    // Replayed, the milestone pays nothing more; bad stored dates do nothing.
    game::Pool<game::CoroutineRunner>::Get()->Run(page->PlayChallengeProgress(), false);
    app.StepSeconds(1);
    // Compared with the amount from before the first run, so a second payment would show as 500
    // more instead of 250.
    EXPECT_EQ(PlayerData::GetPropCount(game::PropType::Coin), coins + 250);
    // The values lie at or beyond the edges of a valid year and month. The page is put on October
    // first, so a jump to a stored date would show in Month().
    for (const auto& [year, month] : std::vector<std::pair<int, int>>{{0, 11}, {-3, 11}, {2026, 0}, {2026, 13}}) {
        LocalStore::SetInt(PrefKey::CompleteChallengeYear, year);
        LocalStore::SetInt(PrefKey::CompleteChallengeMonth, month);
        page->ShowMonth(2026, 10);
        game::Pool<game::CoroutineRunner>::Get()->Run(page->PlayChallengeProgress(), false);
        app.Step(2);
        EXPECT_EQ(page->Month(), 10) << year << "-" << month;
    }
}

TEST_F(ChallengePageTest, TheLastDayOfALongMonthOpensTheThirdBoxWithItsSixAwards) {
    SetToday(2026, 10, 31);
    for (int d = 1; d <= 30; ++d) Complete(2026, 10, d);
    PlayerData::MarkChallengesShown();
    // As above, the last day is completed after the marking, so 30 of 31 days are shown and this
    // one is left to present.
    Complete(2026, 10, 31);
    LocalStore::SetInt(PrefKey::CompleteChallengeYear, 2026);
    LocalStore::SetInt(PrefKey::CompleteChallengeMonth, 10);
    Host();
    const int prop4 = PlayerData::GetPropCount(game::PropType::Prop4);
    game::Pool<game::CoroutineRunner>::Get()->Run(page->PlayChallengeProgress(), false);
    app.StepSeconds(1);
    EXPECT_EQ(page->Boxes()[2].Get()->Animation(), "open");
    EXPECT_EQ(PlayerData::GetPropCount(game::PropType::Prop4), prop4 + 5);
    // Awards are numbered from 0 like the boxes, so 2 is the third box, reached when all 31 days
    // are done.
    EXPECT_TRUE(PlayerData::IsChallengeAwardClaimed(2026, 10, 2));
    EXPECT_FLOAT_EQ(page->GetCalendarPro()->FillAmount(), 1);
}

TEST_F(ChallengePageTest, AFailedDrawingIsLoggedAndLeavesThePageAsDrawn) {
    // Switched on because the test looks for the error in the captured log.
    game::GameLog::SetEnabled(true);
    Host();
    const std::string title = Label(page->GetCalendarDateTmpu());
    // There is no month 14, so drawing it throws. ShowCalendar catches this and logs it, and the
    // title and lines of November stay.
    page->ShowMonth(2026, 14);
    page->ShowCalendar(0);
    bool logged = false;
    for (const auto& line : logs.Lines())
        logged |= line.level == engine::LogLevel::Error && line.text.find("ShowCalendar exception, msg:") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_EQ(Label(page->GetCalendarDateTmpu()), title);
    EXPECT_EQ(VisibleLines(), 15);
    // The expected error is removed, so it is no longer in the captured log when the fixture ends.
    logs.Clear();
}

}  // namespace
}  // namespace homeviews
