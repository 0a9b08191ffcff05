/*
 * Drives the pick-one, festival deal and festival gift windows through taps and checks their
 * texts, grants and closing. A test sets its conditions first, in LocalStore or in the static
 * fields of the fakes, then opens the window, because what is shown depends on them. A purchase
 * takes two steps: a tap on a button starts it and StoreAnswers delivers the result, so tests can
 * look at or change things in between. Grants are read back from the recording awards window,
 * counts and bought marks from the store, PlayerData and the fakes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/data/GameFlow.h"
#include "game/data/GameFlowHost.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "tests/game/shop/GiftOffersFixture.h"

namespace giftoffers {
namespace {

using game::ChristmasGiftWindowView;
using game::FestvalDealWindowView;
using game::FestvalGiftWindowView;
using game::LocalStore;
using game::PlayerData;
using game::PrefKey;

constexpr UIId Pick = UIId::ChristmasGift;
constexpr const char* Gift = "main_rect/gift_";

// Gift numbers in node names start at 1, while pack lists start at 0, so callers add one to a list
// index. PackPath(2, "pay_btn") gives "main_rect/gift_2_rect/pay_btn".
std::string PackPath(int gift, const std::string& child) { return Gift + std::to_string(gift) + "_rect/" + child; }

// ---- Pick-one gift ----

using PickOneTest = GiftOffersTest;

// FakePickOne picks its four packs from TotalPay: at 0 they are PickOne1, 3, 4 and 5, above 0 they
// are PickOne2, 3, 4 and 6. The first three fill the gift tiles and the fourth is sold by the all
// button. For the unpaid case, pack 1 holds 3600 seconds of life and 900 of pre-prop, shown as
// "1h" and "15m".
TEST_F(PickOneTest, ThePacksOnOfferFollowWhetherThePlayerEverPaid) {
    using P = PayProduct;
    struct Case {
        float totalPay;
        std::vector<PayProduct> packs;
        std::string coins1, life1, pre1;
    };
    for (const Case& c : {Case{0, {P::PickOne1, P::PickOne3, P::PickOne4, P::PickOne5}, "2000", "1h", "15m"},
                          Case{12.5f, {P::PickOne2, P::PickOne3, P::PickOne4, P::PickOne6}, "5000", "2h", "30m"}}) {
        SCOPED_TRACE(c.totalPay);
        // Must come before the window opens, since the choice of packs depends on the stored
        // total.
        LocalStore::SetFloat(PrefKey::TotalPay, c.totalPay);
        ASSERT_TRUE(OpenWindow(Pick));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Label(Pick, PackPath(i + 1, "pay_btn/price_tmpu")), PriceOf(c.packs[i])) << i;
        EXPECT_EQ(Label(Pick, "main_rect/all_btn/all_tmpu"), "All for " + PriceOf(c.packs[3]));
        EXPECT_EQ(Label(Pick, "main_rect/all_btn/off_go/off_tmpu"), "80% OFF");
        EXPECT_EQ(Label(Pick, PackPath(1, "coin_tmpu")), c.coins1);
        EXPECT_EQ(Label(Pick, PackPath(1, "life_tmpu")), c.life1);
        EXPECT_EQ(Label(Pick, PackPath(1, "pre_prop_tmpu")), c.pre1);
        // The third tile is PickOne4 in both cases, and its 21600 seconds make six hours, so this
        // expectation needs no column in Case.
        EXPECT_EQ(Label(Pick, PackPath(3, "life_tmpu")), "6h");
        EXPECT_EQ(Label(Pick, PackPath(3, "game_prop_tmpu")), "") << "no pick-one pack holds Prop1";
        EXPECT_EQ(Label(Pick, "main_rect/tittle/tittle_tmpu"), "Pick One");
        EXPECT_EQ(Label(Pick, "main_rect/desc_tmpu"), "Pick a pack");
        // Closed and waited for, so that the next pass opens the window afresh with its own total.
        Tap(Pick, "main_rect/close_btn");
        ASSERT_TRUE(StepUntilClosed(Pick));
    }
}

// The two purchases run in one test so that the buy counter and the event count are seen to add
// up: 1 after the first pass, 2 after the second. The window has to close by itself, as no close
// button is tapped here.
TEST_F(PickOneTest, BuyingAPackGrantsOnlyItCountsTheOfferAndClosesTheWindow) {
    int* changes = CountEvents(game::ZEventType::OnPickOneActivityStateChange);
    struct Case {
        std::string button;
        std::size_t pack;
    };
    int bought = 0;
    // The first purchase makes a paying player: the all-pack then is PickOne6.
    for (const Case& c : {Case{PackPath(2, "pay_btn"), 1}, Case{"main_rect/all_btn", 3}}) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(OpenWindow(Pick));
        // Taken as a copy before the tap, so the expected items don't depend on what the window
        // does with its list afterwards.
        const DealPack pack = View<ChristmasGiftWindowView>(Pick)->Packs().at(c.pack);
        // Index 1 is PickOne3 whether or not the player has paid. Index 3 would be PickOne5 for a
        // player who never paid, so PickOne6 also shows that the first purchase raised the total.
        EXPECT_EQ(pack.Product, c.pack == 1 ? PayProduct::PickOne3 : PayProduct::PickOne6);
        const int coins = Count(PropType::Coin);
        const float life = LifeSeconds();
        Tap(Pick, c.button);
        StoreAnswers();
        ++bought;
        EXPECT_EQ(Granted(), pack.Items);
        // Items follow the order set in Pack: index 0 is the coins and index 1 the life seconds.
        EXPECT_EQ(Count(PropType::Coin), coins + pack.Items[0].Count);
        // Remaining life is a running time, so up to one second less than the pack's amount is
        // accepted.
        EXPECT_GE(LifeSeconds() - life, static_cast<float>(pack.Items[1].Count) - 1);
        EXPECT_EQ(LocalStore::GetInt(PrefKey::PickOneActivityBuyTimes), bought);
        EXPECT_EQ(*changes, bought);
        EXPECT_TRUE(StepUntilClosed(Pick));
        // The awards window is put away so that the second pass starts without it.
        CloseAwards();
    }
}

// Two things happen out of step here: the total paid changes after the packs are drawn, and the
// store answers after the window has closed. The purchase must follow what was on screen, and its
// items must still reach the player's side, here through the installed listener.
TEST_F(PickOneTest, APaymentWhileOpenKeepsTheShownPacksAndALateAnswerStillCounts) {
    ASSERT_TRUE(OpenWindow(Pick));
    LocalStore::SetFloat(PrefKey::TotalPay, 4.99f);  // paid elsewhere while the window shows
    std::vector<std::vector<PropConfig>> leftovers;
    // With the window closed there is no view to take the grant, so the items are expected at this
    // listener, exactly once.
    game::PurchaseGrants::InstallListener([&](const std::vector<PropConfig>& items) { leftovers.push_back(items); });
    Tap(Pick, PackPath(1, "pay_btn"));
    // Asking for the packs again at this point would give PickOne2 in first place, because the
    // total is now above 0. A pending PickOne1 therefore proves that the button sells the pack it
    // displays.
    ASSERT_TRUE(game::PurchaseGrants::Read(PayProduct::PickOne1)) << "the never-paid pack shown is the one bought";
    Tap(Pick, "main_rect/close_btn");
    // The close has to finish before StoreAnswers, otherwise the open window could handle the
    // answer and the late path would go untested.
    ASSERT_TRUE(StepUntilClosed(Pick));
    StoreAnswers();
    ASSERT_EQ(leftovers.size(), 1u);
    EXPECT_EQ(leftovers[0], FakePickOne::AllPacks()[0].Items);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::PickOneActivityBuyTimes), 1) << "counted with the window gone";
}

// With Full off the fake still returns three packs, PickOne1, 3 and 4. The window needs four, so
// it must leave even those three unpriced and unsold rather than fill part of the tiles.
TEST_F(PickOneTest, WithoutFourPacksTheTextsAreEmptyAndNoButtonSells) {
    FakePickOne::Full = false;
    ASSERT_TRUE(OpenWindow(Pick));
    for (int i = 1; i <= 3; ++i)
        for (const char* child : {"pay_btn/price_tmpu", "coin_tmpu", "life_tmpu", "pre_prop_tmpu"})
            EXPECT_EQ(Label(Pick, PackPath(i, child)), "") << i << " " << child;
    EXPECT_EQ(Label(Pick, "main_rect/all_btn/all_tmpu"), "");
    EXPECT_EQ(Label(Pick, "main_rect/all_btn/off_go/off_tmpu"), "");
    for (const std::string& button : {PackPath(1, "pay_btn"), PackPath(3, "pay_btn"), std::string("main_rect/all_btn")})
        Tap(Pick, button);
    StoreAnswers();
    // These are the packs the three tapped buttons would sell to an unpaid player with a full
    // list: gift 1, gift 3 and the all button.
    for (PayProduct product : {PayProduct::PickOne1, PayProduct::PickOne4, PayProduct::PickOne5})
        EXPECT_FALSE(game::PurchaseGrants::Read(product));
    EXPECT_TRUE(RecordingAwards::Shown.empty());
    EXPECT_TRUE(IsOpen(Pick));
}

// Tests both sides of the limit: 259200 seconds, exactly three days, hides the time, and 259199
// shows it. The fake's remaining time stays fixed, so a case can't cross the limit while frames
// run.
TEST_F(PickOneTest, TheTimeLeftShowsUnderThreeDaysRefreshedOnceASecond) {
    struct Case {
        double remaining;
        bool shown;
    };
    for (const Case& c : {Case{3 * 24 * 3600.0, false}, Case{3 * 24 * 3600.0 - 1, true}}) {
        SCOPED_TRACE(c.remaining);
        FakePickOne::Remaining = c.remaining;
        // Reset before opening, so in the hidden case the count covers the opening as well as the
        // later steps.
        FakePickOne::TimeWrites = 0;
        ASSERT_TRUE(OpenWindow(Pick));
        EXPECT_EQ(Shown(Pick, "main_rect/time_go"), c.shown);
        // The window has already written the time while opening. Those writes are left out, so the
        // 3.5 seconds that follow account for exactly three.
        const int before = FakePickOne::TimeWrites;
        app.StepSeconds(3.5);
        if (c.shown) {
            EXPECT_EQ(FakePickOne::TimeWrites - before, 3);
            // The fake puts its running count into the text, so a match shows that the latest
            // write reached this label.
            EXPECT_EQ(Label(Pick, "main_rect/time_go/time_tmpu"), "left " + std::to_string(FakePickOne::TimeWrites));
        } else {
            EXPECT_EQ(FakePickOne::TimeWrites, 0);
        }
        Tap(Pick, "main_rect/close_btn");
        ASSERT_TRUE(StepUntilClosed(Pick));
    }
}

// ---- Festival deal ----

using FestivalDealTest = GiftOffersTest;
constexpr UIId Deal = UIId::FestvalDeal;

// The cases sit one cent apart around both limits. A total of 4.98 gives deal 1 and 4.99 gives
// deal 2; 14.98 still gives deal 2 and 14.99 gives deal 3. The coins tell the three apart: 5000,
// 10000 and 37000.
TEST_F(FestivalDealTest, TheDealFollowsTheTotalPaidInWholeCents) {
    struct Case {
        float totalPay;
        PayProduct deal;
        std::string coins;
    };
    for (const Case& c : {Case{4.98f, PayProduct::FestvalDeal1, "5000"}, Case{4.99f, PayProduct::FestvalDeal2, "10000"},
                          Case{14.98f, PayProduct::FestvalDeal2, "10000"}, Case{14.99f, PayProduct::FestvalDeal3, "37000"}}) {
        SCOPED_TRACE(c.totalPay);
        LocalStore::SetFloat(PrefKey::TotalPay, c.totalPay);
        ASSERT_TRUE(OpenWindow(Deal));
        EXPECT_EQ(Label(Deal, "main_rect/pay_btn/price_tmpu"), PriceOf(c.deal));
        EXPECT_EQ(Label(Deal, "main_rect/coin_rect/coin_tmpu"), c.coins);
        EXPECT_EQ(Label(Deal, "main_rect/tittle/tittle_tmpu"), "Festival Deal");
        // Every item but the coins on a tile at 0.8: four props and two timed items.
        std::vector<PropType> tiles;
        for (game::PropQuadWidget* tile : View<FestvalDealWindowView>(Deal)->Tiles())
            if (Drawn(tile)) {
                // The coins are item 0 and have their own label, so the first drawn tile belongs
                // to item 1. The number of tiles found so far plus one gives the index.
                tiles.push_back(View<FestvalDealWindowView>(Deal)->Deal()->Items[tiles.size() + 1].Type);
                EXPECT_FLOAT_EQ(tile->transform()->LocalScale().x, 0.8f);
                EXPECT_FALSE(tile->GetPropImg()->SpriteName().empty());
            }
        EXPECT_EQ(tiles.size(), 6u);
        // The dimmed area beside the panel closes the window.
        TapAt({8, 8});
        ASSERT_TRUE(StepUntilClosed(Deal));
    }
}

TEST_F(FestivalDealTest, TheOffFlagShowsOnlyForADiscount) {
    for (int discount : {80, 0}) {
        SCOPED_TRACE(discount);
        FakePickOne::DealDiscount = discount;
        ASSERT_TRUE(OpenWindow(Deal));
        EXPECT_EQ(Shown(Deal, "main_rect/off_go"), discount > 0);
        if (discount > 0) {
            // The deal's flag breaks the line after the percent sign, where the pick-one flag has
            // a space.
            EXPECT_EQ(Label(Deal, "main_rect/off_go/off_tmpu"), "80%\nOFF");
        }
        Tap(Deal, "main_rect/close_btn");
        ASSERT_TRUE(StepUntilClosed(Deal));
    }
}

// Follows one deal from the countdown through the purchase to the stored bought mark, then checks
// how long that mark lasts. It needs a sale end time in the store, because the mark belongs to one
// particular sale.
TEST_F(FestivalDealTest, BuyingGrantsTheDealMarksItBoughtAndCloses) {
    FakePickOne::OnSale = true;
    LocalStore::SetDateTime(PrefKey::PickOneActivityEndTime, engine::DateTime::Now().AddDays(3));
    int* refreshes = CountEvents(game::ZEventType::OnRefreshFestvalDeal);
    ASSERT_TRUE(OpenWindow(Deal));
    // Copied out of the view, since the product and items are still needed after the window has
    // closed.
    const DealPack deal = *View<FestvalDealWindowView>(Deal)->Deal();
    const int coins = Count(PropType::Coin);
    app.StepSeconds(1.5);
    EXPECT_EQ(Label(Deal, "main_rect/time_tmpu"), "deal left " + std::to_string(FakePickOne::TimeWrites));
    EXPECT_EQ(FakePickOne::TimeWrites, 2) << "on the first frame and a second later";
    Tap(Deal, "main_rect/pay_btn");
    StoreAnswers();
    EXPECT_EQ(Granted(), deal.Items);
    // 5000 coins are deal 1's amount, the deal for a total below 4.99.
    EXPECT_EQ(Count(PropType::Coin), coins + 5000);
    EXPECT_TRUE(PlayerData::FestivalDealBought);
    EXPECT_EQ(*refreshes, 1);
    EXPECT_TRUE(StepUntilClosed(Deal));
    // Once granted, the purchase must leave nothing under its key, so it can't be read back as
    // still pending.
    EXPECT_EQ(LocalStore::GetRawString(game::PurchaseGrants::KeyOf(deal.Product)), "");

    // The bought mark is the running sale's, in the store: a restart keeps it, the next sale has none.
    game::PickOneDealMgr& sale = game::PickOneDealMgr::GetInstance();
    // Closing the store and opening it again on the same folder plays the restart: what is read
    // next has to come from what was saved.
    LocalStore::Close();
    LocalStore::Init(engine::DataFolder(app.DataDir()));
    EXPECT_TRUE(sale.IsDealBoughtThisRun());
    // Moving the end time from three to ten days ahead makes it a different sale, and the old mark
    // must no longer count.
    LocalStore::SetDateTime(PrefKey::PickOneActivityEndTime, engine::DateTime::Now().AddDays(10));
    EXPECT_FALSE(sale.IsDealBoughtThisRun());
}

// With no deal the price is empty but the coin label reads "0". The tap must neither start a
// purchase nor close the window, and all three deal products are checked because no particular one
// is on offer.
TEST_F(FestivalDealTest, WithoutADealThePayButtonDoesNothing) {
    FakePickOne::HasDeal = false;
    ASSERT_TRUE(OpenWindow(Deal));
    EXPECT_EQ(Label(Deal, "main_rect/pay_btn/price_tmpu"), "");
    EXPECT_EQ(Label(Deal, "main_rect/coin_rect/coin_tmpu"), "0");
    Tap(Deal, "main_rect/pay_btn");
    StoreAnswers();
    for (PayProduct product : {PayProduct::FestvalDeal1, PayProduct::FestvalDeal2, PayProduct::FestvalDeal3})
        EXPECT_FALSE(game::PurchaseGrants::Read(product));
    EXPECT_TRUE(RecordingAwards::Shown.empty());
    EXPECT_TRUE(IsOpen(Deal));
}

// ---- Festival gift ----

using FestivalGiftTest = GiftOffersTest;
constexpr UIId Fest = UIId::FestvalGift;

// Any total above 0 switches gift 1 to its paid variant; 0.5 is enough. The two award areas swap
// with it, and gifts 2 and 3 keep their prices. The window opens on the second pass although a
// gift was already bought, since OpenWindow opens it directly and not through a home entry.
TEST_F(FestivalGiftTest, GiftOneIsTheFreeVariantUntilThePlayerHasPaidAndBuyingMarksTheGiftBought) {
    struct Case {
        float totalPay;
        PayProduct product;
    };
    int bought = 0;
    for (const Case& c : {Case{0, PayProduct::FestvalGift1Free}, Case{0.5f, PayProduct::FestvalGift1}}) {
        SCOPED_TRACE(c.totalPay);
        // Overwrites the total on each pass, so the second case doesn't depend on what the first
        // purchase added to it.
        LocalStore::SetFloat(PrefKey::TotalPay, c.totalPay);
        ASSERT_TRUE(OpenWindow(Fest));
        const bool paid = c.totalPay > 0;
        EXPECT_EQ(Shown(Fest, "gift_1_rect/free_awards_rect"), !paid);
        EXPECT_EQ(Shown(Fest, "gift_1_rect/paid_awards_rect"), paid);
        EXPECT_EQ(Label(Fest, "gift_1_rect/buy_btn/price_tmpu"), PriceOf(c.product));
        EXPECT_EQ(Label(Fest, "gift_2_rect/buy_btn/price_tmpu"), PriceOf(PayProduct::FestvalGift2));
        EXPECT_EQ(Label(Fest, "gift_3_rect/buy_btn/price_tmpu"), PriceOf(PayProduct::FestvalGift3));
        const int coins = Count(PropType::Coin);
        Tap(Fest, "gift_1_rect/buy_btn");
        StoreAnswers();
        ++bought;
        EXPECT_EQ(Granted(), FakeFestivalGift::Table().at(c.product));
        EXPECT_EQ(Count(PropType::Coin), coins + FakeFestivalGift::Table().at(c.product)[0].Count);
        EXPECT_EQ(FakeFestivalGift::Bought, bought);
        EXPECT_TRUE(StepUntilClosed(Fest));
        CloseAwards();
    }
    // Gift 3 holds the props as well.
    ASSERT_TRUE(OpenWindow(Fest));
    const int hints = Count(PropType::Prop1);
    Tap(Fest, "gift_3_rect/buy_btn");
    StoreAnswers();
    EXPECT_EQ(Granted(), FakeFestivalGift::Table().at(PayProduct::FestvalGift3));
    // The fake adds four of each of the four props to gift 3 on top of its coins and timed items.
    EXPECT_EQ(Count(PropType::Prop1), hints + 4);
}

TEST_F(FestivalGiftTest, TheTextsTheOffPercentagesAndTheTopBar) {
    ASSERT_TRUE(OpenWindow(Fest));
    EXPECT_EQ(Label(Fest, "desc_tmpu"), "For a short time");
    EXPECT_EQ(Label(Fest, "gift_3_rect/tittle_tmpu"), "Best");
    // Label reads a node's text whether or not it is drawn, so the free and the paid flag can both
    // be checked in one opening.
    EXPECT_EQ(Label(Fest, "gift_1_rect/free_awards_rect/off_tmpu"), "70%\nOFF");
    EXPECT_EQ(Label(Fest, "gift_1_rect/paid_awards_rect/off_tmpu"), "60%\nOFF");
    EXPECT_EQ(Label(Fest, "gift_2_rect/awards_rect/off_tmpu"), "55%\nOFF");
    EXPECT_EQ(Label(Fest, "gift_3_rect/awards_rect/off_tmpu"), "70%\nOFF");
    auto* view = View<FestvalGiftWindowView>(Fest);
    auto* top = engine::RectTransform::Of(Node(Fest, "top_rect")->transform());
    EXPECT_FLOAT_EQ(top->AnchoredPosition().x, 0);
    // The bar moves down by the height of the safe area at the top, hence the negative offset, and
    // its width matches the whole view.
    EXPECT_FLOAT_EQ(top->AnchoredPosition().y, -view->GetTopSafeOffset());
    EXPECT_FLOAT_EQ(top->SizeDelta().x, engine::RectTransform::Of(view->transform())->GetRect().width);
    app.StepSeconds(2.5);
    EXPECT_EQ(FakeFestivalGift::TimeWrites, 3) << "the first frame, then each time more than a second passed";
    EXPECT_EQ(Label(Fest, "top_rect/time_tmpu"), "gift left 3");
}

class FestivalGiftTitleTest : public FestivalGiftTest, public ::testing::WithParamInterface<bool> {};

// The window is opened twice. The first opening gives access to the title so that its size can be
// set and its natural width measured; the second must then fit the title from that known state.
TEST_P(FestivalGiftTitleTest, ATitleWiderThanSixHundredScalesDownANarrowerKeepsItsSize) {
    const bool wide = GetParam();
    // The text has to change before the first OpenWindow, which registers the table once for the
    // whole test.
    if (wide) texts["HallowGiftTittle"] = "The Great Festival Of Gifts For Everyone";
    ASSERT_TRUE(OpenWindow(Fest));
    engine::RichText* title = View<FestvalGiftWindowView>(Fest)->GetTittleTmpu();
    auto* rect = engine::RectTransform::Of(title->transform());
    // The template's title is 90 high; the text's natural width decides.
    const float height = 90;
    // A width of 2000 is far from either expected result, so the checks below can't pass unless
    // the second opening resizes the title.
    rect->SetSizeDelta({2000, height});
    const float natural = title->PreferredWidth();
    // Stops the test if the font makes the sample texts fall on the wrong side of 600, as the case
    // would then prove nothing.
    ASSERT_EQ(natural > 600, wide) << natural;
    Tap(Fest, "top_rect/close_btn");
    ASSERT_TRUE(StepUntilClosed(Fest));
    ASSERT_TRUE(OpenWindow(Fest));
    // Width and height shrink by the same factor, which never exceeds 1. A natural width of 800
    // gives 0.75, so the title becomes 600 by 67.5; a width of 300 gives 1 and stays 300 by 90.
    const float k = std::min(600 / natural, 1.0f);
    EXPECT_NEAR(rect->SizeDelta().x, natural * k, 0.5f);
    EXPECT_NEAR(rect->SizeDelta().y, height * k, 0.5f);
    if (wide) {
        EXPECT_NEAR(rect->SizeDelta().x, 600, 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, FestivalGiftTitleTest, ::testing::Values(false, true));

// Opening must hide the banner in both passes, but closing may show it again only if the current
// state wants one. The pass without a banner runs first, because the host and state set up for the
// second stay in place until the end.
TEST_F(FestivalGiftTest, TheBannerHidesWhileOpenAndComesBackOnlyWhereTheStateShowsOne) {
    struct BannerHost : game::GameFlowHost {
        bool ShouldShowBanner() override { return true; }
    };
    for (bool banner : {false, true}) {
        SCOPED_TRACE(banner);
        if (banner) {
            game::GameFlowHost::Install(std::make_unique<BannerHost>());
            app.App().Scenes().RegisterScene("Main", [](engine::Scene&) {});
            game::GameFlow::ChangeState(game::GameState::Main, {});
            // Waits for the state switch and its input blocks to end, for at most 320 frames,
            // since the window is to be tapped afterwards.
            for (int i = 0; i < 5 * 64 && (game::GameFlow::IsSwitching() || Blocks() > 0); ++i) app.Step();
            ASSERT_TRUE(game::GameFlow::BannerShown());
        }
        // Drops banner calls made during the state change, so the counts below belong to the
        // window alone.
        store->Calls.clear();
        ASSERT_TRUE(OpenWindow(Fest));
        EXPECT_EQ(std::count(store->Calls.begin(), store->Calls.end(), "HideBanner"), 1);
        Tap(Fest, "top_rect/close_btn");
        ASSERT_TRUE(StepUntilClosed(Fest));
        EXPECT_EQ(std::count(store->Calls.begin(), store->Calls.end(), "ShowBanner"), banner ? 1 : 0);
    }
    // The host and the flow state are global and would otherwise carry over into later tests.
    game::GameFlowHost::Install(nullptr);
    game::GameFlow::Reset();
}

}  // namespace
}  // namespace giftoffers
