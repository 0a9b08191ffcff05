// MainShopPage: the shop tab of the main window (template UI_MAIN_SHOP_RECT): the shop list under
// a top bar that shows only the coin counter, ending above the banner ad. A sideways drag over the
// list swipes the main window's pages. Purchases made here are recorded under the seller
// "MainShop". The page neither resets its scroll position nor animates on open.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/ui/UIBindings.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/windows/IMainPage.h"

// clang-format off
#define TRAYFALL_MAIN_SHOP_PAGE_BINDINGS(X) \
    X(TittleTmpu, engine::RichText, "top_bg_img/tittle_tmpu") \
    X(TopRect, engine::RectTransform, "top_rect") \
    X(ShopRect, engine::RectTransform, "shop_rect") \
    X(PageBgRect, engine::RectTransform, "page_bg_img") \
    X(TopBgImg, engine::Image, "top_bg_img")
// clang-format on

namespace game {

class ShopWidget;
class TopWidget;

class MainShopPage : public UINodeRefs, public IMainPage {
    TRAYFALL_UI_BINDINGS(TRAYFALL_MAIN_SHOP_PAGE_BINDINGS)

public:
    static constexpr const char* Seller = "MainShop";

    void Init(GetZel getListener, DragAction onStartDrag, DragAction onDrag, DragAction onStopDrag) override;
    TopWidget* GetTopWidget() override { return topBar_.Get(); }
    void SetLayout(engine::Vector2 pageSize, engine::Vector2 areaSize) override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnClose() override;
    void OnUpdate() override {}
    void SetActive(bool on) override;
    void SetPosition(engine::Vector2 position) override;
    void SetVisible(bool visible) override;
    void OnPageSelected() override {}
    void Relayout() override;
    void Refresh() override;
    void OnDestroy() override;

    ShopWidget* GetShopWidget() const { return widget_.Get(); }

private:
    void RegisterEvents();
    void UnregisterEvents();

    engine::WeakRef<TopWidget> topBar_;
    engine::WeakRef<ShopWidget> widget_;
    engine::WeakRef<engine::Canvas> canvas_;
    engine::Vector2 pageSize_;
    bool listening_ = false;
};

}  // namespace game
