// The endless treasure's week in the whole game, headless: the boot's activity ticker (started
// once) starts the week for a player past the shipped unlock level (25) on a Sunday night, the home
// screen shows its entry with the time left, and at Monday midnight the next week starts at once.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/DateTime.h"
#include "game/core/UIId.h"
#include "game/data/LocalStore.h"
#include "game/events/competitive/ActivityTickMgr.h"
#include "game/ui/UIMgr.h"
#include "game/views/home/MainHomeRectViewRefs.h"
#include "game/views/home/MainWindowView.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/testkit/TempDir.h"

namespace e2e {
namespace {

using engine::DateTime;
using game::LocalStore;
using game::PrefKey;

game::MainHomeRectViewRefs* HomeTab() {
    auto* main = game::UIMgr::GetInstance().GetView<game::MainWindowView>(game::UIId::Main);
    return main ? dynamic_cast<game::MainHomeRectViewRefs*>(main->GetPage(game::MainView::HomeTab)) : nullptr;
}

TEST(EndlessTreasureE2E, TheTickerStartsTheWeekOnSundayNightAndTheNextOneAtMidnight) {
    testkit::TempDir data;
    HeadlessGame::StoreLevel(data.Path(), 30);
    HeadlessGame game(data.Path());
    game.App().Clock().SetUtcOffset(engine::TimeSpan::FromHours(9));
    game.App().Clock().SetLocalNow(DateTime(2026, 1, 11, 23, 59, 0));  // a Sunday
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntil([&] { return game.HomeReady(); }, 20.0, 60));
    EXPECT_TRUE(game::ActivityTickMgr::GetInstance().IsRegistered());
    EXPECT_EQ(game::ActivityTickMgr::GetInstance().Count(), 8) << "started once, with its eight managers";

    ASSERT_TRUE(game.StepUntil([] { return LocalStore::GetInt(PrefKey::EndLessTreasureState) == 1; }, 3.0));
    EXPECT_EQ(LocalStore::GetDateTime(PrefKey::EndlessTreasureEndTime), DateTime(2026, 1, 12));
    ASSERT_NE(HomeTab(), nullptr);
    ASSERT_TRUE(game.StepUntil([] { return HomeTab()->GetEndlessTreasureRect()->gameObject()->ActiveInHierarchy(); }, 3.0))
        << "the home entry shows the week";
    game.App().Step(70);
    const std::string left = HomeTab()->GetEndlessTreasureDescTmpu()->GetText();
    EXPECT_EQ(left.rfind("00:", 0), 0u) << "under a minute left: " << left;

    LocalStore::SetInt(PrefKey::EndlessTreasureStage, 5);
    ASSERT_TRUE(game.StepUntil([] { return LocalStore::GetDateTime(PrefKey::EndlessTreasureEndTime) == DateTime(2026, 1, 19); },
                               70.0, 90))
        << "the next week after midnight";
    EXPECT_EQ(LocalStore::GetInt(PrefKey::EndLessTreasureState), 1);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::EndlessTreasureStage), 0);
    EXPECT_EQ(game::ActivityTickMgr::GetInstance().Count(), 8);
}

}  // namespace
}  // namespace e2e
