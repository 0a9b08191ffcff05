#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/Guard.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
// Active nodes of the subtree in pre-order.
void Collect(GameObject* go, std::vector<GameObject*>& out) {
    if (!go->ActiveInHierarchy()) return;
    out.push_back(go);
    for (auto& child : go->ChildObjects())
        if (child->ActiveSelf()) Collect(child.get(), out);
}

bool Live(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    return !b || b->IsActiveAndEnabled();
}

template <class T, class F>
void ForEach(GameObject* go, F&& f) {
    for (auto& c : go->Components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && Live(c.get())) f(*t);
}

void Rebuild(GameObject* root) {
    std::vector<GameObject*> nodes;
    Collect(root, nodes);
    auto inputs = [&](bool horizontal) {
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
            ForEach<ILayoutElement>(*it, [&](ILayoutElement& e) {
                horizontal ? e.CalculateLayoutInputHorizontal() : e.CalculateLayoutInputVertical();
            });
    };
    auto controllers = [&](bool horizontal) {
        for (GameObject* go : nodes) {
            // Self controllers first, so a group lays its children out in its final size.
            ForEach<ILayoutSelfController>(go, [&](ILayoutController& c) {
                horizontal ? c.SetLayoutHorizontal() : c.SetLayoutVertical();
            });
            for (auto& comp : go->Components()) {
                auto* c = dynamic_cast<ILayoutController*>(comp.get());
                if (!c || dynamic_cast<ILayoutSelfController*>(c) || !Live(comp.get())) continue;
                horizontal ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
            }
        }
    };
    inputs(true);
    controllers(true);
    inputs(false);
    controllers(false);
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root || !root->gameObject()) return;
    GuardedCall("UI layout rebuild of '" + root->gameObject()->Name() + "'", [&] { Rebuild(root->gameObject()); });
}

void LayoutRebuilder::RebuildIfDirty() {
    UISystem* ui = UISystem::Find();
    if (ui && ui->LayoutDirty() && !ui->RebuildingLayout()) ui->UpdateCanvases(false);
}

}  // namespace engine
