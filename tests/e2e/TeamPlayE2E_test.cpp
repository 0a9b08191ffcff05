// The whole game headless with its own backend, two players and a team: the game's player founds
// a team from the team tab's create form, chats and asks for lives, all by taps and typing; Bob,
// another player of that backend, joins, reads the chat and gives a life. The life comes back to
// the game as mail through the team mail poller the boot started, and the top bar counts it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/RichText.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/backend/sdk/config/Constants.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/response/AccountResponses.h"
#include "game/backend/sdk/response/TeamResponses.h"
#include "game/boot/GameBackend.h"
#include "game/data/PlayerData.h"
#include "game/services/BackendSession.h"
#include "game/team/TeamMailPoller.h"
#include "game/team/TeamPage.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/ui/widgets/TopWidget.h"
#include "game/views/home/MainWindowView.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/e2e/SdkAwait.h"
#include "tests/testkit/TempDir.h"

namespace {

using Quillmark::QuillmarkSdk;
using e2e::Await;

void Tap(e2e::HeadlessGame& game, engine::Component* node) {
    ASSERT_TRUE(node && node->gameObject()->ActiveInHierarchy());
    game.ClickAt(engine::RectTransform::Of(node->transform())->ScreenCenter());
    game.App().Step();
}

bool Shown(const engine::Component* node) { return node && node->gameObject()->ActiveInHierarchy(); }
bool Shown(const engine::GameObject* node) { return node && node->ActiveInHierarchy(); }

// The backend has answered and nothing holds the input (the waiting mark has gone).
bool Settled(game::QuillmarkHelper* helper) {
    return helper->RunningTaskCount() == 0 && game::UIRoot::GetInstance()->GetBlockCount() == 0;
}

TEST(TeamPlayE2ETest, APlayerFoundsATeamChatsAndGetsALifeFromTheMateWhoJoined) {
    testkit::TempDir dir;
    e2e::HeadlessGame::StoreLevel(dir.Path(), e2e::HeadlessGame::ShippedTeamOpenLevel + 5, 500);
    e2e::HeadlessGame game(dir.Path());
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntil([&] { return game.HomeReady(); }, 10.0));
    auto* helper = dynamic_cast<game::QuillmarkHelper*>(game::GameBackendAdapter());
    ASSERT_NE(helper, nullptr);
    ASSERT_TRUE(game.StepUntil([&] { return helper->HasLogin() && helper->RunningTaskCount() == 0; }, 5.0));
    // The boot started the poller, which asked for the mailbox at once.
    EXPECT_TRUE(game::TeamMailPoller::GetInstance().IsRegistered());
    EXPECT_FALSE(game::TeamMailPoller::GetInstance().IsFirstQueryDue());

    auto* main = game::UIMgr::GetInstance().GetView<game::MainWindowView>(game::UIId::Main);
    ASSERT_NE(main, nullptr);
    game.ClickAt(main->GetTabNodeRect(game::MainView::TeamTab)->ScreenCenter());
    ASSERT_TRUE(game.StepUntil([&] { return main->CurrentTab() == game::MainView::TeamTab; }, 3.0));
    auto* page = dynamic_cast<game::TeamPage*>(main->GetPage(game::MainView::TeamTab));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(game.StepUntil([&] { return Shown(page->GetNoTeamGo()) && helper->RunningTaskCount() == 0; }, 5.0));
    game.App().StepSeconds(1);  // the pages slide to the tab

    // The create form: a name typed, the create button, 200 coins.
    Tap(game, page->GetNoTeamCreateTabBtn());
    ASSERT_TRUE(Shown(page->GetTeamCreateGo()));
    Tap(game, page->GetTeamCreateNameTinput());
    game.TypeText("Owls");
    Tap(game, page->GetTeamCreateBtn());
    ASSERT_TRUE(game.StepUntil([&] { return Shown(page->GetTeamGo()) && Settled(helper); }, 10.0));
    EXPECT_EQ(game::PlayerData::GetPropCount(game::PropType::Coin), 300);
    const std::string teamId = helper->TeamId();
    ASSERT_FALSE(teamId.empty());

    // Bob joins at the backend.
    auto bob = Await(game, QuillmarkSdk::UserUidLogin("device-bob", Quillmark::Constants::Uid_Category_Device));
    ASSERT_TRUE(bob && bob->serverUserInfo && bob->serverUserInfo->userId);
    const std::string bobId = *bob->serverUserInfo->userId;
    auto joined = Await(game, QuillmarkSdk::TeamJoin(bobId, teamId));
    ASSERT_TRUE(joined && joined->code == 200);

    ASSERT_TRUE(game.StepUntil([&] { return Settled(helper); }, 5.0));
    // A line into the chat bar, sent with Return; then the request for lives.
    Tap(game, page->GetTeamMsgTinput());
    game.TypeText("hello Bob");
    game.PressKey(engine::Key::Return);
    Tap(game, page->GetTeamHelpRequestBtn());
    ASSERT_TRUE(game.StepUntil([&] { return helper->RunningTaskCount() == 0; }, 10.0));
    EXPECT_TRUE(Shown(page->GetTeamHelpRequestDisableBtn())) << "the request's cool-down runs";
    const auto& entries = page->FeedEntries();
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const auto& e) {
        return e->message.IsMe && e->message.MsgType == game::TeamMsgType::Chat && e->message.Content == "hello Bob";
    })) << "the own line in the feed";

    // Bob reads the feed: the chat line and the request, which he answers with a life.
    auto feed = Await(game, QuillmarkSdk::TeamQueryMsg(bobId, ""));
    ASSERT_TRUE(feed && feed->code == 200 && feed->teamMsgList);
    std::string chat, requestId;
    for (const auto& m : *feed->teamMsgList) {
        if (m.category == Quillmark::Constants::team_msg_category_chat) chat = m.content.value_or("");
        if (m.category == Quillmark::Constants::team_msg_category_help) requestId = m.id.value_or("");
    }
    EXPECT_NE(chat.find("hello Bob"), std::string::npos) << chat;
    ASSERT_FALSE(requestId.empty());
    auto given = Await(game, QuillmarkSdk::TeamGivingLife(bobId, requestId));
    ASSERT_TRUE(given && given->code == 200);

    // Within a minute the poller fetches the mailbox: the top bar of the home tab counts the life.
    EXPECT_EQ(game::BackendSession::GetInstance().GetEmailCount(game::EmailType::TeamGiveLife), 0);
    game.App().StepLongFrames(61);
    ASSERT_TRUE(game.StepUntil([&] { return helper->RunningTaskCount() == 0; }, 5.0));
    EXPECT_EQ(game::BackendSession::GetInstance().GetEmailCount(game::EmailType::TeamGiveLife), 1);
    game::TopWidget* top = main->GetPage(game::MainView::HomeTab)->GetTopWidget();
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(Shown(top->GetFreeLifeHintGo()));
    EXPECT_EQ(top->GetFreeLifeHintTmpu()->GetText(), "1");
}

}  // namespace
