/*
 * Fills the engine's shared component registry with the shop's classes, each under the string by
 * which it is looked up.
 */
#include "game/shop/ShopViews.h"

#include "engine/ui/ComponentRegistry.h"
#include "game/shop/MainShopPage.h"
#include "game/shop/ShopNodes.h"
#include "game/shop/ShopWidget.h"
#include "game/shop/ShopWindowView.h"

namespace game {

void RegisterShopViews() {
    auto& registry = engine::ComponentRegistry::Instance();
    // The one entry whose string differs from its class name; the other eight use the class name
    // unchanged.
    registry.Register<ShopWindowView>("ShopView");
    registry.Register<MainShopPage>("MainShopPage");
    registry.Register<ShopWidget>("ShopWidget");
    registry.Register<ShopCoinNode>("ShopCoinNode");
    registry.Register<ShopGiftNode>("ShopGiftNode");
    registry.Register<ShopAwardIcon>("ShopAwardIcon");
    registry.Register<ShopFreeCoinNode>("ShopFreeCoinNode");
    registry.Register<ShopRemoveAdNode>("ShopRemoveAdNode");
    registry.Register<SeasonPassActivateNode>("SeasonPassActivateNode");
}

}  // namespace game
