/*
 * Builds the shop tab's widgets, sizes the page around the banner and passes purchase, season and
 * ad events on to the shop list. Init must come first, since it makes the list, the top bar and
 * the canvas that later calls reach through weak references and skip when gone. Events are heard
 * just between OnOpen and OnClose, while layout and text refreshes also work on a closed page.
 */
#include "game/shop/MainShopPage.h"

#include "game/core/LocalizationMgr.h"
#include "game/core/ZEventSystem.h"
#include "game/services/PayProduct.h"
#include "game/shop/ShopWidget.h"
#include "game/ui/widgets/TopWidget.h"
#include "game/views/home/MainWindowView.h"

namespace game {

void MainShopPage::Init(GetZel getListener, DragAction onStartDrag, DragAction onDrag, DragAction onStopDrag) {
    // The root must be set before the bindings, which are looked up from it.
    InitRoot(engine::RectTransform::Ensure(gameObject()));
    InitBindings(GetRoot());
    canvas_ = gameObject()->GetOrAddComponent<engine::Canvas>();
    TopWidget* bar = MakeShopCoinBar(GetTopRect());
    topBar_ = bar;
    // The caller's getListener is run on the bar's life and coin areas so it can attach its own
    // listeners; either area may be absent.
    if (bar && getListener) {
        if (engine::RectTransform* life = bar->GetLifeRect()) getListener(life->gameObject());
        if (engine::RectTransform* coin = bar->GetCoinRect()) getListener(coin->gameObject());
    }
    if (ShopWidget* widget = MakeShopList(GetShopRect())) {
        widget->Init(canvas_.Get(), bar, std::move(onStartDrag), std::move(onDrag), std::move(onStopDrag), false, Seller);
        widget->SetPlacement(AdPlacement::Main);
        widget_ = widget;
    }
}

void MainShopPage::OnDestroy() {
    UnregisterEvents();
    ClearBindings();
}

void MainShopPage::SetLayout(engine::Vector2 pageSize, engine::Vector2 /*areaSize*/) {
    pageSize_ = pageSize;
    if (engine::RectTransform* bg = GetPageBgRect()) bg->SetSizeDelta(pageSize);
    Relayout();
}

void MainShopPage::Relayout() {
    // Banner height is read afresh on each call, so a banner change takes effect at the next
    // Relayout. With a page 1920 high and a banner of 150, the root becomes 1770 high.
    if (engine::RectTransform* root = GetRoot()) root->SetSizeDelta({pageSize_.x, pageSize_.y - MainWindowView::BannerHeight()});
}

void MainShopPage::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "MainShopTittle");
    if (ShopWidget* widget = widget_.Get()) widget->RefreshTexts();
    if (TopWidget* bar = topBar_.Get()) bar->RefreshTexts();
}

void MainShopPage::RegisterEvents() {
    // The flag keeps repeated opens from registering the handlers twice.
    if (listening_) return;
    listening_ = true;
    ZEventSystem::Regist(ZEventType::OnPaySuccess, this, ZeventHandler(this, [this](const engine::Args& a) {
                             if (ShopWidget* widget = widget_.Get()) {
                                 widget->OnPaySuccess(a.GetEnum<PayProduct>(0, PayProduct::None));
                                 // Laid out again after the list has handled the payment, because
                                 // a purchase can change what it shows.
                                 widget->Relayout();
                             }
                         }));
    ZEventSystem::Regist(ZEventType::OnRefreshSeason, this, ZeventHandler(this, [this](const engine::Args&) {
                             if (ShopWidget* widget = widget_.Get()) widget->Relayout();
                         }));
    ZEventSystem::Regist(ZEventType::OnVideoAdOver, this, ZeventHandler(this, [this](const engine::Args& a) {
                             if (ShopWidget* widget = widget_.Get()) widget->OnAdReward(a.GetEnum<AdRewardReason>(0));
                         }));
}

void MainShopPage::UnregisterEvents() {
    if (!listening_) return;
    listening_ = false;
    // This list must match the events in RegisterEvents; one left out would stay registered after
    // closing.
    for (ZEventType id : {ZEventType::OnPaySuccess, ZEventType::OnRefreshSeason, ZEventType::OnVideoAdOver})
        ZEventSystem::UnRegist(id, this);
}

void MainShopPage::OnOpen() {
    RegisterEvents();
    Refresh();
}

void MainShopPage::OnClose() {
    UnregisterEvents();
    if (TopWidget* bar = topBar_.Get()) bar->OnClose();
}

void MainShopPage::Refresh() {
    if (ShopWidget* widget = widget_.Get()) widget->Relayout();
    if (TopWidget* bar = topBar_.Get()) bar->OnOpen();
}

void MainShopPage::SetActive(bool on) {
    if (engine::Canvas* canvas = canvas_.Get()) canvas->SetEnabled(on);
}

void MainShopPage::SetPosition(engine::Vector2 position) {
    if (engine::RectTransform* root = GetRoot()) root->SetAnchoredPosition(position);
}

void MainShopPage::SetVisible(bool visible) {
    // Same switch as SetActive: both set the canvas's enabled state, so the last call wins, and
    // the game object itself stays active.
    if (engine::Canvas* canvas = canvas_.Get()) canvas->SetEnabled(visible);
}

}  // namespace game
