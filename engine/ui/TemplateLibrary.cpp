/*
 * Turns template JSON into live node trees. Load reads text from the source or the folder, Parse
 * checks it and makes a TemplateNode tree, and the tree is cached by name for later instances.
 * Build then works in two passes: the first creates every node and its known components under a
 * switched-off root, the second hands each component its properties through a TemplateContext. The
 * root gets its declared active state last, so the order of these steps matters.
 */
#include "engine/ui/TemplateLibrary.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Guard.h"
#include "engine/json/Json.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TemplateProperties.h"
#include "engine/ui/UISystem.h"

namespace engine {

using nlohmann::json;

// ---- context

GameObject* TemplateContext::Resolve(std::string_view path) const {
    // A context without a root resolves to null without logging; only a failed lookup is reported.
    if (!root_) return nullptr;
    if (path.empty() || path == ".") return root_;
    Transform* t = root_->transform()->Find(path);
    if (!t) {
        Error("no node at path '" + std::string(path) + "'");
        return nullptr;
    }
    return t->gameObject();
}

GameObject* TemplateContext::ResolveProperty(const json& props, const char* key) const {
    auto it = props.find(key);
    // An absent key and an explicit null both mean "no reference" and are silent; another
    // non-string value is logged as an error.
    if (it == props.end() || it->is_null()) return nullptr;
    if (!it->is_string()) {
        Error(std::string("property '") + key + "' must be a node path");
        return nullptr;
    }
    return Resolve(it->get<std::string>());
}

void TemplateContext::Error(std::string_view message) const {
    // The root's path is empty, so it is shown as '.' in messages.
    Log::Error("UI template '" + templateName_ + "': node '" + (nodePath_.empty() ? std::string(".") : nodePath_) +
               "': " + std::string(message));
}

// ---- parsing

namespace {
// Fills `out` depth first and stops at the first fault, leaving `out` partly filled; the caller
// must drop it on false. Parse calls this outside its try block, so each value's type is tested
// before it is read.
bool ParseNode(const json& j, const std::string& path, TemplateNode& out, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "node '" + (path.empty() ? std::string(".") : path) + "': " + why;
        return false;
    };
    if (!j.is_object()) return fail("a node must be an object");
    auto name = j.find("name");
    if (name == j.end() || !name->is_string()) return fail("the node has no name");
    out.Name = name->get<std::string>();
    // Paths join names with '/', so a name holding one could not be told from two levels.
    if (out.Name.empty() || out.Name.find('/') != std::string::npos) return fail("bad node name '" + out.Name + "'");
    // A missing or non-boolean "active" counts as true.
    out.Active = TemplateProperties::Bool(j, "active").value_or(true);
    // A "rect" that is not an object is ignored, unlike "components" and "children", whose wrong
    // type fails the parse.
    if (auto r = j.find("rect"); r != j.end() && r->is_object()) out.Rect = *r;
    if (auto cs = j.find("components"); cs != j.end()) {
        if (!cs->is_array()) return fail("'components' must be an array");
        for (const json& c : *cs) {
            auto type = c.is_object() ? c.find("type") : c.end();
            if (!c.is_object() || type == c.end() || !type->is_string()) return fail("a component needs a \"type\"");
            // The whole object is kept, since its properties are only interpreted when an instance
            // is built.
            out.Components.push_back({type->get<std::string>(), c});
        }
    }
    if (auto ch = j.find("children"); ch != j.end()) {
        if (!ch->is_array()) return fail("'children' must be an array");
        for (const json& c : *ch) {
            TemplateNode child;
            // A child without a usable name is reported under its parent's path, the nearest one
            // that can be given.
            std::string childPath = path;
            if (c.is_object() && c.contains("name") && c["name"].is_string())
                childPath = (path.empty() ? "" : path + "/") + c["name"].get<std::string>();
            if (!ParseNode(c, childPath, child, error)) return false;
            out.Children.push_back(std::move(child));
        }
    }
    return true;
}

// Applies only the keys that are present and well formed. The order is fixed here and does not
// follow the JSON: anchors and pivot come first, offsets after size and position.
void ApplyRect(RectTransform& rt, const json& r) {
    namespace P = TemplateProperties;
    if (!r.is_object()) return;
    if (auto v = P::Vec2(r, "anchorMin")) rt.SetAnchorMin(*v);
    if (auto v = P::Vec2(r, "anchorMax")) rt.SetAnchorMax(*v);
    if (auto v = P::Vec2(r, "pivot")) rt.SetPivot(*v);
    if (auto v = P::Vec2(r, "sizeDelta")) rt.SetSizeDelta(*v);
    if (auto v = P::Vec2(r, "anchoredPosition")) rt.SetAnchoredPosition(*v);
    if (auto v = P::Vec2(r, "offsetMin")) rt.SetOffsetMin(*v);
    if (auto v = P::Vec2(r, "offsetMax")) rt.SetOffsetMax(*v);
    if (auto v = P::Vec3(r, "scale")) rt.SetLocalScale(*v);
    if (auto v = P::Float(r, "rotation")) rt.SetRotationZ(*v);
}

// One component waiting for its properties. `declared` points into the template tree, so the tree
// must outlive the list.
struct Pending {
    GameObject* node;
    std::string path;
    const TemplateComponent* declared;
    const ComponentRegistry::Entry* entry;
    // Weak because running one component's reader may destroy another that is still waiting.
    WeakRef<Component> component;
};

struct Builder {
    const std::string& templateName;
    std::vector<Pending> pending;

    // Creates a node before its children, so `pending` lists parents ahead of their descendants.
    // Paths grow from the empty root: child "panel" is "panel", and its child "close" is
    // "panel/close".
    GameObject* Build(const TemplateNode& node, Transform* parent, const std::string& path, bool isRoot) {
        GameObject* go = GameObject::CreateWith<RectTransform>(node.Name, parent);
        // Everything is built switched off; the root is switched on at the end.
        if (isRoot) go->SetActive(false);
        else go->SetActive(node.Active);
        ApplyRect(*RectTransform::Of(go->transform()), node.Rect);
        const ComponentRegistry& registry = ComponentRegistry::Instance();
        for (const TemplateComponent& declared : node.Components) {
            const ComponentRegistry::Entry* entry = registry.Find(declared.Type);
            if (!entry) {
                Log::Error("UI template '" + templateName + "': node '" + (path.empty() ? std::string(".") : path) +
                           "': unknown component type '" + declared.Type + "'");
                // An unknown type costs only that component; the node, its other components and
                // its children are still built.
                continue;
            }
            Component* c = entry->Add(*go);
            pending.push_back({go, path, &declared, entry, c});
        }
        for (const TemplateNode& child : node.Children)
            Build(child, go->transform(), path.empty() ? child.Name : path + "/" + child.Name, false);
        return go;
    }
};
}  // namespace

std::shared_ptr<TemplateNode> TemplateLibrary::Parse(std::string_view text, std::string* error) {
    // Checked ahead of parsing, as ParseNode recurses once for every level of children.
    if (std::string deep = JsonCheckDepth(text); !deep.empty()) {
        if (error) *error = "parse error: " + deep;
        return nullptr;
    }
    json j;
    try {
        j = json::parse(text);
    } catch (const std::exception& e) {
        if (error) *error = std::string("parse error: ") + e.what();
        return nullptr;
    }
    auto node = std::make_shared<TemplateNode>();
    if (!ParseNode(j, "", *node, error)) return nullptr;
    return node;
}

// ---- library

TemplateLibrary::TemplateLibrary() {
    const char* assets = std::getenv("TRAYFALL_ASSETS_DIR");
    // An unset or empty variable falls back to a path relative to the working directory.
    folder_ = assets && *assets ? std::filesystem::path(assets) / "ui" : std::filesystem::path("assets/ui");
}

TemplateLibrary* TemplateLibrary::Current() {
    UISystem* ui = UISystem::Instance();
    return ui ? &ui->Templates() : nullptr;
}

void TemplateLibrary::SetFolder(std::filesystem::path folder) {
    folder_ = std::move(folder);
    // Cache keys are bare template names, so trees from the former folder would otherwise keep
    // being returned.
    cache_.clear();
}

void TemplateLibrary::SetSource(Source source) {
    source_ = std::move(source);
    cache_.clear();
}

// `error` must not be null here, whereas Parse accepts null.
std::optional<std::string> TemplateLibrary::Read(const std::string& name, std::string* error) const {
    if (source_) {
        // A source replaces the folder entirely; a name it does not supply is not looked up on
        // disk.
        auto text = source_(name);
        if (!text) *error = "not found";
        return text;
    }
    std::filesystem::path file = folder_ / (name + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::shared_ptr<const TemplateNode> TemplateLibrary::Load(const std::string& name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    std::string error;
    std::optional<std::string> text = Read(name, &error);
    std::shared_ptr<const TemplateNode> node;
    if (text) node = Parse(*text, &error);
    if (!node) {
        Log::Error("UI template '" + name + "': " + error);
        return nullptr;
    }
    // Only successes are cached. A failed template is read again, and logged again, on the next
    // request.
    cache_[name] = node;
    return node;
}

GameObject* TemplateLibrary::Instantiate(const std::string& name, Transform* parent) {
    // The shared pointer keeps the tree alive through Build even if the cache is cleared
    // meanwhile.
    std::shared_ptr<const TemplateNode> tree = Load(name);
    if (!tree) return nullptr;
    return Build(*tree, name, parent);
}

GameObject* TemplateLibrary::Build(const TemplateNode& tree, const std::string& name, Transform* parent) {
    Builder builder{name, {}};
    GameObject* root = nullptr;
    bool built = GuardedCall("Instantiate UI template '" + name + "'", [&] {
        root = builder.Build(tree, parent, "", true);
        // FindNode looks this component up to name the template in its errors.
        root->AddComponent<TemplateInstance>()->TemplateName = name;
    });
    if (!built) {
        if (root) Object::DestroyImmediate(root);
        return nullptr;
    }
    // Made once all nodes exist, so a property can refer to a node declared later in the file.
    TemplateContext ctx(name, root);
    for (Pending& p : builder.pending) {
        Component* c = p.component.Get();
        // Skips components that are gone by now and types registered without a property reader.
        if (!c || !p.entry->Read) continue;
        ctx.nodePath_ = p.path;
        // Each reader runs in a guarded call of its own whose result is not checked, so the loop
        // carries on to the next component.
        GuardedCall("UI template '" + name + "': node '" + (p.path.empty() ? std::string(".") : p.path) + "': " +
                        p.declared->Type + " properties",
                    [&] { p.entry->Read(*c, p.declared->Props, ctx); });
    }
    // A template declared inactive stays off, and its caller has to activate it.
    root->SetActive(tree.Active);
    return root;
}

GameObject* FindNode(GameObject* root, std::string_view path) {
    if (!root) {
        Log::Error("UI FindNode '" + std::string(path) + "': no root object");
        return nullptr;
    }
    // Only the empty path means the root here; "." gets no special treatment as it does in
    // TemplateContext::Resolve.
    if (path.empty()) return root;
    if (Transform* t = root->transform()->Find(path)) return t->gameObject();
    // Searches upwards, so the message can name the template even when `root` is a node deep
    // inside it.
    auto* instance = root->GetComponentInParent<TemplateInstance>();
    std::string owner = instance ? "UI template '" + instance->TemplateName + "'" : "UI node '" + root->Name() + "'";
    Log::Error(owner + ": no node at path '" + std::string(path) + "'");
    return nullptr;
}

}  // namespace engine
