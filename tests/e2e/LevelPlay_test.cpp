// Whole levels, headless, from an empty data folder through the real boot, played by clicks at
// screen positions: a fresh player lands in level 1, clicks through its tutorial and wins it, what
// the win stored survives a restart, and its victory window leads into level 2; a level started
// from home runs out of time, or fills its tray with seven different kinds, and is given up on
// its revive window.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "game/core/ResRef.h"
#include "game/core/UIId.h"
#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/match/MatchHost.h"
#include "game/match/MatchMgr.h"
#include "game/meta/MissionStatusManager.h"
#include "game/ui/UIMgr.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/e2e/LevelScenarios.h"
#include "tests/testkit/TempDir.h"

namespace e2e {
namespace {

using game::GameFlow;
using game::GameState;
using game::LocalStore;
using game::MatchState;
using game::PrefKey;

int ItemsOf(const game::LevelData& level) {
    int count = 0;
    for (const auto* rows : {&level.Targets, &level.Items})
        for (const game::LevelEntityInfo& row : *rows) count += row.Num;
    return count;
}

bool WindowOpen(game::UIId id) { return HeadlessGame::WindowOpen(id); }

TEST(LevelPlay, FreshPlayerBootsIntoLevelOneWithItsBoardAndWindow) {
    testkit::TempDir data;
    HeadlessGame game(data.Path());
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.WaitForPlay()) << "level play never started";
    EXPECT_EQ(GameFlow::CurrentState(), GameState::Game);
    game::MatchMgr& match = game.Match();
    ASSERT_NE(match.GetLevelData(), nullptr);
    EXPECT_EQ(match.LevelNumber(), 1);
    EXPECT_EQ(static_cast<int>(match.BoardEntities().size()), ItemsOf(*match.GetLevelData()));
    ASSERT_EQ(match.Goals().size(), match.GetLevelData()->Targets.size());
    for (size_t i = 0; i < match.Goals().size(); ++i) {
        EXPECT_EQ(match.Goals()[i].Name, match.GetLevelData()->Targets[i].Name);
        EXPECT_EQ(match.Goals()[i].Num, match.GetLevelData()->Targets[i].Num);
    }
    EXPECT_TRUE(WindowOpen(game::UIId::Game)) << "the level's window opens through the window manager";
    EXPECT_TRUE(LocalStore::GetBool(PrefKey::IsInGame));
    // The resource registry names every sprite and holds the content tool's sounds.
    EXPECT_EQ(game::ResRef::GetSprite(game::SpriteName::UI_ICON_COMMON_PROP_1_BIG), "UI_ICON_COMMON_PROP_1_BIG");
    EXPECT_NE(game::ResRef::GetAudioClip(game::AudioName::SOUND_COMMON_BTN), nullptr);

    // A click where the item is seen takes it off the board into the tray and counts it against its goal.
    const LevelView before = ReadLevel(match);
    const std::string target = before.Goals.front().Kind;
    int id = 0;
    for (const BoardItem& item : before.Board)
        if (item.Kind == target) id = item.Id;
    ASSERT_NE(id, 0);
    ASSERT_TRUE(game.Tap(id));
    EXPECT_FALSE(game.Tap(id)) << "an item already in the tray is not on the board";
    EXPECT_EQ(match.GetGoalCount(target), before.Goals.front().Count - 1);
    EXPECT_EQ(match.BoardEntities().size(), before.Board.size() - 1);
}

TEST(LevelPlay, LevelOneWonByClicksIsStoredAndKeptAfterARestart) {
    testkit::TempDir data;
    int coins = 0;
    int stars = 0;
    int tickets = 0;
    {
        HeadlessGame game(data.Path());
        ASSERT_NO_FATAL_FAILURE(WinLevelOneByClicks(game));
        tickets = game::PlayerData::GetPropCount(game::PropType::BuildTicket);
        EXPECT_EQ(LocalStore::GetInt(PrefKey::CurLevel), 2);
        EXPECT_EQ(LocalStore::GetInt(PrefKey::CurStar), game.Match().Stars()) << "a fresh player had none";
        EXPECT_EQ(game::MissionStatusManager::GetInstance().PendingTickets(), 1) << "a won level earns a build ticket";
        EXPECT_FALSE(LocalStore::GetBool(PrefKey::IsInGame));
        coins = LocalStore::GetInt(PrefKey::Coin);
        stars = LocalStore::GetInt(PrefKey::CurStar);
    }
    HeadlessGame again(data.Path());
    ASSERT_TRUE(again.Boot());
    EXPECT_EQ(GameFlow::CurrentState(), GameState::Main) << "past level 1 the game boots home";
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CurLevel), 2);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::Coin), coins);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CurStar), stars);
    // The home tab hands the ticket over on its way in; its popups are over once it is ready.
    ASSERT_TRUE(again.StepUntil([&] { return again.HomeReady(); }, 10.0));
    const game::MissionStatusManager& progress = game::MissionStatusManager::GetInstance();
    EXPECT_EQ(progress.PendingTickets(), 0) << "the home screen has handed the won level's ticket over";
    EXPECT_EQ(game::PlayerData::GetPropCount(game::PropType::BuildTicket), tickets + 1);
    EXPECT_EQ(progress.CurSceneName(), "room_1");
}

TEST(LevelPlay, LevelOnesVictoryLeadsIntoLevelTwoWhoseTrayTakesClickedItems) {
    testkit::TempDir data;
    HeadlessGame game(data.Path());
    ASSERT_NO_FATAL_FAILURE(WinLevelOneByClicks(game));
    std::vector<TrayItem> tray;
    ASSERT_NO_FATAL_FAILURE(ContinueIntoLevelTwoAndFillThreeSlots(game, tray));
    EXPECT_TRUE(LocalStore::GetBool(PrefKey::IsInGame));
    EXPECT_EQ(game.Match().BoardEntities().size() + 3, static_cast<std::size_t>(ItemsOf(*game.Match().GetLevelData())));
}

// A lost level offers its revive window; the player gives up there, which ends the level as a fail.
struct LossCase {
    const char* name;
    bool trayFull;
    game::MatchWindow offer;
    game::UIId window;
};

void PrintTo(const LossCase& loss, std::ostream* out) { *out << loss.name; }

class LevelLoss : public ::testing::TestWithParam<LossCase> {};

TEST_P(LevelLoss, OffersARevivalThenAGiveUpCountsTheFail) {
    const LossCase& loss = GetParam();
    testkit::TempDir data;
    // Level 10 is the first without a tutorial (those of levels 3 to 9 hold the first start) that
    // has at least seven kinds; the time loss plays it too, from home.
    const int level = 10;
    HeadlessGame::StoreLevel(data.Path(), level);
    HeadlessGame game(data.Path(), loss.trayFull ? 1.0f / 60.0f : 0.05f);
    ASSERT_TRUE(game.Boot());
    ASSERT_EQ(GameFlow::CurrentState(), GameState::Main);
    ASSERT_TRUE(game.StartStoredLevel()) << "the home tab did not lead into the level";
    ASSERT_TRUE(game.WaitForPlay()) << "the stored level did not start from home";
    game::MatchMgr& match = game.Match();
    EXPECT_EQ(match.LevelNumber(), level);
    const int duration = match.GetLevelData()->Duration;
    const int starsBefore = LocalStore::GetInt(PrefKey::CurStar);

    if (loss.trayFull) {
        // Seven kinds, one item each, each picked where it is seen at the time (the heap shifts as
        // items leave it).
        std::set<std::string> kinds;
        for (const BoardItem& item : ReadLevel(match).Board) kinds.insert(item.Kind);
        ASSERT_GE(kinds.size(), 7u);
        auto seenOfNewKind = [&](const std::set<std::string>& taken) {
            for (const BoardItem& item : ReadLevel(match).Board)
                if (!taken.count(item.Kind) && game.ScreenPointOf(*game.BoardItem(item.Id))) return item;
            return BoardItem{};
        };
        std::set<std::string> tapped;
        while (static_cast<int>(tapped.size()) < game::MatchBoard::SlotCount) {
            ASSERT_TRUE(game.StepUntil([&] { return game.TrayIdle(); }, 5.0));
            const BoardItem item = seenOfNewKind(tapped);
            ASSERT_NE(item.Id, 0) << "no new kind in sight after " << tapped.size();
            ASSERT_TRUE(game.Tap(item.Id)) << item.Kind;
            tapped.insert(item.Kind);
        }
        EXPECT_TRUE(game.StepUntil([&] { return match.State() != MatchState::Play; }, 5.0))
            << "a full tray without a triple did not end play";
        EXPECT_EQ(match.CountUsedSlots(), game::MatchBoard::SlotCount);
        const std::size_t onBoard = match.BoardEntities().size();
        const BoardItem more = seenOfNewKind({});
        ASSERT_NE(more.Id, 0);
        EXPECT_FALSE(game.Tap(more.Id)) << "a full tray takes no more";
        EXPECT_EQ(match.BoardEntities().size(), onBoard);
    } else {
        const int itemsLeft = static_cast<int>(match.BoardEntities().size());
        EXPECT_TRUE(game.StepUntil([&] { return match.State() != MatchState::Play; }, duration + 5.0))
            << "still playing " << duration + 5 << " s into a " << duration << " s level";
        EXPECT_LE(match.TimeLeft(), 0.0f);
        EXPECT_EQ(static_cast<int>(match.BoardEntities().size()), itemsLeft) << "nothing was tapped";
    }
    EXPECT_EQ(match.State(), MatchState::Lose);
    EXPECT_TRUE(game.StepUntil([&] { return game::MatchHost::GetInstance().IsWindowOpen(loss.offer); }, 5.0))
        << "no revive offer";

    // The offer's give-up; it may first show what giving up loses, a panel per click.
    for (int i = 0; i < 5 && match.State() == MatchState::Lose; ++i) {
        game.StepUntil([] { return false; }, 1.0, 0);  // past the window's and the panel's animations
        game.TapWindowNode(loss.window, "main_rect/close_btn");
    }
    EXPECT_TRUE(game.StepUntil([&] { return match.State() == MatchState::End; }, 3.0)) << "the give-up did not end it";
    EXPECT_EQ(match.State(), MatchState::End);
    EXPECT_FALSE(match.IsWin());
    EXPECT_EQ(match.Stars(), 0);
    EXPECT_EQ(game::PlayerData::GetLevelFailTimes(game::LevelMode::Normal), 1);
    EXPECT_EQ(game::PlayerData::GetFailTimeUpTimes(game::LevelMode::Normal), loss.trayFull ? 0 : 1);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CurLevel), level);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CurStar), starsBefore);
    EXPECT_FALSE(LocalStore::GetBool(PrefKey::IsInGame));
}

INSTANTIATE_TEST_SUITE_P(Causes, LevelLoss,
                         ::testing::Values(LossCase{"OnTime", false, game::MatchWindow::TimeUp, game::UIId::TimeUp},
                                           LossCase{"OnAFullTray", true, game::MatchWindow::SlotFull, game::UIId::SlotFull}),
                         [](const ::testing::TestParamInfo<LossCase>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
