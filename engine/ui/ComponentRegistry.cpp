/*
 * Holds a process-wide table from type name to the functions that add, find and read a component,
 * filled with the built-in types on first access.
 */
#include "engine/ui/ComponentRegistry.h"

#include "engine/core/Log.h"

namespace engine {

ComponentRegistry::ComponentRegistry() = default;

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    // A second static, so registration runs once, on a registry already constructed. The function
    // must use the reference it is given: calling Instance() from inside it would re-enter this
    // initialisation.
    static const bool registered = (RegisterBuiltinComponents(registry), true);
    (void)registered;
    return registry;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

Component* ComponentRegistry::GetOrAdd(GameObject& go, std::string_view name) const {
    const Entry* e = Find(name);
    if (!e) {
        Log::Error("Component type '" + std::string(name) + "' is not registered (on '" + go.Name() + "')");
        return nullptr;
    }
    // An existing component wins, so repeated calls don't stack duplicates.
    if (Component* c = e->Get(go)) return c;
    return e->Add(go);
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& [name, e] : entries_) out.push_back(name);
    return out;
}

}  // namespace engine
