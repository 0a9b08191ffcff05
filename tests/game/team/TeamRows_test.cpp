// The team rows as the lists show them: the member row of the team info window, the ranking row
// and the join list's row with its view button. Each row is made from its template on the screen
// and filled as its list fills it; the tests read what the row then shows.
#include "engine/ui/RichTextMarkup.h"
#include "game/core/GameUtil.h"
#include "game/team/TeamRows.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "game/ui/windows/TeamWindowViews.h"
#include "tests/game/team/TeamFixture.h"

namespace homeviews {
namespace {

using game::UIId;

// Fills single rows through their setters and compares sprites, colours, materials and displayed
// text with what each state calls for. MakeRow builds a row under the UI root, Init has to come
// before the first fill, and RefreshTexts puts in the fixed labels from the table the constructor
// supplies. The same row is filled again and again within a test, so each fill must also undo what
// the one before it left. Only the join list's row goes further: its button opens a window that
// asks the backend.
constexpr const char* Green = "font_en SDF - green - outline - shadow";
constexpr const char* Brown = "font_en SDF - brown - outline - shadow";

class TeamRowsTest : public TeamWindowTest {
protected:
    TeamRowsTest() {
        UseTexts({{"MainRankNodeLevel", "Level"}, {"TeamInfoNodeHelpDesc", "Helps"}, {"TeamInfoNodeLeaderDesc", "Leader"},
                  {"TeamCapacityDesc", "Members"}, {"TeamViewBtn", "View"}, {"MainTeamRankNodeScore", "Score"}});
    }

    // Gives null both when the template cannot be made and when it lacks the component, so callers
    // assert the result before using it.
    template <class TRow>
    TRow* MakeRow(game::PrefabName name) {
        engine::GameObject* go = game::WidgetFactory::Instantiate(name, game::UIRoot::GetInstance()->transform());
        return go ? go->GetComponent<TRow>() : nullptr;
    }
    static bool Drawn(engine::Component* part) { return part && part->gameObject()->ActiveInHierarchy(); }
    // The number a label shows and the material it is drawn with.
    static std::pair<std::string, std::string> Number(engine::Text* label) {
        // A label's raw text carries markup, so it is parsed and the runs are joined. The material
        // is that of the last run, which is enough for a number drawn in one material.
        std::string shown, material;
        for (const engine::TextRun& run : engine::ParseRichText(label->GetText(), {})) {
            shown += run.Text;
            material = run.Style.MaterialName;
        }
        return {shown, material};
    }
    static engine::Color Rgb(int rgb) { return game::GameUtil::ColorFromRgb(rgb); }
};

TEST_F(TeamRowsTest, RanksUpToTheNumberOfMedalsShowAMedalAndOthersTheirNumber) {
    auto* member = MakeRow<game::TeamInfoNode>(game::PrefabName::UI_TEAM_INFO_NODE);
    auto* team = MakeRow<game::TeamRankItem>(game::PrefabName::UI_MAIN_TEAM_RANK_NODE);
    ASSERT_TRUE(member && team);
    member->Init();
    team->Init();
    // The loop below indexes this list by rank - 1, so its size has to be certain before that.
    ASSERT_EQ(member->Sprites.RankImgs.size(), 3u) << "the template's medals";
    ASSERT_EQ(team->Sprites.RankImgs, member->Sprites.RankImgs);
    // Ranks 1 to 3 take medals 0 to 2 of the list. 0 and 4 lie just outside on either side, and -2
    // shows that a negative rank is written as a number and never used as an index.
    for (int rank : {0, 1, 2, 3, 4, -2}) {
        member->SetMember(rank, 1, "Ann", false, 5, 30, false, false);
        team->SetRank(rank, "Owls", "UI_ICON_TEAM_BADGE_1", 3, 30, 900, false);
        const bool medal = rank >= 1 && rank <= 3;
        // Both rows must obey the same rule, so they share the checks. Picture and number exclude
        // each other: going from rank 3 to 4 has to hide the medal again, not just show the
        // number.
        for (auto [picture, number] : {std::pair{member->GetRankImg(), member->GetRankTmpu()},
                                       std::pair{team->GetRankImg(), team->GetRankTmpu()}}) {
            EXPECT_EQ(Drawn(picture), medal) << rank;
            EXPECT_EQ(Drawn(number), !medal) << rank;
            if (medal) EXPECT_EQ(picture->SpriteName(), member->Sprites.RankImgs[static_cast<std::size_t>(rank - 1)]) << rank;
            else EXPECT_EQ(Number(number), std::make_pair(std::to_string(rank), std::string(Brown))) << rank;
        }
    }
}

TEST_F(TeamRowsTest, TheMembersRowShowsTheOwnSchemeTheLeaderAndTheGoldName) {
    auto* row = MakeRow<game::TeamInfoNode>(game::PrefabName::UI_TEAM_INFO_NODE);
    ASSERT_TRUE(row);
    row->Init();
    row->RefreshTexts();
    EXPECT_EQ(row->GetLevelDescTmpu()->GetText(), "Level");
    EXPECT_EQ(row->GetHelpDescTmpu()->GetText(), "Helps");
    EXPECT_EQ(row->GetLeaderTmpu()->GetText(), "Leader");
    struct Case {
        bool me, leader, gold;
    };
    // The order switches the own scheme and the leader mark both on and off on one row, so a fill
    // that only ever switches them on would fail.
    for (const Case& c : {Case{true, true, false}, Case{false, false, false}, Case{false, true, true}, Case{true, false, true}}) {
        const std::string name = std::string(c.me ? "me" : "other") + (c.leader ? " leader" : "") + (c.gold ? " gold" : "");
        // Helps are 12 and the level is 345; different values make a mix-up of the two visible.
        row->SetMember(7, 3, "<i>Bob</i>", c.gold, 12, 345, c.me, c.leader);
        EXPECT_EQ(row->GetBgImg()->SpriteName(), c.me ? row->Sprites.SelfBg : row->Sprites.NormalBg) << name;
        EXPECT_EQ(row->GetHelpImg()->SpriteName(), c.me ? row->Sprites.SelfStarBg : row->Sprites.NormalStarBg) << name;
        // If both sprites were the same, the background check above would pass for a row that
        // never changes it.
        EXPECT_NE(row->Sprites.SelfBg, row->Sprites.NormalBg);
        EXPECT_EQ(Number(row->GetRankTmpu()), std::make_pair(std::string("7"), std::string(c.me ? Green : Brown))) << name;
        EXPECT_EQ(Number(row->GetLevelTmpu()), std::make_pair(std::string("345"), std::string(c.me ? Green : Brown))) << name;
        EXPECT_EQ(row->GetHelpTmpu()->GetText(), "12") << name;
        // The name has its own green, 0x297407, while the smaller labels below use 0x245B0A. In
        // the normal scheme they all share 0x90583F.
        EXPECT_EQ(row->GetNameTxt()->GetColor(), Rgb(c.me ? 0x297407 : 0x90583F)) << name;
        // The getters return different label types, and a braced list in a range loop needs a
        // single one, hence the casts.
        for (engine::Text* label : {static_cast<engine::Text*>(row->GetLevelDescTmpu()), static_cast<engine::Text*>(row->GetHelpDescTmpu()),
                                    static_cast<engine::Text*>(row->GetHelpTmpu()), static_cast<engine::Text*>(row->GetLeaderTmpu())})
            EXPECT_EQ(label->GetColor(), Rgb(c.me ? 0x245B0A : 0x90583F)) << name;
        EXPECT_EQ(Drawn(row->GetLeaderGo()->transform()), c.leader) << name;
        // A leader's name sits 20 units higher, at 23.9 instead of 3.9. Both name labels have to
        // move, although only one of them is drawn.
        for (engine::Text* label : {row->GetNameTxt(), row->GetGoldNameTxt()})
            EXPECT_FLOAT_EQ(engine::RectTransform::Of(label->transform())->AnchoredPosition().y, c.leader ? 23.9f : 3.9f) << name;
        EXPECT_EQ(Drawn(row->GetNameTxt()), !c.gold) << name;
        EXPECT_EQ(Drawn(row->GetGoldNameTxt()), c.gold) << name;
        // The tags must appear as typed letters, not turn the name italic. Both labels hold the
        // name whichever is shown.
        EXPECT_EQ(row->GetNameTxt()->DisplayedText(), "<i>Bob</i>") << name;
        EXPECT_EQ(row->GetGoldNameTxt()->DisplayedText(), "<i>Bob</i>") << name;
        // Looks at the border's own switch, whatever the state of its parents.
        EXPECT_EQ(row->GetPortrait()->GetGoldBorderGo()->ActiveSelf(), c.gold) << name;
    }
}

TEST_F(TeamRowsTest, TheRankingRowShowsItsTeamLiterallyAndTheOwnTeamInItsScheme) {
    auto* row = MakeRow<game::TeamRankItem>(game::PrefabName::UI_MAIN_TEAM_RANK_NODE);
    ASSERT_TRUE(row);
    row->Init();
    row->RefreshTexts();
    EXPECT_EQ(row->GetScoreDescTmpu()->GetText(), "Score");
    EXPECT_EQ(row->GetCapacityDescTmpu()->GetText(), "Members");
    // Holds a complete colour tag as well as a loose quote, equals sign and bracket, so that
    // neither parsing nor escaping may change a player's text.
    const std::string markup = "<color=#FF0000>Red</color> \"=/>";
    // Forty letters go in and 32 are expected to show: the row cuts longer names.
    const std::string longName(40, 'w');
    struct Case {
        std::string name, logo;
        bool self;
        std::string shownName, sprite;
    };
    // The known badge comes first, so the row already has a picture when the unknown one arrives;
    // the second case thus also proves that the old picture goes away.
    const std::vector<Case> cases = {
        {markup, "UI_ICON_TEAM_FLAG_2", true, markup, "UI_ICON_TEAM_FLAG_2"},
        {longName, "no such badge", false, std::string(32, 'w'), ""},
        {"Owls", "", false, "Owls", ""},
    };
    for (const Case& c : cases) {
        row->SetRank(9, c.name, c.logo, 12, 30, 4567, c.self);
        EXPECT_EQ(row->GetNameTmpu()->DisplayedText(), c.shownName) << c.name;
        EXPECT_EQ(row->GetNameTmpu()->GetColor(), Rgb(c.self ? 0x297407 : 0x90583F)) << c.name;
        for (engine::Text* label : {static_cast<engine::Text*>(row->GetCapacityDescTmpu()), static_cast<engine::Text*>(row->GetCapacityTmpu()),
                                    static_cast<engine::Text*>(row->GetScoreDescTmpu())})
            EXPECT_EQ(label->GetColor(), Rgb(c.self ? 0x245B0A : 0x90583F)) << c.name;
        EXPECT_EQ(row->GetBgImg()->SpriteName(), c.self ? row->Sprites.SelfBg : row->Sprites.NormalBg) << c.name;
        EXPECT_EQ(row->GetCapacityImg()->SpriteName(), c.self ? row->Sprites.SelfStarBg : row->Sprites.NormalStarBg) << c.name;
        EXPECT_EQ(row->GetCapacityTmpu()->GetText(), "12/30") << c.name;
        EXPECT_EQ(Number(row->GetScoreTmpu()), std::make_pair(std::string("4567"), std::string(c.self ? Green : Brown))) << c.name;
        // An empty or unknown badge shows no picture; the badge's background stays.
        engine::Image* picture = row->GetBadge()->GetBadgeImg();
        // A switched-off image may still hold a sprite name, so it is read as empty here.
        EXPECT_EQ(picture->Enabled() ? picture->SpriteName() : "", c.sprite) << c.name;
        EXPECT_TRUE(row->GetBadge()->GetBgImg()->Enabled()) << c.name;
        // The badge keeps the name it was given even when there is no picture for it.
        EXPECT_EQ(row->GetBadge()->BadgeName(), c.logo) << c.name;
    }
}

TEST_F(TeamRowsTest, TheJoinListsRowOpensTheTeamInfoWindowOfItsTeam) {
    auto* row = MakeRow<game::TeamNode>(game::PrefabName::UI_MAIN_TEAM_NODE);
    ASSERT_TRUE(row);
    row->Init(nullptr);
    row->RefreshTexts();
    EXPECT_EQ(row->GetViewTmpu()->GetText(), "View");
    EXPECT_EQ(row->GetCapacityDescTmpu()->GetText(), "Members");
    app.Step();

    // No team yet: the row keeps what it shows and its button only clicks.
    row->SetTeam(std::nullopt);
    EXPECT_EQ(row->GetNameTmpu()->GetText(), "");
    int taps = feedbacks;
    Tap(row->GetViewBtn()->gameObject());
    // The feedback count proves that the tap reached the button. Without it, a tap that missed
    // would also leave the window closed and pass the next check.
    EXPECT_EQ(feedbacks, taps + 1);
    EXPECT_FALSE(IsOpen(UIId::TeamInfo));

    Quillmark::entry::TeamBaseInfo owls;
    owls.id = "team-7";
    owls.logo = "UI_ICON_TEAM_BADGE_6";
    owls.name = "<b>Owls</b>";
    owls.curMemberCount = 3;
    owls.maxMemberCount = 30;
    row->SetTeam(owls);
    EXPECT_EQ(row->GetNameTmpu()->DisplayedText(), "<b>Owls</b>");
    EXPECT_EQ(row->GetCapacityTmpu()->GetText(), "3/30");
    // The badge sits somewhere below its position node, so it is looked up among the children.
    auto* badge = row->GetBadgePosRect()->gameObject()->GetComponentInChildren<game::CommonTeamBadge>();
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->GetBadgeImg()->SpriteName(), "UI_ICON_TEAM_BADGE_6");
    // The badge's root image must not take taps, so touches on it go on to whatever lies beneath.
    EXPECT_FALSE(badge->GetRootImg()->RaycastTarget());

    // Given no team again: the texts stay and the button opens nothing.
    row->SetTeam(std::nullopt);
    EXPECT_EQ(row->GetNameTmpu()->DisplayedText(), "<b>Owls</b>");
    // The count is taken afresh, since the earlier tap already raised it.
    taps = feedbacks;
    Tap(row->GetViewBtn()->gameObject());
    EXPECT_EQ(feedbacks, taps + 1);
    EXPECT_FALSE(IsOpen(UIId::TeamInfo));

    row->SetTeam(owls);
    Tap(row->GetViewBtn()->gameObject());
    // The backend knows no such team: the window opens for it, says so and closes. A quick
    // backend answers within the tap's own frames, so the window may be closed already here.
    ASSERT_TRUE(StepWhile([&] { return !IsOpen(UIId::TeamInfo) && NoticeKeys().empty(); }, 2));
    // The window may be closed by now, so this needs the view to be found after closing too. The
    // id it holds shows which team the button passed on.
    auto* info = ViewOf<game::TeamInfoView>(UIId::TeamInfo);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->TeamId, "team-7");
    ASSERT_TRUE(SettleBackend());
    EXPECT_TRUE(StepUntilClosed(UIId::TeamInfo));
    // Compares the whole list, so a second notice for the same failure would fail as well.
    EXPECT_EQ(NoticeKeys(), std::vector<std::string>{"QueryTeamInfoFailed"});
    logs.Clear();
}

// A row copied whole (as a list copies its first row) keeps a badge of its own: bound to the copy's
// nodes, showing the original's badge until it is given another, leaving the original as it is.
TEST_F(TeamRowsTest, ACopiedRowHasItsOwnBadge) {
    // The row gets its badge before it is copied, so the copy starts with something to show and
    // the test can tell a badge carried over from an empty one.
    auto* row = MakeRow<game::TeamNode>(game::PrefabName::UI_MAIN_TEAM_NODE);
    ASSERT_TRUE(row);
    row->Init(nullptr);
    Quillmark::entry::TeamBaseInfo owls;
    owls.id = "team-7";
    owls.logo = "UI_ICON_TEAM_BADGE_6";
    row->SetTeam(owls);
    auto* badge = row->GetBadgePosRect()->gameObject()->GetComponentInChildren<game::CommonTeamBadge>();
    ASSERT_TRUE(badge);

    engine::GameObject* copy = engine::GameObject::Instantiate(*row->gameObject(), row->transform()->Parent());
    ASSERT_TRUE(copy);
    auto* copied = copy->GetComponentInChildren<game::CommonTeamBadge>(true);
    ASSERT_TRUE(copied) << "the badge is copied with its row";
    // The lookup in the copy must not lead back to the original's component.
    ASSERT_NE(copied, badge);
    ASSERT_TRUE(copied->GetBadgeImg());
    EXPECT_NE(copied->GetBadgeImg(), badge->GetBadgeImg());
    // A different pointer alone is not enough: the image must also hang below the copy. A
    // component copied with its old references would still draw into the original row.
    EXPECT_TRUE(copied->GetBadgeImg()->transform()->IsChildOf(copy->transform()));
    EXPECT_EQ(copied->BadgeName(), "UI_ICON_TEAM_BADGE_6");
    EXPECT_EQ(copied->GetBadgeImg()->SpriteName(), "UI_ICON_TEAM_BADGE_6");
    // The switched-off tap target has to come along with the copy too.
    EXPECT_FALSE(copied->GetRootImg()->RaycastTarget());

    // If the two badges shared an image, this change would show in both rows; the checks below
    // expect badge 2 in the copy and badge 6 still in the original.
    copied->SetBadge("UI_ICON_TEAM_BADGE_2", "UI_ICON_TEAM_BADGE_2");
    EXPECT_EQ(copied->GetBadgeImg()->SpriteName(), "UI_ICON_TEAM_BADGE_2");
    EXPECT_EQ(badge->GetBadgeImg()->SpriteName(), "UI_ICON_TEAM_BADGE_6") << "the original keeps its badge";
}

}  // namespace
}  // namespace homeviews
