/*
 * Opens three small windows as the game does and checks what they show, what closes them and what
 * they pass on. The crown level window reads a stored level and hands over to the window named in
 * its arguments. The coin window flies coins to a top bar, after the grant has already stored
 * them, and reports the new total by event. The remove-ads offer fits its refusal text to a width
 * and waits for its own product to be bought. The tests reach the nodes by path and step frames
 * until a window has closed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/shop/CrownLvWindowView.h"
#include "game/shop/GetCoinWindowView.h"
#include "game/ui/widgets/CommonCrownLvWidget.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "game/ui/windows/LevelPlayViews.h"
#include "tests/game/shop/OfferWindowsFixture.h"

namespace offers {
namespace {

using game::PropType;
using game::UIId;

using CrownLvTest = OfferWindowsTest;

TEST_F(CrownLvTest, TheBarShowsTheStoredLevelOutOfFiveUnderTheFiveCrowns) {
    struct Case {
        int level;
        float fill;
        std::string text;
    };
    // The fill is the level divided by five, so level 3 gives 0.6; levels 0 and 5 check both ends.
    // The level is stored before each opening, and the window is closed after each case so that
    // the next one opens afresh.
    for (const Case& c : {Case{3, 0.6f, "3/5"}, Case{0, 0.0f, "0/5"}, Case{5, 1.0f, "5/5"}}) {
        SCOPED_TRACE(c.level);
        game::LocalStore::SetInt(game::PrefKey::CrownLv, c.level);
        ASSERT_TRUE(Open(UIId::CrownLv));
        EXPECT_FLOAT_EQ(Node(UIId::CrownLv, "main_rect/progress/fill_img")->GetComponent<engine::Image>()->FillAmount(), c.fill);
        EXPECT_EQ(Label(UIId::CrownLv, "main_rect/progress/progress_tmpu"), c.text);
        EXPECT_EQ(Label(UIId::CrownLv, "main_rect/continue_btn/continue_tmpu"), "Continue");
        for (int i = 1; i <= 5; ++i) {
            // Each of the five places must hold exactly one badge with a picture, whatever the
            // stored level is.
            auto badges = Node(UIId::CrownLv, "main_rect/crowns_rect/crown_" + std::to_string(i) + "_rect")
                              ->GetComponentsInChildren<game::CommonCrownLvWidget>();
            ASSERT_EQ(badges.size(), 1u) << i;
            EXPECT_FALSE(badges[0]->GetCrownLvImg()->SpriteName().empty()) << i;
        }
        Tap(UIId::CrownLv, "main_rect/close_btn");
        ASSERT_TRUE(StepUntilClosed(UIId::CrownLv));
    }
}

TEST_F(CrownLvTest, ClosingHandsOverToTheWindowItWasOpenedWithAndItsRemainingArguments) {
    // The win window reads its first argument as whether to check the lava event.
    ASSERT_TRUE(OpenWith(UIId::CrownLv, {UIId::Victory, true}));
    Tap(UIId::CrownLv, "main_rect/continue_btn");
    ASSERT_TRUE(StepUntilClosed(UIId::CrownLv));
    ASSERT_TRUE(IsOpen(UIId::Victory));
    EXPECT_TRUE(View<game::VictoryView>(UIId::Victory)->CheckLava) << "opened with the argument after its id alone";
    EXPECT_EQ(feedbacks, 1);
    ASSERT_TRUE(Windows().CloseImmediately(UIId::Victory));

    // With nothing after the id, Victory gets no arguments and its check stays off. This time the
    // close button is tapped, to show that it hands over just as the continue button does.
    ASSERT_TRUE(OpenWith(UIId::CrownLv, {UIId::Victory}));
    Tap(UIId::CrownLv, "main_rect/close_btn");
    ASSERT_TRUE(StepUntilClosed(UIId::CrownLv));
    ASSERT_TRUE(IsOpen(UIId::Victory));
    EXPECT_FALSE(View<game::VictoryView>(UIId::Victory)->CheckLava);
    ASSERT_TRUE(Windows().CloseImmediately(UIId::Victory));

    ASSERT_TRUE(Open(UIId::CrownLv));
    Tap(UIId::CrownLv, "main_rect/close_btn");
    ASSERT_TRUE(StepUntilClosed(UIId::CrownLv));
    EXPECT_FALSE(IsOpen(UIId::Victory)) << "opened without a window it opens none";
}

// Puts a working top bar on the UI root for the coins to fly to. The player starts with 50 coins,
// stored before the bar is set up.
class GetCoinTest : public OfferWindowsTest {
protected:
    GetCoinTest() {
        SetCoins(50);
        bar = game::WidgetFactory::Make<game::TopWidget>(game::PrefabName::UI_TOP_WIDGET, game::UIRoot::GetInstance()->transform());
        bar->Init(false);
        bar->OnOpen();
        app.Step();
    }
    // Pairs with the OnOpen in the constructor.
    ~GetCoinTest() override { bar->OnClose(); }

    // Opened by a grant that has stored its coins already.
    bool Fly(int count, bool withTarget) {
        // Sets the total afresh from 50 and does not add to the last flight: 3 coins store 53, and
        // 100 afterwards store 150. A negative count would add nothing.
        SetCoins(50 + std::max(count, 0));
        const auto start = std::make_shared<const engine::Vector3>(360, 700, 0);
        // Without a target both the bar's coin rect and the bar itself are passed as null, so the
        // window has nowhere to fly to and nothing to raise.
        return Windows().Open(UIId::GetCoin, {engine::Value::Payload(start), count,
                                              withTarget ? bar->GetCoinRect() : nullptr, withTarget ? bar : nullptr});
    }
    // Needs plain digits on the bar, since stoi throws when the text does not start with a number.
    int BarCoins() { return std::stoi(bar->GetCoinTmpu()->GetText()); }

    game::TopWidget* bar = nullptr;
};

TEST_F(GetCoinTest, TheCoinsLandOneByOneOnTheBarThenTheWindowClosesAndUnblocksOnce) {
    game::UIRoot* root = game::UIRoot::GetInstance();
    struct Case {
        int count, coins;
    };
    // A small amount flies one coin for each coin granted, while 100 is shown by just 12, the
    // number of offsets the window has.
    for (const Case& c : {Case{3, 3}, Case{100, 12}}) {
        SCOPED_TRACE(c.count);
        int* addProps = CountEvents(game::ZEventType::OnAddProp);
        std::vector<engine::Args> got;
        // The handler writes to a list that lives for one case only, so it is removed under the
        // same owner at the end of the case, before that list goes away.
        game::ZEventSystem::Regist(game::ZEventType::OnAddProp, this,
                                   game::ZeventHandler(this, [&got](const engine::Args& a) { got.push_back(a); }));
        const int shown = BarCoins();
        ASSERT_TRUE(Fly(c.count, true));
        app.StepSeconds(0.85);
        EXPECT_EQ(root->GetBlockCount(), 1);
        EXPECT_EQ(BarCoins(), shown) << "nothing has landed yet";
        std::vector<float> offsets = View<game::GetCoinWindowView>(UIId::GetCoin)->Offsets();
        // Sorted so that the order in which the window keeps them does not matter. Steps of 10
        // from -50 to 50 make eleven values, and a second 0 makes twelve, even when only 3 coins
        // fly.
        std::sort(offsets.begin(), offsets.end());
        EXPECT_EQ(offsets, (std::vector<float>{-50, -40, -30, -20, -10, 0, 0, 10, 20, 30, 40, 50}));
        // The same coin is seen in many frames; a set of pointers counts it once.
        std::set<game::ShowCoinNode*> flown;
        int last = BarCoins();
        // At most 192 frames. Whether the window is open is checked before its view is used, so
        // the loop stops in the frame after it closes.
        for (int i = 0; i < 64 * 3 && IsOpen(UIId::GetCoin); ++i) {
            for (auto* coin : View<game::GetCoinWindowView>(UIId::GetCoin)->gameObject()->GetComponentsInChildren<game::ShowCoinNode>())
                if (coin->gameObject()->ActiveSelf()) flown.insert(coin);
            app.Step();
            EXPECT_GE(BarCoins(), last);
            last = BarCoins();
        }
        EXPECT_EQ(static_cast<int>(flown.size()), c.coins);
        EXPECT_GT(last, shown) << "the landings raised the bar";
        EXPECT_FALSE(IsOpen(UIId::GetCoin));
        EXPECT_EQ(root->GetBlockCount(), 0);
        EXPECT_EQ(*addProps, 1);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].GetEnum<PropType>(0), PropType::Coin);
        // The event carries the new total, not the amount that was won: 53 in the first case and
        // 150 in the second.
        EXPECT_EQ(got[0].GetInt(1), 50 + c.count);
        app.StepSeconds(1);
        // The bar may still be counting up when the window closes, so its final number is read a
        // second later.
        EXPECT_EQ(BarCoins(), 50 + c.count);
        game::ZEventSystem::UnRegist(game::ZEventType::OnAddProp, this);
    }
}

TEST_F(GetCoinTest, NoCoinsCloseAtOnceAndNoTargetClosesAfterTheSound) {
    int* addProps = CountEvents(game::ZEventType::OnAddProp);
    ASSERT_TRUE(Fly(0, true));
    app.Step(3);
    EXPECT_FALSE(IsOpen(UIId::GetCoin)) << "an empty burst does not stay on the screen";
    EXPECT_EQ(*addProps, 0);

    ASSERT_TRUE(Fly(40, false));
    ASSERT_TRUE(StepUntilClosed(UIId::GetCoin));
    // The counter is still the one from the empty burst, which left it at 0, so this one event
    // comes from the second flight. It is sent even though there was no bar to raise.
    EXPECT_EQ(*addProps, 1);
    EXPECT_EQ(game::UIRoot::GetInstance()->GetBlockCount(), 0);
}

}  // namespace
}  // namespace offers

namespace offers {
namespace {

class RemoveAdsTest : public OfferWindowsTest {
protected:
    // Opens the window with that refusal text: the refusal's scale, and whether it was wider than 400.
    float RefusalScale(const std::string& refusal, bool& wide) {
        // The texts are replaced before the window opens, so the refusal is measured with the
        // wanted wording.
        UseTexts({{"RemoveAdsRefuse", refusal}, {"RemoveAdsTittle", "Remove ads"}, {"Coins", "Coins"},
                  {"RemoveAdsDesc1", "Get {0}"}, {"RemoveAdsDesc2", "Forever"}, {"RemoveAdsBtn", "Buy {0}"}});
        EXPECT_TRUE(Open(UIId::RemoveAds));
        engine::GameObject* refuse = Node(UIId::RemoveAds, "main_rect/continue_tmpu");
        auto* rect = engine::RectTransform::Of(refuse->transform());
        const float width = refuse->GetComponent<engine::RichText>()->PreferredWidth();
        EXPECT_FLOAT_EQ(rect->SizeDelta().x, width) << "sized to its text";
        wide = width > 400;
        // Scale times width is the width seen on the screen. A text 800 wide would need a scale of
        // 0.5 to come out at 400.
        return rect->LocalScale().x * width;
    }
};

TEST_F(RemoveAdsTest, ALongRefusalIsScaledDownToFourHundredAndOnlyItsOwnPurchaseClosesIt) {
    bool wide = false;
    EXPECT_FLOAT_EQ(RefusalScale(std::string(60, 'W'), wide), 400);
    EXPECT_TRUE(wide);
    EXPECT_EQ(Node(UIId::RemoveAds, "main_rect/festval_rect")->transform()->ChildCount(), 1) << "the festival decoration";

    // The two products differ only in whether coins come with them. The window sells the second,
    // so a purchase of the first must leave it open; five frames give it time to start closing if
    // it reacted.
    game::ZEventSystem::Dispatch(game::ZEventType::OnPaySuccess, {game::PayProduct::RemoveAds});
    app.Step(5);
    EXPECT_TRUE(IsOpen(UIId::RemoveAds)) << "the pack without coins, bought elsewhere";
    game::ZEventSystem::Dispatch(game::ZEventType::OnPaySuccess, {game::PayProduct::RemoveAdsAward});
    EXPECT_TRUE(StepUntilClosed(UIId::RemoveAds));
}

TEST_F(RemoveAdsTest, AShortRefusalKeepsItsSize) {
    // Starts as true, the opposite of what is expected, so the check passes only if the helper has
    // really set it.
    bool wide = true;
    const float shown = RefusalScale("No", wide);
    EXPECT_FALSE(wide);
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(Node(UIId::RemoveAds, "main_rect/continue_tmpu")->transform())->LocalScale().x, 1);
    EXPECT_LT(shown, 400);
}

}  // namespace
}  // namespace offers
