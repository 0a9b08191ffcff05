// The rank tab's rows and podiums as drawn: places, medals, names, teams, scores and the own
// look on their own; then on the page: a tap on a row or a podium badge offering to view the team,
// the hall of fame's podiums of past weeks, nameless players, the countdown and the templates.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/core/GameUtil.h"
#include "game/data/PlayerData.h"
#include "game/services/QuillmarkData.h"
#include "game/ui/widgets/PortraitNode.h"
#include "game/ui/widgets/ShowFuncBubbleNode.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "game/ui/windows/TeamWindowViews.h"
#include "game/views/home/BubbleWindowViews.h"
#include "tests/game/events/windows/MainRankFixture.h"

namespace ranktest {
namespace {

using game::UIId;
using Define = game::QuillmarkDefine;

// The bubble's argument as it was opened.
class RecordingBubble : public game::ShowFuncBubbleWindowView {
public:
    // The list is static, so a test can read it without holding the view. It also outlives the
    // view and the test, which is why the fixture empties it.
    static inline std::vector<game::ShowFuncBubbleParam> Shown;
    // The argument is recorded before the base class shows it. The base Show still runs, so the
    // bubble opens with its real button and TapBubbleButton can press it.
    void Show(const engine::Value& param) override {
        Shown.push_back(game::ReadBubbleParam<game::ShowFuncBubbleParam>(param));
        ShowFuncBubbleWindowView::Show(param);
    }
};

// Serves two kinds of test: Make hangs a lone widget under the root for checks of SetRow, while
// the page tests open the rank tab and reach the bubble by taps.
class MainRankRowsTest : public MainRankTest {
protected:
    MainRankRowsTest() {
        // The recording class takes the name ShowFuncBubbleView, so a bubble created by that name
        // is the recording one. It still derives from ShowFuncBubbleWindowView, so GetView with
        // the base type finds it.
        engine::ComponentRegistry::Instance().Register<RecordingBubble>("ShowFuncBubbleView");
        // Entries of an earlier test in the same process would break the checks for exactly one
        // opened bubble.
        RecordingBubble::Shown.clear();
    }
    // Builds a widget from its template and initialises it, ready for SetRow. The result may be
    // null, so callers assert on it before use.
    template <class Node>
    Node* Make(game::PrefabName name) {
        Node* node = game::WidgetFactory::Make<Node>(name, Root()->transform());
        if (node) node->Init();
        return node;
    }
    static float NameY(const engine::Component* label) {
        return engine::RectTransform::Of(label->transform())->AnchoredPosition().y;
    }
    // Taps the first button of the open bubble.
    void TapBubbleButton() {
        auto* view = Windows().GetView<game::ShowFuncBubbleWindowView>(UIId::ShowFuncBubble);
        // A failed ASSERT leaves only this helper, not the calling test. The test then goes on and
        // fails at its own check that the team window is open.
        ASSERT_NE(view, nullptr);
        auto* button = view->gameObject()->GetComponentInChildren<game::ShowFuncBubbleNode>();
        ASSERT_NE(button, nullptr);
        Tap(button);
    }
};

// One row is filled again for each case, so every SetRow must also undo what the case before it
// left, such as the gold name of place 3 when place 4 follows.
TEST_F(MainRankRowsTest, APlayerRowShowsPlaceMedalNameTeamAndScore) {
    auto* row = Make<game::MainCycleRankNode>(game::PrefabName::UI_MAIN_CYCLE_RANK_NODE);
    ASSERT_NE(row, nullptr);
    // The loop indexes this list by place, so its size is settled first: places 1 to 3 have a
    // medal.
    ASSERT_EQ(row->RankImgs.size(), 3u);
    struct Case {
        int rank, rankMax;
        std::string team;
        bool gold, self;
        std::string place;  // empty: the medal shows
    };
    // The cases stand at the edges: 3 is the last place with a medal and 4 the first with a
    // number. With a limit of 100, place 100 still reads "100" and place 101 reads "100+".
    const std::vector<Case> cases = {
        {1, 100, "", false, false, ""},    {3, 100, "Owls", true, false, ""}, {4, 100, "Owls", false, true, "4"},
        {100, 100, "", false, false, "100"}, {101, 100, "", true, true, "100+"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        row->SetRow(c.rank, c.rankMax, 4, "Ann", c.gold, c.team, 1234, c.self);
        EXPECT_EQ(Active(row->GetRankImg()), c.place.empty());
        EXPECT_EQ(Active(row->GetRankTmpu()), !c.place.empty());
        // Places count from 1 and sprites from 0, so place 3 uses RankImgs[2]. The index is taken
        // only in medal cases, since place 4 would already run past the end.
        if (c.place.empty()) EXPECT_EQ(row->GetRankImg()->SpriteName(), row->RankImgs[static_cast<std::size_t>(c.rank - 1)]);
        else EXPECT_EQ(Shown(row->GetRankTmpu()), c.place);
        // The name sits at 2 when it stands alone and moves up to 20 when a team name is shown
        // with it.
        EXPECT_FLOAT_EQ(row->GetNameRect()->AnchoredPosition().y, c.team.empty() ? 2 : 20);
        EXPECT_EQ(Active(row->GetNameTxt()), !c.gold);
        EXPECT_EQ(Active(row->GetGoldNameTxt()), c.gold);
        EXPECT_EQ((c.gold ? row->GetGoldNameTxt() : row->GetNameTxt())->GetText(), "Ann");
        EXPECT_EQ(row->GetTeamNameTxt()->GetText(), c.team);
        EXPECT_EQ(Shown(row->GetScoreTmpu()), "1234");
        EXPECT_EQ(row->GetBgImg()->SpriteName(), c.self ? row->SelfBg : row->NormalBg);
        // The plain name's colour is checked even while the gold name covers for it: the last case
        // is both gold and own, and the hidden label must still be green.
        EXPECT_EQ(row->GetNameTxt()->GetColor(), c.self ? game::RankRowLook::Green : game::RankRowLook::Brown);
        EXPECT_EQ(row->GetTeamNameTxt()->GetColor(), c.self ? game::RankRowLook::DarkGreen : game::RankRowLook::Brown);
        // The score's colour is written into its text as markup, not set on the label. The raw
        // text is therefore searched for the colour's name, while Shown above gives the bare
        // digits.
        EXPECT_NE(row->GetScoreTmpu()->GetText().find(c.self ? "green" : "brown"), std::string::npos);
        EXPECT_EQ(Active(row->GetPortrait()->GetGoldBorderGo()), c.gold);
    }
}

// Covers what the team row adds to the player row: the members label, the badge and a name that
// may itself contain markup.
TEST_F(MainRankRowsTest, ATeamRowShowsMembersOfCapacityAndItsNameAsWritten) {
    auto* row = Make<game::MainCycleTeamRankNode>(game::PrefabName::UI_MAIN_CYCLE_TEAM_RANK_NODE);
    ASSERT_NE(row, nullptr);
    // The same row goes from a foreign team to the own one, so every colour and background must
    // change on the second pass.
    for (bool self : {false, true}) {
        row->SetRow(2, 100, "<color=red>Owls</color>", "UI_ICON_TEAM_BADGE_4", 12, 30, 880, self);
        EXPECT_EQ(Shown(row->GetCapacityTmpu()), "12/30");
        // The tags must appear as plain characters. If they were taken as markup, a team could
        // colour its own name and the visible text would be only "Owls".
        EXPECT_EQ(Shown(row->GetNameTmpu()), "<color=red>Owls</color>");
        EXPECT_EQ(row->GetBadge()->GetBadgeImg()->SpriteName(), "UI_ICON_TEAM_BADGE_4");
        EXPECT_EQ(row->GetCapacityImg()->SpriteName(), self ? row->SelfStarBg : row->NormalStarBg);
        EXPECT_EQ(row->GetCapacityTmpu()->GetColor(), self ? game::RankRowLook::DarkGreen : game::RankRowLook::Brown);
        EXPECT_EQ(row->GetNameTmpu()->GetColor(), self ? game::RankRowLook::Green : game::RankRowLook::Brown);
        EXPECT_TRUE(Active(row->GetRankImg()));
    }
    // Place 7 with a limit of 5 reads "5+", so the cap follows the argument and is not fixed at
    // 100. The call also passes an empty badge name and a score of 0.
    row->SetRow(7, 5, "Owls", "", 1, 30, 0, false);
    EXPECT_EQ(Shown(row->GetRankTmpu()), "5+");
}

TEST_F(MainRankRowsTest, TheLevelRowShowsItsRoundOnlyWhenAskedAndCounted) {
    auto* row = Make<game::MainRankNode>(game::PrefabName::UI_MAIN_RANK_NODE);
    ASSERT_NE(row, nullptr);
    struct Case {
        bool showRound;
        int round;
        bool shown;
    };
    // Round 0 counts as a round and is shown, while -1 means there is none. With showRound false
    // even round 3 stays hidden.
    for (const Case& c : {Case{true, 3, true}, Case{true, 0, true}, Case{true, -1, false}, Case{false, 3, false}}) {
        row->SetRow(5, 100, 2, "Bo", false, "Owls", 77, c.round, true, c.showRound);
        EXPECT_EQ(Active(row->GetRoundRectImg()), c.shown) << c.showRound << c.round;
        // Background and text are set whether or not the round is visible, so the hidden label
        // reads "-1" in the third case. All cases are own rows, hence the own background.
        EXPECT_EQ(row->GetRoundRectImg()->SpriteName(), row->SelfStarBg);
        EXPECT_EQ(Shown(row->GetRoundTmpu()), std::to_string(c.round));
    }
    // These checks read the row as the last case left it. They hold for every case, because only
    // the round and its flag differ between the calls.
    EXPECT_EQ(Shown(row->GetLevelTmpu()), "77");
    EXPECT_EQ(Shown(row->GetRankTmpu()), "5");
    EXPECT_EQ(row->GetLevelDescTmpu()->GetColor(), game::RankRowLook::Green);
    EXPECT_EQ(row->GetRoundTmpu()->GetColor(), game::RankRowLook::DarkGreen);
    EXPECT_FLOAT_EQ(row->GetNameRect()->AnchoredPosition().y, 20);
}

// A binding that finds no node in its template is listed by MissingBindings, so a node renamed or
// removed in a template shows up here by name.
TEST_F(MainRankRowsTest, EveryTemplateHoldsTheNodesItsWidgetBinds) {
    auto* page = OpenRankTab();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->MissingBindings().empty());
    EXPECT_TRUE(page->ScopeNodes()[0]->MissingBindings().empty());
    auto* root = Root()->transform();
    using P = game::PrefabName;
    // The factory is called directly, because Make would run Init as well. Here only InitRoot
    // runs, just before the bindings are read.
    auto* rank = game::WidgetFactory::Make<game::MainCycleRankNode>(P::UI_MAIN_CYCLE_RANK_NODE, root);
    auto* team = game::WidgetFactory::Make<game::MainCycleTeamRankNode>(P::UI_MAIN_CYCLE_TEAM_RANK_NODE, root);
    auto* master = game::WidgetFactory::Make<game::MainCycleRankMasterNode>(P::UI_MAIN_CYCLE_RANK_MASTER_NODE, root);
    auto* teamMaster =
        game::WidgetFactory::Make<game::MainCycleRankTeamMasterNode>(P::UI_MAIN_CYCLE_RANK_TEAM_MASTER_NODE, root);
    auto* level = game::WidgetFactory::Make<game::MainRankNode>(P::UI_MAIN_RANK_NODE, root);
    auto* icon = game::WidgetFactory::Make<game::MainIconDescNode>(P::UI_MAIN_ICON_DESC_NODE, root);
    ASSERT_TRUE(rank && team && master && teamMaster && level && icon);
    // The nodes share only the Component base in this list, so each is cast back to its own type
    // to reach InitRoot and MissingBindings. A type added to the list needs its own cast line, or
    // its missing list stays empty and it passes unchecked.
    for (auto* node : std::initializer_list<engine::Component*>{rank, team, master, teamMaster, level, icon}) {
        std::vector<std::string> missing;
        if (auto* n = dynamic_cast<game::MainCycleRankNode*>(node)) { n->InitRoot(); missing = n->MissingBindings(); }
        if (auto* n = dynamic_cast<game::MainCycleTeamRankNode*>(node)) { n->InitRoot(); missing = n->MissingBindings(); }
        if (auto* n = dynamic_cast<game::MainCycleRankMasterNode*>(node)) { n->InitRoot(); missing = n->MissingBindings(); }
        if (auto* n = dynamic_cast<game::MainCycleRankTeamMasterNode*>(node)) { n->InitRoot(); missing = n->MissingBindings(); }
        if (auto* n = dynamic_cast<game::MainRankNode*>(node)) { n->InitRoot(); missing = n->MissingBindings(); }
        if (auto* n = dynamic_cast<game::MainIconDescNode*>(node)) { n->InitRoot(); missing = n->MissingBindings(); }
        EXPECT_TRUE(missing.empty()) << node->gameObject()->Name() << ": " << (missing.empty() ? "" : missing[0]);
    }
}

// Follows the whole path from a tap on a row, through the bubble's argument and its button, to the
// team window with the right id.
TEST_F(MainRankRowsTest, ARowOfAPlayerInATeamOffersToViewTheTeam) {
    const std::string owlId = local->Backend().AddUser({.Uid = "", .Country = "DE", .Record = {{"Name", "Owl"}}});
    const std::string owls = MakeTeam(owlId, "Owls", "UI_ICON_TEAM_BADGE_1");
    // The scores are saved before the tab opens and decide the order: 80 puts Owl in row 0, and 50
    // puts Solo in row 1.
    SaveScore(owlId, 80);
    SaveScore(local->Backend().AddUser({.Uid = "", .Country = "DE", .Record = {{"Name", "Solo"}}}), 50);
    game::MainRankPage* page = OpenRankTab();
    ASSERT_NE(page, nullptr);
    ASSERT_GE(page->PlayerRows().size(), 2u);
    game::MainCycleRankNode* owl = page->PlayerRows()[0]->node.Get();
    game::MainCycleRankNode* solo = page->PlayerRows()[1]->node.Get();
    // A row entry can exist without a widget, so both nodes are checked before they are used.
    ASSERT_TRUE(owl && solo);
    EXPECT_EQ(Shown(solo->GetNameTxt()), "Solo");
    EXPECT_EQ(Shown(owl->GetTeamNameTxt()), "Owls");

    // The player without a team is tapped first, while no bubble has been opened yet, so a bubble
    // found here could only come from this tap.
    Tap(solo);
    EXPECT_FALSE(Windows().IsUIOpen(UIId::ShowFuncBubble)) << "no team: nothing";
    Tap(owl);
    ASSERT_TRUE(Windows().IsUIOpen(UIId::ShowFuncBubble));
    ASSERT_EQ(RecordingBubble::Shown.size(), 1u);
    // This refers into the static list. Another bubble opened while it is in use could move the
    // list's storage and leave the reference dangling.
    const game::ShowFuncBubbleParam& param = RecordingBubble::Shown[0];
    ASSERT_EQ(param.Funcs.size(), 1u);
    EXPECT_EQ(param.Funcs[0].Key, "ViewTeamBtn");
    EXPECT_EQ(param.Funcs[0].Style, 2);
    // The bubble is anchored to the portrait and not to the whole row.
    EXPECT_EQ(param.PosRect.Get(), owl->GetPortraitRect());
    EXPECT_TRUE(param.Reverse) << "the first row stands in the upper half";
    EXPECT_EQ(param.Offset, (engine::Vector2{0, 40}));

    app.Step(30);
    TapBubbleButton();
    app.Step(30);
    ASSERT_TRUE(Windows().IsUIOpen(UIId::TeamInfo));
    // The id returned when the team was made must arrive here unchanged, which ties the window to
    // the tapped row.
    EXPECT_EQ(Windows().GetView<game::TeamInfoView>(UIId::TeamInfo)->TeamId, owls);
}

TEST_F(MainRankRowsTest, TheHallOfFameShowsEachPastCycleOnAPodium) {
    // An empty team gives an empty id and an empty team name, but the logo is always set. A
    // champion with a logo and no team must therefore still have its team block hidden.
    auto champion = [](const std::string& name, const std::string& team, int score) {
        Define::CyclePlayerRankFiled row;
        row.userData.Name = name;
        row.userData.PortraitId = 3;
        row.teamId = team.empty() ? "" : "id-" + team;
        row.teamName = team;
        row.logo = "UI_ICON_TEAM_BADGE_5";
        row.score = score;
        return row;
    };
    game::MainRankPage* page = OpenRankTab();
    ASSERT_NE(page, nullptr);
    // This is the helper's own list, taken by reference, so the assignment below changes what the
    // page reads. It is filled before the tap on the third scope, which shows the podiums.
    auto& masters = Helper().GetPlayerMasterData();
    // Three shapes of cycle: a month with one champion, a week with a full podium whose third
    // champion is nameless, and a cycle of an unknown unit with nobody.
    masters = {{Define::CycleType::Month, 2026, 3, {champion("Ann", "Owls", 900)}},
               {Define::CycleType::Week, 2026, 12, {champion("Bo", "", 800), champion("Cy", "Bees", 700), champion("", "", 600)}},
               {static_cast<Define::CycleType>(7), 2026, 1, {}}};
    Tap(page->ScopeNodes()[2]);
    ASSERT_EQ(page->PlayerPodiums().size(), 3u);
    // The content is 30 of fixed space, three podiums and the two gaps of 10 between them.
    EXPECT_FLOAT_EQ(page->GetRankingContentRect()->Size().y, 30 + 3 * page->PodiumHeight() + 2 * 10);

    game::MainCycleRankMasterNode* month = page->PlayerPodiums()[0]->node.Get();
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(Shown(month->GetIndexTxt()), "March 2026");
    EXPECT_TRUE(Active(month->GetFirstGo()));
    EXPECT_FALSE(Active(month->GetFirstEmptyGo()));
    // Each place has a filled and an empty variant, and exactly one of them shows. The month has a
    // single champion, so second and third show the empty one.
    EXPECT_FALSE(Active(month->GetSecondGo()));
    EXPECT_TRUE(Active(month->GetSecondEmptyGo()));
    EXPECT_TRUE(Active(month->GetThirdEmptyGo()));
    EXPECT_EQ(Shown(month->GetFirstNameTxt()), "Ann");
    EXPECT_EQ(Shown(month->GetFirstScoreTxt()), "900");
    EXPECT_TRUE(Active(month->GetFirstTeamGo()));
    EXPECT_EQ(Shown(month->GetFirstTeamNameTxt()), "Owls");
    EXPECT_EQ(month->GetBadge(0)->GetBadgeImg()->SpriteName(), "UI_ICON_TEAM_BADGE_5");
    // With a team below it the first name stands at -4.7; the week's first champion has no team,
    // and the name stands at -8.
    EXPECT_FLOAT_EQ(NameY(month->GetFirstNameTxt()), -4.7f);
    // The team label is made as wide as its text needs.
    EXPECT_FLOAT_EQ(month->GetFirstTeamNameTxt()->rectTransform()->Size().x, month->GetFirstTeamNameTxt()->PreferredWidth());

    game::MainCycleRankMasterNode* week = page->PlayerPodiums()[1]->node.Get();
    ASSERT_NE(week, nullptr);
    EXPECT_EQ(Shown(week->GetIndexTxt()), "Week 12 2026");
    EXPECT_FALSE(Active(week->GetFirstTeamGo()));
    EXPECT_FLOAT_EQ(NameY(week->GetFirstNameTxt()), -8);
    // The second champion belongs to a team and the third does not, so this height and the next
    // belong to different layouts as well as different places.
    EXPECT_FLOAT_EQ(NameY(week->GetSecondNameTxt()), 1.7f);
    EXPECT_FLOAT_EQ(NameY(week->GetThirdNameTxt()), -5);
    EXPECT_EQ(Shown(week->GetThirdNameTxt()), "") << "no substitute name on a podium";
    // A champion without a name still holds the place: the filled variant shows, with an empty
    // label.
    EXPECT_TRUE(Active(week->GetThirdGo()));

    // A cycle unit the game does not know names nothing; a cycle without champions shows three blanks.
    DragList(0, 500, 12);
    // The third podium lies further down the list, so its node is fetched only after the drag and
    // these frames.
    app.Step(64);
    game::MainCycleRankMasterNode* odd = page->PlayerPodiums()[2]->node.Get();
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(Shown(odd->GetIndexTxt()), "");
    EXPECT_TRUE(Active(odd->GetFirstEmptyGo()) && Active(odd->GetSecondEmptyGo()) && Active(odd->GetThirdEmptyGo()));
}

TEST_F(MainRankRowsTest, ATeamPodiumsBadgeOffersToViewItsTeamAndADragOnItScrolls) {
    auto team = [](const std::string& id, const std::string& name, int score) {
        Define::CycleTeamRankFiled row;
        row.teamId = id;
        row.name = name;
        row.logo = "UI_ICON_TEAM_BADGE_6";
        row.teamScore = score;
        return row;
    };
    game::MainRankPage* page = OpenRankTab();
    ASSERT_NE(page, nullptr);
    Tap(page->GetTeamRankTabBtn());
    // The backend's answers are in before the past cycles are added, so none still on its way can
    // arrive after them.
    ASSERT_TRUE(SettleBackend());
    auto& masters = Helper().GetTeamMasterData();
    // Four cycles make the list long enough for the drag at the end to move it.
    for (int week = 1; week <= 4; ++week)
        masters.push_back({Define::CycleType::Week, 2026, week, {team("id-owls", "Owls", 900), team("", "Ghosts", 500)}});
    Tap(page->ScopeNodes()[2]);
    ASSERT_EQ(page->TeamPodiums().size(), 4u);
    game::MainCycleRankTeamMasterNode* podium = page->TeamPodiums()[0]->node.Get();
    ASSERT_NE(podium, nullptr);
    EXPECT_EQ(Shown(podium->GetFirstNameTxt()), "Owls");
    EXPECT_EQ(Shown(podium->GetSecondScoreTxt()), "500");
    EXPECT_TRUE(Active(podium->GetThirdEmptyGo()));

    // Badges count from 0, so this is the second place, held by the team whose id is empty.
    Tap(podium->GetBadge(1));
    EXPECT_FALSE(Windows().IsUIOpen(UIId::ShowFuncBubble)) << "a team without an id: nothing";

    Tap(podium->GetBadge(0));
    ASSERT_TRUE(Windows().IsUIOpen(UIId::ShowFuncBubble));
    ASSERT_EQ(RecordingBubble::Shown.size(), 1u);
    EXPECT_EQ(RecordingBubble::Shown[0].Funcs[0].Key, "ViewTeamBtn");
    EXPECT_EQ(RecordingBubble::Shown[0].PosRect.Get(), podium->GetBadge(0)->GetRoot());
    app.Step(30);
    TapBubbleButton();
    app.Step(30);
    ASSERT_TRUE(Windows().IsUIOpen(UIId::TeamInfo));
    EXPECT_EQ(Windows().GetView<game::TeamInfoView>(UIId::TeamInfo)->TeamId, "id-owls");
    // The team window has to be gone before the drag, or the press would land on it and not on the
    // list.
    ASSERT_TRUE(Windows().CloseImmediately(UIId::TeamInfo));
    app.Step(3);

    // A drag that starts on a badge scrolls the list and opens nothing.
    const engine::Vector2 on = CentreOf(podium->GetBadge(0)->GetRoot());
    // The press starts in the middle of a badge that opens a bubble when tapped, so only the
    // movement tells the two gestures apart.
    Input().Drag(on, on + engine::Vector2{0, 300}, 12);
    app.Step(64);
    // Half of the 300 dragged is enough, so the check does not depend on the exact distance
    // scrolled.
    EXPECT_GT(ScrollY(), 150) << "the drag went to the list";
    EXPECT_FALSE(Windows().IsUIOpen(UIId::ShowFuncBubble));
}

TEST_F(MainRankRowsTest, ANamelessPlayerShowsANameKeptForItsId) {
    const std::string ghost = local->Backend().AddUser({.Uid = "", .Country = "DE", .Record = {{"Name", ""}}});
    // This score must put the nameless player in the first row, which is the one read below.
    SaveScore(ghost, 500);
    game::MainRankPage* page = OpenRankTab();
    ASSERT_NE(page, nullptr);
    const auto& entry = page->PlayerRows()[0];
    ASSERT_NE(entry->node.Get(), nullptr);
    const std::string shown = Shown(entry->node.Get()->GetNameTxt());
    // Searching backwards from position 0 can only match at the start, so this tests for the
    // prefix.
    EXPECT_EQ(shown.rfind("Player_", 0), 0u) << shown;
    // The name is looked up by the hashed user id. Asking again with the same id must return the
    // name the row already shows.
    EXPECT_EQ(game::PlayerData::GetRankFakeName(entry->data.md5UserId), shown);
    // Rebuilt, the row shows the same name.
    Tap(page->ScopeNodes()[1]);
    // The row is fetched anew, because entry refers into the list as it was before the tap. The
    // name in shown is a copy and stays valid.
    ASSERT_NE(page->PlayerRows()[0]->node.Get(), nullptr);
    EXPECT_EQ(Shown(page->PlayerRows()[0]->node.Get()->GetNameTxt()), shown);
}

TEST_F(MainRankRowsTest, TheCountdownRunsToTheWeeksEndAndThenShowsFinished) {
    // The backend's clock is the game's: Thursday 2026-01-01 11:30 UTC; the week ends on Monday.
    app.Clock().SetUtcNow(engine::DateTime(2026, 1, 1, 11, 30, 0, engine::DateTimeKind::Utc));
    // The backend takes its time from the game clock set one line above, so the order of the two
    // matters.
    local->Backend().SetNow(engine::DateTime::UtcNow().ToUnixMilliseconds());
    game::MainRankPage* page = OpenRankTab();
    ASSERT_NE(page, nullptr);
    app.StepSeconds(1.1);
    // From Thursday 11:30 to Monday 00:00 is 3 days 12 hours 30 minutes. The second spent waiting
    // for the refresh does not change the hours.
    EXPECT_EQ(Shown(page->GetTimeLeftTmpu()), "3d 12h");
    // 84.5 hours were left at the start, so 85 more pass the end by half an hour.
    app.Clock().Advance(engine::TimeSpan::FromHours(85));
    app.StepSeconds(1.1);
    EXPECT_EQ(Shown(page->GetTimeLeftTmpu()), "Finished");
}

TEST_F(MainRankRowsTest, WithoutACycleEndTheCountdownRunsToTheFirstOfNextMonthAtEight) {
    // Logged out, so no board arrives; first unreadable caches (no end at all), then a first start
    // (the adapter's placeholder end, the epoch).
    game::QuillmarkHelper::DestroyInstance();
    const std::filesystem::path folder = app.DataDir() / "QuillmarkCache";
    std::filesystem::create_directories(folder);
    // A lone brace is not complete JSON, so neither cache can be read. The files are written after
    // the old helper is destroyed and before the new one is first used.
    for (const char* name : {"CycleRankCache_Player", "CycleRankCache_Team"}) std::ofstream(folder / name) << "{";
    Helper().SetUserId("");
    ASSERT_FALSE(Helper().GetCycleEndTime().has_value());
    game::MainRankPage* page = OpenRankTab();
    ASSERT_NE(page, nullptr);
    struct Case {
        engine::DateTime now;
        const char* shown;
    };
    using engine::DateTime;
    const auto utc = engine::DateTimeKind::Utc;
    // The page stays open while the helper is replaced beneath it, so it has to ask the current
    // helper for the end each time.
    for (const char* start : {"unreadable caches", "first start"}) {
        if (std::string(start) == "first start") {
            game::QuillmarkHelper::DestroyInstance();
            std::filesystem::remove_all(folder);
            Helper().SetUserId("");
            // There is an end this time, but only the placeholder, and the page must count down
            // exactly as it does without one.
            ASSERT_TRUE(Helper().GetCycleEndTime().has_value());
        }
        // A second or so passes before the text is refreshed.
        for (const Case& c : {Case{DateTime(2026, 1, 1, 11, 30, 0, utc), "30d 20h"},
                              Case{DateTime(2026, 2, 1, 7, 30, 0, utc), "00:29:5"},
                              Case{DateTime(2026, 2, 1, 8, 30, 0, utc), "27d 23h"}}) {
            // From 1 January 11:30 to 1 February 08:00 is 30 days 20.5 hours. At 07:30 on 1
            // February just under half an hour is left, and at 08:30 the target has moved on to 1
            // March, 27 days 23.5 hours away. The second start sets the clock back to January.
            app.Clock().SetUtcNow(c.now);
            app.StepSeconds(1.1);
            // Only the beginning is compared, since the last digit of the seconds depends on when
            // the refresh fell.
            EXPECT_EQ(Shown(page->GetTimeLeftTmpu()).rfind(c.shown, 0), 0u) << start << ": " << Shown(page->GetTimeLeftTmpu());
        }
    }
}

}  // namespace
}  // namespace ranktest
