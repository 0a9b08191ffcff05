// The team battle's windows as players use them against the local backend in a battle week: Ann
// (the adapter's player) and Bob form "Ants" on Thursday, the battle starts on Saturday, rival
// teams score beside them. The entry popup, the live ranking and the result window are opened as
// the home tab opens them and then used only by taps and the back key.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/ui/ComponentRegistry.h"
#include "game/backend/sdk/response/AccountResponses.h"
#include "game/backend/sdk/response/TeamEventResponses.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/meta/TeamBattleMgr.h"
#include "game/team/TeamBattleWindowViews.h"
#include "game/ui/widgets/ShowFuncBubbleNode.h"
#include "game/ui/windows/HomeWindowViews.h"
#include "server/Wire.h"
#include "tests/game/team/TeamFixture.h"

namespace homeviews {
namespace {

using engine::DateTime;
using game::LocalStore;
using game::PrefKey;
using game::TeamBattleEntryMode;
using game::UIId;

DateTime Utc(int y, int mo, int d, int h, int mi) { return DateTime(y, mo, d, h, mi, 0, engine::DateTimeKind::Utc); }

class TeamBattleWindowsTest : public TeamEventWindowTest {
protected:
    TeamBattleWindowsTest() : TeamEventWindowTest(Utc(2025, 1, 9, 12, 0)) {  // Thursday: the teams form
        // The {0} in "Need {0}" is filled in by the popup: a minimum of 10 members reads "Need
        // 10".
        UseTexts({{"TeamBattleTittle", "Battle"}, {"TeamBattleDesc", "Win levels"}, {"TeamBattleMemberLackDesc", "Need {0}"},
                  {"TeamBattleNoTeamDesc", "Join a team"}, {"TeamBattlePlayBtn", "Play"}, {"ContinueButton", "Continue"},
                  {"TeamBattleJoinBtn", "Join"}, {"TeamBattleTeamTab", "Teams"}, {"TeambattleMemberTab", "Members"},
                  {"TeamBattleFinishRankDesc", "Place"}, {"TeamBattleFinishAwardDesc", "Award"},
                  {"ActivityFinishDesc", "Ended"}, {"CupFinishClaimBtn", "Collect"}, {"ViewTeamBtn", "View"},
                  {"TeamBattleNoContribution", "No shields"}, {"TeamBattleNotParticipate", "Not in"}});
        // Puts the recording class in the place of "MainView", so opening the main window creates
        // one that notes its tab switches.
        engine::ComponentRegistry::Instance().Register<RecordingMain>("MainView");
        // The list is static and outlives a test, so it is emptied before each one.
        RecordingMain::Switches.clear();
        // The battle's lv is set to 10 and the player's level, on the next line, to 20.
        game::RemoteConfigMgr::GetInstance().SetSection(game::RemoteConfigKey::gift, R"({"team_battle":{"lv":10}})", true);
        LocalStore::SetInt(PrefKey::CurLevel, 20);
    }

    // Sets the user's count at the backend, it does not add to it: Points(ann, 3) sends
    // {"userData":{"BattleCnt":3}}. The count stored on the device is not touched.
    void Points(const std::string& user, int points) {
        Await(Quillmark::QuillmarkSdk::UserSaveData(user, R"({"userData":{"BattleCnt":)" + std::to_string(points) + "}}"));
    }
    // Rival teams of one player each, formed before the battle; returns their ids.
    std::vector<std::string> FormRivals(int count) {
        // Holds only the teams of this call, while the rivals member grows over all calls. After a
        // single call, ids[i] is the team of rivals[i]. A failed creation ends the call with the
        // ids gathered so far and leaves that user out of both.
        std::vector<std::string> ids;
        for (int i = 0; i < count; ++i) {
            const std::string user = local->Backend().AddUser({.Uid = "", .Country = "DE", .Record = {{"Name", "R" + std::to_string(i)}}});
            auto params = std::make_shared<Quillmark::entry::CreateTeamParams>();
            params->logo = "UI_ICON_TEAM_BADGE_2";
            params->name = "Rivals " + std::to_string(i);
            params->description = "";
            params->status = 1;
            params->data = "";
            auto task = Quillmark::QuillmarkSdk::TeamCreate(user, params);
            EXPECT_TRUE(testkit::StepUntil(app, [&] { return task->IsDone(); }));
            // The -1 in the message means that no record came back at all, as opposed to one with
            // an error code.
            EXPECT_TRUE(task->Record() && task->Record()->team) << (task->Record() ? task->Record()->code : -1);
            if (!task->Record() || !task->Record()->team) return ids;
            ids.push_back(task->Record()->team->id.value_or(""));
            rivals.push_back(user);
        }
        return ids;
    }
    // Saturday: the battle is on and the flags are known.
    void StartBattle() {
        // The teams are normally formed before this call. Both clocks move first, then the battle
        // starts, then the flags are fetched, and the last line waits for them, so later request
        // counts do not include that query. An ASSERT in here leaves only this helper; the calling
        // test runs on, already marked as failed.
        At(Utc(2025, 1, 11, 12, 0));
        Battle().TryStartTeamBattle();
        ASSERT_TRUE(Battle().IsActive());
        Helper().RefreshUserTeamData(false);
        ASSERT_TRUE(SettleBackend());
    }
    static game::TeamBattleMgr& Battle() { return game::TeamBattleMgr::GetInstance(); }

    // Waits first for the window's own work and then for the backend's open tasks. Tests that must
    // look at a window while it is still loading call OpenWindow instead.
    bool OpenAndSettle(UIId id, engine::Args args = {}) {
        if (!OpenWindow(id, std::move(args))) return false;
        return testkit::StepUntil(app, [&] { return !Busy(id); }) && SettleBackend();
    }
    // A window that is closed or of another kind counts as idle, so waiting for a window that
    // closes itself still comes to an end.
    bool Busy(UIId id) {
        if (auto* v = ViewOf<game::TeamBattleWindowView>(id); v && IsOpen(id)) return v->IsQueryRunning();
        if (auto* v = ViewOf<game::TeamBattleRankWindowView>(id); v && IsOpen(id)) return v->IsRefreshRunning();
        // The result window counts as busy while its list is animating and also while sync_rect
        // covers the loading.
        if (auto* v = ViewOf<game::TeamBattleFinishWindowView>(id); v && IsOpen(id))
            return v->GetWidget()->IsAnimating() || Shown(id, "sync_rect");
        return false;
    }
    bool ShowsPopup(const std::string& path) { return Shown(UIId::TeamBattle, "main_rect/" + path); }
    // The names come back in the order of this list, whatever the layout, so the tests can compare
    // whole vectors. A button and its description are listed separately and must both show.
    std::vector<std::string> PopupButtons() {
        std::vector<std::string> shown;
        for (const char* b : {"play_btn", "continue_btn", "join_btn", "play_desc_tmpu", "continue_desc_tmpu", "join_desc_tmpu"})
            if (ShowsPopup(b)) shown.emplace_back(b);
        return shown;
    }
    // Null as long as the ranking window has no view.
    game::TeamBattleRankWidget* RankWidget() {
        auto* view = ViewOf<game::TeamBattleRankWindowView>(UIId::TeamBattleRank);
        return view ? view->GetWidget() : nullptr;
    }
    game::TeamBattleFinishWindowView* Finish() { return ViewOf<game::TeamBattleFinishWindowView>(UIId::TeamBattleFinish); }
    std::string Place() { return Displayed(UIId::TeamBattleFinish, "top_rect/rank/rank_tmpu"); }
    // Like PopupButtons, this reports in a fixed order, the award part before the buttons. While
    // the window is loading no button is among them.
    std::vector<std::string> FinishShows() {
        std::vector<std::string> shown;
        for (const char* p : {"top_rect/award/award_pos_rect", "top_rect/award/no_award_desc_tmpu", "bottom_rect/claim_btn",
                              "bottom_rect/continue_btn"})
            if (Shown(UIId::TeamBattleFinish, p)) shown.emplace_back(p);
        return shown;
    }
    // The names are crossed here too: the member tab is the one GetTeamTabGo returns.
    void TapFinishTab(bool member) {
        game::TeamBattleRankWidget* widget = Finish()->GetWidget();
        Tap(member ? widget->GetTeamTabGo() : widget->GetBattleTabGo());
    }
    game::ShowFuncBubbleNode* Bubble() {
        game::UICtrlBase* ctrl = Windows().GetCtrl(UIId::ShowFuncBubble);
        // An existing controller is not enough, as its window may be closed.
        if (!ctrl || !IsOpen(UIId::ShowFuncBubble)) return nullptr;
        for (auto* node : ctrl->GetView()->gameObject()->GetComponentsInChildren<game::ShowFuncBubbleNode>()) return node;
        return nullptr;
    }

    // User ids, not team ids, in the order in which the rivals were formed.
    std::vector<std::string> rivals;
};

// ---- The entry popup ----

TEST_F(TeamBattleWindowsTest, APlayerInNoTeamIsOfferedToJoinWithoutAQueryAndJoinLeadsToTheTeamTab) {
    // FormAnts is not called, so Ann has no team when the popup opens.
    StartBattle();
    // The join button switches a tab of the main window, so that window has to be open for the
    // switch to be recorded.
    ASSERT_TRUE(Open(UIId::Main));
    // Taken after StartBattle, whose own flag query must not count.
    const int requests = local->RequestCount();
    ASSERT_TRUE(OpenWindow(UIId::TeamBattle, {}));
    // OpenAndSettle would wait for running tasks to finish and so hide them; here the next line
    // has to see that none was started.
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return !Busy(UIId::TeamBattle); }));
    EXPECT_EQ(Helper().RunningTaskCount(), 0);
    EXPECT_EQ(local->RequestCount(), requests) << "no query without a team";
    EXPECT_EQ(PopupButtons(), (std::vector<std::string>{"join_btn", "join_desc_tmpu"}));
    EXPECT_EQ(Displayed(UIId::TeamBattle, "main_rect/join_desc_tmpu"), "Join a team");
    Tap(UIId::TeamBattle, "main_rect/join_btn");
    ASSERT_TRUE(StepUntilClosed(UIId::TeamBattle));
    app.Step(3);
    EXPECT_EQ(RecordingMain::Switches, (std::vector<std::pair<int, bool>>{{game::MainView::TeamTab, false}}))
        << "the team tab, animated";
}

TEST_F(TeamBattleWindowsTest, ATeamBelowTheMinimumIsAskedToWaitAndContinueCloses) {
    FormAnts();
    // The settings are copied, changed in one value and handed back, so the backend's other rules
    // stay as they were. Ants has two members and falls short of 10. This comes before
    // StartBattle, whose flag query then already meets the new minimum.
    server::Settings settings = local->Backend().GetSettings();
    settings.BattleMinMembers = 10;
    local->Backend().SetSettings(settings);
    StartBattle();
    ASSERT_TRUE(OpenAndSettle(UIId::TeamBattle));
    EXPECT_EQ(PopupButtons(), (std::vector<std::string>{"continue_btn", "continue_desc_tmpu"}));
    EXPECT_EQ(Displayed(UIId::TeamBattle, "main_rect/continue_desc_tmpu"), "Need 10");
    Tap(UIId::TeamBattle, "main_rect/continue_btn");
    EXPECT_TRUE(StepUntilClosed(UIId::TeamBattle));
    // The popup was opened without arguments, so there is nothing for it to open after closing.
    EXPECT_FALSE(IsOpen(UIId::TeamBattleRank)) << "no next window was given";
}

TEST_F(TeamBattleWindowsTest, AFailedFlagQueryShowsNoInternetClosesAndOpensTheNextWindow) {
    FormAnts();
    StartBattle();
    // Scripted only after StartBattle has settled; earlier, the helper's own flag query would have
    // used up this reply and the popup would have got a good one.
    local->ScriptNextReply("v1/queryUserTeamData", {.Code = 2010});
    ASSERT_TRUE(OpenWindow(UIId::TeamBattle, {TeamBattleEntryMode::None, UIId::TeamBattleRank}));
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return !IsOpen(UIId::TeamBattle) && IsOpen(UIId::TeamBattleRank); }));
    // Only the first notice is checked, because the ranking that opens next sends queries of its
    // own.
    EXPECT_EQ(NoticeKeys().front(), "NoInternetPop");
}

TEST_F(TeamBattleWindowsTest, AFlagAnswerWithoutItsArgumentIsIgnored) {
    FormAnts();
    StartBattle();
    // The delay holds the real answer back, so the event without arguments is sure to arrive while
    // the popup is still waiting.
    local->ScriptNextReply("v1/queryUserTeamData", {.Delay = std::chrono::milliseconds(300)});
    ASSERT_TRUE(OpenWindow(UIId::TeamBattle, {}));
    game::ZEventSystem::Dispatch(game::ZEventType::OnQueryUserTeamDataResult, {});
    app.Step(2);
    // Had the empty event been taken for an answer, the query would have ended here and sync_go
    // would be hidden.
    EXPECT_TRUE(ViewOf<game::TeamBattleWindowView>(UIId::TeamBattle)->IsQueryRunning());
    EXPECT_TRUE(ShowsPopup("sync_go"));
    // The delayed answer still finds its query waiting and completes it as usual.
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return !Busy(UIId::TeamBattle); }));
    EXPECT_EQ(PopupButtons(), (std::vector<std::string>{"play_btn", "play_desc_tmpu"}));
    EXPECT_TRUE(notices.empty());
}

TEST_F(TeamBattleWindowsTest, PlayOpensTheLevelStart) {
    FormAnts();
    StartBattle();
    ASSERT_TRUE(OpenAndSettle(UIId::TeamBattle));
    EXPECT_EQ(PopupButtons(), (std::vector<std::string>{"play_btn", "play_desc_tmpu"}));
    Tap(UIId::TeamBattle, "main_rect/play_btn");
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return IsOpen(UIId::Level); }));
    EXPECT_FALSE(IsOpen(UIId::TeamBattle));
}

// ---- The live ranking ----

TEST_F(TeamBattleWindowsTest, TheLiveRankingAsksForTheBattleAtMostEveryTenSecondsAndLeadsToTheEntryPopup) {
    FormAnts();
    // Only the first of the two rivals will score, so the other should be missing from the
    // ranking.
    const std::vector<std::string> ids = FormRivals(2);
    StartBattle();
    Points(ann, 3);
    Points(bob, 5);
    // Rivals 0 with 20 stands ahead of Ants with 3 and 5, which puts the own team in the second
    // row.
    Points(rivals[0], 20);

    int requests = local->RequestCount();
    ASSERT_TRUE(OpenAndSettle(UIId::TeamBattleRank));
    EXPECT_EQ(local->RequestCount() - requests, 2) << "the flags and the battle";
    ASSERT_EQ(RankWidget()->GetList().Rows().size(), 2u) << "the teams that scored";
    EXPECT_TRUE(RankWidget()->GetList().Rows()[1]->Self);
    EXPECT_FALSE(Shown(UIId::TeamBattleRank, "sync_rect"));

    Tap(UIId::TeamBattleRank, "top_rect/tittle/close_btn");
    ASSERT_TRUE(StepUntilClosed(UIId::TeamBattleRank));
    // Counted afresh for each opening, so each difference covers one opening alone.
    requests = local->RequestCount();
    // The rows are read on the next line before any frame is stepped to wait for an answer, so
    // they can only come from the list already held.
    ASSERT_TRUE(OpenWindow(UIId::TeamBattleRank, {}));
    EXPECT_EQ(RankWidget()->GetList().Rows().size(), 2u) << "the held list at once";
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return !Busy(UIId::TeamBattleRank); }));
    EXPECT_EQ(local->RequestCount() - requests, 1) << "within 10 s only the flags";
    EXPECT_EQ(RankWidget()->GetList().Rows().size(), 2u);

    // A rival row offers its team's info.
    Tap(RankWidget()->GetList().Rows()[0]->Cell->GetRect()->gameObject());
    app.Step(10);
    ASSERT_NE(Bubble(), nullptr);
    Tap(Bubble()->gameObject());
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return IsOpen(UIId::TeamInfo); }));
    EXPECT_EQ(ViewOf<game::TeamInfoView>(UIId::TeamInfo)->TeamId, ids[0]);
    // The team info's own requests have to finish before the next baseline is taken, or they would
    // be counted against the popup.
    ASSERT_TRUE(SettleBackend());
    Windows().CloseImmediately(UIId::TeamInfo);

    // The info button leads to the entry popup in play mode, whose close comes back here.
    requests = local->RequestCount();
    Tap(UIId::TeamBattleRank, "top_rect/tittle/info_btn");
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return !IsOpen(UIId::TeamBattleRank) && IsOpen(UIId::TeamBattle); }));
    // No query runs in play mode, so the wait is for the window controller to be ready before its
    // buttons are read and tapped.
    ASSERT_TRUE(StepWhile([&] { return Windows().GetCtrl(UIId::TeamBattle)->IsBusy; }, 3));
    EXPECT_EQ(PopupButtons(), (std::vector<std::string>{"play_btn", "play_desc_tmpu"}));
    EXPECT_EQ(local->RequestCount(), requests) << "play mode asks nothing";
    Tap(UIId::TeamBattle, "main_rect/close_btn");
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return !IsOpen(UIId::TeamBattle) && IsOpen(UIId::TeamBattleRank); }));

    // Ten seconds later the ranking asks for the battle again.
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return !Busy(UIId::TeamBattleRank); }));
    Windows().CloseImmediately(UIId::TeamBattleRank);
    // The app steps 64 frames a second, so 640 frames let the ten seconds between two battle
    // queries go by.
    app.Step(64 * 10);
    requests = local->RequestCount();
    ASSERT_TRUE(OpenAndSettle(UIId::TeamBattleRank));
    // The flags and the battle again, as at the first opening.
    EXPECT_EQ(local->RequestCount() - requests, 2);
}

TEST_F(TeamBattleWindowsTest, ABattleTheBackendHasNotOpenedSlidesTheHeldListInThenSaysSoAndCloses) {
    FormAnts();
    StartBattle();
    Points(ann, 3);
    // This first opening leaves a list behind, which the second one shows while the backend
    // refuses.
    ASSERT_TRUE(OpenAndSettle(UIId::TeamBattleRank));
    Windows().CloseImmediately(UIId::TeamBattleRank);
    // The device still counts Sunday; the backend has closed the battle.
    At(Utc(2025, 1, 12, 20, 0));
    // At sets both clocks, so the backend's has to be moved on afterwards; the other way round, At
    // would set it back to Sunday.
    local->Backend().SetNow(game::QuillmarkHelper::DateTimeToServerTime(Utc(2025, 1, 13, 9, 0)));
    // Waiting for the window to be idle would miss the slide-in that the next lines look for.
    ASSERT_TRUE(OpenWindow(UIId::TeamBattleRank, {}));
    EXPECT_TRUE(RankWidget()->IsAnimating()) << "the held list slides in";
    EXPECT_TRUE(RankWidget()->gameObject()->ActiveInHierarchy());
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return !IsOpen(UIId::TeamBattleRank); }));
    EXPECT_EQ(NoticeKeys(), (std::vector<std::string>{"TeamBattleNotOpenDesc"}));
}

// ---- The result window ----

class TeamBattleResultTest : public TeamBattleWindowsTest, public ::testing::WithParamInterface<bool> {
protected:
    // Ants end 7th behind six rivals; Ann is 2nd behind Bob; the battle is over on Monday.
    void PlaySeventh() {
        FormAnts();
        // Must come before the points below, which go to the users that FormRivals put into
        // rivals.
        FormRivals(6);
        StartBattle();
        Points(ann, 3);
        Points(bob, 5);
        // The six rivals get 100 down to 95, far more than the 3 and 5 of Ants, and so take places
        // 1 to 6.
        for (std::size_t i = 0; i < rivals.size(); ++i) Points(rivals[i], 100 - static_cast<int>(i));
        // Has to happen while the battle is still on, before the clocks move to Monday.
        ASSERT_TRUE(OpenAndSettle(UIId::TeamBattleRank));  // the battle id is stored
        Windows().CloseImmediately(UIId::TeamBattleRank);
        // The device keeps a count of its own; it is set to the 3 points the backend already has
        // for Ann.
        LocalStore::SetInt(PrefKey::BattleCnt, 3);
        At(Utc(2025, 1, 13, 9, 0));
        ASSERT_TRUE(Battle().IsEnded());
    }
};

// Collect in the member tab, or continue in the team tab: the same end.
TEST_P(TeamBattleResultTest, TheTeamAndMemberPlacesShowTheirAwardAndEitherButtonGrantsItOnce) {
    const bool memberTab = GetParam();
    PlaySeventh();
    const int coins = game::PlayerData::GetPropCount(game::PropType::Coin);
    ASSERT_TRUE(OpenAndSettle(UIId::TeamBattleFinish));
    // The window starts on the team tab. Place 7 lies outside the five award places, so it shows
    // the no-award text and continue.
    EXPECT_EQ(Place(), "#7");
    EXPECT_EQ(FinishShows(), (std::vector<std::string>{"top_rect/award/no_award_desc_tmpu", "bottom_rect/continue_btn"}));
    TapFinishTab(true);
    EXPECT_EQ(Place(), "#2");
    EXPECT_EQ(FinishShows(), (std::vector<std::string>{"top_rect/award/award_pos_rect", "bottom_rect/claim_btn"}));
    // Second among the members earns 500, the same amount as for place 2 in the rank list.
    EXPECT_EQ(Finish()->GetCoinGroup()->GetCoinTmpu()->GetText(), "500");
    PressBack();
    EXPECT_TRUE(IsOpen(UIId::TeamBattleFinish)) << "the back key does not close it";
    // The member tab is showing at this point; the other variant goes back to the team tab to
    // reach its continue button.
    if (!memberTab) TapFinishTab(false);
    Tap(UIId::TeamBattleFinish, memberTab ? "bottom_rect/claim_btn" : "bottom_rect/continue_btn");
    ASSERT_TRUE(StepUntilClosed(UIId::TeamBattleFinish));
    // The button does not decide the amount: team place 7 brings nothing and member place 2 brings
    // 500, even when the player leaves from the tab that shows no award.
    EXPECT_EQ(game::PlayerData::GetPropCount(game::PropType::Coin), coins + 500);
    EXPECT_FALSE(Battle().IsActive()) << "the battle has ended";
    // Finishing again with the same places must not pay, because the battle is no longer active.
    Battle().FinishBattle(7, 2);
    EXPECT_EQ(game::PlayerData::GetPropCount(game::PropType::Coin), coins + 500) << "once";
}

// Runs the parameterized test twice, with false for the team tab and true for the member tab.
INSTANTIATE_TEST_SUITE_P(Buttons, TeamBattleResultTest, ::testing::Bool());

// As a TEST_F on a parameterized fixture this runs once and must not call GetParam, which has no
// value here; the same goes for the two tests below.
TEST_F(TeamBattleResultTest, APlayerMissingFromTheMemberListReadsPastItsEnd) {
    // Bob's team of twelve, Ann in another: the backend answers Ann with Bob's list.
    FormAnts();
    StartBattle();
    Points(ann, 3);
    // Opened once during the battle so that its id is stored; both Bob's question and the result
    // window depend on it.
    ASSERT_TRUE(OpenAndSettle(UIId::TeamBattleRank));
    Windows().CloseImmediately(UIId::TeamBattleRank);
    const std::string otherTeam = FormRivals(1).front();
    // Bob changes to the rival's team, making two members; the ten users added below bring it to
    // twelve.
    Await(Quillmark::QuillmarkSdk::TeamJoin(bob, otherTeam));
    for (int i = 0; i < 10; ++i) {
        const std::string user = local->Backend().AddUser({.Uid = "", .Country = "DE", .Record = {{"Name", "X"}}});
        Await(Quillmark::QuillmarkSdk::TeamJoin(user, otherTeam));
    }
    At(Utc(2025, 1, 13, 9, 0));
    // Bob's own question, answered again for Ann.
    Await(Quillmark::QuillmarkSdk::QueryHistoryTeamBattleInfo(Helper().TeamBattleId(), bob));
    // LastBody returns the latest request on this route, so nothing else may ask for the history
    // between Bob's question and this line.
    const auto body = local->LastBody("v1/queryHistoryTeamBattleInfo");
    ASSERT_TRUE(body);
    // The same request is put straight to the backend, without HTTP, to get the raw bytes of its
    // answer.
    const server::Answer bobs = local->Backend().Handle("v1/queryHistoryTeamBattleInfo", *body);
    ASSERT_EQ(bobs.code(), 200);
    const std::vector<std::uint8_t> bytes = bobs.Bytes();
    // Building the string from a range keeps any zero bytes that the encoded answer contains.
    local->ScriptNextReply("v1/queryHistoryTeamBattleInfo", {.Body = std::string(bytes.begin(), bytes.end())});
    ASSERT_TRUE(OpenAndSettle(UIId::TeamBattleFinish));
    TapFinishTab(true);
    // Ann is not among the twelve listed members, so the place shows the length of the list with a
    // plus, and no award goes with it.
    EXPECT_EQ(Place(), "#12+");
    EXPECT_EQ(FinishShows(), (std::vector<std::string>{"top_rect/award/no_award_desc_tmpu", "bottom_rect/continue_btn"}));
}

TEST_F(TeamBattleResultTest, AFailedTimeCheckShowsNoInternetAndLeavesTheBattleEnded) {
    PlaySeventh();
    // PlaySeventh set both clocks to 9:00; moving only the device's leaves the two an hour apart,
    // which the time check has to notice.
    clock->SetUtcNow(Utc(2025, 1, 13, 10, 0));  // the device's clock an hour ahead of the backend's
    ASSERT_TRUE(OpenWindow(UIId::TeamBattleFinish, {}));
    EXPECT_FALSE(Shown(UIId::TeamBattleFinish, "bottom_rect")) << "no button before the final data";
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return !IsOpen(UIId::TeamBattleFinish); }));
    EXPECT_EQ(NoticeKeys(), (std::vector<std::string>{"NoInternetPop"}));
    // Active and ended together mean that the battle has not been settled and nothing has closed
    // it.
    EXPECT_TRUE(Battle().IsActive() && Battle().IsEnded());
}

TEST_F(TeamBattleResultTest, WithoutABattleRecordThePlaceReadsZeroAndAFailedLoadLeavesTheBattleEnded) {
    FormAnts();
    StartBattle();
    // The ranking was never opened in this battle, so neither a record nor a battle id has been
    // stored.
    At(Utc(2025, 1, 13, 9, 0));
    // Keeps the window loading long enough for the next lines to read what it shows before any
    // data arrives.
    local->ScriptNextReply("v1/queryServerTime", {.Delay = std::chrono::milliseconds(500)});
    ASSERT_TRUE(OpenWindow(UIId::TeamBattleFinish, {}));
    // The same form as "#12+" for a player not found, here with a list of length zero.
    EXPECT_EQ(Place(), "#0+");
    // The no-award text shows already, but neither button does, so the player cannot settle the
    // battle on missing data.
    EXPECT_EQ(FinishShows(), (std::vector<std::string>{"top_rect/award/no_award_desc_tmpu"}));
    // No battle id: the backend knows no such battle.
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return !IsOpen(UIId::TeamBattleFinish); }));
    EXPECT_EQ(NoticeKeys(), (std::vector<std::string>{"NoInternetPop"}));
    EXPECT_TRUE(Battle().IsActive() && Battle().IsEnded());
}

}  // namespace
}  // namespace homeviews
