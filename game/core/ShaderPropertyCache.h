// ShaderPropertyCache: shader property ids by name, asked of the renderer once per name.
//
// The renderer installs its lookup at start (SetLookup); before that every name reads as -1 and
// nothing is kept.
#pragma once

#include <string_view>

#include "game/core/NameCache.h"

namespace game {

class ShaderPropertyCache {
public:
    ShaderPropertyCache() = delete;

    static int GetPropertyId(std::string_view name);
    static void SetLookup(NameCache::Lookup lookup);
};

}  // namespace game
