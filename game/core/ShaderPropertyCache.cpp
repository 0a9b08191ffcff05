/*
 * Serves both static calls from one NameCache, built on first use with -1 and a lookup that asks
 * the engine's Shader::PropertyToId.
 */
#include "game/core/ShaderPropertyCache.h"

#include <utility>

#include "engine/render/Shader.h"

namespace game {

namespace {

NameCache& Cache() {
    static NameCache cache(-1, [](std::string_view name) { return engine::Shader::PropertyToId(name); });
    return cache;
}

}  // namespace

int ShaderPropertyCache::GetPropertyId(std::string_view name) { return Cache().Get(name); }

void ShaderPropertyCache::SetLookup(NameCache::Lookup lookup) { Cache().SetLookup(std::move(lookup)); }

}  // namespace game
