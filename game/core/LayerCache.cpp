/*
 * Sends each lookup through one static NameCache, created on the first call.
 */
#include "game/core/LayerCache.h"

#include "engine/core/Layers.h"
#include "game/core/NameCache.h"

namespace game {

int LayerCache::GetLayer(std::string_view name) {
    static NameCache cache(-1, [](std::string_view n) { return engine::Layers::NameToLayer(n); });
    return cache.Get(name);
}

}  // namespace game
