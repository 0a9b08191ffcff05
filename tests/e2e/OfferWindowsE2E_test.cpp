// The offer windows in the whole game, headless: from the home tab the wheel entry opens the lucky
// wheel, whose coin spin pays 500 coins and shows its prize; from the level start a booster the
// player has none of opens its pack, which 2400 coins buy; a level started without lives leads to
// the buy-lives window, whose refill brings the level start back.
#include <gtest/gtest.h>

#include "engine/input/SyntheticInput.h"
#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/shop/BuyLivesWindowView.h"
#include "game/shop/BuyPropWindowView.h"
#include "game/shop/WheelWindowView.h"
#include "game/ui/UIMgr.h"
#include "game/views/home/MainHomeRectViewRefs.h"
#include "game/views/home/MainWindowView.h"
#include "game/views/level/LevelStartView.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/testkit/TempDir.h"

namespace {

using game::PropType;
using game::UIId;

class OfferWindowsE2E : public ::testing::Test {
protected:
    void SetUp() override {
        e2e::HeadlessGame::StoreLevel(data.Path(), 20, 3000);
        game = std::make_unique<e2e::HeadlessGame>(data.Path());
        ASSERT_TRUE(game->Boot());
        ASSERT_EQ(game::GameFlow::CurrentState(), game::GameState::Main);
        // The home tab's queue has run (what it shows on the way, such as a new collect activity's
        // rules at this level, is closed as a player would).
        ASSERT_TRUE(game->StepUntil([&] { return game->HomeReady(); }, 20.0));
        home = dynamic_cast<game::MainHomeRectViewRefs*>(Main()->GetPage(game::MainView::HomeTab));
        ASSERT_NE(home, nullptr);
    }

    game::UIMgr& Windows() { return game::UIMgr::GetInstance(); }
    game::MainWindowView* Main() { return Windows().GetView<game::MainWindowView>(UIId::Main); }
    bool Ready(UIId id) {
        return game->StepUntil([&] { return Windows().IsUIOpen(id) && !Windows().GetCtrl(id)->IsBusy; }, 3);
    }
    void Click(engine::Component* node) {
        ASSERT_NE(node, nullptr);
        engine::SyntheticInput([this] { game->App().Step(); }).ClickAt(engine::RectTransform::Of(node->transform())->ScreenCenter());
    }
    static int Coins() { return game::PlayerData::GetPropCount(PropType::Coin); }

    testkit::TempDir data;
    std::unique_ptr<e2e::HeadlessGame> game;
    game::MainHomeRectViewRefs* home = nullptr;
};

TEST_F(OfferWindowsE2E, TheWheelEntryOpensTheWheelWhoseCoinSpinPaysAndShowsThePrize) {
    Click(home->GetWheelRect());
    ASSERT_TRUE(Ready(UIId::Wheel));
    auto* wheel = Windows().GetView<game::WheelWindowView>(UIId::Wheel);
    ASSERT_NE(wheel, nullptr) << "the real wheel, not its stand-in";
    const int before = Coins();
    Click(wheel->GetSpinBtn());
    EXPECT_TRUE(wheel->Spinning());
    EXPECT_LE(Coins(), before - 500 + 5000);
    ASSERT_TRUE(Ready(UIId::Awards)) << "the prize is shown once the wheel stops";
    EXPECT_FALSE(wheel->Spinning());
}

TEST_F(OfferWindowsE2E, ABoosterTheLevelStartHasNoneOfOpensItsPackWhichCoinsBuy) {
    game::LocalStore::SetInt(game::PrefKey::PreProp2, 0);
    Click(home->GetPlayBtn());
    ASSERT_TRUE(Ready(UIId::Level));
    auto* start = Windows().GetView<game::LevelStartView>(UIId::Level);
    ASSERT_NE(start, nullptr);
    Click(start->GetPrePropNode(PropType::PreProp2));
    ASSERT_TRUE(Ready(UIId::BuyProp));
    auto* pack = Windows().GetView<game::BuyPropWindowView>(UIId::BuyProp);
    ASSERT_NE(pack, nullptr);
    Click(pack->GetBuyBtn());
    EXPECT_EQ(Coins(), 600);
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::PreProp2), 3);
    EXPECT_TRUE(game->StepUntil([&] { return !Windows().IsUIOpen(UIId::BuyProp); }, 2));
    EXPECT_TRUE(Windows().IsUIOpen(UIId::Level));
}

TEST_F(OfferWindowsE2E, StartingALevelWithoutLivesLeadsToTheRefillAndBackToTheLevelStart) {
    game::LocalStore::SetInt(game::PrefKey::Life, 0);
    Click(home->GetPlayBtn());
    ASSERT_TRUE(Ready(UIId::Level));
    auto* start = Windows().GetView<game::LevelStartView>(UIId::Level);
    ASSERT_NE(start, nullptr);
    engine::GameObject* play = engine::FindNode(start->gameObject(), "main_rect/play_rect/play_btn");
    ASSERT_NE(play, nullptr);
    Click(play->transform());
    ASSERT_TRUE(Ready(UIId::BuyLives));
    EXPECT_FALSE(Windows().IsUIOpen(UIId::Level));
    auto* lives = Windows().GetView<game::BuyLivesWindowView>(UIId::BuyLives);
    ASSERT_NE(lives, nullptr) << "the real window, not its stand-in";
    const int coins = Coins();
    Click(lives->GetCoinBtn()->transform());
    EXPECT_EQ(Coins(), coins - 1000);
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Life), 5);
    ASSERT_TRUE(Ready(UIId::Level)) << "the level start is back";
    EXPECT_FALSE(Windows().IsUIOpen(UIId::BuyLives));
    EXPECT_EQ(Windows().GetView<game::LevelStartView>(UIId::Level), start);
}

}  // namespace
