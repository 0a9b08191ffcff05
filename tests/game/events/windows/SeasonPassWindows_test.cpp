// The buy-pass window and the season notices, over the shop tab with the real purchase flow: the
// player reaches the buy-pass window from the shop's season node, buys by a tap, and the store's
// answer turns the pass on, also when it arrives after the window has gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/GameUtil.h"
#include "game/events/windows/ProgressEventViews.h"
#include "game/events/windows/SeasonPassWindows.h"
#include "game/meta/LifePrivilege.h"
#include "game/meta/SeasonPassMgr.h"
#include "game/services/AttributionEventTracker.h"
#include "tests/game/shop/ShopFixture.h"
#include "tests/testkit/ShownCountdown.h"

namespace shoptest {
namespace {

using game::AdPlacement;

// Replaces the real attribution tracker for these tests. TrackPurchase appends a product and
// source pair, so a test can check how often a purchase was reported and which placement it was
// credited to.
class PlacementTracker : public game::AttributionEventTracker {
public:
    // Static because the tracker object is moved into Install and the tests keep no pointer to it.
    // The list outlives a single test, so the fixture clears it before each one.
    static inline std::vector<std::pair<PayProduct, AdPlacement>> Purchases;
    void TrackPurchase(PayProduct product, AdPlacement source) override { Purchases.emplace_back(product, source); }
};

class SeasonPassWindowsTest : public ShopTest {
protected:
    // The shake handler and the seller step installed here are process-wide and are taken back in
    // the destructor. The commodity row for SeasonPass is where the "$ 7.99" on the buy button
    // comes from.
    SeasonPassWindowsTest() {
        game::RegisterProgressEventViews();
        game::SeasonPassMgr::InstallPurchaseStep();
        game::GameUtil::SetShakeHandler([this] { ++feedbacks; });
        assetsLanguage();
        game::CommodityInfoMgr::GetInstance().LoadDefaultInfo(
            "NewbieGift|newbie|$|1.99\nGiftPackage1|gift_1|$|2.99\nGiftPackage2|gift_2|$|4.99\n"
            "BuyCoin1|coins_1|$|0.99\nRemoveAds|no_ads|$|4.99\nSeasonPass|season_pass|$|7.99");
        store->InitProductIds();
        PlacementTracker::Purchases.clear();
        game::AttributionEventTracker::Install(std::make_unique<PlacementTracker>());
        // Each test starts with a running season that has 18000 seconds left. A test that needs
        // another end calls SetSeasonEnd again before it opens the window.
        SwitchedSeason::Active = true;
        SetSeasonEnd(3600 * 5);
    }
    // The shake handler captures this fixture, so it must be removed before the fixture dies, or a
    // later tap would count into a destroyed object. The pass seller's grant step is cleared for
    // the same reason of not leaking into other tests.
    ~SeasonPassWindowsTest() override {
        game::PurchaseGrants::SetSellerStep(game::SeasonPassMgr::PassSeller, nullptr);
        game::GameUtil::SetShakeHandler(nullptr);
    }

    void assetsLanguage() {
        engine::AssetManager::Instance()->RegisterBytes(
            "Language", "key\ttexts\nActivityFinishDesc\tFinished\nSeasonTittle\tSeason Pass\n"
                        "ContinueButton\tContinue\nSeasonStartInfoDesc\tA new season\nSeasonEndInfoDesc\tThe season is over\n");
    }
    static void SetSeasonEnd(double fromNowSeconds) {
        LocalStore::SetDateTime(PrefKey::SeasonEndTime, engine::DateTime::UtcNow().AddSeconds(fromNowSeconds));
    }
    // Returns false when the manager refuses to open the window. Otherwise it steps until the
    // controller stops being busy, for 192 frames at the most, and then asks again whether the
    // window is open, so a window that closed itself meanwhile also gives false.
    bool OpenSettled(UIId id, const engine::Args& args = {}) {
        if (!Windows().Open(id, args)) return false;
        for (int i = 0; i < 3 * 64 && Windows().GetCtrl(id)->IsBusy; ++i) app.Step();
        return Windows().IsUIOpen(id);
    }
    // Gives null when the window has no controller or no view yet, so callers can ask for nodes of
    // a closed window.
    engine::GameObject* Node(UIId id, const std::string& path) {
        game::UICtrlBase* ctrl = Windows().GetCtrl(id);
        return ctrl && ctrl->GetView() ? engine::FindNode(ctrl->GetView()->gameObject(), path) : nullptr;
    }
    // A missing node or text gives a marker that holds the path, so a failed comparison prints
    // which label was not found instead of crashing.
    std::string Label(UIId id, const std::string& path) {
        engine::GameObject* node = Node(id, path);
        auto* text = node ? node->GetComponent<engine::RichText>() : nullptr;
        return text ? text->GetText() : "<no label " + path + ">";
    }
    // The assertion leaves this helper and not the calling test, which goes on to its next line
    // after a missing node. The two frames let the tap take effect before the caller looks at the
    // result.
    void TapNode(UIId id, const std::string& path) {
        engine::RectTransform* rect = RectOf(Node(id, path));
        ASSERT_NE(rect, nullptr) << path;
        Input().ClickAt(rect->ScreenCenter());
        app.Step(2);
    }
    // Waits up to 192 frames for the closing to finish and reports whether the window has gone, so
    // a window that stays open fails the expectation instead of hanging the test.
    bool Closed(UIId id) {
        for (int i = 0; i < 3 * 64 && Windows().IsUIOpen(id); ++i) app.Step();
        return !Windows().IsUIOpen(id);
    }
    static bool PassOn() { return LocalStore::GetBool(PrefKey::SeasonPassState); }

    int feedbacks = 0;
};

TEST_F(SeasonPassWindowsTest, TheShopsSeasonNodeLeadsToTheWindowWhosePurchaseTurnsThePassOnAndCloses) {
    game::ShopWidget* list = OpenShopTab();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->SeasonNode()->gameObject()->ActiveSelf());
    Input().ClickAt(CentreOf(RectOf(list->SeasonNode()->GetActivateBtn())));
    // The tap opened the window here, not OpenSettled, so the test does the waiting itself before
    // it reads labels.
    for (int i = 0; i < 3 * 64 && Windows().GetCtrl(UIId::BuyPass)->IsBusy; ++i) app.Step();
    ASSERT_TRUE(Windows().IsUIOpen(UIId::BuyPass));
    EXPECT_EQ(Label(UIId::BuyPass, "main_rect/buy_btn/price_tmpu"), "$ 7.99");
    EXPECT_EQ(Label(UIId::BuyPass, "main_rect/tittle/tittle_tmpu"), "Season Pass");
    // Five hours less the moments already passed read 04:59 and some seconds. Comparing six
    // characters leaves the seconds out, as they depend on how long opening took.
    EXPECT_EQ(Label(UIId::BuyPass, "main_rect/time_rect/time_tmpu").substr(0, 6), "04:59:") << "the season's time left";

    TapNode(UIId::BuyPass, "main_rect/buy_btn");
    EXPECT_FALSE(PassOn()) << "nothing before the store answers";
    WaitForStore();
    EXPECT_TRUE(PassOn());
    EXPECT_TRUE(Closed(UIId::BuyPass));
    ASSERT_EQ(PlacementTracker::Purchases.size(), 1u);
    // Coming from the shop the purchase is credited to Main. The next test opens the window
    // without arguments and gets BuyPass, so the source travels with the opening arguments.
    EXPECT_EQ(PlacementTracker::Purchases[0], std::make_pair(PayProduct::SeasonPass, AdPlacement::Main));
    EXPECT_TRUE(game::LifePrivilege::GetInstance().IsActive()) << "the pass brings unlimited lives";
    EXPECT_FALSE(game::PurchaseGrants::Read(PayProduct::SeasonPass)) << "the purchase record is spent";
}

TEST_F(SeasonPassWindowsTest, OpenedWithoutArgumentsItBuysForItselfAndIgnoresOtherProducts) {
    ASSERT_TRUE(OpenSettled(UIId::BuyPass));
    // Another product's success (a purchase elsewhere) changes nothing here.
    store->PaySuccess(PayProduct::GiftPackage1, "order-other");
    app.Step(2);
    EXPECT_TRUE(Windows().IsUIOpen(UIId::BuyPass));
    EXPECT_FALSE(PassOn());

    TapNode(UIId::BuyPass, "main_rect/buy_btn");
    WaitForStore();
    EXPECT_TRUE(PassOn());
    EXPECT_TRUE(Closed(UIId::BuyPass));
    // The other product's success may have been tracked as well, so the list is checked for
    // content and its last entry is compared, not its size.
    ASSERT_FALSE(PlacementTracker::Purchases.empty());
    EXPECT_EQ(PlacementTracker::Purchases.back(), std::make_pair(PayProduct::SeasonPass, AdPlacement::BuyPass));
}

TEST_F(SeasonPassWindowsTest, APaymentThatArrivesAfterTheWindowClosedOrAfterARestartStillTurnsThePassOnOnce) {
    // Counts the calls of the grants listener, which is the way a purchase granted without its
    // window makes itself known.
    int shownLeftovers = 0;
    game::PurchaseGrants::InstallListener([&](const std::vector<PropConfig>&) { ++shownLeftovers; });
    ASSERT_TRUE(OpenSettled(UIId::BuyPass));
    TapNode(UIId::BuyPass, "main_rect/buy_btn");
    // TapNode has run just two frames since the buy tap, so the payment is still pending when the
    // window starts to close.
    TapNode(UIId::BuyPass, "main_rect/close_btn");  // the player closes before the store answers
    ASSERT_TRUE(Closed(UIId::BuyPass));
    EXPECT_FALSE(PassOn());
    WaitForStore();
    EXPECT_TRUE(PassOn()) << "the purchase record turned the pass on without the window";
    EXPECT_EQ(shownLeftovers, 1);
    EXPECT_FALSE(game::PurchaseGrants::Read(PayProduct::SeasonPass));

    // Paid, then the game stopped before the grant: the next start turns the pass on.
    LocalStore::SetBool(PrefKey::SeasonPassState, false);
    // The paid record is written by hand in place of a real payment. The pass was switched off
    // just before, so finding it on afterwards can come only from GrantPaidAtStart, which returns
    // the number of records it granted: 1 now and 0 on the second call.
    game::PurchaseGrants::Write({PayProduct::SeasonPass, game::BuyPassWindowView::Seller, game::RewardReason::Season, {}, true});
    EXPECT_EQ(game::PurchaseGrants::GrantPaidAtStart(), 1);
    EXPECT_TRUE(PassOn());
    EXPECT_EQ(game::PurchaseGrants::GrantPaidAtStart(), 0) << "granted once";
}

TEST_F(SeasonPassWindowsTest, AfterTheSeasonEndedTheWindowSaysSoAndTheBoughtPassExtendsNoPrivilegeIntoThePast) {
    // An end one minute in the past. The purchase still goes through and turns the pass on, but
    // the lives privilege stays inactive.
    SetSeasonEnd(-60);
    ASSERT_TRUE(OpenSettled(UIId::BuyPass));
    EXPECT_EQ(Label(UIId::BuyPass, "main_rect/time_rect/time_tmpu"), "Finished");
    TapNode(UIId::BuyPass, "main_rect/buy_btn");
    WaitForStore();
    EXPECT_TRUE(PassOn());
    EXPECT_FALSE(game::LifePrivilege::GetInstance().IsActive());
}

TEST_F(SeasonPassWindowsTest, TheNoticesCloseByTheirAreaButtonsAndTheStartOneCountsDownOnceASecond) {
    struct Case {
        UIId id;
        const char* tap;
        int feedbacks;
    };
    // The expected feedback count tells the two ways of closing apart: a tap on the background
    // area gives no shake, a tap on either button gives one.
    for (const Case& c : {Case{UIId::SeasonStart, "bg_close_go", 0}, Case{UIId::SeasonStart, "main_rect/close_btn", 1},
                          Case{UIId::SeasonStart, "main_rect/continue_btn", 1}, Case{UIId::SeasonEnd, "bg_close_go", 0},
                          Case{UIId::SeasonEnd, "main_rect/close_btn", 1}, Case{UIId::SeasonEnd, "main_rect/continue_btn", 1}}) {
        SCOPED_TRACE(std::string(game::EnumName(c.id)) + " " + c.tap);
        // All six cases run within one test on one fixture, so the counter has to start from zero
        // for each.
        feedbacks = 0;
        ASSERT_TRUE(OpenSettled(c.id));
        EXPECT_EQ(Label(c.id, "main_rect/continue_btn/continue_tmpu"), "Continue");
        // A fixed point near the corner replaces the node's centre, so that the tap reaches the
        // area behind and not the panel on top of it.
        if (std::string(c.tap) == "bg_close_go") Input().ClickAt({20, 20});  // beside the panel
        else TapNode(c.id, c.tap);
        EXPECT_TRUE(Closed(c.id));
        EXPECT_EQ(feedbacks, c.feedbacks);
    }

    ASSERT_TRUE(OpenSettled(UIId::SeasonEnd));
    // The stored end is still about five hours ahead at this point, so the text of the end notice
    // does not follow the stored time.
    EXPECT_EQ(Label(UIId::SeasonEnd, "main_rect/time_rect/time_tmpu"), "Finished") << "no countdown at the end";
    EXPECT_EQ(Label(UIId::SeasonEnd, "main_rect/info_tmpu"), "The season is over");
    Windows().CloseImmediately(UIId::SeasonEnd);

    SetSeasonEnd(3600);
    ASSERT_TRUE(OpenSettled(UIId::SeasonStart));
    EXPECT_EQ(Label(UIId::SeasonStart, "main_rect/info_tmpu"), "A new season");
    const std::string first = Label(UIId::SeasonStart, "main_rect/time_rect/time_tmpu");
    EXPECT_NE(first.find(':'), std::string::npos) << first;
    app.StepSeconds(0.5);
    EXPECT_EQ(Label(UIId::SeasonStart, "main_rect/time_rect/time_tmpu"), first) << "not rewritten within the second";
    // With the half second before, 1.7 seconds have passed since the first reading, so at least
    // one whole second was crossed and the text must have changed.
    app.StepSeconds(1.2);
    const std::string later = Label(UIId::SeasonStart, "main_rect/time_rect/time_tmpu");
    EXPECT_NE(later, first);
    EXPECT_TRUE(testkit::ShowsCountdown(
        later, (LocalStore::GetDateTime(PrefKey::SeasonEndTime) - engine::DateTime::UtcNow()).TotalSeconds()))
        << "rewritten with the time left";
}

}  // namespace
}  // namespace shoptest
