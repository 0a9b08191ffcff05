// The weekend bundle's window and its offer card by presses: what they show, the purchase through
// the real purchase flow, and that each grants only the purchase it started.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shop/WeekendGiftWindowView.h"
#include "tests/game/shop/OfferCardsFixture.h"

namespace offers {
namespace {

using game::PayProduct;
using game::PrefKey;
using game::PropType;
using game::UIId;

class WeekendGiftWindowTest : public OfferCardsTest {
protected:
    // Writes a running offer of type 0 straight to the store, ending 10805 s from now, so no
    // manager tick, weekend date or player level is needed.
    WeekendGiftWindowTest() {
        game::LocalStore::SetInt(PrefKey::WeekendGiftState, 1);
        game::LocalStore::SetInt(PrefKey::WeekendGiftType, 0);
        game::LocalStore::SetDateTime(PrefKey::WeekendGiftEndTime, game::GameUtil::GetNow().AddSeconds(3 * 3600 + 5));
        refreshes = CountEvents(game::ZEventType::OnRefreshWeekEndGift);
    }
    // Gives null if the window didn't open, so callers check the result before they use it.
    game::WeekendGiftWindowView* OpenWindow() {
        if (!OpenWith(UIId::WeekendGift, {})) return nullptr;
        return View<game::WeekendGiftWindowView>(UIId::WeekendGift);
    }
    static int Shown(const std::vector<engine::WeakRef<game::WeekendGiftAward>>& tiles) {
        int shown = 0;
        // Tiles beyond the bundle's awards are switched off rather than removed, so the length of
        // the list alone wouldn't tell how many are seen.
        for (const auto& tile : tiles) shown += tile->gameObject()->ActiveSelf() ? 1 : 0;
        return shown;
    }
    static int BuyTimes() { return game::LocalStore::GetInt(PrefKey::WeekendGiftBuyTimes); }

    int* refreshes = nullptr;
};

TEST_F(WeekendGiftWindowTest, TheWindowShowsTheBundleAndCountsDownOnceASecond) {
    game::WeekendGiftWindowView* view = OpenWindow();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Label(UIId::WeekendGift, "main_rect/tittle_tmpu"), "Weekend");
    EXPECT_EQ(Label(UIId::WeekendGift, "main_rect/gift_rect/coin_rect/coin_tmpu"), "2000");
    EXPECT_EQ(Label(UIId::WeekendGift, "main_rect/gift_rect/discount_go/discount_tmpu"), "90%\nOFF");
    EXPECT_EQ(Label(UIId::WeekendGift, "main_rect/gift_rect/buy_btn/price_tmpu"), "$ 0.99");
    // The bundle has 7 awards. The coins come first and have their own label, which leaves 6 for
    // the tiles.
    ASSERT_EQ(Shown(view->Tiles()), 6);
    EXPECT_EQ(view->Tiles()[0]->GetCountTmpu()->GetText(), "x1");
    EXPECT_EQ(view->Tiles()[5]->GetIconImg()->SpriteName(), game::GameUtil::GetPropSprite(PropType::InfinityPreProp1, false));
    const std::string first = Label(UIId::WeekendGift, "main_rect/time_tmpu");
    EXPECT_FALSE(first.empty());
    app.StepSeconds(0.5);
    EXPECT_EQ(Label(UIId::WeekendGift, "main_rect/time_tmpu"), first) << "not before a second has passed";
    // Moves the clock two hours without running a frame, so the label keeps its old text until the
    // window's next refresh.
    app.Clock().Advance(engine::TimeSpan::FromHours(2));
    // Together with the half second before, this makes 1.1 s since the opening, enough for one
    // refresh.
    app.StepSeconds(0.6);
    EXPECT_NE(Label(UIId::WeekendGift, "main_rect/time_tmpu"), first);

    // A corrupt bundle type: the title only.
    Windows().CloseImmediately(UIId::WeekendGift);
    // Bundle types end at 3, so 9 finds none. The window must still open, with nothing shown and a
    // buy button that never reaches the store.
    game::LocalStore::SetInt(PrefKey::WeekendGiftType, 9);
    view = OpenWindow();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Shown(), nullptr);
    EXPECT_EQ(Label(UIId::WeekendGift, "main_rect/tittle_tmpu"), "Weekend");
    Tap(UIId::WeekendGift, "main_rect/gift_rect/buy_btn");
    EXPECT_TRUE(store->Asked.empty()) << "nothing to buy";
}

// Window and card offer the same product and both are alive when the store answers. If each
// reacted to any success of that product, one payment would be granted twice, so each has to react
// only to a purchase it started itself.
TEST_F(WeekendGiftWindowTest, TheWindowAndACardBesideItEachGrantOnlyTheirOwnPurchase) {
    game::HorizonScrollWidget* strip = MakeStrip();
    auto* card = game::WidgetFactory::Make<game::WeekendGiftScrollNode>(game::PrefabName::UI_WEEKEND_GIFT_SCROLL_NODE,
                                                                       game::UIRoot::GetInstance()->transform());
    card->BindRoot();
    // The card takes its bundle directly and not from the running offer, so it can still sell
    // after the offer counts as bought.
    card->SetGift(game::WeekendGiftManager::GetGiftByType(0));
    strip->SetCards({card});
    strip->RefreshTexts();
    app.Step();
    EXPECT_EQ(card->GetTittleTmpu()->GetText(), "Weekend");
    EXPECT_EQ(card->GetTittleTmpu()->GetColor(), game::WeekendGiftScrollNode::FreeTitle);
    EXPECT_EQ(card->GetBgImg()->SpriteName(), game::WeekendGiftScrollNode::FreeBg);
    EXPECT_EQ(card->GetCoinTmpu()->GetText(), "2000");
    EXPECT_EQ(card->GetRibbonTmpu()->GetText(), "90%\nOFF");
    EXPECT_EQ(Shown(card->Tiles()), 6);
    EXPECT_FLOAT_EQ(card->Tiles()[0]->transform()->LocalScale().x, 0.8f);

    // The window's purchase, the card in the strip beneath it.
    ASSERT_NE(OpenWindow(), nullptr);
    // Later sums are relative to this, so coins already on the account don't matter.
    const int coins = Coins();
    Tap(UIId::WeekendGift, "main_rect/gift_rect/buy_btn");
    ASSERT_EQ(store->Asked.back(), std::make_pair(PayProduct::WeekendGift1, game::AdPlacement::WeekendGift));
    // Only now does the store confirm the purchase. Until then the tap has merely sent the request
    // with its product and placement.
    Answer();
    EXPECT_EQ(Coins(), coins + 2000) << "granted once";
    EXPECT_EQ(Count(PropType::Prop1), 1);
    EXPECT_NE(std::find(sdk.changes.begin(), sdk.changes.end(), "Coin +2000 WeekendGift"), sdk.changes.end());
    EXPECT_EQ(BuyTimes(), 1);
    // The purchase count of 1 hides the offer, though its end is still hours away.
    EXPECT_EQ(game::WeekendGiftManager::GetInstance().GetCurrentGift(), nullptr);
    EXPECT_GE(*refreshes, 1);
    ASSERT_EQ(RecAwardsView::Opened.size(), 1u);
    EXPECT_EQ(RecAwardsView::Opened[0], game::WeekendGiftManager::GetGiftByType(0)->Awards);
    EXPECT_TRUE(StepUntilClosed(UIId::WeekendGift));
    EXPECT_EQ(strip->GetCardCount(), 1) << "not the card's purchase";

    // Another weekend product sold elsewhere, then the card's own purchase.
    store->PaySuccess(PayProduct::WeekendGift3, "order-elsewhere");
    // Nothing here started that purchase, so a success arriving on its own changes neither the
    // count nor the strip.
    EXPECT_EQ(BuyTimes(), 1);
    EXPECT_EQ(strip->GetCardCount(), 1);
    Tap(engine::FindNode(card->gameObject(), "buy_btn"));
    Answer();
    // 2000 from the window and 2000 from the card. The sale made elsewhere has added nothing.
    EXPECT_EQ(Coins(), coins + 4000);
    EXPECT_EQ(BuyTimes(), 2);
    EXPECT_EQ(RecAwardsView::Opened.size(), 2u);
    // The card leaves the strip after its own purchase, where the window's purchase had left it in
    // place.
    EXPECT_EQ(strip->GetCardCount(), 0);
}

}  // namespace
}  // namespace offers
