// The shop list on the main window's shop tab, as a player meets it: what it shows in which order,
// the gift nodes' item grids, purchases through the device's store, free coins and drags.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/RichText.h"
#include "tests/game/shop/ShopFixture.h"
#include "tests/testkit/ShownCountdown.h"

namespace shoptest {
namespace {

// Both helpers read the list's slots, meaning the nodes that were laid out. A node left out of the
// layout doesn't appear in them, so tests check the hidden ones separately through their game
// objects.
class ShopListTest : public ShopTest {
protected:
    // The shown nodes from the top: the product's title key, or "Season", "RemoveAds", "FreeCoins".
    std::vector<std::string> Order(game::ShopWidget& list) {
        // A slot carries no name of its own, so each is identified by comparing its rect with
        // those of the three special nodes and then of the product cells. A slot that matches none
        // keeps "?", so a stray node fails the comparison in its place instead of dropping out of
        // the result.
        std::vector<std::string> names;
        for (const auto& slot : list.Slots()) {
            engine::RectTransform* rect = slot.Get();
            std::string name = "?";
            if (list.SeasonNode() && rect == list.SeasonNode()->GetRoot()) name = "Season";
            if (list.RemoveAdNode() && rect == list.RemoveAdNode()->GetRoot()) name = "RemoveAds";
            if (list.FreeCoinNode() && rect == list.FreeCoinNode()->GetRoot()) name = "FreeCoins";
            for (game::IProductCell* cell : list.Cells())
                if (cell->GetRect() == rect) name = cell->GetProduct().Name;
            names.push_back(name);
        }
        return names;
    }
    // Every shown node sits 10 below the one above it, the first at the top; the content ends
    // with the last node.
    static void ExpectStacked(game::ShopWidget& list) {
        // y is the distance down from the top, while anchored positions go negative downwards.
        // With heights 100 and 200 the nodes are expected at 0 and -110, y ends at 320 and the
        // content must be 310 high, since the last gap is not part of it. The list needs at least
        // one slot: an empty one would be asked for a height of -10.
        float y = 0;
        for (const auto& slot : list.Slots()) {
            engine::RectTransform* rect = slot.Get();
            // A failed ASSERT leaves only this helper, which is why it returns void; the calling
            // test goes on with its next statement.
            ASSERT_NE(rect, nullptr);
            EXPECT_TRUE(rect->gameObject()->ActiveSelf());
            EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, -y);
            EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 0);
            y += rect->Size().y + 10;
        }
        EXPECT_FLOAT_EQ(list.GetContentRect()->SizeDelta().y, y - 10);
    }
};

const std::vector<std::string> Gifts2To6 = {"Gift2", "Gift3", "Gift4", "Gift5", "Gift6"};
const std::vector<std::string> Coins = {"Coin1", "Coin2", "Coin3", "Coin4", "Coin5", "Coin6"};

// Keeps the order of the parts and of the names in each, so the expected orders below can be
// written as single names around the two shared runs.
std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// All six cases run through one open list, so they also check that nodes come back after being
// hidden: the season node goes after the third case and returns in the fifth. Each case writes all
// five inputs, so nothing carries over from the case before.
TEST_F(ShopListTest, NodesStackInShopOrderWithGapsAsTheStateAsks) {
    game::ShopWidget* list = OpenShopTab();
    ASSERT_NE(list, nullptr);
    struct Case {
        const char* what;
        bool season, passBought, newbieBought, adsRemoved;
        float totalPay;
        std::vector<std::string> order;
    };
    // The newbie gift and gift package 1 share one place, and exactly one of them is expected in
    // each case. The season node needs a running season and no pass. The remove-ads node goes
    // either when ads are removed or when enough has been paid, which the last case checks with
    // ads still on.
    const Case cases[] = {
        {"a fresh player", false, false, false, false, 0,
         Join({{"NewbieGift"}, Gifts2To6, {"RemoveAds", "FreeCoins"}, Coins})},
        {"a running season", true, false, false, false, 0,
         Join({{"Season", "NewbieGift"}, Gifts2To6, {"RemoveAds", "FreeCoins"}, Coins})},
        {"the pass bought", true, true, false, false, 0,
         Join({{"NewbieGift"}, Gifts2To6, {"RemoveAds", "FreeCoins"}, Coins})},
        {"the newbie gift bought", false, false, true, false, 0,
         Join({{"Gift1"}, Gifts2To6, {"RemoveAds", "FreeCoins"}, Coins})},
        {"ads removed", true, false, true, true, 0, Join({{"Season", "Gift1"}, Gifts2To6, {"FreeCoins"}, Coins})},
        {"4.99 paid", false, false, false, false, 4.99f, Join({{"NewbieGift"}, Gifts2To6, {"FreeCoins"}, Coins})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SwitchedSeason::Active = c.season;
        LocalStore::SetBool(PrefKey::SeasonPassState, c.passBought);
        LocalStore::SetBool(PrefKey::HasBuyNewbieGift, c.newbieBought);
        LocalStore::SetBool(PrefKey::HasRemoveAds, c.adsRemoved);
        LocalStore::SetFloat(PrefKey::TotalPay, c.totalPay);
        // The lines above only change stored values; this event makes the open list lay itself out
        // again. Without it the list would still show the order of the previous case.
        game::ZEventSystem::Dispatch(game::ZEventType::OnRefreshSeason, {});
        EXPECT_EQ(Order(*list), c.order);
        ExpectStacked(*list);
        // What is not listed is hidden.
        EXPECT_EQ(list->SeasonNode()->gameObject()->ActiveSelf(), c.season && !c.passBought);
        // The limit itself counts as paid: at a total of exactly 4.99 the comparison is false and
        // the node must be hidden.
        EXPECT_EQ(list->RemoveAdNode()->gameObject()->ActiveSelf(), !c.adsRemoved && c.totalPay < 4.99f);
        // The one of the pair that is not due keeps its cell, so it can still be looked up by
        // product, but its object is switched off.
        EXPECT_FALSE(CellOf(*list, c.newbieBought ? PayProduct::NewbieGift : PayProduct::GiftPackage1)
                         ->GetRect()->gameObject()->ActiveSelf());
    }
}

// One pack without unlimited lives and two with them cover both grid placements. The two with
// lives also check that the time is shown in hours: gift package 4 grants 21600 seconds in the
// purchase test below, and 21600 / 3600 gives "6h".
TEST_F(ShopListTest, GiftNodesPlaceTheirGridsForUnlimitedLivesAndSortTheirItems) {
    game::ShopWidget* list = OpenShopTab();
    ASSERT_NE(list, nullptr);
    struct Case {
        PayProduct product;
        bool life;
        const char* lifeText;
        const char* count;
    };
    for (const Case& c : {Case{PayProduct::GiftPackage2, false, "", "x1"}, Case{PayProduct::GiftPackage4, true, "6h", "x6"},
                          Case{PayProduct::GiftPackage6, true, "24h", "x24"}}) {
        SCOPED_TRACE(EnumName(c.product));
        auto* node = dynamic_cast<game::ShopGiftNode*>(CellOf(*list, c.product));
        ASSERT_NE(node, nullptr);
        // The expected sizes and positions are the node's own constants, so a changed layout needs
        // no edit here. The spacings are written out below: 15 without the lives item and 0 with
        // it.
        const game::ShopGiftNode::GridPlacement& place = c.life ? game::ShopGiftNode::WithLife : game::ShopGiftNode::WithoutLife;
        auto* props = RectOf(node->GetPropGrid()->gameObject());
        auto* preProps = RectOf(node->GetPrePropGrid()->gameObject());
        EXPECT_EQ(props->SizeDelta(), place.PropSize);
        EXPECT_EQ(props->AnchoredPosition(), place.PropPosition);
        EXPECT_EQ(preProps->SizeDelta(), place.PrePropSize);
        EXPECT_EQ(preProps->AnchoredPosition(), place.PrePropPosition);
        EXPECT_FLOAT_EQ(node->GetPropGrid()->Spacing().x, c.life ? 0 : 15);
        EXPECT_FLOAT_EQ(node->GetPrePropGrid()->Spacing().x, c.life ? 0 : 15);
        EXPECT_EQ(node->GetInfinityLifeGo()->ActiveSelf(), c.life);
        // The label is compared only for packs that have the item; in the others its object is
        // switched off and its text does not matter.
        if (c.life) {
            EXPECT_EQ(node->GetInfinityLifeTmpu()->GetText(), c.lifeText);
        }
        // The four game props (the row's first four items) in the prop grid, the two pre-level
        // props in the other.
        ASSERT_EQ(node->Icons().size(), 6u);
        for (std::size_t i = 0; i < 6; ++i) {
            game::ShopAwardIcon* icon = node->Icons()[i].Get();
            ASSERT_NE(icon, nullptr);
            EXPECT_TRUE(icon->gameObject()->ActiveSelf());
            EXPECT_EQ(icon->GetCountTmpu()->GetText(), c.count);
            // The parent decides which grid lays an icon out, so the sorting is checked by parent
            // and not by position. Icons 0 to 3 belong to the prop grid, 4 and 5 to the pre-level
            // grid.
            const engine::Transform* grid = (i < 4 ? node->GetPropGrid() : node->GetPrePropGrid())->transform();
            EXPECT_EQ(icon->transform()->Parent(), grid) << i;
        }
    }
    // Coin packs show their coins and a price from the commodity table.
    auto* coins = dynamic_cast<game::ShopCoinNode*>(CellOf(*list, PayProduct::BuyCoin3));
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->GetCoinTmpu()->GetText(), "10000");
    EXPECT_EQ(coins->GetPriceTmpu()->GetText(), game::CommodityInfoMgr::GetInstance().GetPriceText(PayProduct::BuyCoin3));
    // The comparison above would also hold if both texts were empty, so the price must be shown to
    // have some text.
    EXPECT_FALSE(coins->GetPriceTmpu()->GetText().empty());
}

// The purchases run one after another on the same list, and the coin total is checked as it grows:
// 0, 25000, 26000, then 31000. A pack granted twice, or a later purchase granting an earlier one
// again, would show in the next total.
TEST_F(ShopListTest, BoughtRowsAreGrantedOnceWithTheirAwardsAndTheListSwapsTheNewbieGift) {
    game::ShopWidget* list = OpenShopTab();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Buy(*list, PayProduct::GiftPackage4));
    // Buy only starts the purchase. The grant may come no sooner than the store's answer, which
    // WaitForStore lets through.
    EXPECT_EQ(Count(PropType::Coin), 0) << "nothing before the store answers";
    WaitForStore();
    ASSERT_EQ(RecordingAwards::Shown.size(), 1u);
    // Vectors compare element by element, so the order matters too: this is the order in which the
    // awards window gets the items, with Prop2 ahead of Prop1. The lives are given in seconds.
    const std::vector<PropConfig> gift4 = {{PropType::Coin, 25000}, {PropType::InfinityLife, 21600},
                                           {PropType::Prop2, 6},    {PropType::Prop1, 6},
                                           {PropType::Prop3, 6},    {PropType::Prop4, 6},
                                           {PropType::PreProp1, 6}, {PropType::PreProp2, 6}};
    EXPECT_EQ(RecordingAwards::Shown[0], gift4);
    EXPECT_TRUE(Windows().IsUIOpen(UIId::Awards));
    EXPECT_EQ(Count(PropType::Coin), 25000);
    EXPECT_FLOAT_EQ(LifeSeconds(), 21600);
    for (PropType type : {PropType::Prop1, PropType::Prop2, PropType::Prop3, PropType::Prop4, PropType::PreProp1,
                          PropType::PreProp2})
        EXPECT_EQ(Count(type), 6) << EnumName(type);
    // Closed so that the next purchase starts from the list, with no awards window left open over
    // it.
    Windows().CloseImmediately(UIId::Awards);

    ASSERT_TRUE(Buy(*list, PayProduct::BuyCoin1));
    WaitForStore();
    ASSERT_EQ(RecordingAwards::Shown.size(), 2u);
    EXPECT_EQ(RecordingAwards::Shown[1], (std::vector<PropConfig>{{PropType::Coin, 1000}}));
    EXPECT_EQ(Count(PropType::Coin), 26000);
    Windows().CloseImmediately(UIId::Awards);

    ASSERT_TRUE(Buy(*list, PayProduct::NewbieGift));
    WaitForStore();
    // The 26000 from before and the newbie gift's 5000.
    EXPECT_EQ(Count(PropType::Coin), 31000);
    // No refresh event is sent here: the purchase itself has to make the list lay itself out
    // again.
    EXPECT_EQ(Order(*list)[0], "Gift1") << "gift package 1 takes the newbie gift's place at once";
    Windows().CloseImmediately(UIId::Awards);

    // Remove ads: the purchase flow grants it; the list grants nothing and drops the node.
    const std::size_t shown = RecordingAwards::Shown.size();
    ASSERT_TRUE(TapInList(*list, list->RemoveAdNode()->GetRemoveAdBtn()));
    WaitForStore();
    EXPECT_EQ(RecordingAwards::Shown.size(), shown);
    EXPECT_EQ(Count(PropType::Coin), 31000);
    EXPECT_FALSE(list->RemoveAdNode()->gameObject()->ActiveSelf());
}

TEST_F(ShopListTest, TheSeasonNodeOpensTheBuyPassWindowWithTheShopsPlacement) {
    // Set before the tab is opened, so that the first layout already has the season node; no
    // refresh event follows in this test.
    SwitchedSeason::Active = true;
    game::ShopWidget* list = OpenShopTab();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->SeasonNode()->gameObject()->ActiveSelf());
    Input().ClickAt(CentreOf(RectOf(list->SeasonNode()->GetActivateBtn())));
    ASSERT_TRUE(Windows().IsUIOpen(UIId::BuyPass));
    EXPECT_EQ(Windows().GetView<game::BuyPassView>(UIId::BuyPass)->Source, game::AdPlacement::Main);
    Windows().CloseImmediately(UIId::BuyPass);

    // Bought meanwhile (the node still shows until the next relayout): the tap opens nothing.
    LocalStore::SetBool(PrefKey::SeasonPassState, true);
    // No refresh is sent after the pass is stored, so the node is still there to be tapped. This
    // shows that the tap reads the stored state itself and does not rely on the node being hidden.
    Input().ClickAt(CentreOf(RectOf(list->SeasonNode()->GetActivateBtn())));
    EXPECT_FALSE(Windows().IsUIOpen(UIId::BuyPass));
}

TEST_F(ShopListTest, BadPurchaseReportsGrantNothing) {
    game::ShopWidget* list = OpenShopTab();
    ASSERT_NE(list, nullptr);
    // Three kinds of report: one without a product, one for a product the list grants nothing for,
    // and one for a real pack that was never bought here. The checks run after each, so a failure
    // belongs to the report just sent.
    for (const engine::Args& args : {engine::Args{}, engine::Args{engine::Value(PayProduct::RemoveAds)},
                                     engine::Args{engine::Value(PayProduct::GiftPackage4)}}) {
        game::ZEventSystem::Dispatch(game::ZEventType::OnPaySuccess, args);  // no recorded, paid purchase
        EXPECT_TRUE(RecordingAwards::Shown.empty());
        EXPECT_EQ(Count(PropType::Coin), 0);
    }
}

// Which button shows depends on three inputs: the day's claims, the wait and whether a video is
// ready. The test first sets them directly and reads the button, then makes real claims and
// follows how each one changes them. The parts run in order and share the coin total.
TEST_F(ShopListTest, FreeCoinsAreClaimedByClicksOncePerCooldown) {
    game::ShopWidget* list = OpenShopTab();
    ASSERT_NE(list, nullptr);
    game::ShopFreeCoinNode* node = list->FreeCoinNode();
    // The names of all visible buttons are joined, so two showing at once would give something
    // like "freewait" and none an empty string; both fail against a single expected name.
    auto shownButton = [&] {
        std::string shown;
        if (node->GetFreeBtn()->ActiveSelf()) shown += "free";
        if (node->GetVideoBtn()->ActiveSelf()) shown += "video";
        if (node->GetWaitBtn()->ActiveSelf()) shown += "wait";
        return shown;
    };
    struct Case {
        int count;
        double wait;
        bool videoReady;
        const char* button;
    };
    // A running wait comes before everything, even the first claim or a ready video. Without one,
    // the first claim is free, later ones need a video, and a video that is not ready shows the
    // wait button. After six claims the wait button stays, whatever the video says. A wait of -1
    // means it is already over.
    for (const Case& c : {Case{0, -1, false, "free"}, Case{0, 30, true, "wait"}, Case{1, -1, true, "video"},
                          Case{1, -1, false, "wait"}, Case{2, 200, true, "wait"}, Case{6, -1, true, "wait"}}) {
        LocalStore::SetInt(PrefKey::ShopFreeCoinCount, c.count);
        SetShopWait(c.wait);
        store->VideoReady = c.videoReady;
        // The node refreshes at most once a second, so a shorter step could still read the button
        // of the previous case.
        app.StepSeconds(1.1);
        EXPECT_EQ(shownButton(), c.button) << c.count << " claims, wait " << c.wait;
    }
    // Uses the state the last case left behind, six claims with the wait over. The text still
    // counts down, so the sixth claim brings a wait of its own.
    EXPECT_TRUE(testkit::ShowsCountdown(node->GetWaitTmpu()->GetText(), game::ShopCatalog::GetFreeCoinWaitSeconds()))
        << "the sixth claim waits for midnight";
    LocalStore::SetInt(PrefKey::ShopFreeCoinCount, 1);
    SetShopWait(-1);
    store->VideoReady = false;
    app.StepSeconds(1.1);
    // One claim, no wait and no video: the wait button has no time to count, so it gives the
    // reason instead.
    EXPECT_EQ(node->GetWaitTmpu()->GetText(), "No video");

    // The day's first claim: no video, no cooldown.
    LocalStore::SetInt(PrefKey::ShopFreeCoinCount, 0);
    SetShopWait(-1);
    app.StepSeconds(1.1);
    // Kept to compare after the claim: the first claim must leave the stored time alone, as a new
    // time would start a wait.
    const engine::DateTime before = LocalStore::GetDateTime(PrefKey::ShopFreeCoinTime);
    const int events = addPropEvents;
    ASSERT_TRUE(TapInList(*list, node->GetFreeBtn()));
    EXPECT_EQ(Count(PropType::Coin), 100);
    EXPECT_EQ(addPropEvents, events) << "the coin fly updates the counter";
    EXPECT_EQ(LocalStore::GetInt(PrefKey::ShopFreeCoinCount), 1);
    EXPECT_EQ(LocalStore::GetDateTime(PrefKey::ShopFreeCoinTime), before);
    EXPECT_EQ(shopHints, 1);
    ASSERT_EQ(coinFlights.size(), 1u);
    // The flight has to start where the node is on the screen, so the expected point is worked out
    // from the node's world position through the page's canvas. In each recorded flight, x and y
    // are the start and z is the amount.
    const engine::Vector3 from = game::GameUtil::WorldToScreenPos(Page()->GetComponent<engine::Canvas>(), node->GetRoot());
    EXPECT_NEAR(coinFlights[0].x, from.x, 2) << "from the free-coin node (the list may still settle)";
    EXPECT_NEAR(coinFlights[0].y, from.y, 2);
    EXPECT_FLOAT_EQ(coinFlights[0].z, 100) << "the amount";
    EXPECT_EQ(shownButton(), "wait") << "no video ready for the next";

    // The next claim needs a finished video and starts the 300-second wait.
    store->VideoReady = true;
    app.StepSeconds(1.1);
    ASSERT_EQ(shownButton(), "video");
    ASSERT_TRUE(TapInList(*list, node->GetVideoBtn()));
    EXPECT_EQ(store->Calls.back(), "PlayVideo shop_free_coin");
    EXPECT_EQ(Count(PropType::Coin), 100) << "nothing until the video has been watched";
    // The event goes to every listener, whichever screen asked for the video, so the node has to
    // check the reason before it pays. The wrong reason is sent first, while a claim is pending.
    game::ZEventSystem::Dispatch(game::ZEventType::OnVideoAdOver, engine::Args{engine::Value(game::AdRewardReason::lucky_wheel)});
    EXPECT_EQ(Count(PropType::Coin), 100) << "another screen's video";
    game::ZEventSystem::Dispatch(game::ZEventType::OnVideoAdOver, engine::Args{engine::Value(game::AdRewardReason::shop_free_coin)});
    EXPECT_EQ(Count(PropType::Coin), 200);
    EXPECT_NEAR(game::ShopCatalog::GetFreeCoinWaitSeconds(), 300, 1e-3);
    EXPECT_EQ(shownButton(), "wait");
    EXPECT_EQ(shopHints, 2);

    // Offline, the free button floats a notice and grants nothing.
    LocalStore::SetInt(PrefKey::ShopFreeCoinCount, 0);
    SetShopWait(-1);
    app.StepSeconds(1.1);
    // Cut off only after the refresh, so the free button is still showing and the tap reaches the
    // check for a connection.
    reachable = false;
    ASSERT_TRUE(TapInList(*list, node->GetFreeBtn()));
    EXPECT_EQ(Count(PropType::Coin), 200);
    // The count must stay at 0 too, or a failed try would use up the day's free claim.
    EXPECT_EQ(LocalStore::GetInt(PrefKey::ShopFreeCoinCount), 0);
    bool noticed = false;
    for (const auto& child : Root()->NoticeRoot->gameObject()->ChildObjects())
        if (child->ActiveSelf())
            noticed |= engine::FindComponent<engine::RichText>(child.get(), "notice_tmpu")->GetText() == "No internet";
    EXPECT_TRUE(noticed);
}

// The refresh is timed from a known moment: the test finds the frame in which the node has just
// refreshed, ends the wait right then and looks before and after one second has gone by.
TEST_F(ShopListTest, TheFreeCoinNodeRefreshesAtMostOnceASecond) {
    game::ShopWidget* list = OpenShopTab();
    ASSERT_NE(list, nullptr);
    game::ShopFreeCoinNode* node = list->FreeCoinNode();
    // The test needs a wait already running when the tab opens; without a countdown there would be
    // no text change to show a refresh.
    ASSERT_TRUE(node->GetWaitBtn()->ActiveSelf());
    // Steps to the frame of a refresh: the countdown's text changes then.
    const std::string countdown = node->GetWaitTmpu()->GetText();
    // The limit of 200 frames ends the loop even if the text never changes, and the check after it
    // then fails instead of the test hanging.
    for (int i = 0; i < 200 && node->GetWaitTmpu()->GetText() == countdown; ++i) app.Step();
    ASSERT_NE(node->GetWaitTmpu()->GetText(), countdown);
    SetShopWait(-1);
    app.StepSeconds(0.9);
    EXPECT_FALSE(node->GetFreeBtn()->ActiveSelf()) << "less than a second since the last refresh";
    // 0.9 + 0.2 makes 1.1 seconds since the refresh, just past the limit.
    app.StepSeconds(0.2);
    EXPECT_TRUE(node->GetFreeBtn()->ActiveSelf());
}

// Each drag is given its direction by its first moves and keeps it until release. The three parts
// cover a tie, a sideways start that then turns upwards, and a start on a button.
TEST_F(ShopListTest, AVerticalDragScrollsTheListAndASidewaysOneSwipesThePages) {
    game::ShopWidget* list = OpenShopTab();
    ASSERT_NE(list, nullptr);
    const engine::Rect view = RectOf(list->GetShopSr()->gameObject())->ScreenRect();
    const engine::Vector2 start{view.x + view.width / 2, view.y + view.height / 2};
    const float share = 0.05f * ScreenWidth;  // 36 px
    auto contentY = [&] { return list->GetContentRect()->AnchoredPosition().y; };

    // The first move reaches 5 % both ways: vertical wins the tie, and the pages stay.
    Input().PressAt(start);
    // Two pixels are well below the 36 that decide the direction, so the next move is the one that
    // settles it.
    Input().MoveTo(start + engine::Vector2{2, 2});
    Input().MoveTo(start + engine::Vector2{share, share});
    EXPECT_EQ(list->CurrentDragDirection(), game::DragDirection::Kind::Vertical);
    Input().MoveTo(start + engine::Vector2{share + 150, share + 150});
    Input().ReleaseAt(start + engine::Vector2{share + 150, share + 150});
    EXPECT_GT(contentY(), 100) << "the list scrolled";
    EXPECT_EQ(Main()->CurrentTab(), MainView::ShopTab);
    // Lets any movement left over from the release die down before the reset, so that the next
    // part starts with the content at 0, which it then checks for.
    app.StepSeconds(2);
    list->ResetScroll();

    // Sideways first: the pages follow and the list never scrolls, even when the finger then
    // goes up.
    Input().PressAt(start);
    Input().MoveTo(start + engine::Vector2{-2, 0});
    Input().MoveTo(start + engine::Vector2{-share - 4, 0});
    EXPECT_EQ(list->CurrentDragDirection(), game::DragDirection::Kind::Horizontal);
    // The finger goes 300 up, which would scroll the list if the direction were chosen again
    // during the drag.
    Input().MoveTo(start + engine::Vector2{-200, 300});
    EXPECT_FLOAT_EQ(contentY(), 0);
    // 420 of the 720 pixels of screen width, so more than half a page has been dragged when the
    // finger lifts.
    Input().MoveTo(start + engine::Vector2{-420, 300});
    Input().ReleaseAt(start + engine::Vector2{-420, 300});
    EXPECT_FLOAT_EQ(contentY(), 0);
    ASSERT_TRUE(SettleSwitch());
    EXPECT_EQ(Main()->CurrentTab(), MainView::ShopTab + 1) << "swiped to the next page";

    // A drag that starts on a buy button routes the same way and buys nothing.
    Input().ClickAt(CentreOf(Main()->GetTabNodeRect(MainView::ShopTab)));
    ASSERT_TRUE(SettleSwitch());
    engine::RectTransform* buy = RectOf(CellOf(*list, PayProduct::NewbieGift)->GetBuyButton());
    const engine::Vector2 on = buy->ScreenCenter();
    Input().Drag(on, on + engine::Vector2{0, 200}, 10);
    app.StepSeconds(1.5);
    // Reads the record a started purchase would leave; having none shows that the drag did not
    // count as a tap, even though it began on the button.
    EXPECT_TRUE(game::PurchaseGrants::Read(PayProduct::NewbieGift) == std::nullopt) << "no purchase started";
}

}  // namespace
}  // namespace shoptest
