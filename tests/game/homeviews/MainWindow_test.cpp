/*
 * Checks what the main window does when it opens, closes and hears events: its start tab, the
 * order in which pages are made and told, toasts and coin bursts, saving of infinite lives, the
 * move to the team tab after joining, and the hint marks. The tests set up stored values, the
 * component registry or the adapter first, open the window, then dispatch events and step the app.
 * Pages report through a journal and call lists, while the adapter records saves and queries.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/ui/CanvasScaler.h"
#include "game/core/GameUtil.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LifeManager.h"
#include "game/data/PlayerData.h"
#include "game/services/RewardReason.h"
#include "game/ui/windows/DailyChallengePage.h"
#include "tests/game/homeviews/MainWindowFixture.h"

namespace homeviews {
namespace {

using game::MainView;
using game::UIId;
using game::ZEventType;

// A daily-challenge page in the team tab's place, as a template could put one there.
class CalendarPage : public game::MainStandInPage<game::MainTitledPageViewRefs>, public game::IDailyChallengePage {
public:
    // Static because the window creates the page itself and the test holds no pointer to it. The
    // list outlives the page, so a test clears it before counting.
    static inline std::vector<int> Months;
    void ShowCalendar(int offset) override { Months.push_back(offset); }
    engine::Coroutine PlayChallengeProgress() override { co_return; }
};

class MainWindowOpenTest : public MainWindowTest {};

TEST_F(MainWindowOpenTest, OpensOnTheHomeTabAfterItsPagesAreMadeAndWaitsAThirdOfASecond) {
    // Open is used here rather than the fixture's OpenMain, so that the checks below meet the
    // window while its open animation still runs.
    ASSERT_TRUE(Windows().Open(UIId::Main, {}));
    game::MainWindowView* main = Main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->CurrentTab(), MainView::HomeTab);
    EXPECT_FLOAT_EQ(main->PagerPosition(), 2);
    EXPECT_FALSE(main->IsSwitching()) << "the start tab is selected at once";
    // Pages are made home first, then shop, rank, team, settings, and all exist before any Init.
    ASSERT_GE(journal.size(), 4u);
    EXPECT_EQ(journal[0], "ui_main_shop_rect init");
    EXPECT_EQ(journal[1], "ui_main_rank_rect init");
    // Children keep the order in which they were added, so these names show the order of creation.
    // The journal cannot: it records Init calls and begins with the shop page.
    const std::vector<std::string> middle = [&] {
        std::vector<std::string> names;
        for (int i = 0; i < main->GetMiddleRect()->ChildCount(); ++i)
            names.push_back(main->GetMiddleRect()->GetChild(i)->gameObject()->Name());
        return names;
    }();
    ASSERT_GE(middle.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(middle.begin(), middle.begin() + 6),
              (std::vector<std::string>{"drag_rect", "ui_main_home_rect", "ui_main_shop_rect", "ui_main_rank_rect",
                                        "ui_main_team_rect", "ui_main_setting_rect"}));
    // The start tab is selected before the pages hear of the opening.
    EXPECT_EQ(Shop()->Calls.back(), "open at 2");
    // The recorded text carries the tab that was current at the call, so a 2 here means home was
    // already selected.
    EXPECT_EQ(Rank()->Calls.back(), "open at 2");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(main->GetPage(i) != nullptr, true) << i;
    EXPECT_EQ(main->GetPage(-1), nullptr);
    EXPECT_EQ(main->GetPage(5), nullptr);

    // Two holders overlap, so the count is compared with its own start: unchanged at 0.25 s and
    // one lower at 0.35 s, which brackets a third of a second.
    const int held = Blocks();
    EXPECT_GT(held, 0) << "the open animation holds the input";
    app.StepSeconds(0.25);
    EXPECT_EQ(Blocks(), held);
    app.StepSeconds(0.1);
    EXPECT_EQ(Blocks(), held - 1) << "the open animation lets go; the home tab's popup queue still holds";
    SettleHomeQueue();
    EXPECT_EQ(Blocks(), 0);
    EXPECT_TRUE(main->DragCanvas()->Enabled());
}

TEST_F(MainWindowOpenTest, AChallengeDoneOpensOnTheTeamTabAndRebuildsACalendarPage) {
    game::LocalStore::SetInt(game::PrefKey::CompleteChallengeYear, 2026);
    CalendarPage::Months.clear();
    // Must come before the opening, because the window builds its team page from whatever is
    // registered under this name by then.
    engine::ComponentRegistry::Instance().Register<CalendarPage>("TeamPage");
    game::MainWindowView* main = OpenMain();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->CurrentTab(), MainView::TeamTab);
    EXPECT_FLOAT_EQ(main->PagerPosition(), 3);
    EXPECT_EQ(CalendarPage::Months, std::vector<int>{-1});
    ASSERT_TRUE(Windows().CloseImmediately(UIId::Main));

    EXPECT_EQ(game::LocalStore::GetInt(game::PrefKey::CompleteChallengeYear), 0) << "the home tab's queue played it";

    // With the plain team page there is no calendar to rebuild; the start tab is still the team's.
    game::LocalStore::SetInt(game::PrefKey::CompleteChallengeYear, 2026);
    // Registering the home views again puts the plain team page back under its name, and
    // DestroyAll drops the window built with the calendar page, so that OpenMain makes its pages
    // anew.
    game::RegisterHomeViews();
    game::UIMgr::GetInstance().DestroyAll();
    main = OpenMain();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->CurrentTab(), MainView::TeamTab);
    EXPECT_EQ(CalendarPage::Months.size(), 1u);
}

TEST_F(MainWindowOpenTest, ClosingTellsThePagesHidesToastsAndStopsCoinBursts) {
    game::MainWindowView* main = OpenMain();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(main->GetCoinWidget(MainView::ShopTab), nullptr) << "the shop page has a top bar";
    EXPECT_EQ(main->GetCoinWidget(MainView::RankTab), nullptr);
    // Toasts and coin bursts go to the current tab, so the shop must be selected before either
    // event is sent; an immediate switch is finished when the call returns.
    main->SwitchTab(MainView::ShopTab, true);
    auto pop = std::make_shared<game::PopParam>();
    pop->Content = "hello";
    game::ZEventSystem::Dispatch(ZEventType::OnMainPop, {engine::Value::Payload<game::PopParam>(pop)});
    auto from = std::make_shared<engine::Vector3>(engine::Vector3{300, 300, 0});
    // The second argument is the number of coins. No frame is stepped before the close, so the
    // burst is still playing when it comes.
    game::ZEventSystem::Dispatch(ZEventType::OnMainShopCoin, {engine::Value::Payload<engine::Vector3>(from), 5, false});
    EXPECT_TRUE(main->GetPopWidget(MainView::ShopTab)->IsShowing());
    EXPECT_TRUE(main->GetCoinWidget(MainView::ShopTab)->IsPlaying());
    EXPECT_FALSE(main->GetPopWidget(MainView::HomeTab)->IsShowing()) << "only the current tab's toast";

    ASSERT_TRUE(Windows().CloseImmediately(UIId::Main));
    EXPECT_EQ(Shop()->Calls.back(), "close");
    EXPECT_EQ(Rank()->Calls.back(), "close");
    EXPECT_FALSE(main->GetPopWidget(MainView::ShopTab)->IsShowing());
    EXPECT_FALSE(main->GetCoinWidget(MainView::ShopTab)->IsPlaying());
    EXPECT_FALSE(main->DragCanvas()->Enabled());
}

// An empty argument list must work without an error in the log: the toast is empty, the coin count
// is 0, and OnShowMain takes false both for showing and for the picture.
TEST_F(MainWindowOpenTest, EventsWithoutArgumentsTakeTheirDefaults) {
    game::MainWindowView* main = OpenMain();
    ASSERT_NE(main, nullptr);
    main->SwitchTab(MainView::ShopTab, true);
    game::ZEventSystem::Dispatch(ZEventType::OnMainPop, {});
    EXPECT_TRUE(main->GetPopWidget(MainView::ShopTab)->IsShowing()) << "an empty toast";
    game::ZEventSystem::Dispatch(ZEventType::OnMainShopCoin, {});
    EXPECT_FALSE(main->GetCoinWidget(MainView::ShopTab)->IsPlaying()) << "no coins fly for a count of 0";
    game::ZEventSystem::Dispatch(ZEventType::OnShowMain, {});
    EXPECT_FALSE(main->MainCanvas()->Enabled()) << "show defaults to false";
    EXPECT_FALSE(main->CaptureCanvas()->Enabled()) << "and without a picture";
    EXPECT_EQ(main->FreezeTexture(), nullptr);
    game::ZEventSystem::Dispatch(ZEventType::OnShowMain, {true});
    EXPECT_TRUE(main->MainCanvas()->Enabled());
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
}

// An opening saves the remaining time when it differs from the last saved one: 600 with nothing
// saved yet is sent, 600 against 600 is not, 570 against 600 is.
TEST_F(MainWindowOpenTest, InfiniteLivesAreSavedOnlyWhenTheirTimeMoved) {
    game::PlayerData::AddProp(game::PropType::InfinityLife, 600, game::RewardReason::Shop);
    ASSERT_NE(OpenMain(), nullptr);
    ASSERT_EQ(adapter->Saves.size(), 1u);
    ASSERT_EQ(adapter->Saves[0].size(), 1u);
    const auto* field = std::get_if<game::FloatDataField>(&adapter->Saves[0][0]);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->Key, "InfinityLife");
    EXPECT_FLOAT_EQ(field->Value, 600);
    EXPECT_FLOAT_EQ(game::LocalStore::GetFloat(game::PrefKey::LastSaveInfinityLife), 600);

    ASSERT_TRUE(Windows().CloseImmediately(UIId::Main));
    ASSERT_NE(OpenMain(), nullptr);
    EXPECT_EQ(adapter->Saves.size(), 1u) << "the time has not moved since the last save";
    game::LifeManager::ConsumeTime(game::PropType::InfinityLife, 30);
    ASSERT_TRUE(Windows().CloseImmediately(UIId::Main));
    ASSERT_NE(OpenMain(), nullptr);
    ASSERT_EQ(adapter->Saves.size(), 2u);
    EXPECT_FLOAT_EQ(std::get<game::FloatDataField>(adapter->Saves[1][0]).Value, 570);
}

// The order is feed, query, tab: the feed is told during the dispatch, the query starts after a
// frame, and the switch waits for the query to end.
TEST_F(MainWindowOpenTest, JoiningATeamTellsTheFeedWaitsForItsQueryAndShowsTheTeamTab) {
    game::MainWindowView* main = OpenMain();
    ASSERT_NE(main, nullptr);
    int feedRefreshes = 0;
    game::ZEventSystem::Regist(ZEventType::OnRefreshTeamMsg, this,
                               game::ZeventHandler(this, [&](const engine::Args&) { ++feedRefreshes; }));
    adapter->QueryFrames = 5;
    game::ZEventSystem::Dispatch(ZEventType::OnJoinTeamSuccess, {});
    EXPECT_EQ(feedRefreshes, 1);
    EXPECT_EQ(adapter->Queries, 0) << "the query waits a frame";
    // Two frames in, the query has begun but its five frames are not over; six more carry it past
    // its end.
    app.Step(2);
    EXPECT_EQ(adapter->Queries, 1);
    EXPECT_EQ(main->CurrentTab(), MainView::HomeTab) << "the tab changes once the query has ended";
    app.Step(6);
    EXPECT_EQ(main->CurrentTab(), MainView::TeamTab);
    EXPECT_TRUE(SettleSwitch());
    EXPECT_FLOAT_EQ(main->PagerPosition(), 3);
    // The handler captures feedRefreshes by reference, so it must be removed before that local
    // variable goes out of scope.
    game::ZEventSystem::UnRegist(ZEventType::OnRefreshTeamMsg, this);
}

// ---- Hints ----

class MainWindowHintTest : public MainWindowTest {
protected:
    static game::TeamMsg Help(bool me, bool helped) {
        game::TeamMsg m;
        m.MsgType = game::TeamMsgType::Help;
        m.IsMe = me;
        m.HasHelped = helped;
        return m;
    }
    std::string HintText() { return Main()->GetTeamHintTmpu()->GetText(); }
    bool HintShown() { return Main()->GetTeamHintGo()->ActiveSelf(); }
};

// Two of the five messages count; the player's own request, the one already helped and the chat
// line do not. A life request that could be made now adds one, which takes fewer than ten mails
// and a last request long enough ago: five hours is enough, three is not. So nine mails after five
// hours give 2 + 1 = 3.
TEST_F(MainWindowHintTest, TeamHintCountsUnansweredHelpAndAFreeLifeRequest) {
    adapter->Team = "t1";
    adapter->Msgs = {Help(false, false), Help(false, false), Help(true, false), Help(false, true)};
    game::TeamMsg chat;
    chat.MsgType = game::TeamMsgType::Chat;
    adapter->Msgs.push_back(chat);
    game::MainWindowView* main = OpenMain();
    ASSERT_NE(main, nullptr);
    struct Case {
        const char* what;
        std::string team;
        double hoursSinceRequest;  // below 0: never asked
        int mails;
        bool shown;
        const char* text;
    };
    for (const Case& c : {Case{"ten mails waiting", "t1", 5, 10, true, "2"}, Case{"nine mails", "t1", 5, 9, true, "3"},
                          Case{"asked three hours ago", "t1", 3, 0, true, "2"}, Case{"never asked", "t1", -1, 9, true, "3"},
                          Case{"no team", "", 5, 0, false, nullptr}}) {
        adapter->Team = c.team;
        adapter->GiveLifeMails = c.mails;
        if (c.hoursSinceRequest < 0) {
            // Never having asked means that the key is absent, so the time stored by the case
            // before must be removed.
            game::LocalStore::DeleteKey(game::PrefKey::LastRequestLifeTime);
        } else {
            game::LocalStore::SetDateTime(game::PrefKey::LastRequestLifeTime,
                                          game::GameUtil::GetNow() - engine::TimeSpan::FromHours(c.hoursSinceRequest));
        }
        game::ZEventSystem::Dispatch(ZEventType::OnRefreshTeamHint, {});
        EXPECT_EQ(HintShown(), c.shown) << c.what;
        if (c.text) {
            EXPECT_EQ(HintText(), c.text) << c.what;
        }
    }
}

TEST_F(MainWindowHintTest, HintsRefreshFromTheFrameHookAtMostOnceASecond) {
    // Ten mails and a request made just now rule out the extra one for a life request, so the
    // count is 0 and the hint starts hidden.
    adapter->Team = "t1";
    adapter->GiveLifeMails = 10;
    game::LocalStore::SetDateTime(game::PrefKey::LastRequestLifeTime, game::GameUtil::GetNow());
    ASSERT_NE(OpenMain(), nullptr);
    app.StepSeconds(0.1);
    EXPECT_FALSE(HintShown());
    EXPECT_FALSE(Main()->GetShopHintGo()->ActiveSelf());

    adapter->Msgs = {Help(false, false)};
    SetShopWait(0);
    // 0.1 + 0.5 = 0.6 s have passed since the opening, still inside the first second; the next
    // step brings it to 1.2 s.
    app.StepSeconds(0.5);
    EXPECT_FALSE(HintShown()) << "less than a second since the last refresh";
    EXPECT_FALSE(Main()->GetShopHintGo()->ActiveSelf());
    app.StepSeconds(0.6);
    EXPECT_TRUE(HintShown());
    EXPECT_EQ(HintText(), "1");
    EXPECT_TRUE(Main()->GetShopHintGo()->ActiveSelf()) << "the free coins can be taken";
    // The free coins must be waited for again. The event is not held to the one-second limit, so
    // the mark goes without a frame being stepped.
    SetShopWait(30);
    game::ZEventSystem::Dispatch(ZEventType::OnRefreshShopHint, {});
    EXPECT_FALSE(Main()->GetShopHintGo()->ActiveSelf()) << "its event refreshes it at once";
}

}  // namespace
}  // namespace homeviews
