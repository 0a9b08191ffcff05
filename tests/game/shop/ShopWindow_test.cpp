// The Shop window over the main window, and the shop tab's size: what opening reports, the banner,
// the entrance slide, and a purchase made with both lists shown or with the window closed before
// the store answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/ScreenNative.h"
#include "tests/game/shop/ShopFixture.h"

namespace shoptest {
namespace {

// Adds the Shop window to the fixture's main window. Both hold a shop list, so the tests keep the
// two apart: the tab's list comes from OpenShopTab and the window's from OpenShopWindow.
class ShopWindowTest : public ShopTest {
protected:
    // The Shop window, opened as the windows that lead to it do, done opening.
    game::ShopWidget* OpenShopWindow(const engine::Args& args) {
        // Gives null when the window does not open. The wait for the opening to finish is limited
        // to 200 frames, so a window that stays busy cannot hang the test.
        if (!Windows().Open(UIId::Shop, args)) return nullptr;
        for (int i = 0; i < 200 && Windows().GetCtrl(UIId::Shop)->IsBusy; ++i) app.Step();
        return Window() ? Window()->GetShopWidget() : nullptr;
    }
    void TapClose() {
        Input().ClickAt(CentreOf(RectOf(Window()->GetCloseBtn())));
        for (int i = 0; i < 200 && Windows().IsUIOpen(UIId::Shop); ++i) app.Step();
    }
    // Turns the properties of all enter_store events so far into "key=value" texts. The events
    // pile up over a test, so a second opening is expected after the first and not in its place.
    std::vector<std::string> EnterStore() const {
        std::vector<std::string> enters;
        for (const auto& [name, properties] : store->Events)
            if (name == "enter_store")
                for (const auto& [key, value] : properties) enters.push_back(key + "=" + game::ToText(value));
        return enters;
    }
    // Follows the order of the cells, not of the slots, and skips the hidden ones.
    static std::vector<PayProduct> Shown(game::ShopWidget& list) {
        std::vector<PayProduct> shown;
        for (game::IProductCell* cell : list.Cells())
            if (cell->GetRect()->gameObject()->ActiveSelf()) shown.push_back(cell->GetProduct().Pay);
        return shown;
    }
};

TEST_F(ShopWindowTest, OpeningReportsWhereFromAndHidesTheBannerWhileOpen) {
    ASSERT_NE(OpenMain(), nullptr);
    ASSERT_NE(OpenShopWindow({}), nullptr);
    // The window was opened without arguments, so the placement falls back to this name.
    EXPECT_EQ(EnterStore(), (std::vector<std::string>{"enter=UnKnown"}));
    EXPECT_EQ(store->Calls, (std::vector<std::string>{"HideBanner"}));
    TapClose();
    EXPECT_FALSE(Windows().IsUIOpen(UIId::Shop));
    EXPECT_EQ(store->Calls, (std::vector<std::string>{"HideBanner"})) << "the home state here shows no banner";

    ASSERT_NE(OpenShopWindow({engine::Value(game::AdPlacement::AddLife)}), nullptr);
    EXPECT_EQ(EnterStore(), (std::vector<std::string>{"enter=UnKnown", "enter=AddLife"}));
    EXPECT_EQ(Window()->GetShopWidget()->Placement(), game::AdPlacement::AddLife);
}

TEST_F(ShopWindowTest, EachOpeningSlidesTheVisibleNodesInFromTheRight) {
    ASSERT_NE(OpenMain(), nullptr);
    game::ShopWidget* list = OpenShopWindow({});
    ASSERT_NE(list, nullptr);
    list->GetContentRect()->SetAnchoredPosition({0, 700});  // scrolled away before it closes
    TapClose();

    // Opened directly, because OpenShopWindow steps until the opening is over and the slide would
    // be finished before it could be looked at.
    ASSERT_TRUE(Windows().Open(UIId::Shop, {}));
    EXPECT_FLOAT_EQ(list->GetContentRect()->AnchoredPosition().y, 0) << "back at the top";
    const float rootWidth = Root()->GetRootSize().x;
    const float viewHeight = RectOf(list->GetShopSr()->gameObject())->Size().y;
    std::vector<engine::RectTransform*> inView, below;
    for (const auto& slot : list->Slots())
        (-slot.Get()->AnchoredPosition().y < viewHeight ? inView : below).push_back(slot.Get());
    ASSERT_GE(inView.size(), 3u);
    ASSERT_FALSE(below.empty());
    app.Step();
    EXPECT_LT(inView[0]->AnchoredPosition().x, rootWidth) << "the first has started";
    EXPECT_FLOAT_EQ(inView[1]->AnchoredPosition().x, rootWidth) << "0.05 s later for the next";
    // With the frame before, this is just past the first node's 0.4 seconds. At least three nodes
    // are in view, so the last starts 0.1 seconds in or later and needs until 0.5 or more.
    app.StepSeconds(0.42);
    EXPECT_NEAR(inView[0]->AnchoredPosition().x, 0, 0.5f) << "0.4 s each";
    EXPECT_GT(std::fabs(inView.back()->AnchoredPosition().x), 1) << "the last is still moving";
    for (int i = 0; i < 200 && Windows().GetCtrl(UIId::Shop)->IsBusy; ++i) app.Step();
    for (engine::RectTransform* rect : inView) EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 0);
    for (engine::RectTransform* rect : below) EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 0) << "never moved";
}

// The tab's list is still there under the window, and the success event reaches both lists. Only
// one may grant the pack, but both have to swap the newbie gift for gift package 1.
TEST_F(ShopWindowTest, APurchaseInTheWindowOverTheShopTabIsGrantedOnceAndBothListsSwap) {
    game::ShopWidget* tab = OpenShopTab();
    ASSERT_NE(tab, nullptr);
    game::ShopWidget* window = OpenShopWindow({});
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Buy(*window, PayProduct::NewbieGift));
    WaitForStore();
    ASSERT_EQ(RecordingAwards::Shown.size(), 1u) << "one grant, one awards window";
    EXPECT_EQ(RecordingAwards::Shown[0].front(), (PropConfig{PropType::Coin, 5000}));
    EXPECT_EQ(RecordingAwards::Shown[0].size(), 7u);
    EXPECT_EQ(Count(PropType::Coin), 5000);
    EXPECT_EQ(Count(PropType::Prop1), 1);
    for (game::ShopWidget* list : {window, tab}) {
        const std::vector<PayProduct> shown = Shown(*list);
        EXPECT_EQ(shown.front(), PayProduct::GiftPackage1);
        EXPECT_EQ(std::count(shown.begin(), shown.end(), PayProduct::NewbieGift), 0);
    }
}

TEST_F(ShopWindowTest, APurchaseWhoseWindowClosedBeforeTheAnswerIsGrantedOnceByTheListener) {
    std::vector<std::vector<PropConfig>> leftovers;
    // Collects what the listener grants when no list takes the purchase, so the test can tell its
    // grants from those shown in the awards window.
    game::PurchaseGrants::InstallListener([&](const std::vector<PropConfig>& items) { leftovers.push_back(items); });
    ASSERT_NE(OpenShopTab(), nullptr);
    game::ShopWidget* window = OpenShopWindow({});
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Buy(*window, PayProduct::GiftPackage4));
    TapClose();
    WaitForStore();
    EXPECT_TRUE(RecordingAwards::Shown.empty()) << "neither the closed window nor the tab granted it";
    ASSERT_EQ(leftovers.size(), 1u);
    EXPECT_EQ(leftovers[0].size(), 8u);
    EXPECT_EQ(Count(PropType::Coin), 25000);
    EXPECT_FLOAT_EQ(LifeSeconds(), 21600);
    // Gives a late second grant time to show up before the total is checked again.
    app.StepSeconds(2);
    EXPECT_EQ(Count(PropType::Coin), 25000);
}

// Stands in for the device's screen and reports a banner 150 pixels high.
class BannerScreen : public game::ScreenNative {
public:
    int GetBannerHeightPx() override { return 150; }
};

TEST_F(ShopWindowTest, TheShopTabEndsAboveTheBanner) {
    ASSERT_NE(OpenShopTab(), nullptr);
    // Measured before the banner exists; the height expected later is this less 150.
    const float full = Page()->GetRoot()->Size().y;
    game::ScreenNative::Install(std::make_unique<BannerScreen>());
    // The height is read from the installed screen, so the install has to come first, and the
    // windows are resized only once both the height and the banner are in place.
    game::ScreenMetrics::LoadBannerHeight(true);
    store->Banner = true;
    Windows().RefreshAllUISize();
    EXPECT_FLOAT_EQ(game::MainWindowView::BannerHeight(), 150);
    EXPECT_FLOAT_EQ(Page()->GetRoot()->Size().y, full - 150);
    const engine::Rect page = Page()->GetRoot()->ScreenRect();
    EXPECT_NEAR(page.y, Main()->GetMiddleRect()->ScreenRect().y, 0.5f) << "it ends where the pages end, above the banner";
    // The screen is installed through a static call and would stay for later tests. The checks
    // above are EXPECTs, which carry on after a failure, so this line is still reached.
    game::ScreenNative::Install(nullptr);
}

}  // namespace
}  // namespace shoptest
