// Purchase-grant records through the real purchase flow on the headless phone: the store's report
// reaches PlatformSdk::PaySuccess as the native layer's OnPayOver does, and the counts in the
// local store show what was granted.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/meta/PurchaseGrants.h"
#include "game/platform/CommodityInfoMgr.h"
#include "game/platform/PlatformSdk.h"
#include "game/services/AttributionEventTracker.h"
#include "tests/game/data/PlayerStateFixture.h"

namespace game::testing {
namespace {

// Drives purchase-grant records from Write, through a reported payment, to the coins and props in
// the local store. A test writes a record naming a seller, then calls PaySuccess, which marks a
// waiting record paid and raises OnPaySuccess. During that dispatch each listening Seller tries to
// take the record under its own name, and a paid record nobody took goes to the installed listener
// afterwards. With neither a seller nor a listener it stays on disk until GrantPaidAtStart. Local
// sellers must call Leave before they go out of scope.
class QuietSdk : public PlatformSdk {
protected:
    // Only the banner calls are silenced; PaySuccess stays the inherited one, which is what the
    // tests exercise.
    void HideBanner() override {}
    void RefreshBannerState() override {}
};

// Each grant of this gift adds 25000 coins, so a coin total also counts grants: 50000 is two and
// 125000 is five.
const std::vector<PropConfig> GiftItems = {{PropType::Coin, 25000}, {PropType::Prop2, 6}, {PropType::PreProp1, 6}};

// The closing false is the Paid flag: a record starts out unpaid and cannot be granted until a
// payment marks it.
PurchaseGrantRecord GiftRecord(std::string seller) {
    return PurchaseGrantRecord{PayProduct::GiftPackage4, std::move(seller), RewardReason::Shop, GiftItems, false};
}

// A seller on the bus: on OnPaySuccess it grants what it wrote, as a shown window does.
struct Seller {
    explicit Seller(std::string name) : Name(std::move(name)) {}
    std::string Name;
    std::vector<std::vector<PropConfig>> Shown;
    int Refreshes = 0;

    void Listen() {
        ZEventSystem::Regist(ZEventType::OnPaySuccess, this, ZeventHandler(this, [this](const engine::Args& a) {
                                 // An empty result means there was no paid record under this name.
                                 // Refreshes goes up either way, so it counts the dispatches
                                 // heard, not the grants.
                                 if (auto items = PurchaseGrants::GrantForSeller(a.GetEnum<PayProduct>(0), Name))
                                     Shown.push_back(*items);
                                 ++Refreshes;
                             }));
    }
    // The handler captures this, so a seller that stayed registered after its test ended would be
    // called through a dangling pointer.
    void Leave() { ZEventSystem::UnRegist(ZEventType::OnPaySuccess, this); }
};

class PurchaseGrantsTest : public PlayerStateTest {
protected:
    PurchaseGrantsTest() {
        CommodityInfoMgr::GetInstance().LoadDefaultInfo("GiftPackage4|gift_4|$|19.99\nBuyCoin1|coins_1|$|0.99");
        auto sdk = std::make_unique<QuietSdk>();
        // The raw pointer is taken before the move, since Install takes over ownership and the
        // tests still need to call PaySuccess.
        facade = sdk.get();
        SDKInterface::Install(std::move(sdk));
        LocalStore::SetDateTime(PrefKey::AppInstallTime, engine::DateTime::Now());
    }
    ~PurchaseGrantsTest() override {
        // The tests install lambdas that hold references to their own locals, so the listener must
        // not outlive the test.
        PurchaseGrants::InstallListener(nullptr);
    }

    // The store closed and opened again, as across a restart.
    void Restart() {
        // Only what was written to the data folder survives this. Bus listeners, the SDK and the
        // installed grant listener stay as they were.
        LocalStore::Close();
        LocalStore::Init(engine::DataFolder(app.DataDir()));
    }
    static int Coins() { return PlayerData::GetPropCount(PropType::Coin); }
    static int Prop2() { return PlayerData::GetPropCount(PropType::Prop2); }

    PlatformSdk* facade = nullptr;
};

TEST_F(PurchaseGrantsTest, TheShownSellerGrantsOnceAndOtherListenersOnlyRefresh) {
    Seller shop{"Shop"}, page{"MainShop"};
    shop.Listen();
    page.Listen();
    std::vector<std::vector<PropConfig>> leftovers;
    PurchaseGrants::InstallListener([&](const std::vector<PropConfig>& items) { leftovers.push_back(items); });

    PurchaseGrants::Write(GiftRecord("Shop"));
    facade->PaySuccess(PayProduct::GiftPackage4, "order-1");
    facade->PaySuccess(PayProduct::GiftPackage4, "order-1");  // the store repeats itself

    EXPECT_EQ(shop.Shown, (std::vector<std::vector<PropConfig>>{GiftItems}));
    EXPECT_TRUE(page.Shown.empty());
    // Two reports were sent but only one was heard: the repeat of "order-1" is stopped before the
    // dispatch, so it does not even cause a refresh.
    EXPECT_EQ(page.Refreshes, 1);
    EXPECT_TRUE(leftovers.empty()) << "the seller took it, the listener has nothing left";
    EXPECT_EQ(Coins(), 25000);
    EXPECT_EQ(Prop2(), 6);
    EXPECT_FALSE(PurchaseGrants::Read(PayProduct::GiftPackage4));

    // A later purchase of the same product that no seller recorded grants nothing here.
    facade->PaySuccess(PayProduct::GiftPackage4, "order-2");
    EXPECT_EQ(shop.Shown.size(), 1u);
    EXPECT_EQ(Coins(), 25000);
    shop.Leave();
    page.Leave();
}

TEST_F(PurchaseGrantsTest, AClosedSellersPurchaseIsGrantedByTheListenerAfterTheDispatch) {
    Seller page{"MainShop"};
    page.Listen();
    // Starts at -1 so that a handler that never ran cannot pass for one that saw 0 coins.
    int coinsDuringDispatch = -1;
    ZEventSystem::Regist(ZEventType::OnPaySuccess, this,
                         ZeventHandler(this, [&](const engine::Args&) { coinsDuringDispatch = Coins(); }));
    std::vector<std::vector<PropConfig>> leftovers;
    PurchaseGrants::InstallListener([&](const std::vector<PropConfig>& items) { leftovers.push_back(items); });

    PurchaseGrants::Write(GiftRecord("Shop"));  // the shop window then closed before the answer
    facade->PaySuccess(PayProduct::GiftPackage4, "order-1");

    EXPECT_EQ(coinsDuringDispatch, 0) << "granted only once every listener has heard of it";
    EXPECT_EQ(leftovers, (std::vector<std::vector<PropConfig>>{GiftItems}));
    EXPECT_TRUE(page.Shown.empty());
    EXPECT_EQ(Coins(), 25000);
    Restart();
    EXPECT_EQ(Coins(), 25000) << "the grant reached the disk";
    // Returns the number of records granted; 0 shows that the record went away together with the
    // grant and cannot pay out twice.
    EXPECT_EQ(PurchaseGrants::GrantPaidAtStart(), 0);
    EXPECT_EQ(Coins(), 25000);
    ZEventSystem::UnRegist(ZEventType::OnPaySuccess, this);
    page.Leave();
}

TEST_F(PurchaseGrantsTest, APaidRecordLeftByAStopIsGrantedAtTheNextStartOnly) {
    // No listener: the game stopped between the payment and the grant.
    PurchaseGrants::Write(GiftRecord("Shop"));
    // Serves as the control: the start-up grant must pass over this record because no payment was
    // reported for it.
    PurchaseGrantRecord unpaid{PayProduct::BuyCoin1, "Shop", RewardReason::Shop, {{PropType::Coin, 1000}}, false};
    PurchaseGrants::Write(unpaid);
    facade->PaySuccess(PayProduct::GiftPackage4, "order-1");
    EXPECT_EQ(Coins(), 0);

    Restart();
    ASSERT_TRUE(PurchaseGrants::Read(PayProduct::GiftPackage4));
    EXPECT_TRUE(PurchaseGrants::Read(PayProduct::GiftPackage4)->Paid);
    // Two records are on disk, but only the gift's is paid, so the count is 1.
    EXPECT_EQ(PurchaseGrants::GrantPaidAtStart(), 1);
    EXPECT_EQ(Coins(), 25000);
    EXPECT_EQ(Prop2(), 6);
    // The second restart proves that the removal of the record reached the disk, not just the
    // granted counts.
    Restart();
    EXPECT_EQ(PurchaseGrants::GrantPaidAtStart(), 0);
    EXPECT_EQ(Coins(), 25000);

    // The unpaid record waits for a success that may still come after the restart.
    ASSERT_TRUE(PurchaseGrants::Read(PayProduct::BuyCoin1));
    std::vector<std::vector<PropConfig>> leftovers;
    PurchaseGrants::InstallListener([&](const std::vector<PropConfig>& items) { leftovers.push_back(items); });
    facade->PaySuccess(PayProduct::BuyCoin1, "order-2");
    EXPECT_EQ(leftovers, (std::vector<std::vector<PropConfig>>{{{PropType::Coin, 1000}}}));
    // 25000 from the start-up grant plus 1000 from this late payment.
    EXPECT_EQ(Coins(), 26000);
}

// Two sellers of one pack (a revive card, then the shop) both ask the store before it answers:
// each payment pays the oldest waiting record, so each seller gets its own once; a cancelled
// purchase takes its waiting record along, so the next payment is not taken for it.
TEST_F(PurchaseGrantsTest, PurchasesOfOneProductInFlightEachGrantOnceToTheirOwnSeller) {
    Seller card{"ReviveCard"}, shop{"Shop"};
    card.Listen();
    shop.Listen();
    PurchaseGrants::Write(GiftRecord("ReviveCard"));
    PurchaseGrants::Write(GiftRecord("Shop"));
    // A second Write for the same product queues behind the first instead of replacing it.
    ASSERT_EQ(PurchaseGrants::ReadAll(PayProduct::GiftPackage4).size(), 2u);
    facade->PaySuccess(PayProduct::GiftPackage4, "order-1");
    EXPECT_EQ(card.Shown.size(), 1u);
    // The shop heard this dispatch too, but its own record was still unpaid, so it got nothing.
    EXPECT_TRUE(shop.Shown.empty());
    facade->PaySuccess(PayProduct::GiftPackage4, "order-2");
    EXPECT_EQ(card.Shown.size(), 1u);
    EXPECT_EQ(shop.Shown, (std::vector<std::vector<PropConfig>>{GiftItems}));
    EXPECT_EQ(Coins(), 50000);
    EXPECT_TRUE(PurchaseGrants::ReadAll(PayProduct::GiftPackage4).empty());

    PurchaseGrants::Write(GiftRecord("ReviveCard"));
    PurchaseGrants::Write(GiftRecord("Shop"));
    PurchaseGrants::DropOldestWaiting(PayProduct::GiftPackage4);  // the card's purchase was cancelled
    facade->PaySuccess(PayProduct::GiftPackage4, "order-3");
    EXPECT_EQ(card.Shown.size(), 1u);
    // With the card's record dropped, the shop's became the oldest, so "order-3" paid that one and
    // the card stayed at one grant.
    EXPECT_EQ(shop.Shown.size(), 2u);
    EXPECT_EQ(Coins(), 75000);

    // A closed seller's record waits for its own payment, paid once the other seller's is done.
    std::vector<std::vector<PropConfig>> leftovers;
    PurchaseGrants::InstallListener([&](const std::vector<PropConfig>& items) { leftovers.push_back(items); });
    PurchaseGrants::Write(GiftRecord("Shop"));
    PurchaseGrants::Write(GiftRecord("ReviveCard"));
    // The card stops listening while its record still waits second in line. "order-4" pays the
    // shop's record, and "order-5" pays the card's, which no seller is there to take.
    card.Leave();
    facade->PaySuccess(PayProduct::GiftPackage4, "order-4");
    facade->PaySuccess(PayProduct::GiftPackage4, "order-5");
    EXPECT_EQ(shop.Shown.size(), 3u);
    EXPECT_EQ(leftovers.size(), 1u) << "the card's, granted by the listener";
    EXPECT_EQ(Coins(), 125000);
    EXPECT_TRUE(PurchaseGrants::ReadAll(PayProduct::GiftPackage4).empty());
    shop.Leave();
}

TEST_F(PurchaseGrantsTest, AnUnreadableRecordIsLoggedAndDroppedNeverGranted) {
    std::vector<std::vector<PropConfig>> leftovers;
    PurchaseGrants::InstallListener([&](const std::vector<PropConfig>& items) { leftovers.push_back(items); });
    const std::string key = PurchaseGrants::KeyOf(PayProduct::GiftPackage4);
    int order = 0;
    // The texts range from JSON cut short and an array in place of an object to a record without
    // Awards and one whose award is a bare number. The four objects that parse all say Paid is
    // true, so being unpaid cannot be why nothing is granted.
    for (const char* text : {"{\"Product\":10,", "[1,2]", "{\"Product\":1,\"Seller\":\"Shop\",\"Awards\":[],\"Paid\":true}",
                             "{\"Product\":10,\"Seller\":\"Shop\",\"Paid\":true}",
                             "{\"Product\":10,\"Awards\":[1],\"Paid\":true}",
                             "{\"Product\":10,\"Awards\":[{\"Type\":\"Coin\",\"Count\":5}],\"Paid\":true}"}) {
        LocalStore::SetRawString(key, text);
        // A fresh capture on each pass keeps the expected count at 1 for each text.
        engine::LogCapture log;
        // Each pass needs a new order id, because a repeated one would be ignored as already
        // reported.
        facade->PaySuccess(PayProduct::GiftPackage4, "order-" + std::to_string(++order));
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "PurchaseGrants: dropped the unreadable record " + key), 1) << text;
        EXPECT_EQ(LocalStore::GetRawString(key), "") << text;
        EXPECT_EQ(PurchaseGrants::GrantPaidAtStart(), 0) << text;
    }
    EXPECT_TRUE(leftovers.empty());
    EXPECT_EQ(Coins(), 0);
}

TEST_F(PurchaseGrantsTest, ASellerGrantsOnlyAPaidRecordOfItsOwn) {
    PurchaseGrants::Write(GiftRecord("Shop"));
    EXPECT_FALSE(PurchaseGrants::GrantForSeller(PayProduct::GiftPackage4, "Shop")) << "not paid yet";
    // Marks the record without going through PaySuccess, so no listener runs and each call below
    // is judged alone.
    PurchaseGrants::MarkPaid(PayProduct::GiftPackage4);
    EXPECT_FALSE(PurchaseGrants::GrantForSeller(PayProduct::GiftPackage4, "MainShop"));
    EXPECT_FALSE(PurchaseGrants::GrantForSeller(PayProduct::BuyCoin1, "Shop"));
    // This also shows that the two refusals above left the record in place for its real seller.
    EXPECT_EQ(PurchaseGrants::GrantForSeller(PayProduct::GiftPackage4, "Shop"), GiftItems);
    EXPECT_FALSE(PurchaseGrants::GrantForSeller(PayProduct::GiftPackage4, "Shop"));
    EXPECT_EQ(Coins(), 25000);

    engine::LogCapture log;
    // A default record names no product, so Write logs an error and stores nothing under the key
    // of None.
    PurchaseGrants::Write(PurchaseGrantRecord{});
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "PurchaseGrants: a record without a product"), 1);
    EXPECT_EQ(LocalStore::GetRawString(PurchaseGrants::KeyOf(PayProduct::None)), "");
}

}  // namespace
}  // namespace game::testing
