#include "game/shop/OfferWindowViews.h"

#include "engine/ui/ComponentRegistry.h"
#include "game/shop/BuyPropWindowView.h"
#include "game/shop/CrownLvWindowView.h"
#include "game/shop/GetCoinWindowView.h"
#include "game/shop/VideoCoinWindowView.h"
#include "game/shop/WheelWindowView.h"

namespace game {

void RegisterOfferWindowViews() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<BuyPropWindowView>("BuyPropView");
    registry.Register<VideoCoinWindowView>("VideoCoinView");
    registry.Register<WheelWindowView>("WheelView");
    registry.Register<GetCoinWindowView>("GetCoinView");
    registry.Register<CrownLvWindowView>("CrownLvView");
}

}  // namespace game
