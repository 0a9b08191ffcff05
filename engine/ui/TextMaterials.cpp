/*
 * Keeps a process-wide table of materials by name, shared behind one lock, together with the names
 * already reported as unknown.
 */
#include "engine/ui/TextMaterials.h"

#include <map>
#include <mutex>
#include <set>

#include "engine/core/Log.h"
#include "engine/render/Material.h"

namespace engine::TextMaterials {

namespace {
// The lock guards both containers. The transparent comparators let Find look up a string_view
// without building a string.
struct Registry {
    std::mutex lock;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials;
    std::set<std::string, std::less<>> told;
};

Registry& Get() {
    static Registry registry;
    return registry;
}
}  // namespace

void Register(std::string name, std::shared_ptr<Material> material) {
    Registry& r = Get();
    std::lock_guard guard(r.lock);
    r.materials.insert_or_assign(std::move(name), std::move(material));
}

const Material* Find(std::string_view name) {
    if (name.empty()) return nullptr;
    Registry& r = Get();
    std::lock_guard guard(r.lock);
    // The returned pointer is borrowed: the table's entry owns a share of the material, so
    // replacing the entry or calling Clear may end its life.
    if (auto it = r.materials.find(name); it != r.materials.end()) return it->second.get();
    if (r.told.insert(std::string(name)).second)
        Log::Warning("Text material '" + std::string(name) + "' is unknown; the text draws plain");
    return nullptr;
}

void Clear() {
    Registry& r = Get();
    std::lock_guard guard(r.lock);
    r.materials.clear();
    r.told.clear();
}

}  // namespace engine::TextMaterials
