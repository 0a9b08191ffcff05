/*
 * Holds two process-wide tables, both built on first use: a fixed list of shaders searched by
 * name, and a registry that numbers property names under one mutex. The registry only grows, so a
 * number or name once handed out stays valid.
 */
#include "engine/render/Shader.h"

#include <array>
#include <map>
#include <mutex>
#include <vector>

namespace engine {

namespace {
const std::array<Shader, 6>& Known() {
    static const std::array<Shader, 6> shaders = {{
        {Shader::LitName, RenderQueue::Geometry},
        {"outline", RenderQueue::Geometry},
        {"transparent", RenderQueue::Transparent},
        {"floor", RenderQueue::Geometry},
        {"ui-outline", RenderQueue::Transparent},
        {"ui-glow", RenderQueue::Transparent},
    }};
    return shaders;
}

struct PropertyIds {
    std::mutex lock;
    std::map<std::string, int, std::less<>> ids;
    std::vector<const std::string*> names{nullptr};  // index = id; 0 is never given
};

PropertyIds& Properties() {
    static PropertyIds properties;
    return properties;
}
}  // namespace

const Shader* Shader::Find(std::string_view name) {
    for (const Shader& s : Known())
        if (s.name == name) return &s;
    return nullptr;
}

// Relies on the lit entry staying first in the table.
const Shader& Shader::Lit() { return Known().front(); }

int Shader::PropertyToId(std::string_view name) {
    PropertyIds& p = Properties();
    std::lock_guard guard(p.lock);
    if (auto it = p.ids.find(name); it != p.ids.end()) return it->second;
    const int id = static_cast<int>(p.names.size());
    auto [it, added] = p.ids.emplace(std::string(name), id);
    // Map nodes do not move on later inserts, so the pointer to the key stays good. The first name
    // gets id 1, because slot 0 is already filled.
    p.names.push_back(&it->first);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    static const std::string none;
    PropertyIds& p = Properties();
    std::lock_guard guard(p.lock);
    return id > 0 && id < static_cast<int>(p.names.size()) ? *p.names[static_cast<std::size_t>(id)] : none;
}

}  // namespace engine
