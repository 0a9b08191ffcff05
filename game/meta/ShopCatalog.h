// ShopCatalog: the static table of what the shop sells (the newbie gift, six gift packages and six
// coin packs, in the order the shop list shows them) and the rules of the shop's free coins: one
// claim a day without a video, then claims by rewarded video with a 300-second wait after each, up
// to 4 claims a day for a player who has paid and 6 for one who has not.
#pragma once

#include <string>
#include <vector>

#include "game/core/PropType.h"
#include "game/meta/ProductConfig.h"
#include "game/services/PayProduct.h"

namespace game {

class ShopCatalog {
public:
    ShopCatalog() = delete;

    static constexpr int FreeClaimsPerDay = 1;
    static constexpr int VideoClaimsNonPayer = 5;
    static constexpr int VideoClaimsPayer = 3;
    static constexpr int VideoClaimCooldownSeconds = 300;

    // The 13 rows in shop order; built once, never changed.
    static const std::vector<ProductConfig>& Products();
    // The first row selling `product`; an all-empty row (Pay None) for a product without one.
    static ProductConfig FindByProduct(PayProduct product);
    // Seconds until the next free-coin claim may be made; 0 or less when one may be made now.
    static double GetFreeCoinWaitSeconds();
    static ProductConfig MakeProduct(std::string name, PayProduct product, int coins, int infinityLifeSeconds,
                                     std::string discount, std::vector<PropConfig> awards);
};

}  // namespace game
