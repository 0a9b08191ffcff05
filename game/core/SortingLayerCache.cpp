/*
 * Answers ids from one shared NameCache and builds the UI array through it on the first request
 * made after a lookup is installed.
 */
#include "game/core/SortingLayerCache.h"

#include <optional>
#include <string>
#include <utility>

#include "game/core/FormatComposite.h"

namespace game {

namespace {

NameCache& Cache() {
    static NameCache cache(-1);
    return cache;
}

}  // namespace

int SortingLayerCache::GetSortingLayer(std::string_view name) { return Cache().Get(name); }

const std::array<int, SortingLayerCache::UILayerCount>& SortingLayerCache::GetUILayers() {
    static std::optional<std::array<int, UILayerCount>> layers;
    static std::array<int, UILayerCount> unknown = [] {
        std::array<int, UILayerCount> a{};
        a.fill(-1);
        return a;
    }();
    if (layers) return *layers;
    // This answer is not stored in layers, so a request made too early does not freeze the -1s.
    if (!Cache().HasLookup()) return unknown;
    std::array<int, UILayerCount> ids{};
    // Slots 0 to 9 take "UI1" to "UI10".
    for (int i = 0; i < UILayerCount - 1; ++i) ids[i] = GetSortingLayer(FormatComposite("UI{0}", i + 1));
    ids[UILayerCount - 1] = GetSortingLayer("Overlay");
    layers = ids;
    return *layers;
}

void SortingLayerCache::SetLookup(NameCache::Lookup lookup) { Cache().SetLookup(std::move(lookup)); }

}  // namespace game
