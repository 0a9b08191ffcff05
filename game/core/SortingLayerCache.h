// SortingLayerCache: sorting-layer ids by name, asked of the UI toolkit once per name, and the ids
// of the eleven UI sorting layers ("UI1" ... "UI10", then "Overlay") built once.
//
// The sorting layers belong to the UI toolkit, which the core does not link: the app installs the
// toolkit's lookup at start (SetLookup). Before that every name reads as -1 and nothing is kept.
#pragma once

#include <array>
#include <string_view>

#include "game/core/NameCache.h"

namespace game {

class SortingLayerCache {
public:
    SortingLayerCache() = delete;

    static constexpr int UILayerCount = 11;

    static int GetSortingLayer(std::string_view name);
    // The same array on every call once a lookup is installed.
    static const std::array<int, UILayerCount>& GetUILayers();
    static int GetParticleLayer() { return GetSortingLayer("Particle"); }

    static void SetLookup(NameCache::Lookup lookup);
};

}  // namespace game
