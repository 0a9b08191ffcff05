#include "game/events/windows/LavaViews.h"

#include "engine/ui/ComponentRegistry.h"
#include "game/events/windows/LavaPlayer.h"
#include "game/events/windows/LavaStoneNode.h"

namespace game {

void RegisterLavaViews() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<LavaPlayer>("LavaPlayer");
    registry.Register<LavaStoneNode>("LavaStoneNode");
}

}  // namespace game
