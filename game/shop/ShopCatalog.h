// ShopCatalog: the shop as the main window's tab hint asks it. Until the shop installs its
// catalogue the free coins are never ready, so the shop tab shows no hint.
#pragma once

#include <limits>
#include <memory>
#include <utility>

#include "game/data/ServiceSlot.h"

namespace game {

class ShopCatalog {
public:
    virtual ~ShopCatalog() = default;

    static ShopCatalog& GetInstance() { return ServiceSlot<ShopCatalog>::Get(); }
    static void Install(std::unique_ptr<ShopCatalog> catalog) { ServiceSlot<ShopCatalog>::Install(std::move(catalog)); }

    // Seconds until the shop's free coins can be taken; 0 or less when they can be now.
    virtual double GetFreeCoinWaitSeconds() { return std::numeric_limits<double>::infinity(); }
};

}  // namespace game
