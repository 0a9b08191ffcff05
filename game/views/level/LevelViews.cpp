#include "game/views/level/LevelViews.h"

#include "engine/ui/ComponentRegistry.h"

namespace game {

void RegisterLevelViews() {
    [[maybe_unused]] auto& registry = engine::ComponentRegistry::Instance();
}

}  // namespace game
