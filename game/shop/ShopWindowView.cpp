/*
 * Hosts the shop list in a window of its own and forwards the window's events to it. OnInit builds
 * the coin bar first and then the list, which is given the bar and this window's seller name. Both
 * are kept as weak references, so later methods fetch them again and skip the call when one is
 * gone. Payment and ad results go straight to the list, while opening and closing also hide the
 * banner ad and bring it back.
 */
#include "game/shop/ShopWindowView.h"

#include <string>

#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ZEventListener.h"
#include "game/data/GameFlow.h"
#include "game/services/SDKInterface.h"
#include "game/shop/ShopWidget.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/TopWidget.h"

namespace game {

void ShopWindowView::OnInit() {
    // The base call resolves the bindings, so it has to run before the getters below are used.
    ShopViewRefs::OnInit();
    if (ZEventListener* close = ZEventListener::Get(GetCloseBtn())) close->OnClick = [] {
        GameUtil::PlayClickFeedback();
        UIMgr::GetInstance().Close(UIId::Shop);
    };
    TopWidget* bar = MakeShopCoinBar(GetTopRect());
    topBar_ = bar;
    if (ShopWidget* widget = MakeShopList(GetShopRect())) {
        widget->Init(GetCanvas(), bar, {}, {}, {}, false, Seller);
        widget_ = widget;
    }
}

void ShopWindowView::OnDestroy() {
    widget_.Reset();
    topBar_.Reset();
    ShopViewRefs::OnDestroy();
}

void ShopWindowView::SetParam(AdPlacement from) {
    if (ShopWidget* widget = widget_.Get()) widget->SetPlacement(from);
    // The event is sent even when there is no list to take the placement.
    SDKInterface::GetInstance().TrackTA(
        "enter_store", [from](TaProperties& p) { p.emplace_back("enter", std::string(EnumName(from))); });
}

void ShopWindowView::OnPaySuccess(PayProduct product) {
    ShopWidget* widget = widget_.Get();
    if (!widget) return;
    widget->OnPaySuccess(product);
    // Laid out after the list has handled the purchase, so the stack follows whatever the purchase
    // changed.
    widget->Relayout();
}

void ShopWindowView::RefreshShop() {
    if (ShopWidget* widget = widget_.Get()) widget->Relayout();
}

void ShopWindowView::OnVideoAdOver(AdRewardReason reason) {
    if (ShopWidget* widget = widget_.Get()) widget->OnAdReward(reason);
}

void ShopWindowView::OnOpen() {
    ShopViewRefs::OnOpen();
    SDKInterface::GetInstance().HideBanner();
    if (TopWidget* bar = topBar_.Get()) bar->OnOpen();
    if (ShopWidget* widget = widget_.Get()) {
        widget->ResetScroll();
        widget->Relayout();
    }
}

void ShopWindowView::OnClose() {
    ShopViewRefs::OnClose();
    // Shown again only when GameFlow reports a banner, so closing the shop does not force one onto
    // the screen.
    if (GameFlow::BannerShown()) SDKInterface::GetInstance().ShowBanner();
    if (TopWidget* bar = topBar_.Get()) bar->OnClose();
}

void ShopWindowView::OnRefreshTexts() {
    ShopViewRefs::OnRefreshTexts();
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "ShopTittle");
    if (ShopWidget* widget = widget_.Get()) widget->RefreshTexts();
}

void ShopWindowView::OnSetUISize() {
    // The list runs down to the screen's bottom edge; only the top keeps its safe-area inset.
    if (auto* rect = engine::RectTransform::Of(transform())) rect->SetOffsetMin(OriginOffsetMin);
}

engine::Coroutine ShopWindowView::PlayOpenAnim() {
    if (ShopWidget* widget = widget_.Get()) co_await widget->PlayEntrance();
}

}  // namespace game
