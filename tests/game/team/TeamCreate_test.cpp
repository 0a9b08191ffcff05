// The no-team panel's create form as a player fills it: the name and description rules, the price
// and the team the local backend then holds.
#include "game/backend/adapter/BadWordFilter.h"
#include <optional>

#include "game/data/PlayerData.h"
#include "tests/game/team/TeamPageFixture.h"
#include "tests/testkit/OpenTeamParams.h"

namespace teampage {
namespace {

// Fixture that drives the create form by taps and typed text, then reads the outcome from the
// notices, the coin count, the visible panel and the number of create requests in the log.
// OpenCreateForm runs first in each test's work on the page, because it puts the unlock flag, the
// coins and the word list in place before the tab opens. Fill then enters a text, and Create
// presses the button and waits for the backend.
class TeamCreateTest : public TeamPageTest {
protected:
    // The Create tab of a player who may have a team but has none.
    game::TeamPage* OpenCreateForm(int coins) {
        LocalStore::SetBool(PrefKey::UnlockTeam, true);
        LocalStore::SetInt(game::PlayerData::GetPropKey(game::PropType::Coin), coins);
        game::BadWordFilter::GetInstance().UseList("bad\n");
        game::TeamPage* page = OpenTeamTab();
        EXPECT_EQ(Panel(), "no team");
        Tap(page->GetNoTeamCreateTabBtn());
        EXPECT_TRUE(Active(page->GetTeamCreateGo()));
        return page;
    }
    // Typed text is added to what the field holds, so the field is emptied first; otherwise the
    // text of an earlier case would stay in front. The text arrives as key input, which puts the
    // field's character and length rules to work.
    void Fill(engine::InputField* field, const std::string& text) {
        field->SetText("");
        Tap(field);
        Input().TypeText(text);
        app.Step(2);
    }
    // Returns only once the backend has settled. A test that looks at the state during a request
    // must tap the button itself. A failed ASSERT here leaves this helper, not the calling test.
    void Create(game::TeamPage* page) {
        Tap(page->GetTeamCreateBtn());
        ASSERT_TRUE(SettleBackend());
    }
    // Counts by the exact log text, so this string and the request's log line must change
    // together.
    int Creates() { return logs.Count(engine::LogLevel::Info, "### Req_TeamCreate Serialize"); }
    int Coins() { return game::PlayerData::GetPropCount(game::PropType::Coin); }
};

TEST_F(TeamCreateTest, TheFormRefusesShortNamesAndBadWordsWithoutAsking) {
    game::TeamPage* page = OpenCreateForm(500);
    ASSERT_NE(page, nullptr);
    struct Case {
        const char* name;
        std::string desc;
        const char* notice;
        // What both fields hold after the press: a text that is too short stays for the player to
        // complete, while a text with a listed word is emptied.
        const char* nameAfter;
        const char* descAfter;
    };
    // The listed word stands in the middle of the text, so finding it takes a search inside the
    // description. The size check pins the sample to 30 characters.
    const std::string longBad = "we are all bad at this game ok";
    ASSERT_EQ(longBad.size(), 30u);
    const std::vector<Case> cases = {{"A", "", "TeamNameTooShort", "A", ""},
                                     {"Ab", "", "TeamNameTooShort", "Ab", ""},
                                     {"so bad", "", "TeamNameHasBadWord", "", ""},
                                     {"Owls", longBad, "TeamDescHasBadWord", "Owls", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before the typing, so the exact comparison below also covers notices raised by
        // the fields themselves.
        notices.clear();
        Fill(page->GetTeamCreateNameTinput(), c.name);
        Fill(page->GetTeamCreateDescTinput(), c.desc);
        Create(page);
        EXPECT_EQ(notices, (std::vector<std::string>{c.notice}));
        EXPECT_EQ(page->GetTeamCreateNameTinput()->GetText(), c.nameAfter);
        EXPECT_EQ(page->GetTeamCreateDescTinput()->GetText(), c.descAfter);
    }
    // The name takes at most 11 characters and only letters, digits and blanks.
    notices.clear();
    Fill(page->GetTeamCreateNameTinput(), "Owls!");
    EXPECT_EQ(page->GetTeamCreateNameTinput()->GetText(), "Owls");
    EXPECT_EQ(notices, (std::vector<std::string>{"NameCharacterNotSupport"}));
    notices.clear();
    // Of these 14 letters the first 11 stay, "a" to "k". The three that are left out raise one
    // notice together, not one each.
    Fill(page->GetTeamCreateNameTinput(), "abcdefghijklmn");
    EXPECT_EQ(page->GetTeamCreateNameTinput()->GetText(), "abcdefghijk");
    EXPECT_EQ(notices, (std::vector<std::string>{"TeamNameAtLimit 11"})) << "the field tells its limit";
    // At level 9 the minimum level cannot rise above 0: the notice names the next step.
    notices.clear();
    auto* minLevel = page->GetTeamCreateMinLvPosRect()->gameObject()->GetComponentInChildren<game::TeamMinLevelSelector>();
    ASSERT_NE(minLevel, nullptr);
    Tap(minLevel->GetRightBtn());
    EXPECT_EQ(minLevel->GetValue(), 0);
    EXPECT_EQ(notices, (std::vector<std::string>{"TeamMinLevelReachMax 50"}));
    // Covers the whole test: none of the four presses of the create button sent a request or
    // touched the coins.
    EXPECT_EQ(Creates(), 0);
    EXPECT_EQ(Coins(), 500);
}

TEST_F(TeamCreateTest, TwoHundredCoinsBuyTheTeamAndFewerOpenTheShop) {
    // One coin below the price of 200, the nearest amount that must still be refused.
    game::TeamPage* page = OpenCreateForm(199);
    ASSERT_NE(page, nullptr);
    Fill(page->GetTeamCreateNameTinput(), "Owls");
    Create(page);
    EXPECT_TRUE(SettleSwitch());
    EXPECT_EQ(Main()->CurrentTab(), MainView::ShopTab);
    EXPECT_EQ(Creates(), 0);
    EXPECT_EQ(Coins(), 199);

    // Only the coins change here. The name is not typed again, so the second press succeeds only
    // if the page kept "Owls" across the tab switch.
    LocalStore::SetInt(game::PlayerData::GetPropKey(game::PropType::Coin), 200);
    Input().ClickAt(CentreOf(Main()->GetTabNodeRect(MainView::TeamTab)));
    ASSERT_TRUE(SettleSwitch());
    ASSERT_TRUE(Active(page->GetTeamCreateGo())) << "the form keeps its tab and its name";
    Create(page);
    EXPECT_EQ(Creates(), 1);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Panel(), "team");
    ASSERT_FALSE(Helper().TeamId().empty());
    // Asks the backend for the record, so the name checked below is the stored one and not a local
    // copy.
    auto info = Quillmark::QuillmarkSdk::TeamQueryInfo(Helper().TeamId());
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return info->IsDone(); }));
    ASSERT_TRUE(info->Record() && info->Record()->team);
    EXPECT_EQ(info->Record()->team->name.value_or(""), "Owls");
}

TEST_F(TeamCreateTest, ARefusedCreateGivesTheCoinsBackAndSaysWhy) {
    // Bob's team holds the name "Owls" (names compare without letter case).
    auto bobs = Quillmark::QuillmarkSdk::TeamCreate(bob, testkit::OpenTeamParams("OWLS", "UI_ICON_TEAM_BADGE_1"));
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return bobs->IsDone(); }));
    ASSERT_TRUE(bobs->Record() && bobs->Record()->code == 200);
    game::TeamPage* page = OpenCreateForm(500);
    ASSERT_NE(page, nullptr);
    struct Case {
        const char* name;
        // Without a script the backend answers by its own rules; with one, the next create reply
        // is replaced.
        std::optional<server::LocalServer::Script> script;
        const char* notice;
    };
    // The first row meets the real name clash with Bob's team. The other two use a free name, so
    // only the scripted reply can make them fail.
    const std::vector<Case> cases = {
        {"Owls", std::nullopt, "TeamCreateNameTaken"},
        {"Larks", server::LocalServer::Script{.Code = 2010}, "TeamCreateFailed"},
        {"Larks", server::LocalServer::Script{.Drop = true}, "NoInternetPop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        notices.clear();
        if (c.script) local->ScriptNextReply("v1/createTeam", *c.script);
        Fill(page->GetTeamCreateNameTinput(), c.name);
        Create(page);
        // The backend may settle before the page has handled the answer, so the notice is awaited
        // separately.
        ASSERT_TRUE(testkit::StepUntil(app, [&] { return !notices.empty(); })) << "the create's task ends after the answer";
        app.Step();
        // The coins are not reset between rows: a price that was kept would show as 300 here and
        // carry into the next row.
        EXPECT_EQ(Coins(), 500) << "the held price came back";
        EXPECT_EQ(notices, (std::vector<std::string>{c.notice}));
        EXPECT_EQ(Panel(), "no team");
    }
    EXPECT_TRUE(Helper().TeamId().empty());
}

TEST_F(TeamCreateTest, AnAnswerThatThePlayerIsInATeamShowsThatTeamAndCostsNothing) {
    // Ann joined Bob's team on another device: this one still knows no team.
    auto bobs = Quillmark::QuillmarkSdk::TeamCreate(bob, testkit::OpenTeamParams("Bees", "UI_ICON_TEAM_BADGE_1"));
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return bobs->IsDone(); }));
    ASSERT_TRUE(bobs->Record() && bobs->Record()->team && bobs->Record()->team->id);
    // The join goes straight to the SDK, past the adapter, which is why OpenCreateForm still finds
    // the "no team" panel.
    auto join = Quillmark::QuillmarkSdk::TeamJoin(ann, *bobs->Record()->team->id);
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return join->IsDone(); }));
    game::TeamPage* page = OpenCreateForm(500);
    ASSERT_NE(page, nullptr);
    notices.clear();
    Fill(page->GetTeamCreateNameTinput(), "Owls");
    Create(page);
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return !notices.empty(); }));
    app.Step();
    EXPECT_EQ(Coins(), 500);
    EXPECT_EQ(Panel(), "team");
    EXPECT_EQ(Helper().TeamName(), "Bees");
    EXPECT_EQ(notices, (std::vector<std::string>{"TeamCreateAlreadyMember Bees"}));
}

TEST_F(TeamCreateTest, ThePriceIsHeldWhileTheRequestRuns) {
    game::TeamPage* page = OpenCreateForm(250);
    ASSERT_NE(page, nullptr);
    Fill(page->GetTeamCreateNameTinput(), "Owls");
    // The delay keeps the request open while the next checks run; it has to be scripted before the
    // tap.
    local->ScriptNextReply("v1/createTeam", {.Delay = std::chrono::milliseconds(300)});
    Tap(page->GetTeamCreateBtn());
    // 250 - 200 = 50, read directly after the tap with no step in between. Taking 100 more must
    // then fail, though the 250 coins from before the tap would have covered it.
    EXPECT_EQ(Coins(), 50);
    EXPECT_FALSE(game::PlayerData::AddProp(game::PropType::Coin, -100, game::RewardReason::None))
        << "the held coins cannot be spent meanwhile";
    ASSERT_TRUE(SettleBackend());
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return Panel() == "team"; }));
    app.Step(2);
    // Still 50 after success: the held price is neither given back (250) nor taken a second time.
    EXPECT_EQ(Coins(), 50);
}

}  // namespace
}  // namespace teampage
