/*
 * Checks how a pipe-separated table becomes a catalogue of products, store ids and prices, and how
 * texts from the store later replace the displayed prices. Most tests register their own table
 * text and then create the catalogue, which reads the table when it is first asked for.
 * SetStoreInfo matches its rows by store id and changes only the shown text, while the numeric
 * default price stays. The last test uses the shipped table instead and checks that each product
 * has its own row.
 */
#include "game/platform/CommodityInfoMgr.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "tests/game/platform/PlatformTestFixture.h"

namespace game {
namespace {

// OwnAssets is the first base on purpose: bases are built in the order listed, and PlatformTest
// needs ownAssets.Path() in its constructor.
class CommodityInfoMgrTest : protected testing::OwnAssets, public testing::PlatformTest {
protected:
    CommodityInfoMgrTest() : PlatformTest(ownAssets.Path()) {}

    // The catalogue made from a commodity table text.
    CommodityInfoMgr& Catalogue(const std::string& table) {
        // The table has to be registered before the first GetInstance call, because the catalogue
        // is filled at that point.
        assets->RegisterBytes(CommodityInfoMgr::TableAddress, table);
        return CommodityInfoMgr::GetInstance();
    }
};

TEST_F(CommodityInfoMgrTest, PriceTextsPreferTheStoreAndSpaceOnlyTheDollar) {
    // The columns are product name, store id, currency and price. Spaces around fields, the
    // carriage return and the blank line must all disappear, or the name and id lookups below
    // would miss.
    CommodityInfoMgr& mgr = Catalogue(" BuyCoin1 | coins1 | $ | 4.99 \r\n"
                                      "\n"
                                      "BuyCoin2|coins2|$|9.99\n"
                                      "RemoveAds|noads|Free|0\n");
    struct Case {
        PayProduct product;
        const char* text;
    };
    // Only the dollar sign is joined to its price, with a space. Any other currency text, such as
    // Free, is shown alone, and a product without a row gives an empty text.
    for (const Case& c : {Case{PayProduct::BuyCoin1, "$ 4.99"}, Case{PayProduct::BuyCoin2, "$ 9.99"},
                          Case{PayProduct::RemoveAds, "Free"}, Case{PayProduct::SeasonPass, ""}})
        EXPECT_EQ(mgr.GetPriceText(c.product), c.text) << EnumName(c.product);

    // Store rows hold the store id, the label and the price. A plain dollar label is joined with
    // the new price, 8.49, while a label that already contains the amount is used as it is.
    mgr.SetStoreInfo("coins1|4,99 €|4,99\r\ncoins2|$|8.49");
    EXPECT_EQ(mgr.GetPriceText(PayProduct::BuyCoin1), "4,99 €") << "a whole store label shows alone";
    EXPECT_EQ(mgr.GetPriceText(PayProduct::BuyCoin2), "$ 8.49");
    EXPECT_FLOAT_EQ(mgr.GetPrice(PayProduct::BuyCoin1), 4.99f) << "the default price stays for revenue totals";
    EXPECT_FLOAT_EQ(mgr.GetPrice(PayProduct::BuyCoin2), 9.99f);
    EXPECT_EQ(mgr.GetPrice(PayProduct::SeasonPass), 0.0f);
}

// Looking up a shared id gives the first row in table order, but a store update has to reach every
// row with that id. The id list keeps the repeat, one entry per row.
TEST_F(CommodityInfoMgrTest, RowsSharingAStoreIdAllTakeTheStoreTexts) {
    CommodityInfoMgr& mgr = Catalogue("PayLife2|lives|$|0.99\nPayLife|lives|$|1.99\nNewbieGift|gift|$|0.99");
    EXPECT_EQ(mgr.GetProductByStoreId("lives"), PayProduct::PayLife2) << "the first row added";
    EXPECT_EQ(mgr.GetProductByStoreId("Lives"), PayProduct::None) << "store ids are case-sensitive";
    EXPECT_EQ(mgr.GetAllStoreIds(), "lives,lives,gift");

    mgr.SetStoreInfo("lives|0,89 €|0,89");
    EXPECT_EQ(mgr.GetPriceText(PayProduct::PayLife2), "0,89 €");
    EXPECT_EQ(mgr.GetPriceText(PayProduct::PayLife), "0,89 €");
    EXPECT_EQ(mgr.GetPriceText(PayProduct::NewbieGift), "$ 0.99");
}

TEST_F(CommodityInfoMgrTest, TableFaultsAreLoggedAndSkipped) {
    // The capture starts before the catalogue is created, since the table faults are logged while
    // it loads.
    engine::LogCapture log;
    CommodityInfoMgr& mgr = Catalogue("BuyCoin3||coins3|$|1.99\n"      // empty field dropped: fields move up
                                      "buycoin1|lower|$|1\n"            // not a product name
                                      "BuyCoin3|again|$|5\n"            // duplicate: the first row stays
                                      "BuyCoin4|coins4|$|1,299.50\n"    // English number with grouping
                                      "BuyCoin5|coins5|$|cheap\n"       // not a number: 0
                                      "BuyCoin6|coins6\n");              // too few fields
    EXPECT_EQ(mgr.GetStoreId(PayProduct::BuyCoin3), "coins3");
    EXPECT_EQ(mgr.GetPriceText(PayProduct::BuyCoin3), "$ 1.99");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "重复的 productid again"), 1);
    EXPECT_EQ(mgr.GetProductByStoreId("lower"), PayProduct::None);
    EXPECT_FLOAT_EQ(mgr.GetPrice(PayProduct::BuyCoin4), 1299.5f);
    // A price that is not a number counts as 0 in sums, yet the shown text keeps the original
    // word.
    EXPECT_EQ(mgr.GetPrice(PayProduct::BuyCoin5), 0.0f);
    EXPECT_EQ(mgr.GetPriceText(PayProduct::BuyCoin5), "$ cheap");
    EXPECT_EQ(mgr.GetStoreId(PayProduct::BuyCoin6), "");
    // The rejected rows leave no store id behind: neither lower, again nor coins6 is in the list.
    EXPECT_EQ(mgr.GetAllStoreIds(), "coins3,coins4,coins5");

    // An unknown id is logged and passed over without stopping the rows after it. The price text
    // keeps the store's own grouping comma.
    mgr.SetStoreInfo("unknown|$|1\ncoins4|$|1,199.00");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "不存在本地productid unknown"), 1);
    EXPECT_EQ(mgr.GetPriceText(PayProduct::BuyCoin4), "$ 1,199.00");
}

// Without a table each lookup gives its empty answer, and an empty store id finds None rather than
// some product.
TEST_F(CommodityInfoMgrTest, NoTableLeavesAnEmptyCatalogue) {
    CommodityInfoMgr& mgr = CommodityInfoMgr::GetInstance();
    EXPECT_EQ(mgr.GetAllStoreIds(), "");
    EXPECT_EQ(mgr.GetPriceText(PayProduct::BuyCoin1), "");
    EXPECT_EQ(mgr.GetStoreId(PayProduct::BuyCoin1), "");
    EXPECT_EQ(mgr.GetProductByStoreId(""), PayProduct::None);
}

// The table the build ships, as the content tool copied it.
class ShippedCommodityTest : public testing::PlatformTest {};

TEST_F(ShippedCommodityTest, EveryProductHasOneRowWithItsOwnStoreId) {
    engine::LogCapture log;
    CommodityInfoMgr& mgr = CommodityInfoMgr::GetInstance();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    std::set<std::string> ids;
    // Counting starts at 1 to pass over value 0, which is not a product for sale.
    for (int n = 1; n < static_cast<int>(PayProductNames.size()); ++n) {
        const auto product = static_cast<PayProduct>(n);
        const std::string id = mgr.GetStoreId(product);
        EXPECT_FALSE(id.empty()) << EnumName(product);
        // insert reports false in second when the id was already in the set, which is how two
        // products sharing an id are found.
        EXPECT_TRUE(ids.insert(id).second) << "shared store id " << id;
        EXPECT_EQ(mgr.GetProductByStoreId(id), product);
        EXPECT_TRUE(mgr.GetPriceText(product).starts_with("$ ")) << EnumName(product);
    }
    std::istringstream all(mgr.GetAllStoreIds());
    std::string id;
    int count = 0;
    while (std::getline(all, id, ',')) ++count;
    // The loop above visits products, not rows, so this count also catches surplus rows. It has to
    // change whenever a product is added to or removed from the table.
    EXPECT_EQ(count, 47);
}

}  // namespace
}  // namespace game
