// ComponentRegistry: component types by name, for templates. Each entry can add the component to
// an object, find it there, and read its properties from a template's JSON. The UI's own types
// are registered on first use; game code registers its own the same way:
//
//   ComponentRegistry::Instance().Register<ShopItemView>("ShopItemView",
//       [](ShopItemView& v, const nlohmann::json& p, TemplateContext& ctx) { v.SetPrice(p.value("price", 0)); });
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace engine {

class TemplateContext;

class ComponentRegistry {
public:
    using Reader = std::function<void(Component&, const nlohmann::json& props, TemplateContext& ctx)>;
    struct Entry {
        std::string Name;
        std::function<Component*(GameObject&)> Add;
        std::function<Component*(const GameObject&)> Get;
        Reader Read;
    };

    // The process's registry, with the UI's types in it.
    static ComponentRegistry& Instance();

    template <class T>
    void Register(std::string name, std::function<void(T&, const nlohmann::json&, TemplateContext&)> read = {}) {
        Entry e;
        e.Name = name;
        e.Add = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
        e.Get = [](const GameObject& go) -> Component* { return go.GetComponent<T>(); };
        if (read)
            e.Read = [read](Component& c, const nlohmann::json& p, TemplateContext& ctx) {
                if (auto* t = dynamic_cast<T*>(&c)) read(*t, p, ctx);
            };
        entries_[std::move(name)] = std::move(e);
    }

    // Null for an unknown name.
    const Entry* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    // The component of that type on `go`, added when missing; null (and an error) for an unknown name.
    Component* GetOrAdd(GameObject& go, std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    ComponentRegistry();
    std::map<std::string, Entry, std::less<>> entries_;
};

// Registers the UI's own component types (called by the registry when it is made).
void RegisterBuiltinComponents(ComponentRegistry& registry);

}  // namespace engine
