// The team feed on the own-team panel: rows stacked oldest first with their age texts, the life
// requests with their progress and buttons, a life given from Ann to Bob through the local backend
// (coins, the rising "+2", Bob's mail) and the chat input's rules.
#include <cmath>

#include "engine/core/DateTime.h"
#include "engine/input/InputTypes.h"
#include "game/backend/sdk/response/MailResponses.h"
#include "game/backend/adapter/BadWordFilter.h"
#include "game/core/GameLog.h"
#include "game/data/PlayerData.h"
#include "game/team/TeamFeedRows.h"
#include "tests/game/team/TeamPageFixture.h"

namespace teampage {
namespace {

using game::TeamMsg;
using game::TeamMsgType;

// One text per line, the key and the words parted by a tab. "{0}ago" has no space because the age
// text brings its own: "1m 1s " gives "1m 1s ago".
constexpr const char* FeedTextRows =
    "TeamMsgTime\t{0}ago\n"
    "TeamMsgJoin\t{0} joined\n"
    "TeamMsgKick\t{0} was removed\n"
    "TeamRequestLifeDesc\tasks for a life\n"
    "TeamGiveLifeBtn\tGive\n";

class TeamFeedTest : public TeamPageTest {
protected:
    // Chats() and Gifts() count log lines, so without the log turned on they would stay at zero.
    // The destructor turns it off again for the tests that follow.
    TeamFeedTest() : TeamPageTest(FeedTextRows) { game::GameLog::SetEnabled(true); }
    ~TeamFeedTest() override { game::GameLog::SetEnabled(false); }
    // Ann's team with Bob, the tab open on it.
    game::TeamPage* OpenOwnTeam() {
        MakeTeamWithBob();
        game::TeamPage* page = OpenTeamTab();
        EXPECT_EQ(Panel(), "team");
        return page;
    }
    // Shows these messages (newest first, as the adapter keeps them) as the adapter does after a query.
    void ShowFeed(std::vector<TeamMsg> messages) {
        // Replaces the adapter's own list through the reference it returns, then sends the event
        // the page listens for. No request goes to the backend, so a test can show messages the
        // server never stored. The step gives the page a frame to lay out its rows.
        Helper().GetTeamMsgList() = std::move(messages);
        game::ZEventSystem::Dispatch(game::ZEventType::OnRefreshTeamMsg, {engine::Value(true)});
        app.Step();
    }
    // The age is taken back from the current UTC time, so 61 means sent a minute and a second ago.
    static TeamMsg Msg(TeamMsgType type, const std::string& id, const std::string& sender, double ageSeconds = 0) {
        TeamMsg m;
        m.Id = id;
        m.MsgType = type;
        m.SenderNickName = sender;
        m.SendTime = engine::DateTime::UtcNow() - engine::TimeSpan::FromSeconds(ageSeconds);
        return m;
    }
    static TeamMsg Chat(const std::string& id, const std::string& sender, const std::string& text, double age = 0) {
        TeamMsg m = Msg(TeamMsgType::Chat, id, sender, age);
        m.Content = text;
        return m;
    }
    static TeamMsg Help(const std::string& id, const std::string& sender, int max, int givers) {
        TeamMsg m = Msg(TeamMsgType::Help, id, sender);
        m.HelpMax = max;
        // Only the number of givers matters to the row: with max 5 and givers 2 the list holds
        // giver0 and giver1 and the row reads "2/5".
        for (int i = 0; i < givers; ++i) m.HelpCur.push_back("giver" + std::to_string(i));
        return m;
    }
    // The row of the message with this id, when it is in view.
    template <class Row>
    Row* RowOf(const std::string& id) {
        // Null can mean that no entry has this id, that the entry has no row just now because it
        // is out of view, or that its row is of another kind than Row.
        for (const auto& entry : Page()->FeedEntries())
            if (entry->message.Id == id) return dynamic_cast<Row*>(entry->row);
        return nullptr;
    }
    // Reads the label's markup and returns what a player would see. A tag typed by a player
    // survives here only if the row escaped it; otherwise it would be taken as formatting and
    // vanish.
    static std::string Shown(const engine::RichText* label) {
        return engine::RunsToDisplayedText(engine::ParseRichText(label->GetText(), {}));
    }
    // Rows hang from the top of the content, so a lower row has a smaller, more negative y.
    static float RowY(game::ITeamMsgCell* row) { return row->GetRect()->AnchoredPosition().y; }
    float BarHeight() { return Page()->GetTeamFuncRect()->Size().y; }
    float ContentHeight() { return Page()->GetTeamChatContentRect()->Size().y; }
    int ActiveRows() {
        int n = 0;
        engine::Transform* content = Page()->GetTeamChatContentRect()->transform();
        for (int i = 0; i < content->ChildCount(); ++i) n += content->GetChild(i)->gameObject()->ActiveSelf() ? 1 : 0;
        return n;
    }
    // The tap gives the field the focus that the typed keys need. Without submit the text stays in
    // the field, which lets a test look at what typing alone does to it.
    void TypeChat(const std::string& text, bool submit) {
        Tap(Page()->GetTeamMsgTinput());
        Input().TypeText(text);
        if (submit) Input().TapKey(engine::Key::Return);
        app.Step(2);
    }
    // Requests are counted by the line logged for each one, over the whole test and not since the
    // last call.
    int Chats() { return logs.Count(engine::LogLevel::Info, "### Req_TeamChat Serialize"); }
    int Gifts() { return logs.Count(engine::LogLevel::Info, "### Req_TeamGivingLife Serialize"); }
};

TEST(TeamFeedAge, WholeSecondsGiveDaysHoursOrMinutes) {
    struct Case {
        double age;
        const char* text;
    };
    // The text starts only above a full minute, so 59 and 60 both give nothing. Fractions are cut,
    // not rounded: 3599.9 counts as 3599, which is 59 * 60 + 59. At most two units are shown: 3
    // hours and 300 seconds give "3h 5m ", and the 59 seconds beyond 2 days and 4 hours are
    // dropped. A time in the future, -500, gives nothing.
    const std::vector<Case> cases = {{59, ""},           {60, ""},          {61, "1m 1s "},   {3599.9, "59m 59s "},
                                     {3 * 3600 + 300, "3h 5m "}, {2 * 86400 + 4 * 3600 + 59, "2d 4h "}, {-500, ""}};
    for (const Case& c : cases) EXPECT_EQ(game::FeedTexts::AgeText(c.age), c.text) << c.age;
}

TEST_F(TeamFeedTest, RowsStackOldestFirstAndKindsWithoutARowLeaveNoGap) {
    game::TeamPage* page = OpenOwnTeam();
    ASSERT_NE(page, nullptr);
    ShowFeed({});
    // The 30 is the margin of 15 above the rows and 15 below them, which stays when there are no
    // rows.
    EXPECT_FLOAT_EQ(ContentHeight(), 30 + BarHeight() + 117);
    EXPECT_EQ(ActiveRows(), 0);

    TeamMsg join = Msg(TeamMsgType::Join, "j", "<i>Bob</i>", 4000);
    TeamMsg older = Chat("c1", "Bob", "<b>hi</b> [x]", 61);
    // Three words of 40 letters, with spaces at which the text can wrap onto more lines.
    TeamMsg newer = Chat("c2", "Bob", std::string(40, 'w') + " " + std::string(40, 'v') + " " + std::string(40, 'u'), 10);
    // The kinds without a row stand at the front, between the two chats and before the join, so a
    // gap left by one of them would shift a row or lengthen the content.
    ShowFeed({Msg(TeamMsgType::AddAdmin, "a", "Bob"), newer, Msg(TeamMsgType::Welfare, "w", "Bob"), older,
              Msg(TeamMsgType::RemoveAdmin, "r", "Bob"), join});
    auto* notice = RowOf<game::TeamNoticeNode>("j");
    auto* first = RowOf<game::TeamChatNode>("c1");
    auto* second = RowOf<game::TeamChatNode>("c2");
    ASSERT_TRUE(notice && first && second);
    EXPECT_EQ(ActiveRows(), 3) << "admin and welfare messages take no row";
    const float hn = notice->GetHeight(), h1 = first->GetHeight(), h2 = second->GetHeight();
    EXPECT_GT(h2, h1) << "a longer text makes a taller row";
    EXPECT_FLOAT_EQ(RowY(notice), -15);
    EXPECT_FLOAT_EQ(RowY(first), -(15 + hn + 10));
    // Each row starts 10 below the end of the one before. With heights of 40 and 60 for the first
    // two, the three rows would stand at -15, -65 and -135.
    EXPECT_FLOAT_EQ(RowY(second), -(15 + hn + 10 + h1 + 10));
    // The gap of 10 follows the last row too, so it is counted three times for three rows.
    EXPECT_FLOAT_EQ(ContentHeight(), 15 + (hn + 10) + (h1 + 10) + (h2 + 10) + 15 + BarHeight() + 117);

    // Other players' texts are shown literally; ages over a minute show.
    EXPECT_EQ(Shown(notice->GetNoticeTmpu()), "<i>Bob</i> joined");
    EXPECT_EQ(Shown(first->GetContentTmpu()), "<b>hi</b> [x]");
    EXPECT_EQ(first->GetTimeTmpu()->GetText(), "1m 1s ago");
    EXPECT_EQ(second->GetTimeTmpu()->GetText(), "");
    EXPECT_FALSE(Active(first->GetSyncGo())) << "a message from the server";

    // A feed taller than the view scrolled to its bottom holds rows only for what is in view.
    std::vector<TeamMsg> many;
    // The first entry is the newest, so m0 belongs at the bottom and m39 at the top.
    for (int i = 0; i < 40; ++i) many.push_back(Chat("m" + std::to_string(i), "Bob", "line " + std::to_string(i)));
    ShowFeed(many);
    const float view = engine::RectTransform::Of(page->GetTeamChatSr()->transform())->Size().y;
    // The content moves up by what does not fit: a content of 2000 in a view of 800 would stand at
    // 1200 when scrolled to its end.
    EXPECT_FLOAT_EQ(page->GetTeamChatContentRect()->AnchoredPosition().y, ContentHeight() - view);
    EXPECT_NE(RowOf<game::TeamChatNode>("m0"), nullptr) << "the newest is at the bottom, in view";
    EXPECT_EQ(RowOf<game::TeamChatNode>("m39"), nullptr) << "the oldest is out of view";
    // Bounds and not an exact number, as the rows in view depend on their heights.
    EXPECT_LT(ActiveRows(), 40);
    EXPECT_GT(ActiveRows(), 3);
}

TEST_F(TeamFeedTest, ARequestShowsItsProgressAndTheButtonThePlayerMayUse) {
    ASSERT_NE(OpenOwnTeam(), nullptr);
    TeamMsg own = Help("own", "Ann", 5, 1);
    own.IsMe = true;
    TeamMsg helped = Help("helped", "Bob", 5, 3);
    helped.HasHelped = true;
    // A gold request with a maximum of 0 and no givers: it reads "0/0", yet its bar is full and
    // its give button shows.
    TeamMsg gold = Help("gold", "Bob", 0, 0);
    // The end must lie ahead of now for the row to be drawn as gold, with its own name label and
    // border.
    gold.MsgParam.GoldEndTIme = game::QuillmarkBase::DateTimeToServerTime(engine::DateTime::UtcNow()) + 3600'000;
    ShowFeed({gold, helped, own, Help("open", "Bob", 5, 2)});
    struct Case {
        const char* id;
        const char* count;
        float fill;
        bool give, given;
    };
    // The bar does not start empty: its fill is 0.114 + 0.886 * givers / max. For 2 of 5 that is
    // 0.114 + 0.3544 = 0.4684, and 5 of 5 would give 1. The gold row's maximum of 0 cannot be
    // divided by, and its bar is expected full.
    const std::vector<Case> cases = {{"open", "2/5", 0.4684f, true, false},
                                     {"own", "1/5", 0.2912f, false, false},
                                     {"helped", "3/5", 0.6456f, false, true},
                                     {"gold", "0/0", 1.0f, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto* row = RowOf<game::TeamHelpNode>(c.id);
        ASSERT_NE(row, nullptr);
        // Compares two truths, so it checks both that Ann's own request uses the self kind and
        // that the other three do not.
        EXPECT_EQ(row->GetKind() == game::TeamMsgCellKind::HelpSelf, std::string(c.id) == "own");
        EXPECT_EQ(row->GetHelpProTmpu()->GetText(), c.count);
        EXPECT_NEAR(row->GetHelpPro()->FillAmount(), c.fill, 1e-4);
        EXPECT_EQ(Active(row->GetHelpBtn()), c.give);
        EXPECT_EQ(Active(row->GetHelpDisableBtn()), c.given);
        const bool isGold = std::string(c.id) == "gold";
        EXPECT_EQ(Active(row->GetGoldNameTxt()), isGold);
        EXPECT_EQ(Active(row->GetNameTxt()), !isGold);
        // The border may be null, so it is tested before Active; a missing border counts as not
        // shown.
        EXPECT_EQ(row->GetPortrait()->GetGoldBorderGo() && Active(row->GetPortrait()->GetGoldBorderGo()), isGold);
        // The request text stands right of the name.
        const auto* name = engine::RectTransform::Of((isGold ? row->GetGoldNameTxt() : row->GetNameTxt())->transform());
        const auto* desc = engine::RectTransform::Of(row->GetRequestDescTmpu()->transform());
        EXPECT_GT(desc->AnchoredPosition().x, name->AnchoredPosition().x);
    }

    // Already given: a tap says so. A request already full refuses the gift on the device.
    Tap(RowOf<game::TeamHelpNode>("helped")->GetHelpDisableBtn());
    EXPECT_EQ(notices, (std::vector<std::string>{"TeamChatHelped"}));
    // The gold request has 0 givers of at most 0, so it is already at its limit although its
    // button can be tapped.
    Tap(RowOf<game::TeamHelpNode>("gold")->GetHelpBtn());
    app.Step(5);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "已经达到上限"), 1);
    // The refusal comes before any request is made: the error is logged once and no gift goes out.
    EXPECT_EQ(Gifts(), 0);
}

TEST_F(TeamFeedTest, AGiftFromAnnReachesBobAsMailAndPaysTwoCoinsWithTheRisingAward) {
    MakeTeamWithBob();
    // Bob asks straight at the backend, not through the adapter, which plays Ann. This is done
    // before the tab opens, so his request is there when her feed is read. The 5 becomes the
    // maximum in "1/5" below.
    auto ask = Quillmark::QuillmarkSdk::TeamApplyHelps(bob, 5, "{}");
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return ask->IsDone(); }));
    const int coins = game::PlayerData::GetPropCount(game::PropType::Coin);
    game::TeamPage* page = OpenTeamTab();
    ASSERT_NE(page, nullptr);
    std::string request;
    // The backend gives the request its id, so it is found by its kind. Bob's is the only help
    // request in this team.
    for (const auto& m : Helper().GetTeamMsgList())
        if (m.MsgType == TeamMsgType::Help) request = m.Id;
    ASSERT_FALSE(request.empty());
    auto* row = RowOf<game::TeamHelpNode>(request);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(Active(row->GetHelpBtn()));
    // Taken before the tap and in the space of the rect that will hold the award, because
    // afterwards the give button is hidden and its row may be another one.
    const engine::Vector2 button =
        page->GetShowRect()->ScreenPointToLocal(engine::RectTransform::Of(row->GetHelpBtn()->transform())->LocalToScreenPoint({0, 0}));

    Tap(row->GetHelpBtn());
    ASSERT_TRUE(SettleBackend());
    EXPECT_EQ(Gifts(), 1);
    // Looked up again, as the refresh after the gift may have given the message another row.
    row = RowOf<game::TeamHelpNode>(request);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(Active(row->GetHelpBtn()));
    EXPECT_TRUE(Active(row->GetHelpDisableBtn()));
    EXPECT_EQ(row->GetHelpProTmpu()->GetText(), "1/5");
    // Compared with the count read before the tab opened, so the starting amount of coins does not
    // matter.
    EXPECT_EQ(game::PlayerData::GetPropCount(game::PropType::Coin), coins + 2);

    // The award stands 100 above the button, then rises 100 more and fades.
    engine::Transform* show = page->GetShowRect()->transform();
    game::TeamShowCoinAward* award = nullptr;
    // The award is not reachable through the page, so the children of the show rect are searched
    // for it.
    for (int i = 0; i < show->ChildCount(); ++i)
        if (auto* a = show->GetChild(i)->gameObject()->GetComponent<game::TeamShowCoinAward>()) award = a;
    ASSERT_NE(award, nullptr);
    EXPECT_EQ(award->GetCntTmpu()->GetText(), "+2");
    const auto* rect = engine::RectTransform::Of(award->transform());
    EXPECT_NEAR(rect->AnchoredPosition().x, button.x, 0.5);
    EXPECT_NEAR(rect->AnchoredPosition().y, button.y + 100, 0.5);
    // After one second it is still on its way, so only the direction is checked: higher than at
    // the start and already partly faded.
    app.StepSeconds(1.0);
    EXPECT_GT(rect->AnchoredPosition().y, button.y + 100);
    EXPECT_LT(award->GetCntTmpu()->GetColor().a, 1.0f);
    // At 1.7 seconds in all the movement has ended, 200 above the button and fully faded. The
    // object is only switched off, not destroyed, so the pointers held here can still be read.
    app.StepSeconds(0.7);
    EXPECT_NEAR(rect->AnchoredPosition().y, button.y + 200, 0.5);
    EXPECT_NEAR(award->GetCntTmpu()->GetColor().a, 0, 1e-3);
    EXPECT_FALSE(award->gameObject()->ActiveSelf()) << "back in the pool";

    // Bob's mailbox holds Ann's life.
    auto mails = Quillmark::QuillmarkSdk::EmailQuery(bob);
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return mails->IsDone(); }));
    // Both the answer and its list may be absent, and the loop below reads through both.
    ASSERT_TRUE(mails->Record() && mails->Record()->userEmailsList);
    int lives = 0;
    // Only category 6 is counted, so other mail in Bob's box does not disturb the result.
    for (const auto& mail : *mails->Record()->userEmailsList) lives += mail.category == 6 ? 1 : 0;
    EXPECT_EQ(lives, 1);
}

TEST_F(TeamFeedTest, AnEmptyFeedSaysSoAndTheFeedShownAgainOpensAtItsLatestMessage) {
    game::TeamPage* page = OpenOwnTeam();
    ASSERT_NE(page, nullptr);
    ShowFeed({});
    EXPECT_TRUE(Active(page->GetTeamChatEmptyTmpu()));
    std::vector<TeamMsg> messages;
    for (int i = 30; i-- > 0;) messages.push_back(Chat("m" + std::to_string(i), "Bob", "line " + std::to_string(i), i * 60.0));
    ShowFeed(messages);
    EXPECT_FALSE(Active(page->GetTeamChatEmptyTmpu()));
    engine::RectTransform* content = page->GetTeamChatContentRect();
    const float bottom = content->AnchoredPosition().y;
    // Guards the last check: if all rows fitted in the view, top and bottom would be the same
    // place and coming back would prove nothing.
    ASSERT_GT(bottom, 100) << "a feed longer than its view, at its bottom";

    // The player reads back to the top, looks at the home tab and comes back.
    content->SetAnchoredPosition({0, 0});
    // Any speed left in the scroll view would carry the content away from the top before the tab
    // is switched.
    page->GetTeamChatSr()->StopMovement();
    Input().ClickAt(CentreOf(Main()->GetTabNodeRect(MainView::HomeTab)));
    ASSERT_TRUE(SettleSwitch());
    app.Step(10);
    Input().ClickAt(CentreOf(Main()->GetTabNodeRect(MainView::TeamTab)));
    ASSERT_TRUE(SettleSwitch());
    app.Step(10);
    EXPECT_EQ(Main()->CurrentTab(), MainView::TeamTab);
    // The content is the same object as before and was left at 0, so it gets back to the bottom
    // only if showing the tab scrolls it there.
    EXPECT_NEAR(content->AnchoredPosition().y, bottom, 1);
}

TEST_F(TeamFeedTest, TheChatInputSendsOnlyCleanTextAndShowsItAtTheBottomUntilTheServerConfirms) {
    game::TeamPage* page = OpenOwnTeam();
    ASSERT_NE(page, nullptr);
    engine::InputField* input = page->GetTeamMsgTinput();
    // A list with one word per line, so the test does not depend on the words the game ships with.
    game::BadWordFilter::GetInstance().UseList("bad\n");
    // Blanks alone are dropped silently: no request and no notice.
    TypeChat("   ", true);
    EXPECT_EQ(Chats(), 0);
    EXPECT_TRUE(notices.empty());

    TypeChat("so bad", true);
    EXPECT_EQ(notices, (std::vector<std::string>{"TeamDescHasBadWord"}));
    // A refused text is cleared from the field as well, so the player has to type anew.
    EXPECT_EQ(input->GetText(), "");
    notices.clear();

    // Sent without Return, so the check must act while typing. The bytes C3 A9 are the accented e
    // and E2 80 AE is the override sign U+202E; only the sign is removed, and the notice tells the
    // player.
    TypeChat("h\xC3\xA9\xE2\x80\xAE", false);  // a letter of French is kept, the direction override goes
    EXPECT_EQ(input->GetText(), "h\xC3\xA9");
    EXPECT_EQ(notices, (std::vector<std::string>{"NameCharacterNotSupport"}));
    // Clears the field without running its change handler, which could add a notice, and keeps the
    // leftover letters out of the next message.
    input->SetTextWithoutNotify("");

    // The newest row at every feed refresh: first the local copy with its sync mark, then the server's.
    std::vector<std::string> shown;
    // Counts on the page having updated its rows for the same event before this handler runs. It
    // writes to a local list by reference, so it has to be unregistered before the test ends.
    game::ZEventSystem::Regist(game::ZEventType::OnRefreshTeamMsg, this, game::ZeventHandler(this, [&](const engine::Args&) {
                                   const auto& entries = page->FeedEntries();
                                   // The front entry is the newest message. It may have no row or
                                   // one of another kind, and then "none" is written down.
                                   auto* row = entries.empty() ? nullptr : dynamic_cast<game::TeamChatNode*>(entries.front()->row);
                                   if (!row) return shown.push_back("none");
                                   shown.push_back(std::string(row->GetKind() == game::TeamMsgCellKind::ChatSelf ? "own " : "other ") +
                                                   Shown(row->GetContentTmpu()) + (Active(row->GetSyncGo()) ? " syncing" : ""));
                               }));
    // The blanks at both ends are typed on purpose: the message is shown, below, as "hello team".
    TypeChat("  hello team  ", true);
    // The field is emptied at once, before the backend has answered.
    EXPECT_EQ(input->GetText(), "");
    ASSERT_TRUE(SettleBackend());
    game::ZEventSystem::UnRegist(game::ZEventType::OnRefreshTeamMsg, this);
    // One request in the whole test, which also shows that the blank text and the one with the bad
    // word were never sent.
    EXPECT_EQ(Chats(), 1);
    // Exactly two refreshes, both with Ann's own kind of row. A third entry would mean an extra
    // refresh, and a lasting "syncing" that the server's copy did not take the local one's place.
    EXPECT_EQ(shown, (std::vector<std::string>{"own hello team syncing", "own hello team"}));
    EXPECT_FALSE(page->FeedEntries().front()->message.Id.empty());
}

}  // namespace
}  // namespace teampage
