// The whole game headless with its own backend and the team feed: another player of that
// backend leads a team and asks it for lives; when the player joins the team (the join the team
// screens make), the home screen reads the new team's feed, turns to the team tab and its hint
// counts the request.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/RichText.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/backend/sdk/config/Constants.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/entry/TeamEntries.h"
#include "game/backend/sdk/response/AccountResponses.h"
#include "game/backend/sdk/response/TeamResponses.h"
#include "game/boot/GameBackend.h"
#include "game/core/GameUtil.h"
#include "game/data/LocalStore.h"
#include "game/services/BackendSession.h"
#include "game/ui/UIMgr.h"
#include "game/views/home/MainWindowView.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/e2e/SdkAwait.h"
#include "tests/testkit/OpenTeamParams.h"
#include "tests/testkit/TempDir.h"

namespace {

using Quillmark::QuillmarkSdk;
using e2e::Await;

TEST(TeamFeedE2ETest, JoiningATeamShowsItsHelpRequestOnTheHomeScreensTeamHint) {
    testkit::TempDir dir;
    e2e::HeadlessGame::StoreLevel(dir.Path(), 7);
    e2e::HeadlessGame game(dir.Path());
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntil(
        [] {
            game::QuillmarkBase* adapter = game::GameBackendAdapter();
            return game::UIMgr::GetInstance().GetView<game::MainWindowView>(game::UIId::Main) && adapter &&
                   adapter->HasLogin() && adapter->RunningTaskCount() == 0;
        },
        5.0));
    auto* helper = dynamic_cast<game::QuillmarkHelper*>(game::GameBackendAdapter());
    ASSERT_NE(helper, nullptr);
    game::MainWindowView* main = game::UIMgr::GetInstance().GetView<game::MainWindowView>(game::UIId::Main);
    // The player asked for lives just now: the hint counts the team's requests only.
    game::LocalStore::SetDateTime(game::PrefKey::LastRequestLifeTime, game::GameUtil::GetNow());
    EXPECT_FALSE(main->GetTeamHintGo()->ActiveSelf()) << "no team yet";

    // Bob, another player of the game's own backend, leads a team and asks it for three lives.
    auto bob = Await(game, QuillmarkSdk::UserUidLogin("device-bob", Quillmark::Constants::Uid_Category_Device));
    ASSERT_TRUE(bob && bob->serverUserInfo && bob->serverUserInfo->userId);
    const std::string bobId = *bob->serverUserInfo->userId;
    auto team = Await(game, QuillmarkSdk::TeamCreate(bobId, testkit::OpenTeamParams("Owls", "badge_3")));
    ASSERT_TRUE(team && team->code == 200 && team->team && team->team->id);
    auto asked = Await(game, QuillmarkSdk::TeamApplyHelps(bobId, 3, ""));
    ASSERT_TRUE(asked && asked->code == 200);

    helper->JoinTeam(*team->team->id, false);
    ASSERT_TRUE(game.StepUntil(
        [&] { return main->CurrentTab() == game::MainView::TeamTab && main->GetTeamHintGo()->ActiveSelf(); }, 10.0));
    EXPECT_EQ(main->GetTeamHintTmpu()->GetText(), "1");
    const auto& feed = game::BackendSession::GetInstance().GetTeamMsgList();
    EXPECT_TRUE(std::any_of(feed.begin(), feed.end(), [](const game::TeamMsg& m) {
        return m.MsgType == game::TeamMsgType::Help && !m.IsMe && m.HelpMax == 3;
    }));
    EXPECT_EQ(game::BackendSession::GetInstance().TeamName(), "Owls");
}

}  // namespace
