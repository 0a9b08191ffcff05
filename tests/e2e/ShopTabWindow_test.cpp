// The shop tab in a real window (540 x 960, Xvfb; skipped without it), reached and scrolled by SDL
// mouse events: the gift nodes, the remove-ads and free-coin nodes and the coin packs draw their
// labels (prices, coins, the free button), and a purchase of Gift4 opens the awards window over the
// tab with the coin counter showing the new coins. Pictures: the build folder's shots/shop.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/ui/RichText.h"
#include "game/data/PlayerData.h"
#include "game/shop/ShopNodes.h"
#include "game/ui/widgets/TopWidget.h"
#include "tests/e2e/GlWindowFixture.h"
#include "tests/e2e/ShopScenarios.h"
#include "tests/e2e/WindowedGame.h"
#include "tests/testkit/TempDir.h"

namespace e2e {
namespace {

class ShopTabWindowTest : public GlWindowFixture {
protected:
    void SetUp() override {
        if (!display_->Available()) GTEST_SKIP() << display_->Reason();
    }
    static engine::Image2D Shot(WindowedGame& game, const std::string& name) {
        engine::Image2D picture = game.CaptureWindow();
        const std::filesystem::path folder = std::filesystem::path(TRAYFALL_SHOTS_DIR) / "shop";
        std::filesystem::create_directories(folder);
        picture.WritePng(folder / (name + ".png"));
        return picture;
    }
    // Light pixels (white text) inside the label's rectangle.
    static int Ink(const engine::Image2D& shot, engine::RichText* label) {
        return label ? LightInk(shot, label->rectTransform()->ScreenRect()) : 0;
    }
};

TEST_F(ShopTabWindowTest, TheShopTabDrawsItsNodesAndAPurchaseShowsItsAwards) {
    testkit::TempDir data;
    HeadlessGame::StoreLevel(data.Path(), 12, 300);
    WindowedGame game(data.Path());
    ASSERT_NE(game.Window(), nullptr) << game.Error();
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntil([&] { return game.HomeReady(); }, 20.0, 60));
    game::ShopWidget* list = OpenShopTab(game);
    ASSERT_NE(list, nullptr);

    auto* newbie = dynamic_cast<game::ShopGiftNode*>(list->Cells().front());
    ASSERT_NE(newbie, nullptr);
    const engine::Image2D top = Shot(game, "gifts");
    EXPECT_GT(Ink(top, newbie->GetPriceTmpu()), 20) << "the newbie gift's price";
    EXPECT_GT(Ink(top, newbie->GetTittleTmpu()), 20) << "its title on the purple panel";

    game::ShopFreeCoinNode* free = list->FreeCoinNode();
    ASSERT_TRUE(ScrollIntoView(game, *list, free->GetFreeBtn()));
    const engine::Image2D middle = Shot(game, "free_coins");
    EXPECT_GT(Ink(middle, free->GetFreeTmpu()), 20) << "the free button's label";
    EXPECT_GT(Ink(middle, list->RemoveAdNode()->GetRemoveAdCoinPriceTmpu()), 20) << "a remove-ads price";

    auto* coins = dynamic_cast<game::ShopCoinNode*>(list->Cells().back());
    ASSERT_NE(coins, nullptr);
    ASSERT_TRUE(ScrollIntoView(game, *list, coins->GetBuyBtn()));
    EXPECT_GT(Ink(Shot(game, "coin_packs"), coins->GetPriceTmpu()), 20) << "the last coin pack's price";

    ASSERT_TRUE(TapBuy(game, *list, game::PayProduct::GiftPackage4));
    ASSERT_TRUE(game.StepUntil([] { return HeadlessGame::WindowOpen(game::UIId::Awards); }, 5.0));
    game.StepUntil([] { return false; }, 1.0, 3);
    Shot(game, "gift4_awards");
    EXPECT_EQ(game::PlayerData::GetPropCount(game::PropType::Coin), 300 + 25000);
    game::TopWidget* bar = MainWindow()->GetPage(game::MainView::ShopTab)->GetTopWidget();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetCoinTmpu()->GetText(), "25300") << "the counter shows the new coins";
}

}  // namespace
}  // namespace e2e
