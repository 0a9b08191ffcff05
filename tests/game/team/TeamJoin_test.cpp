// The no-team panel's join side as a player uses it: the recommended teams, the search by name and
// its cancel panel, a row leading to the team info window where the player joins.
#include <algorithm>
#include <set>

#include "game/backend/adapter/BadWordFilter.h"
#include "game/team/TeamInfoWindowView.h"
#include "tests/game/team/TeamPageFixture.h"
#include "tests/testkit/OpenTeamParams.h"

namespace teampage {
namespace {

// Drives the page by taps and typed text and judges it in two ways: by what the rows show and by
// how many requests the adapter logged. The helpers settle the list before they return, so a test
// can read it at once.
class TeamJoinTest : public TeamPageTest {
protected:
    TeamJoinTest() {
        LocalStore::SetBool(PrefKey::UnlockTeam, true);
        // The filter holds the single word "bad", which the typed "so bad" contains.
        game::BadWordFilter::GetInstance().UseList("bad\n");
    }
    // Another player of the backend leads a public team of that name.
    void AddTeam(const std::string& name) {
        // Each team gets a new user as its leader, so any number of teams can be added without
        // touching Ann's own membership.
        const std::string leader =
            local->Backend().AddUser({.Uid = "", .Country = "DE", .Record = {{"Name", "L" + name}, {"CurLevel", 5}}});
        auto task = Quillmark::QuillmarkSdk::TeamCreate(leader, testkit::OpenTeamParams(name, "UI_ICON_TEAM_BADGE_2"));
        ASSERT_TRUE(testkit::StepUntil(app, [&] { return task->IsDone(); }));
        ASSERT_TRUE(task->Record() && task->Record()->code == 200) << name;
    }
    // The list has come in: the loading mark has gone and the backend has nothing left to answer.
    bool ListSettled() {
        // Both conditions are needed: the mark tells what the page shows, the task count what the
        // adapter still has under way. False when either does not end in time.
        return testkit::StepUntil(app, [this] {
            return !Active(Page()->GetRecommendTeamShowSyncGo()) && Helper().RunningTaskCount() == 0;
        }) && SettleBackend();
    }
    game::TeamPage* OpenJoinPanel() {
        game::TeamPage* page = OpenTeamTab();
        // EXPECT, because a function that returns a value cannot use ASSERT; the page is handed
        // back even if the list did not settle.
        EXPECT_TRUE(ListSettled());
        return page;
    }
    void Search(game::TeamPage* page, const std::string& text) {
        // The old text is removed directly, but the new one is typed through the focused input, so
        // the field's own check of characters runs as it does for a player.
        page->GetTeamSearchTinput()->SetText("");
        Tap(page->GetTeamSearchTinput());
        Input().TypeText(text);
        app.Step(2);
        Tap(page->GetTeamSearchBtn());
        ASSERT_TRUE(ListSettled());
    }
    // These counts run over the whole log and grow through a test, so a test compares them with
    // the total expected so far.
    int Recommendations() { return logs.Count(engine::LogLevel::Info, "### Req_TeamQuery Serialize"); }
    int Searches() { return logs.Count(engine::LogLevel::Info, "### Req_TeamSearch Serialize"); }
    // The names the list's rows show, top to bottom; only rows that are shown.
    static std::vector<std::string> ShownNames(game::TeamPage* page) {
        // Entries out of view have a null row and are passed over, so the result can be shorter
        // than TeamEntries().
        std::vector<std::string> names;
        for (const auto& entry : page->TeamEntries())
            if (entry->row && Active(entry->row))
                names.push_back(engine::RunsToDisplayedText(engine::ParseRichText(entry->row->GetNameTmpu()->GetText(), {})));
        return names;
    }
};

TEST_F(TeamJoinTest, TenRecommendedTeamsStackAndOnlyTheRowsInViewHoldWidgets) {
    for (int i = 0; i < 10; ++i) AddTeam("Team" + std::to_string(i));
    game::TeamPage* page = OpenJoinPanel();
    ASSERT_EQ(Panel(), "no team");
    ASSERT_EQ(page->TeamEntries().size(), 10u);
    EXPECT_TRUE(Active(page->GetTeamRecommendDescTmpu()));
    EXPECT_FALSE(Active(page->GetRecommendTeamShowSyncGo()));
    const float row = page->TeamRowSize().y;
    ASSERT_EQ(row, 120.0f) << "the row template's height";
    auto* content = engine::RectTransform::Of(page->GetRecommendTeamContentRect()->transform());
    // Nine gaps of 10, ten rows of 120 and 30 of margin make 1320.
    EXPECT_FLOAT_EQ(content->Size().y, 9 * 10 + 10 * row + 30);
    // A row and its gap take 130, after a margin of 15. The last row starts at -1185 and ends at
    // -1305, which leaves the other 15 below it.
    for (std::size_t i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(page->TeamEntries()[i]->position.y, -(15 + 130.0f * i)) << i;
    // The list's view starts below the caption and its line.
    auto* view = engine::RectTransform::Of(page->GetRecommendTeamSr()->transform());
    const float viewHeight = view->Size().y;
    EXPECT_FLOAT_EQ(viewHeight, engine::RectTransform::Of(page->GetTeamRecommendRect()->transform())->Size().y - 60);
    // A row counts when its bottom edge is below the view's top and its top edge above the view's
    // bottom; merely touching is not enough. Scrolled by 200, row 0 ends 65 above the view and is
    // out, while row 1 reaches 65 into it.
    const auto rowsInView = [&](float scrolled) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < 10; ++i)
            if (scrolled - 15 - 130.0f * i - row < 0 && scrolled - 15 - 130.0f * i > -viewHeight) ++n;
        return n;
    };
    const std::size_t first = rowsInView(0);
    // If all ten rows fitted the view, the test would say nothing about rows without widgets.
    ASSERT_LT(first, 10u);
    EXPECT_EQ(ShownNames(page).size(), first);
    EXPECT_EQ(ShownNames(page).front(), "Team0");

    // A drag up the list brings the last rows in; the first ones give their widgets back.
    const engine::Vector2 from = CentreOf(view) - engine::Vector2{0, viewHeight / 4};
    Input().Drag(from, from + engine::Vector2{0, viewHeight / 2}, 6);
    app.Step(2);
    // The distance is read back and not assumed to equal the drag, so the expected rows follow
    // from where the list really stands.
    const float scrolled = content->AnchoredPosition().y;
    ASSERT_GT(scrolled, 100.0f);
    std::size_t held = 0;
    for (const auto& entry : page->TeamEntries()) held += entry->row ? 1 : 0;
    EXPECT_EQ(held, rowsInView(scrolled));
    EXPECT_EQ(page->TeamEntries().front()->row, nullptr);
}

TEST_F(TeamJoinTest, APlayerSearchesTapsViewAndJoinsTheTeamFound) {
    AddTeam("Owls");
    AddTeam("Bees");
    game::TeamPage* page = OpenJoinPanel();
    ASSERT_EQ(Panel(), "no team");
    // Too short, a bad word, a sign outside the alphabet.
    struct Case {
        const char* typed;
        const char* notice;
        const char* left;
    };
    // In the third case the sign is refused while typing, which leaves "Ow", and the search then
    // finds that too short: two notices from one attempt. Only the bad word empties the input.
    for (const Case& c : std::vector<Case>{{"Ow", "TeamNameTooShort", "Ow"},
                                           {"so bad", "TeamNameHasBadWord", ""},
                                           {"Ow!", "NameCharacterNotSupport TeamNameTooShort", "Ow"}}) {
        SCOPED_TRACE(c.typed);
        notices.clear();
        Search(page, c.typed);
        std::string shown;
        for (const auto& n : notices) shown += (shown.empty() ? "" : " ") + n;
        EXPECT_EQ(shown, c.notice);
        EXPECT_EQ(page->GetTeamSearchTinput()->GetText(), c.left);
    }
    // All three attempts were stopped before a request was sent.
    EXPECT_EQ(Searches(), 0);

    // Part of the name in lower case is enough to find "Owls", and "Bees" shows that the list was
    // really narrowed.
    Search(page, "owl");
    EXPECT_EQ(Searches(), 1);
    EXPECT_EQ(ShownNames(page), (std::vector<std::string>{"Owls"}));
    EXPECT_FALSE(Active(page->GetTeamRecommendDescTmpu())) << "a search's list has no caption";
    EXPECT_FALSE(Active(page->GetTeamCancelSearchRect()));

    Tap(page->TeamEntries().front()->row->GetViewBtn());
    ASSERT_TRUE(Windows().IsUIOpen(UIId::TeamInfo));
    Wait(1);  // the window slides in
    ASSERT_TRUE(SettleBackend());
    Wait(0.5);  // the team's answer is shown: the player taps join on what is on screen
    auto* info = Windows().GetView<game::TeamInfoWindowView>(UIId::TeamInfo);
    ASSERT_NE(info, nullptr);
    Tap(info->GetJoinBtn());
    ASSERT_TRUE(SettleBackend());
    // The page is looked at only after the info window has closed on the finished join.
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return !Windows().IsUIOpen(UIId::TeamInfo); }));
    app.Step(2);
    EXPECT_EQ(Helper().TeamName(), "Owls");
    EXPECT_EQ(Panel(), "team");
    EXPECT_EQ(engine::RunsToDisplayedText(engine::ParseRichText(page->GetMyTeamNameTmpu()->GetText(), {})), "Owls");
}

TEST_F(TeamJoinTest, AnEmptySearchShowsTheCancelPanelWhoseButtonBringsTheRecommendationsBack) {
    AddTeam("Owls");
    game::TeamPage* page = OpenJoinPanel();
    ASSERT_EQ(ShownNames(page), (std::vector<std::string>{"Owls"}));
    // The one request is that of opening the panel; the counts below build on it.
    ASSERT_EQ(Recommendations(), 1);

    // While a search stands, switching tabs reloads nothing.
    Search(page, "Owl");
    ASSERT_TRUE(page->IsSearching());
    Tap(page->GetNoTeamCreateTabBtn());
    Tap(page->GetNoTeamJoinTabBtn());
    ASSERT_TRUE(ListSettled());
    EXPECT_EQ(Recommendations(), 1);
    EXPECT_FALSE(Active(page->GetTeamRecommendDescTmpu()));

    notices.clear();
    // A search without a result ends the search state by itself, so the cancel panel stands in
    // place of the list and no old rows remain.
    Search(page, "Wolves");
    EXPECT_EQ(notices, (std::vector<std::string>{"SearchTeamEmpty"}));
    EXPECT_FALSE(page->IsSearching());
    EXPECT_TRUE(Active(page->GetTeamCancelSearchRect()));
    EXPECT_FALSE(Active(page->GetTeamRecommendRect()));
    EXPECT_TRUE(page->TeamEntries().empty());

    Tap(page->GetShowRecommendTeamBtn());
    ASSERT_TRUE(ListSettled());
    EXPECT_EQ(Recommendations(), 2);
    EXPECT_FALSE(Active(page->GetTeamCancelSearchRect()));
    EXPECT_TRUE(Active(page->GetTeamRecommendDescTmpu()));
    EXPECT_EQ(ShownNames(page), (std::vector<std::string>{"Owls"}));

    // The clear mark empties the input and leaves the list for the cancel panel.
    Search(page, "Owl");
    // Clearing the input does not bring the recommendations back; as after an empty search, that
    // takes the button on the cancel panel.
    Tap(page->GetTeamSearchCancelGo()->transform());
    EXPECT_EQ(page->GetTeamSearchTinput()->GetText(), "");
    EXPECT_FALSE(page->IsSearching());
    EXPECT_TRUE(Active(page->GetTeamCancelSearchRect()));
}

TEST_F(TeamJoinTest, EachSwitchToCreatePicksAPlainBadgeAndTheButtonCentresItsPrice) {
    game::TeamPage* page = OpenJoinPanel();
    std::set<std::string> seen;
    // Picks may repeat, so the eight rounds ask only for more than one different badge. Going back
    // to the join tab in each round makes the next tap a real switch.
    for (int i = 0; i < 8; ++i) {
        Tap(page->GetNoTeamCreateTabBtn());
        const std::string badge = page->GetCreateBadge()->BadgeName();
        const auto& all = game::ResRef::GetInstance()->AllBadgets;
        auto info = std::find_if(all.begin(), all.end(), [&](const game::BadgeInfo& b) { return b.Name == badge; });
        // Fatal, because the iterator is read on the next line and end() must not be.
        ASSERT_NE(info, all.end()) << badge;
        EXPECT_FALSE(info->IsFlag) << badge;
        seen.insert(badge);
        Tap(page->GetNoTeamJoinTabBtn());
    }
    EXPECT_GT(seen.size(), 1u);

    // Caption, coin and price stand in one line centred on the button, 15 units apart.
    Tap(page->GetNoTeamCreateTabBtn());
    auto rect = [](engine::Component* c) { return engine::RectTransform::Of(c->transform()); };
    auto* caption = rect(page->GetTeamCreateTmpu());
    auto* coin = page->GetTeamCreateCoinRect();
    auto* price = rect(page->GetTeamCreatePriceTmpu());
    EXPECT_EQ(page->GetTeamCreatePriceTmpu()->GetText(), "200");
    // The caption may be scaled down to keep within 200, so its width on screen is its size times
    // its scale. The coin and price are measured unscaled.
    const float cw = caption->Size().x * caption->transform()->LocalScale().x;
    EXPECT_LE(cw, 200.01f);
    EXPECT_FLOAT_EQ(coin->AnchoredPosition().x - caption->AnchoredPosition().x, cw / 2 + 15 + coin->Size().x / 2);
    EXPECT_FLOAT_EQ(price->AnchoredPosition().x - coin->AnchoredPosition().x, coin->Size().x / 2 + 15 + price->Size().x / 2);
    // Left edge plus right edge is zero when the line is centred. With widths 100, 40 and 60 the
    // line is 230 long: the centres lie at -65, 20 and 85, the edges at -115 and 115.
    EXPECT_NEAR(caption->AnchoredPosition().x - cw / 2 + price->AnchoredPosition().x + price->Size().x / 2, 0, 0.01f);
    for (auto* r : {caption, coin, price}) EXPECT_FLOAT_EQ(r->AnchoredPosition().y, 8);
}

}  // namespace
}  // namespace teampage
