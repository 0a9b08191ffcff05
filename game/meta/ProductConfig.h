// ProductConfig: one row of a shop table, built by the shop catalogue. The price text of `Pay`
// comes from the commodity catalogue.
#pragma once

#include <string>
#include <vector>

#include "game/core/PropType.h"
#include "game/services/PayProduct.h"

namespace game {

struct ProductConfig {
    std::string Name;  // text key of the row's title
    PayProduct Pay = PayProduct::None;
    int Coins = 0;
    int InfinityLife = 0;   // seconds of unlimited lives
    std::string Discount;   // text key of the discount ribbon; empty for none
    std::vector<PropConfig> Awards;  // further items; empty for rows without
};

}  // namespace game
