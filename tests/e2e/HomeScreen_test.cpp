// The home screen of the whole game, headless: a player past level 1 boots home into the main
// window with its tab bar, moves between the tabs with taps and swipes, and starts the stored
// level from the home tab's play button; a level won comes home, and the home tab plays on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/SyntheticInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#include "game/level/LevelConfigMgr.h"
#include "game/match/MatchMgr.h"
#include "game/views/level/LevelStartView.h"
#include "game/ui/UIMgr.h"
#include "game/views/home/MainHomeRectViewRefs.h"
#include "game/views/home/MainWindowView.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/e2e/LevelScenarios.h"
#include "tests/testkit/TempDir.h"

namespace {

using game::MainView;
using game::UIId;

class HomeScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        e2e::HeadlessGame::StoreLevel(data.Path(), 7);
        game = std::make_unique<e2e::HeadlessGame>(data.Path());
        ASSERT_TRUE(game->Boot());
        ASSERT_EQ(game::GameFlow::CurrentState(), game::GameState::Main);
        // Home as a player meets it: the main window settled and the home tab's start popups
        // over (they hold input while the backend answers, which takes longer on a busy machine).
        ASSERT_TRUE(game->StepUntil([&] { return game->HomeReady(); }, 20.0, 60));
    }

    game::UIMgr& Windows() { return game::UIMgr::GetInstance(); }
    game::MainWindowView* Main() { return Windows().GetView<game::MainWindowView>(UIId::Main); }
    bool PageShown(int tab) {
        auto* page = dynamic_cast<engine::Component*>(Main()->GetPage(tab));
        return page && page->GetComponent<engine::Canvas>()->Enabled();
    }
    engine::SyntheticInput Input() {
        return engine::SyntheticInput([this] { game->App().Step(); });
    }
    bool Settle() {
        return game->StepUntil([&] { return !Main()->IsSwitching(); }, 2);
    }

    testkit::TempDir data;
    std::unique_ptr<e2e::HeadlessGame> game;
};

TEST_F(HomeScreenTest, APlayerPastLevelOneComesHomeToTheTabBar) {
    game::MainWindowView* main = Main();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(Windows().IsUIOpen(UIId::Main));
    EXPECT_EQ(main->CurrentTab(), MainView::HomeTab);
    EXPECT_TRUE(PageShown(MainView::HomeTab));
    for (int tab : {0, 1, 3, 4}) EXPECT_FALSE(PageShown(tab)) << tab;
    // The bar lies across the bottom of the screen, its tabs side by side, the home tab labelled.
    const engine::Rect bar = main->GetBottomRect()->ScreenRect();
    EXPECT_NEAR(bar.x, 0, 1);
    EXPECT_NEAR(bar.width, engine::Screen::Width(), 1);
    EXPECT_LT(bar.y + bar.height, engine::Screen::Height() / 4);
    float right = 0;
    for (int tab = 0; tab < 5; ++tab) {
        const engine::Rect r = main->GetTabNodeRect(tab)->ScreenRect();
        EXPECT_NEAR(r.x, right, 1) << tab;
        right = r.x + r.width;
    }
    EXPECT_NEAR(right, engine::Screen::Width(), 1);
    EXPECT_EQ(main->GetTabDescTmpu(MainView::HomeTab)->GetText(), "Home");
    auto* home = dynamic_cast<game::MainHomeRectViewRefs*>(main->GetPage(MainView::HomeTab));
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->GetPlayTmpu()->DisplayedText(), "Level 7");
}

TEST_F(HomeScreenTest, TapsAndSwipesMoveBetweenTheTabsAndPlayStartsTheLevel) {
    game::MainWindowView* main = Main();
    ASSERT_NE(main, nullptr);
    Input().ClickAt(main->GetTabNodeRect(MainView::ShopTab)->ScreenCenter());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(main->CurrentTab(), MainView::ShopTab);
    EXPECT_TRUE(PageShown(MainView::ShopTab));
    EXPECT_FALSE(PageShown(MainView::HomeTab));
    EXPECT_EQ(main->GetTabDescTmpu(MainView::ShopTab)->GetText(), "Shop");
    EXPECT_TRUE(main->GetTabDescTmpu(MainView::ShopTab)->gameObject()->ActiveSelf());
    EXPECT_FALSE(main->GetTabDescTmpu(MainView::HomeTab)->gameObject()->ActiveSelf());

    // Two slow swipes leftwards, each across more than half the screen: rank, then home.
    const float w = static_cast<float>(engine::Screen::Width());
    const float y = static_cast<float>(engine::Screen::Height()) / 2;
    for (int expected : {MainView::RankTab, MainView::HomeTab}) {
        engine::SyntheticInput in = Input();
        in.Drag({w * 0.9f, y}, {w * 0.2f, y}, 40);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(main->CurrentTab(), expected);
        EXPECT_TRUE(PageShown(expected));
        if (expected != MainView::RankTab) continue;
        // The rank tab's first visit asks for the player's name; the player closes that window.
        ASSERT_TRUE(game->StepUntil(
            [&] { return Windows().IsUIOpen(UIId::ChangeName) && !Windows().GetCtrl(UIId::ChangeName)->IsBusy; }, 3));
        engine::Transform* close = Windows().GetCtrl(UIId::ChangeName)->GetView()->transform()->Find("main_rect/close_btn");
        ASSERT_NE(close, nullptr);
        Input().ClickAt(engine::RectTransform::Of(close)->ScreenCenter());
        ASSERT_TRUE(game->StepUntil([&] { return !Windows().IsUIOpen(UIId::ChangeName); }, 3));
    }

    auto* home = dynamic_cast<game::MainHomeRectViewRefs*>(main->GetPage(MainView::HomeTab));
    ASSERT_NE(home, nullptr);
    Input().ClickAt(home->GetPlayBtn()->rectTransform()->ScreenCenter());
    EXPECT_TRUE(game->StepUntil([&] { return Windows().IsUIOpen(UIId::Level); }, 2)) << "the level start window";
}

bool WindowReady(UIId id) {
    const game::UICtrlBase* ctrl = game::UIMgr::GetInstance().GetCtrl(id);
    return ctrl && ctrl->IsOpened && !ctrl->IsBusy;
}

game::MainHomeRectViewRefs* HomeTab() {
    auto* main = game::UIMgr::GetInstance().GetView<game::MainWindowView>(UIId::Main);
    return main ? dynamic_cast<game::MainHomeRectViewRefs*>(main->GetPage(MainView::HomeTab)) : nullptr;
}

TEST(HomeTabE2E, AWonLevelComesHomeAndThePlayButtonPlaysTheNextOne) {
    testkit::TempDir data;
    e2e::HeadlessGame::StoreLevel(data.Path(), 4);
    {
        e2e::HeadlessGame game(data.Path());
        ASSERT_TRUE(game.Boot());
        ASSERT_TRUE(game.StartStoredLevel());
        ASSERT_TRUE(game.WaitForPlay());
        ASSERT_EQ(game.Match().LevelNumber(), 4);
        // Level 4 is the last that victory_quit_lv lets go straight on: its continue goes home.
        ASSERT_NO_FATAL_FAILURE(e2e::WinAndGoHome(game));
        auto* main = game::UIMgr::GetInstance().GetView<game::MainWindowView>(UIId::Main);
        EXPECT_EQ(main->CurrentTab(), MainView::HomeTab);
        ASSERT_NE(HomeTab(), nullptr);
        EXPECT_EQ(HomeTab()->GetPlayTmpu()->DisplayedText(), "Level 5");
        EXPECT_EQ(game::LocalStore::GetInt(game::PrefKey::CurLevel), 5);
        EXPECT_TRUE(game.StepUntil([] { return WindowReady(UIId::UnlockProp); }, 10.0)) << "level 5's prop is announced";
    }

    // A restart boots onto the same tab, whose play button leads through the level start into level 5.
    e2e::HeadlessGame game(data.Path());
    ASSERT_TRUE(game.Boot());
    ASSERT_EQ(game::GameFlow::CurrentState(), game::GameState::Main);
    ASSERT_TRUE(game.StepUntil([&] { return game.HomeReady(); }, 5.0)) << "level 5's prop was announced before";
    ASSERT_NE(HomeTab(), nullptr);
    EXPECT_EQ(HomeTab()->GetPlayTmpu()->DisplayedText(), "Level 5");
    engine::SyntheticInput in([&] { game.App().Step(); });
    ASSERT_TRUE(in.ClickPath(e2e::HeadlessGame::HomePlayButtonPath));
    ASSERT_TRUE(game.StepUntil([] { return WindowReady(UIId::Level); }, 5.0)) << "no level start window";
    auto* start = game::UIMgr::GetInstance().GetView<game::LevelStartView>(UIId::Level);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->Level(), 5);
    ASSERT_TRUE(game.TapWindowNode(UIId::Level, "main_rect/play_rect/play_btn"));
    ASSERT_TRUE(game.WaitForPlay()) << "the level start did not start the level";
    EXPECT_EQ(game.Match().LevelNumber(), 5);
}

// The words a player reads on the level start window's title, whichever hardness shows it.
std::string LevelStartTitle() {
    for (const char* path : {"main_rect/normal_tittle_go/normal_tittle_tmpu", "main_rect/hard_tittle_go/hard_tittle_tmpu",
                             "main_rect/super_hard_tittle_go/extreme_hard_tittle_tmpu"}) {
        engine::GameObject* node = e2e::HeadlessGame::WindowNode(UIId::Level, path);
        if (node && node->ActiveInHierarchy()) return node->GetComponent<engine::RichText>()->DisplayedText();
    }
    return "(no title shown)";
}

// What the play button says, and what the level start window names when it is opened without a
// level (as a tour of the windows opens it): the stored level, and past the last level of the table
// the words that more are coming on the button and the last level in the window.
TEST(HomeTabE2E, ThePlayButtonAndABareLevelWindowNameTheLevelPlayedNextEvenPastTheLast) {
    struct Case {
        const char* name;
        int pastLast;  // the stored level: the last level plus this, or 7 when negative
    };
    for (const Case& c : {Case{"level 7", -1}, Case{"the last level", 0}, Case{"past the last level", 1}}) {
        SCOPED_TRACE(c.name);
        int last = 0;
        {
            // The table's last level, as the shipped content has it.
            testkit::TempDir probe;
            e2e::HeadlessGame::StoreLevel(probe.Path(), 7);
            e2e::HeadlessGame game(probe.Path());
            ASSERT_TRUE(game.Boot());
            last = game::LevelConfigMgr::GetLevelMax();
            ASSERT_GT(last, 7);
        }
        const int stored = c.pastLast < 0 ? 7 : last + c.pastLast;
        testkit::TempDir data;
        e2e::HeadlessGame::StoreLevel(data.Path(), stored);
        e2e::HeadlessGame game(data.Path());
        ASSERT_TRUE(game.Boot());
        ASSERT_TRUE(game.StepUntil([&] { return game.HomeReady(); }, 10.0));
        ASSERT_NE(HomeTab(), nullptr);
        const std::string button = HomeTab()->GetPlayTmpu()->DisplayedText();
        if (stored > last) EXPECT_EQ(button, "Coming soon");
        else EXPECT_EQ(button, "Level " + std::to_string(stored));

        ASSERT_TRUE(game::UIMgr::GetInstance().Open(UIId::Level, {}));
        ASSERT_TRUE(game.StepUntil([] { return WindowReady(UIId::Level); }, 5.0)) << "no level start window";
        EXPECT_EQ(LevelStartTitle(), "Level " + std::to_string(std::min(stored, last)));
    }
}

// The level start window of a normal level, of a hard and of a super hard one with the crown
// section open, as the home play button opens it: its rows (title, warning, crown, boosters, play)
// stand one under the other inside the panel (the title strip across its top edge), none over
// another.
TEST(HomeTabE2E, TheLevelStartWindowsRowsStandApartAtEveryHardness) {
    struct Case {
        int level;
        bool hard;
    };
    for (const Case& c : {Case{10, false}, Case{105, true}, Case{109, true}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        testkit::TempDir data;
        e2e::HeadlessGame::StoreLevel(data.Path(), c.level);
        e2e::HeadlessGame game(data.Path());
        ASSERT_TRUE(game.Boot());
        ASSERT_TRUE(game.StepUntil([&] { return game.HomeReady(); }, 10.0));
        engine::SyntheticInput in([&] { game.App().Step(); });
        ASSERT_TRUE(in.ClickPath(e2e::HeadlessGame::HomePlayButtonPath));
        ASSERT_TRUE(game.StepUntil([] { return WindowReady(UIId::Level); }, 5.0)) << "no level start window";
        struct Row {
            const char* name;
            engine::Rect rect;
        };
        std::vector<Row> rows;
        for (const char* path : {"main_rect/normal_tittle_go", "main_rect/hard_tittle_go", "main_rect/super_hard_tittle_go",
                                 "main_rect/hard_rect", "main_rect/crown_lv_rect", "main_rect/booster/booster_desc_tmpu",
                                 "main_rect/play_rect", "main_rect/ad_rect"}) {
            engine::GameObject* node = e2e::HeadlessGame::WindowNode(UIId::Level, path);
            if (node && node->ActiveInHierarchy())
                rows.push_back({path, engine::RectTransform::Of(node->transform())->ScreenRect()});
        }
        // The booster tiles, side by side in one row.
        engine::GameObject* tiles = e2e::HeadlessGame::WindowNode(UIId::Level, "main_rect/booster/booster_rect");
        ASSERT_NE(tiles, nullptr);
        for (int i = 0; i < tiles->transform()->ChildCount(); ++i)
            if (auto* tile = engine::RectTransform::Of(tiles->transform()->GetChild(i)); tile && tile->gameObject()->ActiveInHierarchy())
                rows.push_back({"a booster tile", tile->ScreenRect()});
        EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const Row& r) { return std::string(r.name) == "main_rect/hard_rect"; }),
                  c.hard ? 1 : 0);
        const engine::Rect panel =
            engine::RectTransform::Of(e2e::HeadlessGame::WindowNode(UIId::Level, "main_rect")->transform())->ScreenRect();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const engine::Rect& a = rows[i].rect;
            // The title strip sits across the panel's top edge.
            const bool title = std::string(rows[i].name).find("tittle") != std::string::npos;
            EXPECT_TRUE(title || (a.y >= panel.y - 1 && a.y + a.height <= panel.y + panel.height + 1))
                << rows[i].name << " leaves the panel";
            for (std::size_t j = i + 1; j < rows.size(); ++j) {
                const engine::Rect& b = rows[j].rect;
                if (std::string(rows[i].name) == rows[j].name) continue;  // tiles of one row
                EXPECT_TRUE(a.y >= b.y + b.height - 1 || b.y >= a.y + a.height - 1)
                    << rows[i].name << " and " << rows[j].name << " overlap: " << a.y << ".." << a.y + a.height << " and "
                    << b.y << ".." << b.y + b.height;
            }
        }
    }
}

}  // namespace
