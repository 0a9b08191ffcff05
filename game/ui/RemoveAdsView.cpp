/*
 * Shows the remove-ads offer and starts its purchase. The text table supplies the award and the
 * price through functions, and OnRefreshTexts adds the coin number and fits the refuse text. Pay
 * only starts the purchase; the window stays open until OnPaySuccess closes it.
 */
#include "game/ui/RemoveAdsView.h"

#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TemplateLibrary.h"
#include "game/core/GameUtil.h"
#include "game/services/SDKInterface.h"

namespace game {

namespace {
std::string AwardText() { return std::to_string(RemoveAdsView::AwardCoins); }
std::string PriceText() {
    // Calling an empty std::function would throw, so the price is an empty string until a lookup
    // is installed.
    return RemoveAdsView::PriceTextSource ? RemoveAdsView::PriceTextSource(RemoveAdsView::Product) : std::string();
}
}  // namespace

// The refuse text is both a label and a closing place, so its rect is also what the player taps.
RemoveAdsView::RemoveAdsView()
    : TextPopupView(UIId::RemoveAds,
                    {{"main_rect/tittle/tittle_tmpu", "RemoveAdsTittle", {}},
                     {"main_rect/inner/coin_tmpu", "Coins", {}},
                     {"main_rect/desc1_tmpu", "RemoveAdsDesc1", AwardText},
                     {"main_rect/desc2_tmpu", "RemoveAdsDesc2", {}},
                     {"main_rect/pay_btn/pay_tmpu", "RemoveAdsBtn", PriceText},
                     {"main_rect/continue_tmpu", "RemoveAdsRefuse", {}}},
                    {"bg_close_go", "main_rect/close_btn", "main_rect/continue_tmpu"}) {}

void RemoveAdsView::OnInit() {
    TextPopupView::OnInit();
    SetTap("main_rect/pay_btn", [this] { Pay(); });
}

void RemoveAdsView::Pay() {
    GameUtil::PlayClickFeedback();
    SDKInterface::GetInstance().Buy(Product, Placement);
}

void RemoveAdsView::OnRefreshTexts() {
    // Must come first: the width below is measured on the refuse text that the base has just
    // written.
    TextPopupView::OnRefreshTexts();
    engine::Transform* root = Root();
    if (!root) return;
    if (engine::GameObject* coin = engine::FindNode(root->gameObject(), "main_rect/inner/coin_num_tmpu"))
        coin->GetOrAddComponent<engine::RichText>()->SetText(AwardText());
    engine::GameObject* refuse = engine::FindNode(root->gameObject(), "main_rect/continue_tmpu");
    if (!refuse) return;
    auto* label = refuse->GetOrAddComponent<engine::RichText>();
    auto* rect = engine::RectTransform::Ensure(refuse);
    const float width = label->PreferredWidth();
    rect->SetSizeDelta({width, label->PreferredHeight()});
    // Only shrinks: a width of 500 gives 400 / 500 = 0.8, while 320 stays at 1. One factor on all
    // axes keeps the letters' proportions.
    const float s = width > RefuseMaxWidth ? RefuseMaxWidth / width : 1.0f;
    rect->SetLocalScale({s, s, s});
}

void RemoveAdsView::OnPaySuccess() { CloseSelf(); }

}  // namespace game
