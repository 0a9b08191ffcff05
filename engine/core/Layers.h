// Named layers (32 of them) and layer masks. A mask is always built from layer numbers
// explicitly (1 << layer), never by using a layer number as a mask.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int Count = 32;
    static constexpr int Default = 0;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int UI = 5;

    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // Names a user layer (8..31) for the whole process.
    static bool SetLayerName(int layer, std::string name);
};

struct LayerMask {
    uint32_t value = 0;
    static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask Nothing() { return {0}; }
    static LayerMask FromLayers(std::initializer_list<int> layers);
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
};

}  // namespace engine
