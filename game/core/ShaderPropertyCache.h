// ShaderPropertyCache: shader property ids by name, asked of the engine (Shader::PropertyToId)
// once per name. Materials take the ids in place of names. SetLookup replaces the engine's lookup
// (tests); an empty lookup leaves every name reading -1.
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
