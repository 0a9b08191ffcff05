/*
 * Claims two fixed slots of the engine's layer table by name, and repeated calls change nothing.
 */
#include "game/match/MatchLayers.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"

namespace game {

namespace {
void Name(int layer, const char* name) {
    const std::string current = engine::Layers::LayerToName(layer);
    if (current == name) return;
    // A different name already in the slot wins: it stays, and only a warning is logged.
    if (!current.empty()) {
        engine::Log::Warning(std::string("MatchLayers.Register: layer ") + std::to_string(layer) + " is already \"" +
                             current + "\", not \"" + name + "\"");
        return;
    }
    engine::Layers::SetLayerName(layer, name);
}
}  // namespace

void MatchLayers::Register() {
    Name(Wall, "Wall");
    Name(Entity, "Entity");
}

}  // namespace game
