// The change-team window as a player uses it: opened with the player's team and the one asked
// for, it shows both side by side; taps on confirm join the new team at the local backend and
// close it once the join has ended, taps on close, cancel and the background only close it.
#include "engine/core/Log.h"
#include "engine/crypto/Md5.h"
#include "game/team/CommonTeamBadge.h"
#include "tests/game/team/TeamFixture.h"

namespace homeviews {
namespace {

using game::UIId;

// Path prefix of both teams' badges, names and captions. It is a plain pointer, so it has to
// become a std::string before a literal can be added to it.
constexpr const char* Pair = "main_rect/change_team_rect/";

class ChangeTeamConfirmWindowTest : public TeamWindowTest {
protected:
    // The texts are set before a test opens the window, so the labels can be compared with fixed
    // words instead of the game's own translations.
    ChangeTeamConfirmWindowTest() {
        UseTexts({{"ChangeTeamConfirmTittle", "Change team"}, {"ChangeTeamConfirmDesc", "Leave yours?"},
                  {"ChangeTeamCurDesc", "Now"}, {"ChangeTeamNewDesc", "Next"}, {"ChangeTeamConfirm", "Change"},
                  {"ChangeTeamCancel", "Cancel"}, {"ChangeTeamConfirmDesc2", "Points stay"}});
    }

    // True once the window was accepted and is no longer busy. A refused opening returns early,
    // because there may be no controller to ask then; taps in the tests wait for this result.
    bool OpenWith(engine::Args args) {
        if (!Windows().Open(UIId::ChangeTeamConfirm, std::move(args))) return false;
        return StepWhile([&] { return Windows().GetCtrl(UIId::ChangeTeamConfirm)->IsBusy; }, 3);
    }
    // The window takes the teams by position: the player's current team first, the new one second.
    static engine::Value Of(const std::shared_ptr<Team>& team) { return engine::Value::Payload<Team>(team); }
    engine::RectTransform* RectOf(const std::string& path) {
        engine::GameObject* node = Node(UIId::ChangeTeamConfirm, Pair + path);
        return node ? engine::RectTransform::Of(node->transform()) : nullptr;
    }
    // Looks for the badge below its anchor node. A missing node, badge or picture gives a text
    // that matches no sprite, so the comparison fails with a readable message instead of a null
    // access.
    std::string BadgeSprite(const std::string& pos) {
        engine::RectTransform* at = RectOf(pos);
        auto* badge = at ? at->gameObject()->GetComponentInChildren<game::CommonTeamBadge>() : nullptr;
        return badge && badge->GetBadgeImg() ? badge->GetBadgeImg()->SpriteName() : "<no badge>";
    }
    // What a label shows, its markup read.
    std::string Displayed(const std::string& path) {
        std::string shown;
        for (const engine::TextRun& run : engine::ParseRichText(Label(UIId::ChangeTeamConfirm, Pair + path), {})) shown += run.Text;
        return shown;
    }
    // Counts the log lines written when a join request is serialized. The capture keeps them for
    // the whole test, so callers compare with a count taken earlier.
    int Joins() { return capture.Count(engine::LogLevel::Info, "### Req_TeamJoin Serialize"); }

    engine::LogCapture capture;
};

TEST_F(ChangeTeamConfirmWindowTest, ShowsBothTeamsSideBySideWithTheirTextsAndLiteralNames) {
    auto ants = MakeTeam(ann, "Ants", "UI_ICON_TEAM_BADGE_2");
    const std::string longName = "<b>Wide Wide Wide Wide Wide</b>";  // the backend takes 32 characters
    auto bees = MakeTeam(bob, longName, "UI_ICON_TEAM_BADGE_5");
    ASSERT_TRUE(ants && bees);
    // With its tags the name has 31 characters. Were it shortened on the way, the checks of width
    // and markup below would test another name.
    ASSERT_EQ(bees->name, longName);
    ASSERT_TRUE(OpenWith({Of(ants), Of(bees)}));

    const std::vector<std::pair<std::string, std::string>> texts = {
        {"main_rect/tittle/tittle_tmpu", "Change team"}, {"main_rect/desc_tmpu", "Leave yours?"},
        {std::string(Pair) + "cur_team_desc_tmpu", "Now"}, {std::string(Pair) + "new_team_desc_tmpu", "Next"},
        {"main_rect/confirm_btn/confirm_tmpu", "Change"}, {"main_rect/cancel_btn/cancel_tmpu", "Cancel"},
        {"main_rect/desc_2_tmpu", "Points stay"}};
    for (const auto& [path, text] : texts) EXPECT_EQ(Label(UIId::ChangeTeamConfirm, path), text) << path;

    EXPECT_EQ(BadgeSprite("cur_badge_pos_rect"), "UI_ICON_TEAM_BADGE_2");
    EXPECT_EQ(BadgeSprite("new_badge_pos_rect"), "UI_ICON_TEAM_BADGE_5");

    // A name from another player shows as written, never as markup.
    std::string shown;
    for (const engine::TextRun& run : engine::ParseRichText(Label(UIId::ChangeTeamConfirm, std::string(Pair) + "new_team_tmpu"), {})) {
        shown += run.Text;
        // No run may be bold and the runs together must give the tags back as characters; a label
        // that took the name as markup would fail both.
        EXPECT_FALSE(run.Style.Bold);
    }
    EXPECT_EQ(shown, longName);

    // Each label is as wide as its name; badge and name stand 5 apart about the common anchor.
    float widths[2] = {};
    int i = 0;
    for (const char* side : {"cur", "new"}) {
        engine::RectTransform* badge = RectOf(std::string(side) + "_badge_pos_rect");
        engine::RectTransform* label = RectOf(std::string(side) + "_team_tmpu");
        ASSERT_TRUE(badge && label) << side;
        auto* text = label->gameObject()->GetComponent<engine::Text>();
        // The badge's size is multiplied by its scale because positions are measured in the
        // parent's units, while Size() leaves the scale out.
        const float b = badge->Size().x * badge->LocalScale().x;
        const float w = label->Size().x;
        // Half of both widths without the gap. With b = 100 and w = 200, h is 150: the badge's
        // centre lies at 50 - 150 = -100 and the label's at 100 + 5 + 100 - 150 = 55, so the edges
        // at -50 and -45 are 5 apart. The pair reaches from -150 to 155, since the gap goes wholly
        // to the right.
        const float h = (b + w) / 2;
        EXPECT_FLOAT_EQ(w, text->PreferredWidth()) << side;
        EXPECT_NEAR(badge->AnchoredPosition().x, b / 2 - h, 1e-3) << side;
        EXPECT_NEAR(label->AnchoredPosition().x, b + 5 + w / 2 - h, 1e-3) << side;
        // The same gap is checked on the screen, where half a unit of rounding is allowed.
        EXPECT_NEAR(label->ScreenRect().XMin() - badge->ScreenRect().XMax(), 5, 0.5) << side;
        widths[i++] = w;
    }
    EXPECT_GT(widths[1], 300) << "the long name widened its label past the template's width";
    EXPECT_LT(widths[0], widths[1]);
}

// Runs the join twice, first with a scripted error code and then with the backend's own answer. In
// both rounds one request goes out and the window closes; the outcome shows only in the team the
// player has afterwards.
TEST_F(ChangeTeamConfirmWindowTest, ConfirmJoinsTheNewTeamOnceAndClosesWhateverTheOutcome) {
    auto ants = MakeTeam(ann, "Ants", "UI_ICON_TEAM_BADGE_1");
    auto bees = MakeTeam(bob, "Bees", "UI_ICON_TEAM_BADGE_3");
    ASSERT_TRUE(ants && bees);
    struct Case {
        const char* name;
        std::optional<int> scripted;
        std::string teamAfter;
    };
    for (const Case& c : {Case{"full", 1006, ants->id.value_or("")}, Case{"joined", std::nullopt, bees->id.value_or("")}}) {
        // The script has to be in place before the tap, as it answers the next join. The second
        // round scripts nothing.
        if (c.scripted) local->ScriptNextReply("v2/joinTeam", {.Code = *c.scripted});
        // Puts the player back in the first team for each round, so the team read at the end is
        // the result of this round's join.
        Helper().SetTeamId(ants->id.value_or(""));
        ASSERT_TRUE(OpenWith({Of(ants), Of(bees)})) << c.name;
        const int joins = Joins();
        const int taps = feedbacks;
        Tap(UIId::ChangeTeamConfirm, "main_rect/confirm_btn");
        EXPECT_EQ(feedbacks, taps + 1) << c.name;
        // The reply is awaited before the closing is checked, because the window stays until the
        // join has ended.
        ASSERT_TRUE(SettleBackend()) << c.name;
        EXPECT_TRUE(StepUntilClosed(UIId::ChangeTeamConfirm)) << c.name;
        EXPECT_EQ(Joins(), joins + 1) << c.name;
        const auto body = local->LastBody("v2/joinTeam");
        ASSERT_TRUE(body) << c.name;
        // The fallback is "?" because an empty search text would be found in any body, and a team
        // without an id would pass unnoticed.
        EXPECT_NE(std::string(body->begin(), body->end()).find(bees->id.value_or("?")), std::string::npos) << c.name;
        EXPECT_EQ(Helper().TeamId(), c.teamAfter) << c.name;
    }
}

// The first opening with two teams fills the window; the second passes one team, which is too few.
// Names and badge then stay those of the first opening, and confirm gives its tap feedback without
// sending a join or closing.
TEST_F(ChangeTeamConfirmWindowTest, OpenedWithOneTeamItKeepsWhatItShowedAndConfirmOnlyClicks) {
    auto ants = MakeTeam(ann, "Ants", "UI_ICON_TEAM_BADGE_1");
    auto bees = MakeTeam(bob, "Bees", "UI_ICON_TEAM_BADGE_3");
    ASSERT_TRUE(ants && bees);
    ASSERT_TRUE(OpenWith({Of(ants), Of(bees)}));
    Tap(UIId::ChangeTeamConfirm, "main_rect/cancel_btn");
    ASSERT_TRUE(StepUntilClosed(UIId::ChangeTeamConfirm));

    ASSERT_TRUE(OpenWith({Of(bees)}));
    // Were the single team taken as the current one, this label would read "Bees".
    EXPECT_EQ(Displayed("cur_team_tmpu"), "Ants");
    EXPECT_EQ(Displayed("new_team_tmpu"), "Bees");
    EXPECT_EQ(BadgeSprite("new_badge_pos_rect"), "UI_ICON_TEAM_BADGE_3");
    const int taps = feedbacks;
    const int joins = Joins();
    Tap(UIId::ChangeTeamConfirm, "main_rect/confirm_btn");
    // Thirty frames, about half a second, leave time for a join or a closing to show itself before
    // both are ruled out.
    app.Step(30);
    EXPECT_EQ(feedbacks, taps + 1);
    EXPECT_EQ(Joins(), joins);
    EXPECT_TRUE(IsOpen(UIId::ChangeTeamConfirm));
}

TEST_F(ChangeTeamConfirmWindowTest, CloseCancelAndTheBackgroundCloseItWithoutAJoin) {
    auto ants = MakeTeam(ann, "Ants", "UI_ICON_TEAM_BADGE_1");
    auto bees = MakeTeam(bob, "Bees", "UI_ICON_TEAM_BADGE_3");
    ASSERT_TRUE(ants && bees);
    // The feedback is the number of tap signals expected: 1 for a button, 0 for the background,
    // which closes the window silently.
    struct Case {
        const char* name;
        std::function<void()> act;
        int feedback;
    };
    const std::vector<Case> cases = {
        {"close", [&] { Tap(UIId::ChangeTeamConfirm, "main_rect/close_btn"); }, 1},
        {"cancel", [&] { Tap(UIId::ChangeTeamConfirm, "main_rect/cancel_btn"); }, 1},
        {"background", [&] { TapAt({20, 20}); }, 0},
    };
    // Counted once before the three rounds, so the comparison at the end covers all of them
    // together.
    const int joins = Joins();
    for (const Case& c : cases) {
        ASSERT_TRUE(OpenWith({Of(ants), Of(bees)})) << c.name;
        const int taps = feedbacks;
        c.act();
        EXPECT_TRUE(StepUntilClosed(UIId::ChangeTeamConfirm)) << c.name;
        EXPECT_EQ(feedbacks, taps + c.feedback) << c.name;
    }
    EXPECT_EQ(Joins(), joins);
}

}  // namespace
}  // namespace homeviews
