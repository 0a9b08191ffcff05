#include "game/core/ShaderPropertyCache.h"

#include <utility>

namespace game {

namespace {

NameCache& Cache() {
    static NameCache cache(-1);
    return cache;
}

}  // namespace

int ShaderPropertyCache::GetPropertyId(std::string_view name) { return Cache().Get(name); }

void ShaderPropertyCache::SetLookup(NameCache::Lookup lookup) { Cache().SetLookup(std::move(lookup)); }

}  // namespace game
