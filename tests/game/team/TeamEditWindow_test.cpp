// The team edit window as the leader uses it: it opens with the team's badge, name, description
// and both selectors; the selectors step with their buttons (the minimum level up to the player's
// own level); typing keeps to the description's characters and length; saving sends a changed
// team to the local backend and closes the window whatever the answer.
#include "engine/core/Log.h"
#include "game/data/LocalStore.h"
#include "game/team/TeamEditWindowView.h"
#include "tests/game/team/TeamFixture.h"

namespace homeviews {
namespace {

using game::LocalStore;
using game::PrefKey;
using game::UIId;

// Node paths inside the window: the field is what gets tapped and typed into, and its text child
// is what the checks read.
constexpr const char* Field = "main_rect/desc_tinput";
constexpr const char* FieldText = "main_rect/desc_tinput/desc_text";

// Fixture that works the edit window on a team Ann has created through the adapter. A test makes
// the team with LeadTeam, may change the returned record directly, and then opens the window,
// which takes its values from that record. Results are read on three sides: the window's own
// labels, the log count of edit requests, and the team as the backend returns it.
class TeamEditWindowTest : public TeamWindowTest {
protected:
    TeamEditWindowTest() {
        // Each key gets a different text, so a label filled from the wrong key fails the
        // comparison.
        UseTexts({{"TeamEditTittle", "Edit"}, {"CreateTeamBadgeDesc", "Badge"}, {"CreateTeamNameDesc", "Name"},
                  {"CreateTeamDescDesc", "About"}, {"CreateTeamDescInputDesc", "Say hi"}, {"CreateTeamStatusDesc", "Type"},
                  {"CreateTeamMinLvDesc", "Min"}, {"TeamEditSaveBtn", "Save"}, {"TeamStatusPublic", "Open"},
                  {"TeamStatusPrivate", "Closed"}});
        // The list mixes a CRLF line end with an entry that has a trailing comma; the saving test
        // needs "bad" to be read from it as a plain word.
        assets->RegisterBytes("BlackListSym", "bad\r\nzz,\n");
        // Level 9 lies below 50, the first step of the minimum level. Tests that need more raise
        // it before they open the window.
        LocalStore::SetInt(PrefKey::CurLevel, 9);
    }

    // Ann leads a team of her own, which the adapter holds as the player's team.
    std::shared_ptr<Team> LeadTeam(const std::string& name, const std::string& logo, const std::string& description,
                                   int status) {
        // The team starts with a minimum level of 0. The result is the adapter's own record, so a
        // later change to it shows in the window at the next opening. A failed EXPECT does not
        // stop the test, so callers check the pointer.
        Helper().CreateTeam(logo, name, description, status, 0, "", false);
        EXPECT_TRUE(SettleBackend());
        return Helper().GetMyTeamData();
    }
    bool OpenEdit() { return OpenWindow(UIId::TeamEdit, {}); }
    game::TeamEditWindowView* View() { return ViewOf<game::TeamEditWindowView>(UIId::TeamEdit); }
    template <class TSelector>
    void Press(TSelector* selector, const std::string& presses) {
        for (char p : presses) Tap((p == 'R' ? selector->GetRightBtn() : selector->GetLeftBtn())->gameObject());
    }
    static std::string Shown(game::HorizonSelectorViewRefs* selector) { return selector->GetValueTmpu()->GetText(); }
    void Type(const std::string& typed) {
        Tap(UIId::TeamEdit, Field);
        Input().TypeText(typed);
        app.Step(2);
    }
    // The count may be larger than the text: further backspaces on an empty field change nothing,
    // so Erase(20) empties any of the short descriptions used here.
    void Erase(int count) {
        Tap(UIId::TeamEdit, Field);
        for (int i = 0; i < count; ++i) Input().TapKey(engine::Key::Backspace);
        app.Step(2);
    }
    void Save() { Tap(UIId::TeamEdit, "main_rect/save_btn"); }
    // Rests on the exact log text. The capture belongs to the fixture, which is built anew for
    // each test, so the count starts at zero.
    int Edits() { return capture.Count(engine::LogLevel::Info, "### Req_TeamEdit Serialize"); }
    // The team as the backend holds it now.
    std::shared_ptr<Team> ServerTeam(const std::string& id) {
        // The answer is read from the temporary team record, not from GetMyTeamData, so local
        // values cannot stand in for what the backend stored.
        Helper().QueryTeamInfo(id, false);
        EXPECT_TRUE(SettleBackend());
        return Helper().GetTempTeamData();
    }

    engine::LogCapture capture;
};

TEST_F(TeamEditWindowTest, OpensWithTheTeamsBadgeNameDescriptionAndSettings) {
    auto team = LeadTeam("<b>Owls</b>", "UI_ICON_TEAM_BADGE_4", "We hoot", 2);
    ASSERT_TRUE(team);
    // Set on the record after creation and above the player's level 9: opening shows the stored
    // minimum as it is, without lowering it.
    team->minJoinLevel = 50;
    ASSERT_TRUE(OpenEdit());
    const std::vector<std::pair<std::string, std::string>> labels = {
        {"main_rect/tittle/tittle_tmpu", "Edit"}, {"main_rect/team_logo_desc_tmpu", "Badge"},
        {"main_rect/team_name_desc_tmpu", "Name"}, {"main_rect/team_desc_desc_tmpu", "About"},
        {"main_rect/desc_tinput/team_desc_input_desc_tmpu", "Say hi"}, {"main_rect/team_status_desc_tmpu", "Type"},
        {"main_rect/team_min_lv_desc_tmpu", "Min"}, {"main_rect/save_btn/save_tmpu", "Save"}};
    for (const auto& [path, text] : labels) EXPECT_EQ(Label(UIId::TeamEdit, path), text) << path;
    EXPECT_EQ(View()->GetBadge()->GetBadgeImg()->SpriteName(), "UI_ICON_TEAM_BADGE_4");
    EXPECT_EQ(Displayed(UIId::TeamEdit, "main_rect/team_name_tmpu"), "<b>Owls</b>") << "another player's name, never markup";
    EXPECT_EQ(Label(UIId::TeamEdit, FieldText), "We hoot");
    EXPECT_EQ(Shown(View()->GetStatusSelector()), "Closed");
    EXPECT_EQ(View()->GetStatusSelector()->GetValue(), 2);
    EXPECT_EQ(Shown(View()->GetMinLevelSelector()), "50");
    EXPECT_TRUE(notices.empty());

    // A status without a text keeps the label as it was, with the value as stored.
    Tap(UIId::TeamEdit, "main_rect/close_btn");
    ASSERT_TRUE(StepUntilClosed(UIId::TeamEdit));
    // Changed while the window is closed, since the values are taken at opening. "Closed" below is
    // left from the first opening with status 2, so this part depends on the one before it.
    team->status = 3;
    ASSERT_TRUE(OpenEdit());
    EXPECT_EQ(View()->GetStatusSelector()->GetValue(), 3);
    EXPECT_EQ(Shown(View()->GetStatusSelector()), "Closed");
}

TEST_F(TeamEditWindowTest, SelectorsStepWithTheirButtonsUpToThePlayersLevel) {
    auto team = LeadTeam("Owls", "UI_ICON_TEAM_BADGE_1", "", 1);
    ASSERT_TRUE(team);
    struct Case {
        int level;
        // May lie above the player's level, as in the rows with 300 at level 250.
        int storedMin;
        int storedStatus;
        const char* minPresses;
        const char* statusPresses;
        std::string shownMin;  // after opening
        int min;
        int status;
        // The arguments of each expected notice, one inner list per notice, in order.
        std::vector<std::vector<std::string>> notices;
    };
    // The minimum moves in steps of 50 and stops at the player's level. At level 120, "RRR" goes
    // 0, 50, 100; the third press would need 150, so the value stays at 100 and the notice names
    // 150. A stored 300 at level 250 drops to 250 with either button, but only the right one
    // raises a notice. To the left, 0 is the end. The status goes round between 1 and 2 in both
    // directions.
    const std::vector<Case> cases = {
        {1, 0, 1, "R", "", "0", 0, 1, {{"50"}}},
        {49, 0, 1, "RL", "", "0", 0, 1, {{"50"}}},
        {120, 0, 1, "RR", "", "0", 100, 1, {}},
        {120, 0, 1, "RRR", "", "0", 100, 1, {{"150"}}},
        {120, 0, 1, "L", "", "0", 0, 1, {}},
        {250, 300, 1, "", "", "300", 300, 1, {}},
        {250, 300, 1, "R", "", "300", 250, 1, {{"300"}}},
        {250, 300, 1, "L", "", "300", 250, 1, {}},
        {30, 0, 2, "", "R", "0", 0, 1, {}},
        {30, 0, 1, "", "L", "0", 0, 2, {}},
        {30, 0, 1, "", "RR", "0", 0, 1, {}},
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.level) + "/" + std::to_string(c.storedMin) + " " + c.minPresses + "|" +
                                 c.statusPresses;
        // Level, minimum and status must all be set before the window opens, and the notices
        // cleared, so that no row sees the values of the one before.
        LocalStore::SetInt(PrefKey::CurLevel, c.level);
        team->minJoinLevel = c.storedMin;
        team->status = c.storedStatus;
        notices.clear();
        ASSERT_TRUE(OpenEdit()) << name;
        EXPECT_EQ(Shown(View()->GetMinLevelSelector()), c.shownMin) << name;
        Press(View()->GetMinLevelSelector(), c.minPresses);
        Press(View()->GetStatusSelector(), c.statusPresses);
        EXPECT_EQ(View()->GetMinLevelSelector()->GetValue(), c.min) << name;
        EXPECT_EQ(Shown(View()->GetMinLevelSelector()), std::to_string(c.min)) << name;
        EXPECT_EQ(View()->GetStatusSelector()->GetValue(), c.status) << name;
        EXPECT_EQ(Shown(View()->GetStatusSelector()), c.status == 1 ? "Open" : "Closed") << name;
        std::vector<std::vector<std::string>> shown;
        // Key and position are the same for every notice of this test and are checked here; only
        // the arguments are collected for the comparison with the row.
        for (const Notice& n : notices) {
            EXPECT_EQ(n.Key, "TeamMinLevelReachMax") << name;
            EXPECT_EQ(n.At, nullptr) << name;
            shown.push_back(n.Args);
        }
        EXPECT_EQ(shown, c.notices) << name;
        // Closes without saving, so the next row opens the window afresh on its own values.
        Tap(UIId::TeamEdit, "main_rect/close_btn");
        ASSERT_TRUE(StepUntilClosed(UIId::TeamEdit)) << name;
    }
    EXPECT_EQ(Edits(), 0) << "closing sends nothing";
}

TEST_F(TeamEditWindowTest, TypingKeepsToTheAllowedCharactersAndThirtyOfThem) {
    ASSERT_TRUE(LeadTeam("Owls", "UI_ICON_TEAM_BADGE_1", "", 1));
    ASSERT_TRUE(OpenEdit());
    // Kept for the comparison below: a refused character puts its notice at the field itself.
    engine::Transform* field = Node(UIId::TeamEdit, Field)->transform();

    // A hex escape in C++ runs on over every hex digit that follows. The "t" ends the one before
    // it; a letter from a to f in that place would be swallowed.
    Type("Hoot <3 @home!\xF0\x9F\xA6\x89 \xC3\xA9t\xC3\xA9");  // an owl goes, the accented letters stay
    EXPECT_EQ(Label(UIId::TeamEdit, FieldText), "Hoot <3 @home! \xC3\xA9t\xC3\xA9");
    EXPECT_EQ(notices, (std::vector<Notice>{{"NameCharacterNotSupport", field, {}}}));

    notices.clear();
    // The text left by the first part has 18 characters, so 20 backspaces empty the field.
    Erase(20);
    Type(std::string(31, 'a'));
    EXPECT_EQ(Label(UIId::TeamEdit, FieldText), std::string(30, 'a')) << "the 31st character is not taken";
    // Reaching the limit is silent here, unlike the name field of the create form, which raises a
    // notice.
    EXPECT_TRUE(notices.empty());
}

TEST_F(TeamEditWindowTest, SavingSendsOnlyAChangeAndRefusesABadWord) {
    auto team = LeadTeam("Owls", "UI_ICON_TEAM_BADGE_3", "We hoot", 1);
    ASSERT_TRUE(team);
    const std::string id = team->id.value_or("");

    // Nothing changed: the window closes without a request.
    ASSERT_TRUE(OpenEdit());
    Save();
    EXPECT_TRUE(StepUntilClosed(UIId::TeamEdit));
    EXPECT_EQ(Edits(), 0);

    // A listed word: the field empties, the notice stands at the save button, the window stays.
    ASSERT_TRUE(OpenEdit());
    // Exactly the seven characters of "We hoot". The dots typed next must not hide the listed word
    // from the filter.
    Erase(7);
    Type("so b.a.d");
    // Taken after the typing, whose taps may count too, so the difference belongs to the save
    // button alone.
    const int taps = feedbacks;
    Save();
    EXPECT_EQ(feedbacks, taps + 1);
    EXPECT_EQ(notices, (std::vector<Notice>{{"TeamDescHasBadWord", Node(UIId::TeamEdit, "main_rect/save_btn")->transform(), {}}}));
    EXPECT_EQ(Label(UIId::TeamEdit, FieldText), "");
    // Gives the window 30 steps in which a wrongly started close would show.
    app.Step(30);
    EXPECT_TRUE(IsOpen(UIId::TeamEdit));
    EXPECT_EQ(Edits(), 0);

    // The emptied description differs from the stored one: it is sent, with the team's badge.
    Save();
    ASSERT_TRUE(SettleBackend());
    EXPECT_TRUE(StepUntilClosed(UIId::TeamEdit));
    EXPECT_EQ(Edits(), 1);
    auto stored = ServerTeam(id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->description.value_or("?"), "");
    EXPECT_EQ(stored->logo, "UI_ICON_TEAM_BADGE_3");

    // A team record without a description counts it as empty: saving the empty field sends nothing.
    Helper().GetMyTeamData()->description.reset();
    ASSERT_TRUE(OpenEdit());
    Save();
    EXPECT_TRUE(StepUntilClosed(UIId::TeamEdit));
    EXPECT_EQ(Edits(), 1);
}

TEST_F(TeamEditWindowTest, ASaveClosesTheWindowWhateverTheBackendAnswers) {
    auto team = LeadTeam("Owls", "UI_ICON_TEAM_BADGE_3", "We hoot", 1);
    ASSERT_TRUE(team);
    const std::string id = team->id.value_or("");
    // Level 60 allows a minimum of 50 but not 100.
    LocalStore::SetInt(PrefKey::CurLevel, 60);
    struct Case {
        const char* name;
        std::optional<int> scripted;
        std::string typed;
        std::string stored;  // at the backend afterwards
    };
    // The order matters, as the second row starts from what the first one stored. There the
    // minimum stays at 50, because 100 is above level 60, and the status button goes from 2 back
    // to 1. The refused edit thus carries status 1, and the stored 2 proves that it was not taken
    // over.
    const std::vector<Case> cases = {
        {"accepted", std::nullopt, "Night owls", "Night owls"},
        {"refused", 2010, "Day owls", "Night owls"},
    };
    for (const Case& c : cases) {
        if (c.scripted) local->ScriptNextReply("v1/editTeam", {.Code = *c.scripted});
        ASSERT_TRUE(OpenEdit()) << c.name;
        Erase(20);
        Type(c.typed);
        Tap(View()->GetMinLevelSelector()->GetRightBtn()->gameObject());
        Tap(View()->GetStatusSelector()->GetRightBtn()->gameObject());
        // The requests add up over the rows, so each row compares with its own starting count.
        const int edits = Edits();
        Save();
        ASSERT_TRUE(SettleBackend()) << c.name;
        EXPECT_TRUE(StepUntilClosed(UIId::TeamEdit)) << c.name;
        EXPECT_EQ(Edits(), edits + 1) << c.name;
        auto stored = ServerTeam(id);
        ASSERT_TRUE(stored) << c.name;
        EXPECT_EQ(stored->description.value_or(""), c.stored) << c.name;
        EXPECT_EQ(stored->status, 2) << c.name;
        EXPECT_EQ(stored->minJoinLevel, 50) << c.name;
    }
}

TEST_F(TeamEditWindowTest, TheBackendRefusesTheEditOfAPlainMember) {
    auto team = LeadTeam("Owls", "UI_ICON_TEAM_BADGE_3", "We hoot", 1);
    ASSERT_TRUE(team);
    const std::string id = team->id.value_or("");
    // From here the adapter acts as Bob, and after the join its own team record is Ann's team seen
    // by a plain member.
    Helper().SetUserId(bob);
    Helper().JoinTeam(id, false);
    ASSERT_TRUE(SettleBackend());
    ASSERT_TRUE(Helper().GetMyTeamData());
    ASSERT_EQ(Helper().GetMyTeamData()->id, id);

    // The window opens and sends for a plain member too, so it is the backend that turns the edit
    // down.
    ASSERT_TRUE(OpenEdit());
    Erase(20);
    Type("Bob was here");
    Save();
    ASSERT_TRUE(SettleBackend());
    EXPECT_TRUE(StepUntilClosed(UIId::TeamEdit));
    EXPECT_EQ(Edits(), 1) << "the request went out";
    EXPECT_EQ(ServerTeam(id)->description.value_or(""), "We hoot");
    // The backend's copy was checked just before; this is the adapter's own record, which must not
    // keep the text Bob typed.
    EXPECT_EQ(Helper().GetMyTeamData()->description.value_or(""), "We hoot") << "the refused values are given back";
}

}  // namespace
}  // namespace homeviews
