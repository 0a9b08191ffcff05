// ShopWindowView: the window Shop (view name "ShopView", template UI_SHOP), the shop list over
// other screens with the coin counter on top. Each opening resets the list to the top, stacks it
// again and slides the visible nodes in; the banner ad is hidden while it is open. Purchases made
// here are recorded under the seller "Shop", so the shop tab below it never grants them too.
#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/ui/UIBindings.h"
#include "game/ui/windows/ShopWindowViews.h"

// clang-format off
#define TRAYFALL_SHOP_VIEW_BINDINGS(X) \
    X(TittleTmpu, engine::RichText, "top_bg_img/tittle_tmpu") \
    X(TopBgImg, engine::Image, "top_bg_img") \
    X(CloseBtn, engine::GameObject, "top_bg_img/close_btn") \
    X(TopRect, engine::RectTransform, "top_rect") \
    X(ShopRect, engine::RectTransform, "shop_rect")
// clang-format on

namespace game {

class ShopWidget;
class TopWidget;

class ShopViewRefs : public ShopView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_SHOP_VIEW_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class ShopWindowView : public ShopViewRefs {
public:
    static constexpr const char* Seller = "Shop";

    void OnInit() override;
    void OnDestroy() override;
    void SetParam(AdPlacement from) override;
    void OnPaySuccess(PayProduct product) override;
    void RefreshShop() override;
    void OnVideoAdOver(AdRewardReason reason) override;
    void OnOpen() override;
    void OnClose() override;
    void OnRefreshTexts() override;
    void OnSetUISize() override;
    engine::Coroutine PlayOpenAnim() override;

    ShopWidget* GetShopWidget() const { return widget_.Get(); }
    TopWidget* GetTopWidget() const { return topBar_.Get(); }

private:
    engine::WeakRef<ShopWidget> widget_;
    engine::WeakRef<TopWidget> topBar_;
};

}  // namespace game
