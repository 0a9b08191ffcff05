/*
 * Keeps one process-wide table of layer names behind a mutex and turns names or layer numbers into
 * mask bits. GetMask looks names up through NameToLayer, which takes the lock once per name.
 */
#include "engine/core/Layers.h"

#include <array>
#include <mutex>

namespace engine {
namespace {
std::mutex g_mutex;
std::array<std::string, Layers::Count>& Names() {
    static std::array<std::string, Layers::Count> names = [] {
        std::array<std::string, Layers::Count> n{};
        // Slots left out here stay empty, which NameToLayer treats as unnamed.
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    std::lock_guard lock(g_mutex);
    auto& names = Names();
    // The lowest index wins when two layers share a name; an empty name gives -1.
    for (int i = 0; i < Count; ++i)
        if (!names[i].empty() && names[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    std::lock_guard lock(g_mutex);
    return layer >= 0 && layer < Count ? Names()[layer] : std::string();
}

bool Layers::SetLayerName(int layer, std::string name) {
    if (layer < 8 || layer >= Count) return false;
    std::lock_guard lock(g_mutex);
    Names()[layer] = std::move(name);
    return true;
}

LayerMask LayerMask::FromLayers(std::initializer_list<int> layers) {
    LayerMask m;
    // Layers 0 and 5 give 1 | 32 = 33; out-of-range numbers are skipped.
    for (int l : layers)
        if (l >= 0 && l < 32) m.value |= 1u << l;
    return m;
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask m;
    for (auto n : names) {
        int l = Layers::NameToLayer(n);
        if (l >= 0) m.value |= 1u << l;
    }
    return m;
}

}  // namespace engine
