// RegisterShopViews: the shop's window and page classes under their template names ("ShopView",
// "MainShopPage") and the components of the shop list's templates; called after RegisterHomeViews,
// so the shop tab replaces the main window's stand-in page.
#pragma once

namespace game {

void RegisterShopViews();

}  // namespace game
