// RemoveAdsView: the offer to remove the ads (with 2000 coins). The window closes when the
// purchase of that product succeeds; the purchase layer makes the grant itself.
#pragma once

#include <functional>
#include <string>

#include "game/services/AdPlacement.h"
#include "game/services/PayProduct.h"
#include "game/ui/TextPopupView.h"

namespace game {

class RemoveAdsView : public TextPopupView {
public:
    static constexpr int AwardCoins = 2000;
    // The refuse text is scaled down to fit this width.
    static constexpr float RefuseMaxWidth = 400;

    static constexpr PayProduct Product = PayProduct::RemoveAdsAward;
    static constexpr AdPlacement Placement = AdPlacement::RemoveAdsUI;

    // The price text of a product. The commodity catalogue lives in the platform, which is built
    // after this folder, so the game installs its lookup here; until then the price is empty.
    static inline std::function<std::string(PayProduct)> PriceTextSource;

    RemoveAdsView();

    void OnInit() override;
    void OnRefreshTexts() override;
    virtual void OnPaySuccess();
    // Click feedback, then the purchase of the product from this window's placement.
    void Pay();
};

}  // namespace game
