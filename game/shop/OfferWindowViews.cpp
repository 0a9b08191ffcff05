/*
 * Registers seven shop window views under fixed view names and gives rewarded-video buttons their
 * common wiring. The click helper and the analytics helper are independent: binding a button
 * reports nothing, and reporting it binds nothing, so a view that wants both has to call both with
 * the same reason.
 */
#include "game/shop/OfferWindowViews.h"

#include <string>

#include "engine/ui/ComponentRegistry.h"
#include "game/core/GameUtil.h"
#include "game/core/ZEventListener.h"
#include "game/meta/WeekendGiftManager.h"
#include "game/services/SDKInterface.h"
#include "game/shop/BuyLivesWindowView.h"
#include "game/shop/BuyPropWindowView.h"
#include "game/shop/CrownLvWindowView.h"
#include "game/shop/GetCoinWindowView.h"
#include "game/shop/VideoCoinWindowView.h"
#include "game/shop/WeekendGiftWindowView.h"
#include "game/shop/WheelWindowView.h"

namespace game {

void RegisterOfferWindowViews() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<BuyPropWindowView>("BuyPropView");
    registry.Register<VideoCoinWindowView>("VideoCoinView");
    registry.Register<WheelWindowView>("WheelView");
    registry.Register<GetCoinWindowView>("GetCoinView");
    registry.Register<CrownLvWindowView>("CrownLvView");
    registry.Register<BuyLivesWindowView>("BuyLivesView");
    registry.Register<WeekendGiftWindowView>("WeekendGiftView");
    // However the window's purchase is granted (the window, the boot's listener once it is closed,
    // the next start), the weekend offer counts it.
    WeekendGiftManager::InstallPurchaseSteps();
}

void BindVideoButton(engine::Component* button, AdRewardReason reason) {
    // A button that yields no listener is left unwired. The reason is captured by value, so the
    // handler stays valid after this call returns.
    if (ZEventListener* listener = ZEventListener::Get(button))
        listener->OnClick = [reason] {
            GameUtil::PlayClickFeedback();
            SDKInterface::GetInstance().PlayVideo(reason);
        };
}

void TrackVideoButtonShown(AdRewardReason reason) {
    SDKInterface::GetInstance().TrackTA("ad_show_button", [reason](TaProperties& properties) {
        // Sends the enum's name rather than its number, so renaming an enum entry changes the
        // analytics value.
        properties.emplace_back("view_reason", engine::Value(std::string(EnumName(reason))));
    });
}

}  // namespace game
