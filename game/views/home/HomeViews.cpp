#include "game/views/home/HomeViews.h"

#include "engine/ui/ComponentRegistry.h"
#include "game/views/home/ShowFlyWindowView.h"

namespace game {

void RegisterHomeViews() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<ShowFlyWindowView>("ShowFlyView");
}

}  // namespace game
