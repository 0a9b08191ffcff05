/*
 * Binds each lava template name to the component class that drives it; the names are plain
 * strings, so one that differs from its template's name binds nothing to that template.
 */
#include "game/events/windows/LavaViews.h"

#include "engine/ui/ComponentRegistry.h"
#include "game/events/windows/LavaPlayer.h"
#include "game/events/windows/LavaStoneNode.h"
#include "game/events/windows/LavaWindows.h"

namespace game {

void RegisterLavaViews() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<LavaPlayer>("LavaPlayer");
    registry.Register<LavaStoneNode>("LavaStoneNode");
    registry.Register<LavaWindowView>("LavaView");
    registry.Register<LavaStartWindowView>("LavaStartView");
    registry.Register<LavaIntroWindowView>("LavaIntroView");
    registry.Register<LavaCompleteWindowView>("LavaCompleteView");
}

}  // namespace game
