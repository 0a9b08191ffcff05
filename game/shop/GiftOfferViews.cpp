#include "game/shop/GiftOfferViews.h"

#include "engine/ui/ComponentRegistry.h"
#include "game/meta/PurchaseGrants.h"
#include "game/shop/FestivalOfferWindowViews.h"
#include "game/shop/LevelGiftWindowView.h"

namespace game {

void RegisterGiftOfferViews() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<LevelGiftWindowView>("LevelGiftView");
    registry.Register<ChristmasGiftWindowView>("ChristmasGiftView");
    registry.Register<FestvalDealWindowView>("FestvalDealView");
    registry.Register<FestvalGiftWindowView>("FestvalGiftView");
    // Whichever way a record of these sellers is granted (the shown window, the boot's listener
    // once the window is gone, or the next start), the window's own bookkeeping comes with it.
    PurchaseGrants::SetSellerStep(LevelGiftWindowView::Seller,
                                  [](const PurchaseGrantRecord& r) { LevelGiftWindowView::MarkRowBought(r.Product); });
    PurchaseGrants::SetSellerStep(ChristmasGiftWindowView::Seller,
                                  [](const PurchaseGrantRecord&) { ChristmasGiftWindowView::CountOfferBought(); });
    PurchaseGrants::SetSellerStep(FestvalDealWindowView::Seller,
                                  [](const PurchaseGrantRecord&) { FestvalDealWindowView::MarkDealBought(); });
    PurchaseGrants::SetSellerStep(FestvalGiftWindowView::Seller,
                                  [](const PurchaseGrantRecord&) { FestvalGiftWindowView::MarkGiftBought(); });
}

}  // namespace game
