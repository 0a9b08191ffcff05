// CommodityInfoMgr: the catalogue of purchasable products. For every PayProduct it knows the
// store's product id, a default price and the price texts of the buy buttons. It is filled on
// creation from the shipped commodity table (the text asset "DefaultCommodityInfo") and later
// takes the store's localised price texts. Lines of both texts are split at '|' with empty fields
// dropped, so an empty field moves the later fields forward.
//
//   commodity table: <PayProduct name>|<store id>|<price label>|<price>
//   store text:      <store id>|<price label>|<amount text>
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/Singleton.h"
#include "game/services/PayProduct.h"

namespace game {

struct CommodityInfo {
    std::string StoreId;
    float Price = 0;              // default price in the store's main currency, for revenue totals
    std::string PriceLabel;       // a whole label, or the currency symbol "$"
    std::string PriceValueText;
    std::string StorePriceLabel;  // empty until the store has sent its texts
    std::string StorePriceValueText;
};

class CommodityInfoMgr : public Singleton<CommodityInfoMgr> {
public:
    static constexpr const char* TableAddress = "DefaultCommodityInfo";

    // Loads the commodity table; the catalogue stays empty without it.
    CommodityInfoMgr();

    // "$ 4.99" for the label "$", else the label alone; empty for a product without a row.
    std::string GetPriceText(PayProduct product) const;
    // The default price, also after the store's texts arrived; 0 without a row.
    float GetPrice(PayProduct product) const;
    std::string GetStoreId(PayProduct product) const;
    // The first row in table order with exactly that store id; None when there is none.
    PayProduct GetProductByStoreId(std::string_view storeId) const;
    // Every row's store id in table order, joined with ",".
    std::string GetAllStoreIds() const;
    // Applies the store's price text to every row of each line's store id.
    void SetStoreInfo(std::string_view text);

    // Adds the rows of a commodity table text (what creation does with the asset).
    void LoadDefaultInfo(std::string_view text);

private:
    const CommodityInfo* Find(PayProduct product) const;

    std::vector<std::pair<PayProduct, CommodityInfo>> rows_;  // in the order added
};

}  // namespace game
