/*
 * Sells a pack of one item for coins or gives a single one for a video. SetParam stores the type,
 * count and price and lays out the labels; BuyWithCoins and OnVideoAdOver work from those stored
 * values and first ask Sellable. The level is held from OnOpen to OnClose.
 */
#include "game/shop/BuyPropWindowView.h"

#include <string>

#include "game/core/CommonExtensions.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/core/ZEventListener.h"
#include "game/data/PlayerData.h"
#include "game/services/AdPlacement.h"
#include "game/services/SDKInterface.h"
#include "game/shop/OfferWindowViews.h"
#include "game/ui/UIMgr.h"

namespace game {

void BuyPropWindowView::OnInit() {
    BuyPropWindowRefs::OnInit();
    // A tap beside the window closes it without the click feedback that the close button gives.
    if (ZEventListener* listener = ZEventListener::Get(GetBgCloseGo())) listener->OnClick = [this] { CloseWindow(); };
    if (ZEventListener* listener = ZEventListener::Get(GetCloseBtn()))
        listener->OnClick = [this] {
            GameUtil::PlayClickFeedback();
            CloseWindow();
        };
    if (ZEventListener* listener = ZEventListener::Get(GetBuyBtn())) listener->OnClick = [this] { BuyWithCoins(); };
    BindVideoButton(GetVideoBtn(), AdRewardReason::buy_prop);
    GameUtil::AddFestivalDecoration(GetFestvalRect());
}

void BuyPropWindowView::OnDestroy() {
    // Released here as well as in OnClose, so the level is not left standing if the window is
    // destroyed while open.
    pause_.Release();
    BuyPropWindowRefs::OnDestroy();
}

void BuyPropWindowView::SetParam(PropType type, int packCount, int coinPrice) {
    type_ = type;
    packCount_ = packCount;
    price_ = coinPrice;
    const std::string sprite = GameUtil::GetPropSprite(type, true);
    if (engine::Image* image = GetPropImg()) image->SetSprite(sprite);
    LocalizationMgr::SetText(GetPropCountTmpu(), "x" + std::to_string(packCount));
    engine::RichText* price = GetPriceTmpu();
    if (price) {
        price->SetText(std::to_string(coinPrice));
        // The label is shrunk to its text, because the centring below reads its width.
        engine::RectTransform::Ensure(price->gameObject())->SetSizeDelta({price->PreferredWidth(), price->PreferredHeight()});
    }
    if (engine::Image* image = GetVideoPropImg()) image->SetSprite(sprite);
    LocalizationMgr::SetText(GetVideoPropCountTmpu(), "x1");

    // The coin icon and the price stand side by side, centred together on the button.
    engine::RectTransform* coin = GetCoinRect();
    if (coin && price) {
        engine::RectTransform* priceRect = engine::RectTransform::Of(price->transform());
        const float w1 = coin->Size().x;
        const float w2 = priceRect->Size().x;
        // Half of the whole row. An icon 40 wide and a price 70 wide give (40 + 70 + 10) / 2 = 60:
        // the icon is placed at -40 and the price at 25. With centred pivots they cover -60 to -20
        // and -10 to 60, which leaves the gap of 10.
        const float half = (w1 + w2 + PriceGap) * 0.5f;
        coin->SetAnchoredPosition({w1 * 0.5f - half, 0});
        priceRect->SetAnchoredPosition({half - w2 * 0.5f, 0});
    }
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), GameUtil::GetPropNameKey(type));
    LocalizationMgr::SetText(GetDescTmpu(), GameUtil::GetPropDesc(type), false, true);
}

void BuyPropWindowView::OnOpen() {
    pause_.Take();
    // The video is checked once per opening; without one the button is hidden and the window is
    // 150 lower.
    const bool video = SDKInterface::GetInstance().IsVideoReady(AdRewardReason::buy_prop);
    ShowNode(GetVideoBtn(), video);
    if (engine::RectTransform* main = GetMainRect()) {
        main->SetSizeDelta({main->SizeDelta().x, video ? HeightWithVideo : HeightWithoutVideo});
        main->SetAnchoredPosition({0, 0});
    }
}

void BuyPropWindowView::OnClose() { pause_.Release(); }

engine::Coroutine BuyPropWindowView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(GetMainRect()); }

engine::Coroutine BuyPropWindowView::PlayCloseAnim() { co_await GameUtil::PlayWindowCloseAnim(GetMainRect()); }

RewardReason BuyPropWindowView::ReasonFor(PropType type) {
    return CommonExtensions::IsPreProp(type) ? RewardReason::BuyPreProp : RewardReason::BuyProp;
}

bool BuyPropWindowView::Sellable() const {
    // The pack count starts at 0, so nothing can be sold before SetParam has run. A price of 0 is
    // allowed.
    return (CommonExtensions::IsPreProp(type_) || CommonExtensions::IsProp(type_)) && packCount_ > 0 && price_ >= 0;
}

void BuyPropWindowView::BuyWithCoins() {
    GameUtil::PlayClickFeedback();
    if (!Sellable()) return;
    const RewardReason reason = ReasonFor(type_);
    // The pack is added only after the coins have been taken, both under the same reason. If the
    // spend is refused the window stays open beneath the shop.
    if (PlayerData::AddProp(PropType::Coin, -price_, reason)) {
        PlayerData::AddProp(type_, packCount_, reason);
        CloseWindow();
        return;
    }
    const AdPlacement from = CommonExtensions::IsPreProp(type_) ? AdPlacement::PreProp : AdPlacement::GameProp;
    UIMgr::GetInstance().Open(UIId::Shop, {from});
}

void BuyPropWindowView::OnVideoAdOver(AdRewardReason reason) {
    // The video gives exactly one item whatever the pack size, but the same arguments must hold as
    // for the coin purchase.
    if (reason != AdRewardReason::buy_prop || !Sellable()) return;
    PlayerData::AddProp(type_, 1, ReasonFor(type_));
    CloseWindow();
}

void BuyPropWindowView::CloseWindow() { UIMgr::GetInstance().Close(UIId::BuyProp); }

}  // namespace game
