// The team treasure's windows as players use them against the local backend in a treasure week:
// Ann (the adapter's player) and Bob form "Ants" on Sunday, the treasure opens on Monday, and
// their items fill the team's bar. The windows are opened as the home tab opens them and then
// used only by taps; what they show is read from their labels, pictures and bars.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/json/Json.h"
#include "engine/json/JsonRecord.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "game/backend/adapter/QuillmarkConfig.h"
#include "game/backend/sdk/response/AccountResponses.h"
#include "game/data/LifeManager.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/meta/TeamTreasureMgr.h"
#include "game/team/TeamTreasureWindowViews.h"
#include "game/ui/widgets/BubbleParams.h"
#include "game/ui/windows/HomeWindowViews.h"
#include "server/Wire.h"
#include "tests/game/team/TeamEventsTestKit.h"
#include "tests/game/team/TeamFixture.h"

namespace homeviews {
namespace {

using engine::DateTime;
using game::LocalStore;
using game::PrefKey;
using game::PropConfig;
using game::PropType;
using game::TeamTreasureBoxState;
using game::TeamTreasureEntryMode;
using game::UIId;
using Awards = std::vector<PropConfig>;

DateTime Utc(int y, int mo, int d, int h, int mi) { return DateTime(y, mo, d, h, mi, 0, engine::DateTimeKind::Utc); }

// The fixture begins on Sunday because members who join after the treasure has started take no
// part in it. Tests form their team first and then call StartTreasure, unless the late join or the
// missing team is what they check.
class TeamTreasureWindowsTest : public TeamEventWindowTest {
protected:
    TeamTreasureWindowsTest() : TeamEventWindowTest(Utc(2025, 1, 12, 12, 0)) {  // Sunday: the team forms
        UseTexts({{"TeamTreasureTittle", "Treasure"}, {"TeamTreasureDesc", "Collect"}, {"TeamTreasureNoTeamDesc", "Find a team"},
                  {"TeamTreasurePlayBtn", "Play"}, {"TeamTreasureJoinBtn", "Join"}, {"Claim", "Claim"},
                  {"TeamTreasureClearStage", "All claimed"}, {"ActivityFinishDesc", "Ended"},
                  {"TeamBattleNoContribution", "No items"}, {"TeamTreasureNotParticipate", "Not in"}});
        // The recorders are registered under the view names the windows ask for, so tab switches
        // and granted awards can be read back as data instead of from the screen.
        engine::ComponentRegistry::Instance().Register<RecordingMain>("MainView");
        engine::ComponentRegistry::Instance().Register<teamtest::RecAwards>("AwardsView");
        game::SDKInterface::Install(std::make_unique<teamtest::EventSdk>(&platform, &analytics));
        // Both lists are static and outlive a single test. Without the clearing, an earlier test's
        // switches and awards would show up in this one.
        RecordingMain::Switches.clear();
        teamtest::RecAwards::Got.clear();
        game::RemoteConfigMgr::GetInstance().SetSection(game::RemoteConfigKey::gift, R"({"team_treasure":{"lv":10}})", true);
        // One level entry serves whatever level the team has, so the targets 20, 50 and 100 hold
        // throughout unless a test replaces the section.
        game::RemoteConfigMgr::GetInstance().SetSection(
            game::RemoteConfigKey::team_treasure, R"({"levels":[{"stages":[20,50,100],"coins":100}]})", true);
        LocalStore::SetInt(PrefKey::CurLevel, 20);
        server::Settings settings = local->Backend().GetSettings();
        // The largest total in these tests is 780 items: 50 down to 32 from nineteen members, plus
        // 1 from Ann. That stays below the 1000 needed for a level.
        settings.TreasureItemsPerLevel = 1000;  // the team stays at level 1
        local->Backend().SetSettings(settings);
    }

    // The adapter restarts on a treasure record in its cache.
    void CacheTreasure(const game::QuillmarkDefine::TeamTreasureInfo& record) {
        // The running adapter has to go before the file is written, so that the next use of
        // Helper() builds a new one that begins with this record.
        game::QuillmarkHelper::DestroyInstance();
        engine::DataFolder folder(app.DataDir());
        ASSERT_TRUE(folder.WriteFileAtomic(std::string(game::QuillmarkConfig::CachePath) + "/" +
                                               game::QuillmarkConfig::TeamTreasureCacheFile,
                                           engine::JsonDump(engine::JsonWrite(record))));
    }
    // Adds to what the user has already sent and does not replace it: Bob's 10 followed by 30 make
    // 40. The items go straight to the backend, so an open window learns of them only through its
    // own query.
    void Items(const std::string& user, int items) {
        Await(Quillmark::QuillmarkSdk::UserSaveData(user, R"({"userData":{"TeamTreasureCnt":)" + std::to_string(items) + "}}"));
    }
    // Monday noon: the treasure is on and the flags are known.
    void StartTreasure() {
        // Noon lies four hours after the opening, so the start is accepted. The flags are asked
        // for here and settled, so a test can count a window's own requests from a quiet state.
        At(Utc(2025, 1, 13, 12, 0));
        Treasure().TryStartTeamTreasure();
        ASSERT_TRUE(Treasure().IsActive());
        Helper().RefreshUserTeamData(false);
        ASSERT_TRUE(SettleBackend());
    }
    static game::TeamTreasureMgr& Treasure() { return game::TeamTreasureMgr::GetInstance(); }

    game::TeamTreasureRankWindowView* Rank() { return ViewOf<game::TeamTreasureRankWindowView>(UIId::TeamTreasureRank); }
    // The popup is busy while its flag query runs. The rank window is busy while it refreshes,
    // counts up or slides its rows, and this is answered even after it has closed: tests where the
    // window closes itself wait for both.
    bool Busy(UIId id) {
        if (auto* v = ViewOf<game::TeamTreasureWindowView>(id); v && IsOpen(id)) return v->IsQueryRunning();
        if (auto* v = ViewOf<game::TeamTreasureRankWindowView>(id))
            return v->IsRefreshRunning() || v->IsCounting() || v->IsAnimating();
        return false;
    }
    // Waits for the window's own work and then for the backend. A test that looks at the count-up,
    // the slide-in or a window that closes itself must call OpenWindow instead, since all of that
    // is over when this returns.
    bool OpenAndSettle(UIId id, engine::Args args = {}) {
        if (!OpenWindow(id, std::move(args))) return false;
        return testkit::StepUntil(app, [&] { return !Busy(id); }) && SettleBackend();
    }
    // Names come back in the order of this list, not in screen order. "sync_go" alone means that
    // the popup is still asking.
    std::vector<std::string> PopupButtons() {
        std::vector<std::string> shown;
        for (const char* b : {"play_btn", "join_btn", "play_desc_tmpu", "join_desc_tmpu", "sync_go"})
            if (Shown(UIId::TeamTreasure, std::string("main_rect/") + b)) shown.emplace_back(b);
        return shown;
    }
    std::string Progress() { return Displayed(UIId::TeamTreasureRank, "team_rect/lollipop_pro_tmpu"); }
    // Reads the display bar or the valid one. A missing node gives -1, a value no real fill has,
    // so the comparison fails instead of crashing.
    float Fill(bool display) {
        auto* node = Node(UIId::TeamTreasureRank, display ? "team_rect/lollipop_pro_invalid_rect/invalid_lollipop_pro"
                                                          : "team_rect/lollipop_pro_valid_rect/lollipop_pro");
        return node ? node->GetComponent<engine::Image>()->FillAmount() : -1;
    }
    // What a box shows: its picture, then its marks, button and count as far as they are shown.
    std::string BoxShows(int i, bool display) {
        game::TeamTreasureBox* box = display ? Rank()->DisplayBox(i) : Rank()->ValidBox(i);
        // A mark counts only while it and all its parents are active, so a mark inside a hidden
        // bar reads as not shown. The picture below is read without this check and is reported
        // even for a hidden bar.
        auto shown = [&](const char* path) {
            engine::Transform* t = box->transform()->Find(path);
            return t && t->gameObject()->ActiveInHierarchy();
        };
        const char* picture = display ? "invalid_go/invalid_box_img" : "valid_go/box_img";
        std::string out = box->transform()->Find(picture)->gameObject()->GetComponent<engine::Image>()->SpriteName();
        if (display) {
            if (shown("invalid_go/invalid_complete_go")) out += " reached";
            if (shown("invalid_go/invalid_count_go"))
                out += " " + box->GetInvalidCountTmpu()->GetText();
        } else {
            if (shown("valid_go/complete_go")) out += " claimed";
            if (shown("valid_go/claim_btn")) out += " " + box->GetClaimTmpu()->DisplayedText();
            if (shown("valid_go/valid_count_go")) out += " " + box->GetValidCountTmpu()->GetText();
        }
        return out;
    }
    // A tap on a box's claim button; the awards it opens are put away as the player would.
    void Claim(int i) {
        // Goes through the button itself, so a refusal by the window is seen as well. The awards
        // are closed only if they opened, because a refused claim opens none.
        Tap(Rank()->ValidBox(i)->GetClaimBtn()->gameObject());
        if (IsOpen(UIId::Awards)) Windows().CloseImmediately(UIId::Awards);
    }
    // One string for each row: a separator gives its text key, a member reads like "#1 Ann 15
    // +7200 self". The award is left out when there is none, and "self" marks the player's own
    // row.
    std::vector<std::string> Rows() {
        std::vector<std::string> out;
        for (const auto& row : Rank()->GetList().Rows()) {
            if (row->Kind == game::TeamBattleRankRowKind::Seperate) {
                out.push_back(row->SepKey);
                continue;
            }
            std::string award = row->Award.Type == PropType::None ? "" : " +" + std::to_string(row->Award.Count);
            out.push_back("#" + std::to_string(row->Rank) + " " + row->Name + " " + std::to_string(row->Count) + award +
                          (row->Self ? " self" : ""));
        }
        return out;
    }

    // Hands over the events and empties the list, so the next check sees only what was sent after
    // this call.
    std::vector<std::string> TakeAnalytics() { return std::exchange(analytics, {}); }

    std::vector<std::string> analytics;
};

// ---- The entry popup ----

struct EntryCase {
    const char* name;
    bool team;
    // The first argument is the mode, the second the window to return to when the popup closes.
    // With no arguments the popup has to find its mode itself.
    engine::Args args;
    std::vector<std::string> shown;
    int requests;  // backend requests the popup makes
};

class TeamTreasureEntryTest : public TeamTreasureWindowsTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(TeamTreasureEntryTest, ThePopupShowsTheButtonOfItsModeAndAsksOnlyWithoutOne) {
    const EntryCase& c = GetParam();
    if (c.team) FormAnts();
    StartTreasure();
    // Counted after the start, whose flag query would otherwise be added to the popup's own
    // requests.
    const int requests = local->RequestCount();
    ASSERT_TRUE(OpenWindow(UIId::TeamTreasure, c.args));
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return !Busy(UIId::TeamTreasure); }));
    ASSERT_TRUE(SettleBackend());
    EXPECT_EQ(PopupButtons(), c.shown);
    EXPECT_EQ(local->RequestCount() - requests, c.requests);
    EXPECT_TRUE(notices.empty());
}

// A given mode decides the button without a request, and so does having no team, which always
// leads to Join here. Only a team member who comes without a mode costs a request, the one for the
// flags.
INSTANTIATE_TEST_SUITE_P(
    Modes, TeamTreasureEntryTest,
    ::testing::Values(EntryCase{"Play", true, {TeamTreasureEntryMode::Play}, {"play_btn", "play_desc_tmpu"}, 0},
                      EntryCase{"Join", true, {TeamTreasureEntryMode::Join}, {"join_btn", "join_desc_tmpu"}, 0},
                      EntryCase{"NoTeam", false, {}, {"join_btn", "join_desc_tmpu"}, 0},
                      EntryCase{"AskedTeam", true, {}, {"play_btn", "play_desc_tmpu"}, 1}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

TEST_F(TeamTreasureWindowsTest, JoinLeadsToTheTeamTabAndPlayToTheLevelStart) {
    // No team is formed, so the popup opened without a mode shows the join side.
    StartTreasure();
    ASSERT_TRUE(Open(UIId::Main));
    ASSERT_TRUE(OpenAndSettle(UIId::TeamTreasure));
    EXPECT_EQ(Displayed(UIId::TeamTreasure, "main_rect/join_desc_tmpu"), "Find a team");
    Tap(UIId::TeamTreasure, "main_rect/join_btn");
    ASSERT_TRUE(StepUntilClosed(UIId::TeamTreasure));
    app.Step(3);
    EXPECT_EQ(RecordingMain::Switches, (std::vector<std::pair<int, bool>>{{game::MainView::TeamTab, false}}));

    // The rank window is passed as the place to return to. Closing the popup would lead back
    // there, but Play has to drop it and open the level.
    ASSERT_TRUE(OpenAndSettle(UIId::TeamTreasure, {TeamTreasureEntryMode::Play, UIId::TeamTreasureRank}));
    Tap(UIId::TeamTreasure, "main_rect/play_btn");
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return IsOpen(UIId::Level); }));
    EXPECT_FALSE(IsOpen(UIId::TeamTreasure));
    EXPECT_FALSE(IsOpen(UIId::TeamTreasureRank)) << "Play goes to the level, not back";
}

TEST_F(TeamTreasureWindowsTest, AFailedFlagQueryShowsNoInternetAndAFlagEventWithoutItsArgumentIsIgnored) {
    FormAnts();
    StartTreasure();
    // The delay keeps the query open while the empty event is sent. Had the answer come at once,
    // the test could not tell whether the event or the answer ended the waiting.
    local->ScriptNextReply("v1/queryUserTeamData", {.Code = 2010, .Delay = std::chrono::milliseconds(300)});
    ASSERT_TRUE(OpenWindow(UIId::TeamTreasure, {TeamTreasureEntryMode::None, UIId::TeamTreasureRank}));
    game::ZEventSystem::Dispatch(game::ZEventType::OnQueryUserTeamDataResult, {});
    app.Step(2);
    EXPECT_EQ(PopupButtons(), (std::vector<std::string>{"sync_go"})) << "still asking";
    // The failed query closes the popup and opens the window passed as its second argument, as an
    // ordinary close would.
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return !IsOpen(UIId::TeamTreasure) && IsOpen(UIId::TeamTreasureRank); }));
    EXPECT_EQ(NoticeKeys().front(), "NoInternetPop");
}

// ---- The rank window ----

TEST_F(TeamTreasureWindowsTest, TheBarPlacesTheBoxesAtTheirTargetsAndAClaimRecordsTellsAndGrantsTheBox) {
    FormAnts();
    StartTreasure();
    Items(ann, 15);
    Items(bob, 10);
    ASSERT_TRUE(OpenAndSettle(UIId::TeamTreasureRank));
    EXPECT_EQ(Progress(), "25/100");
    // The fill does not start at zero: an empty bar shows 0.045 and the score takes the remaining
    // 0.955. With 25 of 100 that is 0.25 * 0.955 + 0.045 = 0.28375, and a full score gives exactly
    // 1.
    EXPECT_FLOAT_EQ(Fill(false), 0.25f * 0.955f + 0.045f);
    EXPECT_FLOAT_EQ(Fill(true), 0.25f * 0.955f + 0.045f);
    const float w = Rank()->BarWidth();
    ASSERT_GT(w, 0);
    // A box stands at its target's share of the last target, measured from the middle of the bar
    // and moved 20 to the left. Target 20 gives 0.2 - 0.5 of the width, target 50 falls on the
    // middle and target 100 on the right end.
    const float xs[] = {(0.2f - 0.5f) * w - 20, -20, 0.5f * w - 20};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(Rank()->ValidBox(i)->GetRect()->AnchoredPosition().x, xs[i]) << i;
        EXPECT_FLOAT_EQ(Rank()->DisplayBox(i)->GetRect()->AnchoredPosition().x, xs[i]) << i;
    }
    // With 25 items only the first target is met, so that box offers its button and the others
    // show the number they wait for.
    EXPECT_EQ(BoxShows(0, false), "UI_ICON_COMMON_BOX_2 Claim");
    EXPECT_EQ(BoxShows(1, false), "UI_ICON_COMMON_BOX_4 50");
    EXPECT_EQ(BoxShows(2, false), "UI_ICON_COMMON_BOX_6 100");
    // The display bar is filled and placed like the valid one even while hidden; without a team
    // change it stays out of sight.
    EXPECT_FALSE(Shown(UIId::TeamTreasureRank, "team_rect/lollipop_pro_invalid_rect"));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"#1 Ann 15 +7200 self", "#2 Bob 10 +3600"}));

    // A tap on a box shows its awards above it.
    Tap(Rank()->ValidBox(1)->GetValidGo());
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return IsOpen(UIId::ShowBubble); }));
    Windows().CloseImmediately(UIId::ShowBubble);

    // Drops what the opening and the tap sent, so the claim's event is checked alone. In that
    // event the box counts from 1, although its index here is 0.
    TakeAnalytics();
    Claim(0);
    ASSERT_TRUE(SettleBackend());
    EXPECT_EQ(game::PlayerData::GetTeamTreasureClaimState(0), 1);
    EXPECT_EQ(BoxShows(0, false), "UI_ICON_COMMON_BOX_2_OPEN claimed");
    EXPECT_EQ(TakeAnalytics(), (std::vector<std::string>{"claim_team_treasure{pass_level_count=0,team_level=1,claim_level=1}"}));
    EXPECT_TRUE(local->LastBody("v1/completeTeamTreasure").has_value()) << "the backend is told";
    app.Step(10);
    EXPECT_EQ(teamtest::RecAwards::Got,
              (std::vector<Awards>{{{PropType::InfinityLife, 900}, {PropType::InfinityPreProp1, 900}, {PropType::InfinityPreProp2, 900}}}));
    EXPECT_TRUE(Treasure().IsActive()) << "two boxes are left";
    Windows().CloseImmediately(UIId::Awards);

    // The info button shows the entry popup in play mode without a query; its close brings the
    // rank window back only once the popup has fully closed.
    const int requests = local->RequestCount();
    Tap(UIId::TeamTreasureRank, "top_rect/tittle/info_btn");
    ASSERT_TRUE(testkit::StepUntil(app, [&] {
        // IsBusy is awaited too, so that the close button is tapped only after the popup has
        // finished opening.
        return IsOpen(UIId::TeamTreasure) && !Busy(UIId::TeamTreasure) && !Windows().GetCtrl(UIId::TeamTreasure)->IsBusy;
    }));
    EXPECT_FALSE(IsOpen(UIId::TeamTreasureRank));
    EXPECT_EQ(PopupButtons(), (std::vector<std::string>{"play_btn", "play_desc_tmpu"}));
    EXPECT_EQ(local->RequestCount(), requests);
    Tap(UIId::TeamTreasure, "main_rect/close_btn");
    bool overlapped = false;
    ASSERT_TRUE(testkit::StepUntil(app, [&] {
        // The condition runs on each step, so it also catches a single frame with both windows
        // open, which a check after the wait would miss.
        overlapped = overlapped || (IsOpen(UIId::TeamTreasureRank) && IsOpen(UIId::TeamTreasure));
        return IsOpen(UIId::TeamTreasureRank);
    }));
    EXPECT_FALSE(overlapped) << "the rank window opens after the popup has closed";

}

TEST_F(TeamTreasureWindowsTest, AClaimWithoutOwnItemsIsRefusedAndRecordsNothing) {
    FormAnts();
    StartTreasure();
    Items(bob, 30);
    ASSERT_TRUE(OpenAndSettle(UIId::TeamTreasureRank));
    // Members without items follow a separator but keep counting places, so Ann is second with no
    // award.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"#1 Bob 30 +7200", "TeamBattleNoContribution", "#2 Ann 0 self"}));
    TakeAnalytics();
    // The button is offered because the team's 30 items meet the target of 20. The player's own
    // share is checked at the tap, and a refusal must leave the claim state, the picture, the
    // events and the awards untouched.
    Claim(0);
    app.Step(5);
    EXPECT_EQ(NoticeKeys(), (std::vector<std::string>{"TeamBattleNoContribution"}));
    EXPECT_EQ(game::PlayerData::GetTeamTreasureClaimState(0), 0);
    EXPECT_EQ(BoxShows(0, false), "UI_ICON_COMMON_BOX_2 Claim");
    EXPECT_TRUE(TakeAnalytics().empty());
    EXPECT_TRUE(teamtest::RecAwards::Got.empty());
}

TEST_F(TeamTreasureWindowsTest, AReopeningWithinTenSecondsAsksNothingAndARefreshCountsUpPastTheBoxes) {
    FormAnts();
    StartTreasure();
    Items(ann, 15);
    Items(bob, 10);
    ASSERT_TRUE(OpenAndSettle(UIId::TeamTreasureRank));
    Tap(UIId::TeamTreasureRank, "top_rect/tittle/close_btn");
    ASSERT_TRUE(StepUntilClosed(UIId::TeamTreasureRank));
    // These 30 come on top of Ann's 15 and Bob's 10. The window is closed and still holds the
    // record with 25.
    Items(bob, 30);  // the team has 55 now

    int requests = local->RequestCount();
    ASSERT_TRUE(OpenAndSettle(UIId::TeamTreasureRank));
    EXPECT_EQ(local->RequestCount() - requests, 2) << "the clock and the flags, no treasure";
    EXPECT_EQ(Progress(), "25/100") << "the held record, not counted";
    Windows().CloseImmediately(UIId::TeamTreasureRank);

    // Runs the held record past its ten seconds, so the next opening adds the treasure query to
    // the two requests it makes anyway.
    app.Step(64 * 10);
    requests = local->RequestCount();
    // Opened without settling, because OpenAndSettle would return with the count already finished.
    ASSERT_TRUE(OpenWindow(UIId::TeamTreasureRank, {}));
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return Rank()->IsCounting(); }));
    EXPECT_EQ(local->RequestCount() - requests, 3) << "the clock, the flags and the treasure";
    // Frame by frame: the text moves by whole numbers from 25 to 55, box 2 turns claimable at 50.
    std::vector<int> shown;
    int claimableAt = -1;
    while (Rank()->IsCounting()) {
        const std::string text = Progress();
        ASSERT_EQ(text.substr(text.find('/')), "/100");
        const int value = std::stoi(text);
        // A value that stays for several frames is kept once, so the length of the list is the
        // number of different values shown.
        if (shown.empty() || shown.back() != value) shown.push_back(value);
        if (claimableAt < 0 && Rank()->ValidBox(1)->State() == TeamTreasureBoxState::Claim) claimableAt = value;
        // The text shows whole numbers while the bar moves smoothly, so the bar may be ahead by
        // less than one item. At text 25 the limit is 0.26 * 0.955 + 0.045 = 0.2933, plus a small
        // rounding margin.
        EXPECT_LE(Fill(false), ((value + 1) / 100.0f) * 0.955f + 0.045f + 1e-4f);
        app.Step();
    }
    EXPECT_EQ(Progress(), "55/100");
    ASSERT_GE(shown.size(), 10u) << "counted, not jumped";
    EXPECT_EQ(shown.front(), 25);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // The box changes when the count passes its own target, not when the new record arrives (25)
    // or the count ends (55).
    EXPECT_EQ(claimableAt, 50);
    EXPECT_EQ(BoxShows(1, false), "UI_ICON_COMMON_BOX_4 Claim");
    EXPECT_EQ(BoxShows(2, false), "UI_ICON_COMMON_BOX_6 100");
}

TEST_F(TeamTreasureWindowsTest, TheThirdClaimEndsTheEventAndGrantsTheBoxAndTheRankAwardTogether) {
    FormAnts();
    StartTreasure();
    // Ann's 60 and Bob's 45 make 105: all three boxes are reached, and Ann is first, which is
    // worth 7200 seconds.
    Items(ann, 60);
    Items(bob, 45);
    ASSERT_TRUE(OpenAndSettle(UIId::TeamTreasureRank));
    EXPECT_EQ(Progress(), "105/100") << "the score as it is";
    // Without a limit 105 items would give 1.05 * 0.955 + 0.045, more than a full bar. The text is
    // not limited.
    EXPECT_FLOAT_EQ(Fill(false), 1.0f) << "a full bar";
    Claim(0);
    Claim(1);
    EXPECT_EQ(teamtest::RecAwards::Got.size(), 2u);
    EXPECT_FALSE(Shown(UIId::TeamTreasureRank, "team_rect/all_complete_tmpu"));
    TakeAnalytics();
    Claim(2);
    ASSERT_TRUE(SettleBackend());
    EXPECT_FALSE(Treasure().IsActive()) << "the event has ended";
    ASSERT_EQ(teamtest::RecAwards::Got.size(), 3u);
    // The third box holds no InfinityLife, so the rank award joins the list as an entry of its own
    // at the end.
    EXPECT_EQ(teamtest::RecAwards::Got[2],
              (Awards{{PropType::Coin, 100}, {PropType::PreProp1, 1}, {PropType::PreProp2, 1}, {PropType::Prop1, 1},
                      {PropType::Prop2, 1}, {PropType::Prop3, 1}, {PropType::Prop4, 1}, {PropType::InfinityLife, 7200}}));
    const std::vector<std::string> sent = TakeAnalytics();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], "claim_team_treasure{pass_level_count=0,team_level=1,claim_level=3}");
    // The claim is reported before the end. Of the end's event only its name is compared, by
    // asking whether the text begins with it.
    EXPECT_EQ(sent[1].rfind("end_team_treasure{", 0), 0u);
    for (int i = 0; i < 3; ++i) {
        // Once the event is over the boxes take a state of their own: the picture is open, but the
        // claimed mark of a single claim is gone.
        EXPECT_EQ(Rank()->ValidBox(i)->State(), TeamTreasureBoxState::AllComplete);
        EXPECT_EQ(BoxShows(i, false), std::string(i == 0 ? "UI_ICON_COMMON_BOX_2_OPEN" : i == 1 ? "UI_ICON_COMMON_BOX_4_OPEN"
                                                                                               : "UI_ICON_COMMON_BOX_6_OPEN"));
        EXPECT_EQ(BoxShows(i, true), std::string(i == 0 ? "UI_ICON_COMMON_BOX_2" : i == 1 ? "UI_ICON_COMMON_BOX_4"
                                                                                          : "UI_ICON_COMMON_BOX_6"));
    }
    EXPECT_EQ(Displayed(UIId::TeamTreasureRank, "team_rect/all_complete_tmpu"), "All claimed");
    EXPECT_TRUE(Shown(UIId::TeamTreasureRank, "team_rect/all_complete_tmpu"));
}

// After the time is over: a reached box keeps the event until its claim; nothing left to claim
// ends it at the opening, with the rank award alone (none beyond place 3).
TEST_F(TeamTreasureWindowsTest, AfterTheEndTheLastReachedClaimOrTheOpeningEndsTheEventWithTheRankAward) {
    FormAnts();
    StartTreasure();
    // The team has 25, so only box 1 is reached, and Ann is second behind Bob, which is worth 3600
    // seconds.
    Items(ann, 10);
    Items(bob, 15);
    ASSERT_TRUE(OpenAndSettle(UIId::TeamTreasureRank));
    Windows().CloseImmediately(UIId::TeamTreasureRank);
    At(Utc(2025, 1, 17, 9, 0));  // Friday: the time is over
    // The record from the first opening has to run out, so that the next opening asks the backend
    // for the final result.
    app.Step(64 * 10);
    ASSERT_TRUE(Treasure().IsEnded());
    ASSERT_TRUE(OpenAndSettle(UIId::TeamTreasureRank));
    EXPECT_TRUE(Treasure().IsActive()) << "box 1 is reached and not claimed";
    EXPECT_EQ(Displayed(UIId::TeamTreasureRank, "top_rect/time_left/time_left_tmpu"), "Ended");
    EXPECT_TRUE(teamtest::RecAwards::Got.empty());
    // Boxes 2 and 3 were never reached, so this claim leaves nothing open and ends the event. The
    // box's 900 seconds of InfinityLife and the 3600 of place 2 become one entry of 4500.
    Claim(0);
    EXPECT_FALSE(Treasure().IsActive());
    EXPECT_EQ(teamtest::RecAwards::Got,
              (std::vector<Awards>{{{PropType::InfinityLife, 900 + 3600}, {PropType::InfinityPreProp1, 900}, {PropType::InfinityPreProp2, 900}}}))
        << "the box and place 2's award, merged";
}

TEST_F(TeamTreasureWindowsTest, AfterTheEndWithNothingLeftTheOpeningEndsTheEventAndShowsTheRankAwardAlone) {
    FormAnts();
    StartTreasure();
    // The total of 17 stays below the first target of 20. No box is reached, so there is nothing
    // to claim and the opening itself can settle the event.
    Items(ann, 12);
    Items(bob, 5);
    ASSERT_TRUE(OpenAndSettle(UIId::TeamTreasureRank));
    Windows().CloseImmediately(UIId::TeamTreasureRank);
    At(Utc(2025, 1, 17, 9, 0));
    app.Step(64 * 10);
    // The recorder only tells which awards were shown. Comparing the time before and after proves
    // that they were also granted.
    const float lifeBefore = game::LifeManager::GetInfinityTime(PropType::InfinityLife);
    ASSERT_TRUE(OpenAndSettle(UIId::TeamTreasureRank));
    EXPECT_FALSE(Treasure().IsActive());
    EXPECT_EQ(teamtest::RecAwards::Got, (std::vector<Awards>{{{PropType::InfinityLife, 7200}}}));
    EXPECT_GT(game::LifeManager::GetInfinityTime(PropType::InfinityLife), lifeBefore) << "granted";
}

TEST_F(TeamTreasureWindowsTest, AfterTheEndAnOpeningWithoutAnAnswerSettlesNothingUntilOneComes) {
    FormAnts();
    StartTreasure();
    Items(ann, 12);
    Items(bob, 5);
    ASSERT_TRUE(OpenAndSettle(UIId::TeamTreasureRank));
    Windows().CloseImmediately(UIId::TeamTreasureRank);
    At(Utc(2025, 1, 17, 9, 0));
    app.Step(64 * 10);
    // Once the time is over the result is asked for as history. Dropping that reply leaves the
    // window with the record from before the end, which may be shown but must not decide the rank
    // award.
    local->ScriptNextReply("v1/queryHistoryTeamTreasureInfo", {.Drop = true});
    ASSERT_TRUE(OpenAndSettle(UIId::TeamTreasureRank));
    EXPECT_TRUE(Treasure().IsActive()) << "the cached record does not settle an ended event";
    EXPECT_TRUE(teamtest::RecAwards::Got.empty());
    Windows().CloseImmediately(UIId::TeamTreasureRank);
    app.StepLongFrames(11);
    // This time the answer comes, and the settlement that was held back runs once: a single award
    // for place 1.
    ASSERT_TRUE(OpenAndSettle(UIId::TeamTreasureRank));
    EXPECT_FALSE(Treasure().IsActive());
    EXPECT_EQ(teamtest::RecAwards::Got, (std::vector<Awards>{{{PropType::InfinityLife, 7200}}}));
}

TEST_F(TeamTreasureWindowsTest, AfterTheEndAPlayerOutOfTheTeamHasTheEventEnded) {
    FormAnts();
    StartTreasure();
    Items(ann, 12);
    ASSERT_TRUE(OpenAndSettle(UIId::TeamTreasureRank));
    Windows().CloseImmediately(UIId::TeamTreasureRank);
    // Ann leaves while the treasure is still running. She would have been first with her 12 items,
    // but without a team the end brings her no award.
    Helper().LeaveTeam(false);
    ASSERT_TRUE(SettleBackend());
    At(Utc(2025, 1, 17, 9, 0));
    app.Step(64 * 10);
    // Removes any notices from leaving the team, so that the check below sees only the window's
    // own.
    notices.clear();
    ASSERT_TRUE(OpenWindow(UIId::TeamTreasureRank, {}));
    // The window closes itself, so the test waits for that and for its refresh to finish before it
    // reads the result.
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return !IsOpen(UIId::TeamTreasureRank) && !Busy(UIId::TeamTreasureRank); }));
    EXPECT_EQ(NoticeKeys(), (std::vector<std::string>{"TeamTreasureNoTeamDesc"}));
    EXPECT_FALSE(Treasure().IsActive());
    EXPECT_TRUE(teamtest::RecAwards::Got.empty());
}

TEST_F(TeamTreasureWindowsTest, AConfigurationWithoutStagesShowsNoBoxesAndTheScoreOverOne) {
    game::RemoteConfigMgr::GetInstance().SetSection(game::RemoteConfigKey::team_treasure, R"({"levels":[]})", true);
    FormAnts();
    StartTreasure();
    Items(ann, 25);
    ASSERT_TRUE(OpenAndSettle(UIId::TeamTreasureRank));
    // Without targets the score is divided by 1, which keeps the division defined: 25 items read
    // "25/1", and the fill is limited to a full bar.
    EXPECT_EQ(Progress(), "25/1");
    EXPECT_FLOAT_EQ(Fill(false), 1.0f);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Rank()->ValidBox(i)->gameObject()->ActiveInHierarchy()) << i;
}

TEST_F(TeamTreasureWindowsTest, NoTeamAClosedTreasureOrARejectedClockSayWhyAndClose) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"no team", "TeamTreasureNoTeamDesc"}, {"not open", "TeamTreasureNotOpenDesc"}, {"clock", "NoInternetPop"}};
    StartTreasure();
    // The cases build on one another and must keep this order: the first needs a player without a
    // team, the second forms it, and the third goes on with that team and with the backend at
    // Friday 09:00.
    for (const auto& [name, key] : cases) {
        SCOPED_TRACE(name);
        notices.clear();
        if (std::string(name) == "not open") {
            FormAnts();
            // The backend's treasure week is over; the device still counts it, and nothing is held.
            local->Backend().SetNow(game::QuillmarkHelper::DateTimeToServerTime(Utc(2025, 1, 17, 9, 0)));
            // The device moves together with the backend, so its clock is accepted and the closed
            // week is the reason given. In the last case only the device moves on, and the
            // difference of an hour is refused.
            clock->SetUtcNow(Utc(2025, 1, 17, 9, 0));
        }
        if (std::string(name) == "clock") clock->SetUtcNow(Utc(2025, 1, 17, 10, 0));  // an hour off
        ASSERT_TRUE(OpenWindow(UIId::TeamTreasureRank, {}));
        ASSERT_TRUE(testkit::StepUntil(app, [&] { return !IsOpen(UIId::TeamTreasureRank) && !Busy(UIId::TeamTreasureRank); }));
        EXPECT_EQ(NoticeKeys(), (std::vector<std::string>{key}));
        // A refused opening must leave no rows behind. The empty list still has a height of 30
        // plus its inset.
        EXPECT_TRUE(Rank()->GetList().Rows().empty());
        EXPECT_FLOAT_EQ(Rank()->GetList().ContentHeight(), 30 + Rank()->GetList().Inset()) << "an empty list";
        ASSERT_TRUE(SettleBackend());
    }
}

// ---- The member list ----

TEST_F(TeamTreasureWindowsTest, AMemberSentWithoutDataReadsNoItemsAndNoName) {
    FormAnts();
    StartTreasure();
    Items(ann, 5);
    ASSERT_TRUE(OpenAndSettle(UIId::TeamTreasureRank));
    Windows().CloseImmediately(UIId::TeamTreasureRank);
    game::QuillmarkDefine::TeamTreasureInfo record = *Helper().GetTreasureInfo();
    ASSERT_EQ(record.TeamMemberList.size(), 2u);
    // Takes the data from Bob alone; Ann keeps hers, so her row shows that the rest of the record
    // is still read.
    for (auto& member : record.TeamMemberList)
        if (member.userIdMd5 != Helper().UserIdMD5()) member.userData.reset();
    CacheTreasure(record);
    ASSERT_TRUE(OpenWindow(UIId::TeamTreasureRank, {}));
    // Read right after the opening, while the rows still come from the cached record. The two
    // spaces in "#2  0" stand around the empty name.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"#1 Ann 5 +7200 self", "TeamBattleNoContribution", "#2  0"}));
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return !Busy(UIId::TeamTreasureRank); }));
    ASSERT_TRUE(SettleBackend());
}

TEST_F(TeamTreasureWindowsTest, TheOwnRowFarBelowIsPinnedToTheBottomEdgeAndTheRowsSlideInOnOpening) {
    FormAnts();
    std::vector<std::string> others{bob};
    for (int i = 0; i < 18; ++i) {
        others.push_back(local->Backend().AddUser({.Uid = "", .Country = "DE", .Record = {{"Name", "M" + std::to_string(i)}}}));
        Await(Quillmark::QuillmarkSdk::TeamJoin(others.back(), ants));
    }
    StartTreasure();
    // The nineteen others get 50 down to 32 items and Ann gets 1, which puts her last of twenty
    // and well below the visible rows.
    for (std::size_t i = 0; i < others.size(); ++i) Items(others[i], 50 - static_cast<int>(i));
    Items(ann, 1);
    ASSERT_TRUE(OpenAndSettle(UIId::TeamTreasureRank));
    game::TeamTreasureRankWindowView::List& list = Rank()->GetList();
    ASSERT_EQ(list.Rows().size(), 20u);
    game::TeamTreasureRankRow* own = list.OwnRow();
    ASSERT_TRUE(own && own->Cell) << "the own row, 20th, is drawn";
    auto* cell = static_cast<game::TeamTreasureRankNode*>(own->Cell);
    engine::RectTransform* content = Rank()->GetRankContentRect();
    EXPECT_EQ(cell->GetRect()->GetSiblingIndex(), content->ChildCount() - 1) << "drawn over the other rows";
    // The pinned row lies outside the viewport's lower edge, where masking would cut it away. It
    // is therefore drawn unmasked and as the last child.
    EXPECT_FALSE(cell->GetBgImg()->IsMaskable());
    engine::RectTransform* viewport = Rank()->GetRankSr()->Viewport();
    // The viewport's lower edge is raised by the inset and 20 more, so that the scrolling rows end
    // above the pinned one.
    EXPECT_FLOAT_EQ(viewport->OffsetMin().y, list.Inset() + 20);
    const engine::Rect listRect = engine::RectTransform::Of(Rank()->GetRankSr()->transform())->ScreenRect();
    EXPECT_NEAR(cell->GetRect()->ScreenRect().YMin(), listRect.YMin() + list.Inset(), 0.5) << "on the bottom edge";

    // A drag brings its place into sight: it stands there, masked, and the edge drops back.
    const float ownTop = -(15 + 19 * (Rank()->MemberRowHeight() + 10));
    // The own row's natural place is 15 from the top plus 19 rows, each with a gap of 10. The loop
    // drags upward until the row stands there, with eight drags as the limit, so a row that never
    // gets there fails the check below instead of hanging the test.
    for (int i = 0; i < 8 && own->Position.y != ownTop; ++i) {
        const engine::Vector2 at = listRect.Center();
        Input().Drag(at - engine::Vector2{0, 250}, at + engine::Vector2{0, 250}, 20);
        // The list glides on after a drag. Its position is compared only once the speed is zero.
        StepWhile([&] { return Rank()->GetRankSr()->Velocity().y != 0; }, 5);
        app.Step(2);
    }
    EXPECT_FLOAT_EQ(own->Position.y, ownTop);
    EXPECT_TRUE(cell->GetBgImg()->IsMaskable());
    EXPECT_FLOAT_EQ(viewport->OffsetMin().y, 0);
    EXPECT_LT(list.CellsMade(), 20) << "only the rows in view hold cells";

    // Reopened with the record held, the rows slide in and scrolling waits for them.
    Windows().CloseImmediately(UIId::TeamTreasureRank);
    ASSERT_TRUE(OpenWindow(UIId::TeamTreasureRank, {}));
    // Checked directly after the opening, while the rows still slide. Scrolling is off during that
    // time and must come back afterwards, or the list would stay stuck.
    EXPECT_TRUE(Rank()->IsAnimating());
    EXPECT_FALSE(Rank()->GetRankSr()->Vertical());
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return !Busy(UIId::TeamTreasureRank); }));
    EXPECT_TRUE(Rank()->GetRankSr()->Vertical());
    ASSERT_TRUE(SettleBackend());
}

TEST_F(TeamTreasureWindowsTest, TheMemberListSplitsMembersWithoutItemsAndBarredOnesAndAwardsOnlyTheFirstThree) {
    FormAnts();
    const std::string cy = local->Backend().AddUser({.Uid = "", .Country = "DE", .Record = {{"Name", "Cy"}}});
    const std::string dee = local->Backend().AddUser({.Uid = "", .Country = "DE", .Record = {{"Name", "Dee"}}});
    // Cy joins before the start and takes part without items. Dee joins after it and is barred, so
    // the two land under different separators although both have 0.
    Await(Quillmark::QuillmarkSdk::TeamJoin(cy, ants));
    StartTreasure();
    // Dee joins after the start: she takes no part.
    Await(Quillmark::QuillmarkSdk::TeamJoin(dee, ants));
    Items(ann, 9);
    Items(bob, 4);
    ASSERT_TRUE(OpenAndSettle(UIId::TeamTreasureRank));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"#1 Ann 9 +7200 self", "#2 Bob 4 +3600", "TeamBattleNoContribution", "#3 Cy 0",
                                                "TeamTreasureNotParticipate", "#4 Dee 0"}));
    // The separators show their texts; the award tiles stand only beside the awarded rows.
    const auto& rows = Rank()->GetList().Rows();
    // A row holds a cell only while it is in view, so the pointer is checked before the cast.
    // Separator rows and member rows use different cell types.
    ASSERT_NE(rows[2]->Cell, nullptr);
    EXPECT_EQ(static_cast<game::TeamBattleRankSeparateNode*>(rows[2]->Cell)->GetNoticeTmpu()->DisplayedText(), "No items");
    auto* first = static_cast<game::TeamTreasureRankNode*>(rows[0]->Cell);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetAward()->gameObject()->ActiveInHierarchy());
    // Award counts are seconds: 7200 is shown as "2h".
    EXPECT_EQ(first->GetAward()->GetAwardCntTmpu()->GetText(), "2h");
    auto* cyRow = static_cast<game::TeamTreasureRankNode*>(rows[3]->Cell);
    ASSERT_NE(cyRow, nullptr);
    EXPECT_FALSE(cyRow->GetAward()->gameObject()->ActiveInHierarchy()) << "place 3 without items";

    // Without Cy the first member without items is the barred one: the separators stand together.
    Await(Quillmark::QuillmarkSdk::TeamLeave(cy));
    Windows().CloseImmediately(UIId::TeamTreasureRank);
    // Lets the held record run out; otherwise the reopened window would still list Cy.
    app.Step(64 * 10);
    ASSERT_TRUE(OpenAndSettle(UIId::TeamTreasureRank));
    // Both separators stay, one directly after the other, because Dee is both without items and
    // barred. With Cy gone she moves up from place 4 to 3.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"#1 Ann 9 +7200 self", "#2 Bob 4 +3600", "TeamBattleNoContribution",
                                                "TeamTreasureNotParticipate", "#3 Dee 0"}));
}

TEST_F(TeamTreasureWindowsTest, AfterATeamChangeAndAClaimTheDisplayBarShowsAndATapOnItExplains) {
    FormAnts();
    const auto bees = MakeTeam(bob, "Bees", "UI_ICON_TEAM_BADGE_2");  // Bob leaves Ants for his own team
    ASSERT_NE(bees, nullptr);
    StartTreasure();
    Items(ann, 30);
    ASSERT_TRUE(OpenAndSettle(UIId::TeamTreasureRank));
    // The claim matters here: a player who changed team without having claimed anything would
    // still get the ordinary bar.
    Claim(0);
    Windows().CloseImmediately(UIId::TeamTreasureRank);
    // Ann follows Bob after the start: her new team's treasure is not hers.
    Helper().LeaveTeam(false);
    ASSERT_TRUE(SettleBackend());
    Helper().JoinTeam(bees->id.value_or(""), false);
    ASSERT_TRUE(SettleBackend());
    // The flags are asked for again after the move, since the changed-team flag comes from the
    // backend. The assertion below makes sure that it has arrived before the window opens.
    Helper().RefreshUserTeamData(false);
    ASSERT_TRUE(SettleBackend());
    ASSERT_TRUE(Helper().GetUserTeamData() && Helper().GetUserTeamData()->isTreasureChangeTeam);
    ASSERT_TRUE(OpenAndSettle(UIId::TeamTreasureRank));
    // One bar takes the other's place. The display bar offers no claim, and a tap on it gives the
    // reason as a notice.
    EXPECT_TRUE(Shown(UIId::TeamTreasureRank, "team_rect/lollipop_pro_invalid_rect"));
    EXPECT_FALSE(Shown(UIId::TeamTreasureRank, "team_rect/lollipop_pro_valid_rect"));
    EXPECT_EQ(BoxShows(0, true), "UI_ICON_COMMON_BOX_2_OPEN reached");
    Tap(UIId::TeamTreasureRank, "team_rect/lollipop_pro_invalid_rect/invalid_lollipop_pro");
    EXPECT_EQ(NoticeKeys(), (std::vector<std::string>{"TeamTreasureNotParticipate"}));
}

}  // namespace
}  // namespace homeviews
