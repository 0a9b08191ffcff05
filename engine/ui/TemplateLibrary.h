// UI templates: a window's or widget's node tree as a JSON file named after the template
// (assets/ui/<name>.json). Each node has a name, an optional "active" flag, a "rect" (anchorMin,
// anchorMax, pivot, anchoredPosition, sizeDelta, offsetMin, offsetMax, scale, rotation), a list
// of "components" (each {"type": name, ...properties}) and "children":
//
//   {"name": "shop_window", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
//    "components": [{"type": "Image", "sprite": "bg_panel"}],
//    "children": [{"name": "close_btn", "components": [{"type": "Image"}, {"type": "Button"}]}]}
//
// A property that refers to another node (a scroll view's content) is its path from the
// template's root. Instantiation builds the whole tree inactive, applies the properties, and only
// then activates it, so every component's Awake sees the complete tree. A template that cannot be
// read or parsed is an error naming it; the caller gets null and the game goes on.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

struct TemplateComponent {
    std::string Type;
    nlohmann::json Props;  // the component's object, "type" included
};

struct TemplateNode {
    std::string Name;
    bool Active = true;
    nlohmann::json Rect;  // object or null
    std::vector<TemplateComponent> Components;
    std::vector<TemplateNode> Children;
};

// Marks the root of an instantiated template with the template's name (for error messages).
class TemplateInstance : public Cloneable<TemplateInstance, Component> {
public:
    std::string TemplateName;
};

// What a property reader gets besides the properties: where it is, and path lookup.
class TemplateContext {
public:
    TemplateContext(std::string templateName, GameObject* root) : templateName_(std::move(templateName)), root_(root) {}
    const std::string& TemplateName() const { return templateName_; }
    const std::string& NodePath() const { return nodePath_; }
    GameObject* Root() const { return root_; }
    // The node at a path from the template's root ("" or "." is the root); null and an error
    // naming the template, the node and the path when there is none.
    GameObject* Resolve(std::string_view path) const;
    // Resolves `props[key]` when it is a string path; null when absent.
    GameObject* ResolveProperty(const nlohmann::json& props, const char* key) const;
    void Error(std::string_view message) const;

private:
    friend class TemplateLibrary;
    std::string templateName_;
    std::string nodePath_;
    GameObject* root_;
};

class TemplateLibrary {
public:
    using Source = std::function<std::optional<std::string>(const std::string& name)>;

    TemplateLibrary();

    // The current UI system's library.
    static TemplateLibrary* Current();

    // Templates are read from `<folder>/<name>.json`; the default is $TRAYFALL_ASSETS_DIR/ui, else assets/ui.
    void SetFolder(std::filesystem::path folder);
    const std::filesystem::path& Folder() const { return folder_; }
    // Reads template text some other way (asset bundles); an empty source restores the folder.
    void SetSource(Source source);

    // Builds the template under `parent` (the active scene's root when null); null and an error
    // log when the template cannot be loaded.
    GameObject* Instantiate(const std::string& name, Transform* parent = nullptr);
    // Builds a tree that was parsed elsewhere (a template shipped as an asset of its own), named
    // `name` in error messages; null and an error log when it fails.
    static GameObject* Build(const TemplateNode& tree, const std::string& name, Transform* parent = nullptr);
    // The parsed tree, cached; null and an error log on failure.
    std::shared_ptr<const TemplateNode> Load(const std::string& name);
    void ClearCache() { cache_.clear(); }

    // Parses template text; null with the reason in `error`.
    static std::shared_ptr<TemplateNode> Parse(std::string_view text, std::string* error);

private:
    std::optional<std::string> Read(const std::string& name, std::string* error) const;

    std::filesystem::path folder_;
    Source source_;
    std::map<std::string, std::shared_ptr<const TemplateNode>> cache_;
};

// The node at `path` under a template instance (or any node); null and an error naming the
// template and the path when missing. Names match exactly, trailing blanks included.
GameObject* FindNode(GameObject* root, std::string_view path);

template <class T>
T* FindComponent(GameObject* root, std::string_view path) {
    GameObject* go = FindNode(root, path);
    if (!go) return nullptr;
    T* c = go->GetComponent<T>();
    if (!c) Log::Error("UI node '" + std::string(path) + "' under '" + root->Name() + "' has no " + typeid(T).name());
    return c;
}

template <class T>
T* GetOrAddComponent(GameObject* go) {
    return go ? go->GetOrAddComponent<T>() : nullptr;
}

}  // namespace engine
