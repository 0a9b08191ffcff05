// The offer cards on their templates, made as the revive windows make them (the shop's
// ReviveOfferCards) and sold by presses on their buy buttons, the store's answer going through the
// real purchase flow: the layout, the grants, what each card does after its purchase, and that a
// purchase is granted once with another seller of the same product on screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/ComponentRegistry.h"
#include "game/meta/ShopCatalog.h"
#include "game/shop/BuyLivesWindowView.h"
#include "game/shop/ShopViews.h"
#include "game/shop/ShopWidget.h"
#include "game/shop/ShopWindowView.h"
#include "game/shop/WeekendGiftWindowView.h"
#include "tests/game/shop/OfferCardsFixture.h"

namespace offers {
namespace {

using game::BannerGiftOffer;
using game::GiftPackageScrollNode;
using game::PayProduct;
using game::PropConfig;
using game::PropType;
using game::UIId;

engine::Vector2 At(engine::Component* c) { return engine::RectTransform::Ensure(c->gameObject())->AnchoredPosition(); }

// Takes its cards from the shop's own card source. That source hands out a different due gift on
// each call, so the order and number of PopCard calls decide which gift a test works with.
class GiftCardsTest : public OfferCardsTest {
protected:
    // The result is null when no gift is due. The placement is kept with the card and passed on to
    // the store when its button is pressed.
    GiftPackageScrollNode* PopCard(game::AdPlacement placement = game::AdPlacement::BottomBannerTimeUp) {
        return dynamic_cast<GiftPackageScrollNode*>(cards.PopGiftCard(game::UIRoot::GetInstance()->transform(), placement));
    }
    // Looks for the button under the card's own root, because other cards on the strip have a node
    // of the same name. The card has to be the strip's current page for the press to reach it.
    void TapBuy(game::IOfferScrollNode* card) { Tap(engine::FindNode(card->GetRect()->gameObject(), "buy_btn")); }
    // Builds the grant from the catalogue, coins first and then the awards in catalogue order.
    // Timed items are not included, so a test whose pack has them appends them itself.
    std::vector<PropConfig> Items(PayProduct product) const {
        std::vector<PropConfig> items{{PropType::Coin, game::ShopCatalog::FindByProduct(product).Coins}};
        for (const PropConfig& p : game::ShopCatalog::FindByProduct(product).Awards) items.push_back(p);
        return items;
    }

    game::ShopReviveOfferCards cards;
};

TEST_F(GiftCardsTest, TheDueGiftsBecomeCardsInOrderOnTheirTemplates) {
    GiftPackageScrollNode* newbie = PopCard();
    GiftPackageScrollNode* second = PopCard();
    GiftPackageScrollNode* third = PopCard();
    ASSERT_NE(newbie, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    // A gift on show is held by its card and is not handed out a second time, even though none has
    // been bought.
    EXPECT_EQ(PopCard(), nullptr) << "all three are on show";
    EXPECT_EQ(newbie->GetGift()->Product, PayProduct::NewbieGift);
    EXPECT_EQ(second->GetGift()->Product, PayProduct::GiftPackage2);
    EXPECT_EQ(third->GetGift()->Product, PayProduct::GiftPackage3);
    app.Step();

    struct Look {
        GiftPackageScrollNode* card;
        const char* bg;
        const char* inner;
        const char* title;
        const char* life;
        const char* material;
    };
    // The newbie gift and gift 3 share the purple look and gift 2 has the normal one with brown
    // text. The life texts are durations, so 1800 seconds reads as "30m".
    for (const Look& l : {Look{newbie, GiftPackageScrollNode::PurpleBg, GiftPackageScrollNode::PurpleInnerBg, "Newbie",
                               "30m", "purple"},
                          Look{second, GiftPackageScrollNode::NormalBg, GiftPackageScrollNode::NormalInnerBg, "Pack two",
                               "1h", "brown"},
                          Look{third, GiftPackageScrollNode::PurpleBg, GiftPackageScrollNode::PurpleInnerBg, "Pack three",
                               "2h", "purple"}}) {
        const std::string name(l.title);
        EXPECT_EQ(l.card->GetBgImg()->SpriteName(), l.bg) << name;
        EXPECT_EQ(l.card->GetAwardsRect()->gameObject()->GetComponent<engine::Image>()->SpriteName(), l.inner) << name;
        // The label text carries the name of its font material between dashes, so looking for "-
        // purple -" shows which material the card chose.
        for (const std::string& text : {l.card->GetTittleTmpu()->GetText(), l.card->GetCoinTmpu()->GetText(),
                                        l.card->GetInfinityTmpu()->GetText()})
            EXPECT_NE(text.find(std::string("- ") + l.material + " -"), std::string::npos) << name << ": " << text;
        EXPECT_NE(l.card->GetTittleTmpu()->GetText().find(l.title), std::string::npos) << name;
        EXPECT_NE(l.card->GetInfinityTmpu()->GetText().find(l.life), std::string::npos) << name;
        EXPECT_NE(l.card->GetPriceTmpu()->GetText().find('$'), std::string::npos) << name;
        EXPECT_FALSE(l.card->GetRibbonGo()->ActiveSelf()) << name;
        // Six items in two rows of three, left of the one unlimited item.
        ASSERT_EQ(l.card->AwardCells().size(), 6u) << name;
        // Cells fill a row from the left before the next one starts, 70 apart both ways. The cell
        // at index 4 is the second column of the second row, at (0, -35).
        const float xs[] = {-70, 0, 70, -70, 0, 70};
        const float ys[] = {35, 35, 35, -35, -35, -35};
        for (int i = 0; i < 6; ++i) {
            EXPECT_FLOAT_EQ(At(l.card->AwardCells()[static_cast<size_t>(i)].Get()).x, xs[i]) << name << i;
            EXPECT_FLOAT_EQ(At(l.card->AwardCells()[static_cast<size_t>(i)].Get()).y, ys[i]) << name << i;
        }
        const float lifeWidth = l.card->GetInfinityRect()->Size().x;
        EXPECT_FLOAT_EQ(l.card->GetAwardsRect()->SizeDelta().x, 230);
        // Measured leftwards from the card's right side: the margin of 13.89, the unlimited panel,
        // then a gap of 16.56. A panel 100 wide puts the awards at -130.45.
        EXPECT_FLOAT_EQ(l.card->GetAwardsRect()->AnchoredPosition().x, -13.89f - lifeWidth - 16.56f);
        ASSERT_EQ(l.card->InfinityCells().size(), 1u);
        EXPECT_FLOAT_EQ(At(l.card->InfinityCells()[0].Get()).y, 15);
        EXPECT_FALSE(engine::FindNode(l.card->InfinityCells()[0]->gameObject(), "infinity_go")->ActiveSelf())
            << "unlimited lives carry no infinity mark";
    }
}

TEST_F(GiftCardsTest, AwardGridAndUnlimitedFanFollowTheirCounts) {
    GiftPackageScrollNode* card = PopCard();
    ASSERT_NE(card, nullptr);
    struct Case {
        int awards, unlimited;
        float width;
        std::vector<float> awardXs;
        std::vector<std::pair<engine::Vector2, float>> fan;
    };
    // Awards take at most two rows, so the columns are half the count rounded up, and the width is
    // 70 per column plus 20: 3 awards make 2 columns and 160. A third award alone in the second
    // row stays in the left column. The unlimited items spread evenly around the middle and tilt
    // by 15 degrees as a pair and by 25 at the ends of three.
    const Case cases[] = {
        {4, 0, 160, {-35, 35, -35, 35}, {}},
        {6, 1, 230, {-70, 0, 70, -70, 0, 70}, {{{0, 15}, 0}}},
        {2, 2, 90, {0, 0}, {{{-30, 15}, 15}, {{30, 15}, -15}}},
        {3, 3, 160, {-35, 35, -35}, {{{-45, 0}, 25}, {{0, 15}, 0}, {{45, 0}, -25}}},
    };
    for (const Case& c : cases) {
        // Works on a copy of the card's offer and gives it back to the same card, so the counts
        // both grow and shrink across the cases: 4, 6, 2, 3.
        BannerGiftOffer offer = *card->GetGift();
        offer.Awards.assign(static_cast<size_t>(c.awards), {PropType::Prop1, 2});
        offer.InfinityItems.clear();
        // A timed prop, unlike unlimited lives, carries the infinity mark, which is checked for
        // each fanned item below.
        for (int i = 0; i < c.unlimited; ++i) offer.InfinityItems.emplace_back(PropType::InfinityPreProp1, 3600);
        card->SetGift(offer);
        const std::string name = std::to_string(c.awards) + " awards, " + std::to_string(c.unlimited) + " unlimited";
        EXPECT_FLOAT_EQ(card->GetAwardsRect()->SizeDelta().x, c.width) << name;
        EXPECT_FLOAT_EQ(card->GetAwardsRect()->SizeDelta().y, 160) << name;
        EXPECT_EQ(card->GetInfinityRect()->gameObject()->ActiveSelf(), c.unlimited > 0) << name;
        // Without unlimited items their panel is hidden, and the awards move right to the bare
        // margin with neither the panel's width nor the gap.
        const float expectedX = c.unlimited == 0 ? -13.89f : -13.89f - card->GetInfinityRect()->Size().x - 16.56f;
        EXPECT_FLOAT_EQ(card->GetAwardsRect()->AnchoredPosition().x, expectedX) << name;
        int shown = 0;
        // After the case with six awards the card still has cells it no longer needs. Those are
        // inactive and must not use up an expected position.
        for (const auto& cell : card->AwardCells())
            if (cell->gameObject()->ActiveSelf()) {
                EXPECT_FLOAT_EQ(At(cell.Get()).x, c.awardXs[static_cast<size_t>(shown)]) << name << " cell " << shown;
                EXPECT_EQ(cell->GetCountTmpu()->GetText().find("x2") != std::string::npos, true) << name;
                ++shown;
            }
        EXPECT_EQ(shown, c.awards) << name;
        int fanned = 0;
        for (const auto& cell : card->InfinityCells())
            if (cell->gameObject()->ActiveSelf()) {
                const auto& [at, degrees] = c.fan[static_cast<size_t>(fanned)];
                EXPECT_FLOAT_EQ(At(cell.Get()).x, at.x) << name << " item " << fanned;
                EXPECT_FLOAT_EQ(At(cell.Get()).y, at.y) << name << " item " << fanned;
                float z = cell->transform()->LocalEulerAngles().z;
                // Euler angles come back between 0 and 360, so a tilt of -15 reads as 345 and is
                // brought back to -15 before the comparison.
                if (z > 180) z -= 360;
                EXPECT_NEAR(z, degrees, 0.01f) << name << " item " << fanned;
                EXPECT_TRUE(engine::FindNode(cell->gameObject(), "infinity_go")->ActiveSelf()) << name;
                ++fanned;
            }
        EXPECT_EQ(fanned, c.unlimited) << name;
    }
}

TEST_F(GiftCardsTest, ABoughtGiftIsGrantedShownAndReplacedByTheNextUntilTheStripEmpties) {
    game::HorizonScrollWidget* strip = MakeStrip();
    GiftPackageScrollNode* first = PopCard();
    GiftPackageScrollNode* second = PopCard();
    strip->SetCards({first, second});
    app.Step();
    const int coins = Coins();

    TapBuy(first);
    ASSERT_EQ(store->Asked.size(), 1u);
    // The request carries the placement the card was made with, here the default of PopCard.
    EXPECT_EQ(store->Asked[0], std::make_pair(PayProduct::NewbieGift, game::AdPlacement::BottomBannerTimeUp));
    EXPECT_TRUE(RecAwardsView::Opened.empty()) << "nothing before the store answers";
    Answer();
    std::vector<PropConfig> expected = Items(PayProduct::NewbieGift);
    // The unlimited lives come last in the grant, after the coins and the counted awards, and the
    // comparison below depends on that order.
    expected.emplace_back(PropType::InfinityLife, 1800);
    ASSERT_EQ(RecAwardsView::Opened.size(), 1u);
    EXPECT_EQ(RecAwardsView::Opened[0], expected);
    EXPECT_EQ(Coins(), coins + 5000);
    EXPECT_EQ(Count(PropType::Prop2), 1);
    EXPECT_NE(std::find(sdk.changes.begin(), sdk.changes.end(), "Coin +5000 BottomBannerGift"), sdk.changes.end());
    EXPECT_FALSE(game::PurchaseGrants::Read(PayProduct::NewbieGift)) << "the record is spent";
    // The card now shows the next free gift, at the end of the strip.
    ASSERT_TRUE(first->GetGift());
    // The bought newbie gift rests and gift 2 is held by the second card, so gift 3 is the only
    // one left for this card to show.
    EXPECT_EQ(first->GetGift()->Product, PayProduct::GiftPackage3);
    EXPECT_EQ(strip->GetCards(), (std::vector<game::IOfferScrollNode*>{second, first}));

    // The newbie gift rests and gift 3 is on show: buying gift 2 leaves it nothing to show next.
    ASSERT_EQ(strip->GetCurrentPage(), 0);
    TapBuy(second);
    ASSERT_EQ(store->Asked.back().first, PayProduct::GiftPackage2);
    Answer();
    // With no gift left to take, the card leaves the strip instead of showing its old offer. One
    // card remains, so the strip does not yet report that it is empty.
    EXPECT_EQ(strip->GetCards(), (std::vector<game::IOfferScrollNode*>{first}));
    EXPECT_EQ(emptied, 0);
    // Gives the strip time to settle on its remaining card before the press on it.
    app.StepSeconds(1.5);
    TapBuy(first);
    ASSERT_EQ(store->Asked.back().first, PayProduct::GiftPackage3);
    Answer();
    EXPECT_EQ(strip->GetCardCount(), 0);
    EXPECT_EQ(emptied, 1) << "the strip reports that it is empty";
    EXPECT_EQ(RecAwardsView::Opened.size(), 3u);
    EXPECT_EQ(game::BannerGiftMgr::GetInstance().PopNextGift(), std::nullopt) << "all three rest";
}

TEST_F(GiftCardsTest, ClosingTheWindowReleasesItsUnboughtOffers) {
    game::HorizonScrollWidget* strip = MakeStrip();
    // A braced list is evaluated from left to right, so the cards hold the newbie gift, gift 2 and
    // gift 3 in that order.
    strip->SetCards({PopCard(), PopCard(), PopCard()});
    EXPECT_EQ(PopCard(), nullptr);
    strip->OnClose();
    GiftPackageScrollNode* again = PopCard();
    ASSERT_NE(again, nullptr);
    // Closing gives back all the held gifts without a purchase, so none of them rests and the
    // order starts again from the newbie gift.
    EXPECT_EQ(again->GetGift()->Product, PayProduct::NewbieGift);
}

TEST_F(GiftCardsTest, AShopWindowOverTheCardsAndTheCardGrantTheSamePackOnce) {
    game::RegisterShopViews();
    // The fixture puts a recording view in the shop's place; this test needs the real one, so it
    // is registered before the window is opened.
    engine::ComponentRegistry::Instance().Register<game::ShopWindowView>("ShopView");
    game::HorizonScrollWidget* strip = MakeStrip();
    PopCard();  // the newbie gift, elsewhere
    GiftPackageScrollNode* card = PopCard();
    strip->SetCards({card});
    app.Step();
    const int coins = Coins();

    // The card's purchase with the shop open above it: the card grants, the shop only refreshes.
    TapBuy(card);
    // The shop opens between the press and the store's answer, so both sellers are present when
    // the payment is reported. Only the one whose button was pressed may grant it.
    ASSERT_TRUE(OpenWith(UIId::Shop, {}));
    Answer();
    EXPECT_EQ(Coins(), coins + 5000);
    EXPECT_EQ(RecAwardsView::Opened.size(), 1u);
    EXPECT_EQ(card->GetGift()->Product, PayProduct::GiftPackage3) << "the card moved on";

    // The shop's purchase of the pack the card now shows: the shop grants, the card stays.
    app.StepSeconds(1.0);  // the list has slid in
    auto* shop = Windows().GetView<game::ShopWindowView>(UIId::Shop);
    ASSERT_NE(shop, nullptr);
    game::IProductCell* cell = nullptr;
    // Picks the shop's cell for the same product the card is showing now, which makes the two
    // compete for a single payment.
    for (game::IProductCell* c : shop->GetShopWidget()->Cells())
        if (c->GetProduct().Pay == PayProduct::GiftPackage3) cell = c;
    ASSERT_NE(cell, nullptr);
    const engine::Vector2 button = engine::RectTransform::Of(cell->GetBuyButton()->transform())->ScreenCenter();
    // TapAt presses a raw screen point, so a button outside the screen would be missed without a
    // word; the bounds are asserted first.
    ASSERT_GT(button.y, 0);
    ASSERT_LT(button.y, ScreenHeight) << "gift 3's buy button is on screen";
    TapAt(button);
    ASSERT_EQ(store->Asked.back().first, PayProduct::GiftPackage3);
    Answer();
    EXPECT_EQ(Coins(), coins + 5000 + 10000) << "granted once";
    EXPECT_EQ(RecAwardsView::Opened.size(), 2u);
    // A card that took this payment for its own would have moved on to another gift or left the
    // strip, so the unchanged product shows that it ignored it.
    ASSERT_TRUE(card->GetGift());
    EXPECT_EQ(card->GetGift()->Product, PayProduct::GiftPackage3) << "not the card's purchase";
    EXPECT_EQ(strip->GetCardCount(), 1);
}

TEST_F(OfferCardsTest, TheRemoveAdsCardShowsTheCoinsThePurchaseFlowGrants) {
    game::HorizonScrollWidget* strip = MakeStrip();
    auto* card = game::WidgetFactory::Make<game::RemoveAdsScrollNode>(game::PrefabName::UI_REMOVE_ADS_SCROLL_NODE,
                                                                     game::UIRoot::GetInstance()->transform());
    // This card is made straight from the factory and not by the card source, so the test binds
    // its nodes itself before the strip uses them.
    card->BindRoot();
    strip->SetCards({card});
    strip->RefreshTexts();
    app.Step();
    EXPECT_EQ(card->GetCoinTmpu()->GetText(), "+2000");
    EXPECT_EQ(card->GetDescTmpu()->GetText(), "No ads");
    // Taken before the report of the other product, so the exact +2000 at the end also shows that
    // BuyCoin1 added no coins.
    const int coins = Coins();
    store->PaySuccess(PayProduct::BuyCoin1, "order-other");  // another product: nothing
    EXPECT_EQ(strip->GetCardCount(), 1);
    Tap(engine::FindNode(card->gameObject(), "buy_btn"));
    // This card asks with BottomBanner, unlike the gift cards above, which use the placement given
    // to PopCard.
    ASSERT_EQ(store->Asked.back(), std::make_pair(PayProduct::RemoveAdsAward, game::AdPlacement::BottomBanner));
    Answer();
    EXPECT_EQ(Coins(), coins + 2000) << "the purchase flow's coins, once";
    EXPECT_TRUE(game::LocalStore::GetBool(game::PrefKey::HasRemoveAds));
    ASSERT_EQ(RecAwardsView::Opened.size(), 1u);
    EXPECT_EQ(RecAwardsView::Opened[0], (std::vector<PropConfig>{{PropType::Coin, 2000}}));
    EXPECT_EQ(strip->GetCardCount(), 0);
    EXPECT_EQ(emptied, 1);
}

}  // namespace
}  // namespace offers

namespace offers {
namespace {

// Makes one widget from its template, binds it and returns the names of the nodes it could not
// find. A template that cannot be made returns a placeholder entry, so the caller sees a failure
// and not an empty list.
template <class T>
std::vector<std::string> MissingOf(game::PrefabName name) {
    T* made = game::WidgetFactory::Make<T>(name, game::UIRoot::GetInstance()->transform());
    if (!made) return {"<no template>"};
    // Some widgets bind through BindRoot and others through Init. The test depends on T, so the
    // branch not taken is never compiled for that type and need not be valid for it.
    if constexpr (requires { made->BindRoot(); })
        made->BindRoot();
    else
        made->Init();
    return made->MissingBindings();
}

TEST_F(OfferCardsTest, EveryCardTileAndWindowFindsEachNodeItBinds) {
    using P = game::PrefabName;
    // The widgets are made while this list is being built, which needs the interface root the
    // fixture has set up. A new card or tile gets its own entry here.
    const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
        {"gift card", MissingOf<game::GiftPackageScrollNode>(P::UI_GIFT_PACKAGE_SCROLL_NODE)},
        {"gift award", MissingOf<game::GiftPackageScrollAward>(P::UI_GIFT_PACKAGE_SCROLL_AWARD)},
        {"gift unlimited", MissingOf<game::GiftPackageScrollInfinity>(P::UI_GIFT_PACKAGE_SCROLL_INFINITY)},
        {"life card", MissingOf<game::PayLifeScrollNode>(P::UI_PAY_LIFE_SCROLL_NODE)},
        {"remove-ads card", MissingOf<game::RemoveAdsScrollNode>(P::UI_REMOVE_ADS_SCROLL_NODE)},
        {"weekend card", MissingOf<game::WeekendGiftScrollNode>(P::UI_WEEKEND_GIFT_SCROLL_NODE)},
        {"weekend tile", MissingOf<game::WeekendGiftAward>(P::UI_WEEKEND_GIFT_AWARD)},
    };
    // The message after EXPECT_TRUE is evaluated only when the check fails, so front() is never
    // called on an empty list.
    for (const auto& [name, missing] : cases) EXPECT_TRUE(missing.empty()) << name << ": " << missing.front();
    // The two windows are opened instead of made by the factory, so their bindings are checked on
    // the views the window manager created.
    ASSERT_TRUE(OpenWith(game::UIId::BuyLives, {}));
    EXPECT_TRUE(View<game::BuyLivesWindowView>(game::UIId::BuyLives)->MissingBindings().empty());
    ASSERT_TRUE(OpenWith(game::UIId::WeekendGift, {}));
    EXPECT_TRUE(View<game::WeekendGiftWindowView>(game::UIId::WeekendGift)->MissingBindings().empty());
}

}  // namespace
}  // namespace offers
