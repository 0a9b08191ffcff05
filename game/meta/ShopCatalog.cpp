/*
 * Holds the shop's fixed product table and works out how long the player waits for the next free
 * coins. The table is built on first use and then shared by reference, while FindByProduct hands
 * out copies of its rows. The wait is independent of the table and comes from the local store and
 * the local clock.
 */
#include "game/meta/ShopCatalog.h"

#include <utility>

#include "engine/core/DateTime.h"
#include "game/data/LocalStore.h"

namespace game {

namespace {

// The six items of a gift row, in the order their icons show.
std::vector<PropConfig> EachItem(int count) {
    // The count applies to each kind, so EachItem(2) is six entries and twelve items.
    std::vector<PropConfig> awards;
    for (PropType type : {PropType::Prop2, PropType::Prop1, PropType::Prop3, PropType::Prop4, PropType::PreProp1,
                          PropType::PreProp2})
        awards.emplace_back(type, count);
    return awards;
}

std::vector<ProductConfig> BuildProducts() {
    using P = PayProduct;
    auto make = &ShopCatalog::MakeProduct;
    // Columns are name, product, coins, seconds of infinite life, flag and items; 21600, 43200 and
    // 86400 seconds are 6, 12 and 24 hours. Coin packs carry no items.
    return {
        make("NewbieGift", P::NewbieGift, 5000, 0, "ShopFlagLimitedOffer", EachItem(1)),
        make("Gift1", P::GiftPackage1, 3000, 0, "", EachItem(1)),
        make("Gift2", P::GiftPackage2, 5000, 0, "", EachItem(1)),
        make("Gift3", P::GiftPackage3, 10000, 0, "ShopFlagPopular", EachItem(2)),
        make("Gift4", P::GiftPackage4, 25000, 21600, "", EachItem(6)),
        make("Gift5", P::GiftPackage5, 50000, 43200, "", EachItem(12)),
        make("Gift6", P::GiftPackage6, 65000, 86400, "ShopFlagBestValue", EachItem(24)),
        make("Coin1", P::BuyCoin1, 1000, 0, "", {}),
        make("Coin2", P::BuyCoin2, 5000, 0, "", {}),
        make("Coin3", P::BuyCoin3, 10000, 0, "", {}),
        make("Coin4", P::BuyCoin4, 25000, 0, "", {}),
        make("Coin5", P::BuyCoin5, 50000, 0, "", {}),
        make("Coin6", P::BuyCoin6, 100000, 0, "", {}),
    };
}

}  // namespace

ProductConfig ShopCatalog::MakeProduct(std::string name, PayProduct product, int coins, int infinityLifeSeconds,
                                       std::string discount, std::vector<PropConfig> awards) {
    ProductConfig row;
    row.Name = std::move(name);
    row.Pay = product;
    row.Coins = coins;
    row.InfinityLife = infinityLifeSeconds;
    row.Discount = std::move(discount);
    row.Awards = std::move(awards);
    return row;
}

const std::vector<ProductConfig>& ShopCatalog::Products() {
    static const std::vector<ProductConfig> products = BuildProducts();
    return products;
}

// A product without a row gives a default ProductConfig, not an error.
ProductConfig ShopCatalog::FindByProduct(PayProduct product) {
    for (const ProductConfig& row : Products())
        if (row.Pay == product) return row;
    return {};
}

// Zero or a negative result means that the stored time has come. Nothing is written here.
double ShopCatalog::GetFreeCoinWaitSeconds() {
    const engine::DateTime now = engine::DateTime::Now();
    engine::DateTime next = LocalStore::GetDateTime(PrefKey::ShopFreeCoinTime);
    const int count = LocalStore::GetInt(PrefKey::ShopFreeCoinCount);
    const int limit =
        FreeClaimsPerDay + (LocalStore::GetFloat(PrefKey::TotalPay) > 0 ? VideoClaimsPayer : VideoClaimsNonPayer);
    // At the limit the stored time is replaced by the next local midnight: at 22:00 the wait is
    // 7200 seconds. The count is taken as stored, so it has to be reset for the new day, or the
    // wait moves on to the following midnight.
    if (count >= limit) next = now.Date().AddDays(1);
    return (next - now).TotalSeconds();
}

}  // namespace game
