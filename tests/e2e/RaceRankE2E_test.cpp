// The racing standings in the whole game headless with its own backend: a racer joined at 4 of 5
// wins against four test racers below, comes home and sees the standings, which the home tab's
// popups open after the win, animate to 5; their close claims 200 coins through the awards popup,
// the race resets to the next stage, and a new join there shows four lanes from the racing entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/response/GroupResponses.h"
#include "game/boot/GameBackend.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/TypeObjectPool.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/events/competitive/RaceLaneNodes.h"
#include "game/events/windows/RaceRankViews.h"
#include "game/meta/RacingMgr.h"
#include "game/ui/UIMgr.h"
#include "game/views/home/MainHomeRectViewRefs.h"
#include "game/views/home/MainWindowView.h"
#include "server/LocalServer.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/e2e/LevelScenarios.h"
#include "tests/e2e/SdkAwait.h"
#include "tests/testkit/TempDir.h"

namespace e2e {
namespace {

using game::LocalStore;
using game::PrefKey;
using game::UIId;

bool RunTask(HeadlessGame& game, engine::Coroutine task) {
    auto runner = game::Pool<game::CoroutineRunner>::Get();
    runner->Run(std::move(task), false);
    return game.StepUntil(
        [&] { return !runner->IsRunning() && game::GameBackendAdapter()->RunningTaskCount() == 0; }, 10.0);
}

bool Ready(UIId id) {
    const game::UICtrlBase* ctrl = game::UIMgr::GetInstance().GetCtrl(id);
    return ctrl && ctrl->IsOpened && !ctrl->IsBusy;
}

game::RacingRankWindowView* Standings() {
    return game::UIMgr::GetInstance().GetView<game::RacingRankWindowView>(UIId::RacingRank);
}

// The player's lane of the open standings.
game::RacingRankNode* MyLane() {
    const auto& rows = game::RacingMgr::GetInstance().GetRows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Member.IsMe && Standings()) return Standings()->Lane(static_cast<int>(i));
    return nullptr;
}

int ShownLanes() {
    int n = 0;
    for (int i = 0; i < game::RacingRankWindowView::LaneCount; ++i)
        n += Standings()->Lane(i)->gameObject()->ActiveSelf();
    return n;
}

TEST(RaceRankE2ETest, AWinAtHomeAnimatesClaimsThroughTheAwardsAndTheNextJoinIsAtTheNextStage) {
    testkit::TempDir data;
    HeadlessGame::StoreLevel(data.Path(), 56, 500);
    HeadlessGame game(data.Path());
    const engine::DateTime thursday(2024, 1, 4, 9, 0, 0, engine::DateTimeKind::Utc);
    game.App().Clock().SetUtcNow(thursday);
    ASSERT_TRUE(game.Boot());
    server::LocalServer* backend = game::GameOwnBackend();
    ASSERT_NE(backend, nullptr);
    backend->Backend().SetNow(thursday.ToUnixMilliseconds());
    ASSERT_TRUE(game.StepUntil([&] { return game.HomeReady(); }, 20.0));

    game::RacingMgr& racing = game::RacingMgr::GetInstance();
    ASSERT_TRUE(racing.IsActive());
    backend->Backend().SetNow(engine::DateTime::UtcNow().ToUnixMilliseconds());
    LocalStore::SetInt(PrefKey::RacingCnt, 4);
    ASSERT_TRUE(RunTask(game, racing.JoinRace(false)));
    ASSERT_TRUE(racing.HasJoinedGroup());
    // Test racers join the day's group of the stage with their counts.
    int racers = 0;
    const auto othersJoin = [&](int stage, std::vector<int> counts) {
        for (int count : counts) {
            const std::string name = "Racer" + std::to_string(++racers);
            Quillmark::entry::JoinGroupParams params;
            params.userId = backend->Backend().AddUser({.Uid = "", .Country = "DE", .Record = {{"Name", name}}});
            params.startTime = game::QuillmarkHelper::DateTimeToServerTime(racing.GetStartTime());
            params.endTime = game::QuillmarkHelper::DateTimeToServerTime(racing.GetEndTime());
            params.data = R"({"Name":")" + name + R"(","RacingCnt":)" + std::to_string(count) + "}";
            params.category = game::RacingMgr::GroupIndex;
            params.level = stage;
            auto joined = Await(game, Quillmark::QuillmarkSdk::GroupJoin(&params));
            ASSERT_TRUE(joined && joined->code == 200) << name;
        }
        racing.QueryRank(true);
        ASSERT_TRUE(game.StepUntil([] { return game::GameBackendAdapter()->RunningTaskCount() == 0; }, 5.0));
    };
    othersJoin(0, {3, 2, 1, 0});

    // The entry opens the standings, which show the five racers at their counts, then close.
    auto* main = game::UIMgr::GetInstance().GetView<game::MainWindowView>(UIId::Main);
    auto* home = dynamic_cast<game::MainHomeRectViewRefs*>(main->GetPage(game::MainView::HomeTab));
    ASSERT_NE(home, nullptr);
    game.ClickAt(engine::RectTransform::Of(home->GetRacingRect()->transform())->ScreenCenter());
    ASSERT_TRUE(game.StepUntil([] { return Ready(UIId::RacingRank); }, 3.0));
    EXPECT_EQ(ShownLanes(), 5);
    ASSERT_NE(MyLane(), nullptr);
    EXPECT_FLOAT_EQ(MyLane()->GetRacingPosRect()->AnchoredPosition().y, MyLane()->GetProgressOffset(4, 5));
    ASSERT_TRUE(game.TapWindowNode(UIId::RacingRank, "main_rect/bottom_rect/continue_btn"));
    ASSERT_TRUE(game.StepUntil([] { return !game::UIMgr::GetInstance().IsUIOpen(UIId::RacingRank); }, 3.0));
    ASSERT_TRUE(racing.HasJoinedGroup()) << "a race under way stays joined";

    // The won level: back home, the popups open the standings, which move the player to the finish.
    ASSERT_TRUE(game.StartStoredLevel());
    WinAndGoHome(game);
    // What the popups show before it (the date's own events) is seen and closed, as a player would.
    ASSERT_TRUE(game.StepUntil(
        [] {
            if (game::UIMgr::GetInstance().IsUIOpen(UIId::RacingRank)) return true;
            std::vector<UIId> open;
            game::UIMgr::GetInstance().GetOpenUIs(&open);
            for (UIId id : open)
                if (id != UIId::Main && id != UIId::ShowFly && id != UIId::MissionPursuitNotice && Ready(id))
                    game::UIMgr::GetInstance().Close(id);
            return false;
        },
        20.0))
        << "the home tab's popups show the race's result";
    ASSERT_TRUE(game.StepUntil([] { return Standings() && Standings()->Run().IsAnimating(); }, 2.0));
    EXPECT_LT(MyLane()->GetVictoryRect()->LocalScale().y, 1) << "the victory panel is still to pop in";
    ASSERT_TRUE(game.StepUntil([] { return Ready(UIId::RacingRank) && !Standings()->Run().IsAnimating(); }, 5.0));
    EXPECT_FLOAT_EQ(MyLane()->GetVictoryRect()->LocalScale().y, 1);
    EXPECT_FALSE(MyLane()->GetRacingPosRect()->gameObject()->ActiveSelf()) << "the marker ran past the finish";

    // The player claims on the own victory panel: 200 coins through the awards popup.
    const int coins = game::PlayerData::GetPropCount(game::PropType::Coin);
    game.ClickAt(MyLane()->GetVictoryRect()->ScreenCenter());
    ASSERT_TRUE(game.StepUntil([] { return Ready(UIId::RacingAwards); }, 3.0));
    EXPECT_EQ(game.WindowNode(UIId::RacingAwards, "main_rect/awards/coin_tmpu")->GetComponent<engine::Text>()->GetText(),
              "200");
    EXPECT_EQ(game::PlayerData::GetPropCount(game::PropType::Coin), coins + 200);
    ASSERT_TRUE(game.TapWindowNode(UIId::RacingAwards, "bg_close_go"));
    ASSERT_TRUE(game.StepUntil([] { return !game::UIMgr::GetInstance().IsUIOpen(UIId::RacingAwards); }, 3.0));
    EXPECT_EQ(racing.GetStage(), 1) << "the next race is at the next stage";
    EXPECT_FALSE(racing.HasJoinedGroup());
    ASSERT_TRUE(game.StepUntil([&] { return game.HomeReady(); }, 20.0));

    // The next join is at stage 1, whose standings have four lanes.
    backend->Backend().SetNow(engine::DateTime::UtcNow().ToUnixMilliseconds());
    ASSERT_TRUE(RunTask(game, racing.JoinRace(false)));
    ASSERT_TRUE(racing.HasJoinedGroup());
    // A group of its own (the others raced at stage 0), its lanes filled with made-up rivals.
    ASSERT_EQ(racing.GetRows().size(), 4u);
    for (const game::RaceRow& row : racing.GetRows())
        if (!row.Member.IsMe) EXPECT_EQ(row.Member.Data.Name.substr(0, 7), "Player_");
    othersJoin(1, {6, 2, 0});
    game.ClickAt(engine::RectTransform::Of(home->GetRacingRect()->transform())->ScreenCenter());
    ASSERT_TRUE(game.StepUntil([] { return Ready(UIId::RacingRank); }, 3.0));
    EXPECT_EQ(ShownLanes(), 4);
    EXPECT_NEAR(engine::RectTransform::Of(Standings()->Lane(0)->transform())->GetRect().width, 720.0f / 4, 0.5);
    const std::string desc =
        game.WindowNode(UIId::RacingRank, "main_rect/top_rect/rank_top/rank_desc_tmpu")->GetComponent<engine::Text>()->GetText();
    EXPECT_NE(desc.find("10"), std::string::npos) << desc << ": stage 1 asks for ten wins";
}

}  // namespace
}  // namespace e2e
