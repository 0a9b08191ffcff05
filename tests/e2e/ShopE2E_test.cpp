// The shop in the whole game, headless through the real boot and the device's store stand-in: a
// player taps the shop tab, buys Gift4 and sees the awards window with what the counts gained; a
// purchase whose Shop window closed before the store answered is granted once at home by the boot's
// listener; a purchase paid before the game stopped is granted at the next start, once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ComponentRegistry.h"
#include "game/data/LifeManager.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/meta/PurchaseGrants.h"
#include "game/platform/NativeSdkBridge.h"
#include "game/shop/MainShopPage.h"
#include "game/shop/ShopWidget.h"
#include "game/shop/ShopWindowView.h"
#include "game/ui/UIMgr.h"
#include "game/views/home/MainWindowView.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/e2e/ShopScenarios.h"
#include "tests/testkit/TempDir.h"

namespace e2e {
namespace {

using game::LocalStore;
using game::PayProduct;
using game::PrefKey;
using game::PropConfig;
using game::PropType;
using game::UIId;


// Each test gives its own TempDir a stored level 12 and StartCoins, so tests share no saved data.
// What they do share is the static RecordingAwards::Shown. gtest builds a fresh fixture for each
// test, so clearing the list in the constructor lets a size of 1 mean one awards window in this
// test.
class ShopE2E : public ::testing::Test {
protected:
    static constexpr int StartCoins = 300;

    ShopE2E() { RecordingAwards::Shown.clear(); }

    // Boots a player at level 12 to the home screen, with the awards window recording.
    bool BootHome(HeadlessGame& game) {
        if (!game.Boot()) return false;
        // The recorder is registered before the frames that lead home are stepped, so an awards
        // window opened during that wait is written down too.
        engine::ComponentRegistry::Instance().Register<RecordingAwards>("AwardsView");
        return game.StepUntil([&] { return game.HomeReady(); }, 20.0, 60);
    }
    static int Count(PropType type) { return game::PlayerData::GetPropCount(type); }
};

// Compared as a whole vector with what the awards window received, so the order counts as well as
// the amounts: Prop2 comes before Prop1 here.
const std::vector<PropConfig> Gift4 = {{PropType::Coin, 25000}, {PropType::InfinityLife, 21600}, {PropType::Prop2, 6},
                                       {PropType::Prop1, 6},    {PropType::Prop3, 6},    {PropType::Prop4, 6},
                                       {PropType::PreProp1, 6}, {PropType::PreProp2, 6}};

TEST_F(ShopE2E, APlayerBuysGift4OnTheShopTabAndSeesItsAwards) {
    testkit::TempDir data;
    HeadlessGame::StoreLevel(data.Path(), 12, StartCoins);
    HeadlessGame game(data.Path());
    ASSERT_TRUE(BootHome(game));
    game::ShopWidget* list = OpenShopTab(game);
    ASSERT_NE(list, nullptr) << "the shop tab is the shop's own page";

    const int lives = Count(PropType::Life);
    // The counts held before the purchase, in the order of props, because the grant is checked as
    // a gain of 6 on each and not as a fixed total.
    std::vector<int> held;
    const PropType props[] = {PropType::Prop1, PropType::Prop2, PropType::Prop3, PropType::Prop4, PropType::PreProp1,
                              PropType::PreProp2};
    for (PropType type : props) held.push_back(Count(type));
    ASSERT_TRUE(TapBuy(game, *list, PayProduct::GiftPackage4));
    ASSERT_TRUE(game.StepUntil([] { return HeadlessGame::WindowOpen(UIId::Awards); }, 5.0)) << "the store's answer";
    // Must be an ASSERT: the next line indexes Shown[0], which is out of range if nothing was
    // recorded.
    ASSERT_EQ(RecordingAwards::Shown.size(), 1u);
    EXPECT_EQ(RecordingAwards::Shown[0], Gift4);
    EXPECT_EQ(Count(PropType::Coin), StartCoins + 25000);
    // InfinityLife is checked through the float stored under its timed key, while the other props
    // are checked by count.
    EXPECT_FLOAT_EQ(LocalStore::GetFloat(game::LifeManager::GetTimedKey(PropType::InfinityLife)), 21600);
    EXPECT_GE(Count(PropType::Life), lives);
    for (std::size_t i = 0; i < held.size(); ++i) EXPECT_EQ(Count(props[i]), held[i] + 6) << EnumName(props[i]);
    EXPECT_FALSE(game::PurchaseGrants::Read(PayProduct::GiftPackage4)) << "the record is gone";
    // The condition never holds, so this runs the full 3 seconds to give a second grant time to
    // appear. One would leave 50300 coins instead of 25300.
    game.StepUntil([] { return false; }, 3.0, 5);
    EXPECT_EQ(RecordingAwards::Shown.size(), 1u) << "granted once";
    EXPECT_EQ(Count(PropType::Coin), StartCoins + 25000);
}

TEST_F(ShopE2E, AShopWindowClosedBeforeTheStoreAnswersIsGrantedOnceAtHome) {
    testkit::TempDir data;
    HeadlessGame::StoreLevel(data.Path(), 12, StartCoins);
    HeadlessGame game(data.Path());
    ASSERT_TRUE(BootHome(game));
    // Remembered rather than assumed, so the check after closing holds whether or not home shows a
    // banner.
    const bool bannerAtHome = game::NativeSdkBridge::BannerShown;
    // The windows that lead to the shop open it so.
    ASSERT_TRUE(game::UIMgr::GetInstance().Open(UIId::Shop, {}));
    // The banner check and the taps wait until the window is no longer busy with opening.
    ASSERT_TRUE(game.StepUntil([] { return !game::UIMgr::GetInstance().GetCtrl(UIId::Shop)->IsBusy; }, 3.0));
    EXPECT_FALSE(game::NativeSdkBridge::BannerShown) << "no banner over the shop";
    auto* window = game::UIMgr::GetInstance().GetView<game::ShopWindowView>(UIId::Shop);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(TapBuy(game, *window->GetShopWidget(), PayProduct::GiftPackage4));
    ASSERT_TRUE(game.TapWindowNode(UIId::Shop, "top_bg_img/close_btn"));
    ASSERT_TRUE(game.StepUntil([] { return !HeadlessGame::WindowOpen(UIId::Shop); }, 2.0));
    EXPECT_EQ(game::NativeSdkBridge::BannerShown, bannerAtHome) << "the home's banner is back as it was";
    // Still 300 coins after the window has gone: the answer has not been granted yet. With a grant
    // before the close, the rest would not exercise the listener at home.
    EXPECT_EQ(Count(PropType::Coin), StartCoins);

    ASSERT_TRUE(game.StepUntil([] { return HeadlessGame::WindowOpen(UIId::Awards); }, 5.0));
    ASSERT_EQ(RecordingAwards::Shown.size(), 1u);
    EXPECT_EQ(RecordingAwards::Shown[0], Gift4);
    EXPECT_EQ(Count(PropType::Coin), StartCoins + 25000);
    game.StepUntil([] { return false; }, 3.0, 5);
    EXPECT_EQ(RecordingAwards::Shown.size(), 1u);
    EXPECT_EQ(Count(PropType::Coin), StartCoins + 25000);
}

TEST_F(ShopE2E, APurchasePaidBeforeTheGameStoppedIsGrantedAtTheNextStartOnce) {
    testkit::TempDir data;
    HeadlessGame::StoreLevel(data.Path(), 12, StartCoins);
    {
        // What a stop between the payment and the grant leaves in the store.
        testkit::TestApp app;
        // The scope opens and closes the store on the same folder the game will use, so both
        // records are in place before the first boot.
        LocalStore::Init(engine::DataFolder(data.Path()));
        // The last field marks the purchase as paid. This record is due at the next start, while
        // the one below, with false, must stay ungranted.
        game::PurchaseGrants::Write({PayProduct::BuyCoin2, "Shop", game::RewardReason::Shop, {{PropType::Coin, 5000}}, true});
        game::PurchaseGrants::Write({PayProduct::BuyCoin3, "Shop", game::RewardReason::Shop, {{PropType::Coin, 10000}}, false});
        LocalStore::Close();
    }
    // Both rounds use one folder, and the game is destroyed at the end of each. The first start
    // brings 300 to 5300 coins; the second must still read 5300, where a repeated grant would give
    // 10300.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        HeadlessGame game(data.Path());
        ASSERT_TRUE(BootHome(game));
        EXPECT_EQ(Count(PropType::Coin), StartCoins + 5000) << "the paid one, once";
        EXPECT_FALSE(game::PurchaseGrants::Read(PayProduct::BuyCoin2));
        EXPECT_TRUE(game::PurchaseGrants::Read(PayProduct::BuyCoin3)) << "the unpaid one waits for its answer";
        // The coins arrive without an awards window. The list is cleared once per test, so the
        // second round covers both starts.
        EXPECT_TRUE(RecordingAwards::Shown.empty());
    }
}

}  // namespace
}  // namespace e2e
