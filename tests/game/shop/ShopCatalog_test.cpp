// The shop catalogue: its rows as the shop and the offers look them up, and the wait before the
// next free-coin claim on the test's local clock (UTC+3, 20:00 local).
#include <gtest/gtest.h>

#include <vector>

#include "game/data/LocalStore.h"
#include "game/meta/ShopCatalog.h"
#include "tests/game/data/PlayerStateFixture.h"

namespace game::testing {
namespace {

class ShopCatalogTest : public PlayerStateTest {
protected:
    ShopCatalogTest() {
        app.Clock().SetUtcOffset(engine::TimeSpan::FromHours(3));
        app.Clock().SetLocalNow(engine::DateTime(2026, 3, 10, 20, 0, 0));
    }
    static void Claims(int count, double cooldownLeft, float totalPay) {
        LocalStore::SetInt(PrefKey::ShopFreeCoinCount, count);
        LocalStore::SetDateTime(PrefKey::ShopFreeCoinTime, engine::DateTime::Now().AddSeconds(cooldownLeft));
        LocalStore::SetFloat(PrefKey::TotalPay, totalPay);
    }
};

TEST_F(ShopCatalogTest, RowsAreFoundByProductAndAnUnsoldProductGivesTheEmptyRow) {
    const ProductConfig coins = ShopCatalog::FindByProduct(PayProduct::BuyCoin3);
    EXPECT_EQ(coins.Name, "Coin3");
    EXPECT_EQ(coins.Coins, 10000);
    EXPECT_TRUE(coins.Awards.empty());
    const ProductConfig gift = ShopCatalog::FindByProduct(PayProduct::GiftPackage4);
    EXPECT_EQ(gift.Coins, 25000);
    EXPECT_EQ(gift.InfinityLife, 21600);
    EXPECT_EQ(gift.Awards, (std::vector<PropConfig>{{PropType::Prop2, 6}, {PropType::Prop1, 6}, {PropType::Prop3, 6},
                                                   {PropType::Prop4, 6}, {PropType::PreProp1, 6}, {PropType::PreProp2, 6}}));
    EXPECT_EQ(ShopCatalog::FindByProduct(PayProduct::GiftPackage6).Discount, "ShopFlagBestValue");
    for (PayProduct unsold : {PayProduct::RemoveAdsAward, PayProduct::RemoveAds, PayProduct::SeasonPass}) {
        const ProductConfig empty = ShopCatalog::FindByProduct(unsold);
        EXPECT_EQ(empty.Pay, PayProduct::None);
        EXPECT_TRUE(empty.Name.empty() && empty.Discount.empty() && empty.Awards.empty());
        EXPECT_EQ(empty.Coins + empty.InfinityLife, 0);
    }
    ASSERT_EQ(ShopCatalog::Products().size(), 13u);
    EXPECT_EQ(ShopCatalog::Products().front().Pay, PayProduct::NewbieGift);
    EXPECT_EQ(ShopCatalog::Products().back().Pay, PayProduct::BuyCoin6);
}

TEST_F(ShopCatalogTest, TheWaitRunsToMidnightOnceTheDaysClaimsAreUsed) {
    constexpr double ToMidnight = 4 * 3600;
    struct Case {
        int count;
        double cooldownLeft;
        float totalPay;
        double wait;
    };
    for (const Case& c : {Case{0, -1e6, 0, -1e6},         // a fresh day: the stored time long past
                          Case{5, 120, 0, 120},           // a non-payer's 5th claim: the stored time
                          Case{6, -10, 0, ToMidnight},    // the 6th: midnight, though the cooldown ran out
                          Case{3, 200, 1.99f, 200},       // a payer's 3rd claim
                          Case{4, -10, 1.99f, ToMidnight},  // the first purchase makes 4 the day's limit
                          Case{5, 120, 1.99f, ToMidnight}}) {
        Claims(c.count, c.cooldownLeft, c.totalPay);
        EXPECT_NEAR(ShopCatalog::GetFreeCoinWaitSeconds(), c.wait, 1e-3) << c.count << " claims, paid " << c.totalPay;
    }
    LocalStore::DeleteKey(PrefKey::ShopFreeCoinTime);
    LocalStore::SetInt(PrefKey::ShopFreeCoinCount, 0);
    EXPECT_LT(ShopCatalog::GetFreeCoinWaitSeconds(), 0) << "never claimed";
}

}  // namespace
}  // namespace game::testing
