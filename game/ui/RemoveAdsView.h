// RemoveAdsView: the offer to remove the ads (with 2000 coins). The window closes when the
// purchase of that product succeeds; the purchase layer makes the grant itself.
#pragma once

#include "game/ui/TextPopupView.h"

namespace game {

class RemoveAdsView : public TextPopupView {
public:
    static constexpr int AwardCoins = 2000;
    // The refuse text is scaled down to fit this width.
    static constexpr float RefuseMaxWidth = 400;

    RemoveAdsView();

    void OnRefreshTexts() override;
    virtual void OnPaySuccess();
};

}  // namespace game
