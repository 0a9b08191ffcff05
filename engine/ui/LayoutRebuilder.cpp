#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/Guard.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
bool Live(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    return !b || b->IsActiveAndEnabled();
}

// One active node of the subtree with its live layout components, sorted once by kind so the
// four passes below call them without looking at the node's other components again.
struct Node {
    std::vector<ILayoutElement*> elements;
    std::vector<ILayoutController*> selfControllers;
    std::vector<ILayoutController*> controllers;
};

void Classify(GameObject* go, Node& node) {
    for (auto& comp : go->Components()) {
        Component* c = comp.get();
        auto* element = dynamic_cast<ILayoutElement*>(c);
        auto* controller = dynamic_cast<ILayoutController*>(c);
        if ((!element && !controller) || !Live(c)) continue;
        if (element) node.elements.push_back(element);
        if (!controller) continue;
        if (dynamic_cast<ILayoutSelfController*>(controller)) node.selfControllers.push_back(controller);
        else node.controllers.push_back(controller);
    }
}

// Active nodes of the subtree in pre-order; nodes without layout components are left out.
void Collect(GameObject* go, std::vector<Node>& out) {
    if (!go->ActiveInHierarchy()) return;
    Node node;
    Classify(go, node);
    if (!node.elements.empty() || !node.selfControllers.empty() || !node.controllers.empty())
        out.push_back(std::move(node));
    for (auto& child : go->ChildObjects())
        if (child->ActiveSelf()) Collect(child.get(), out);
}

void Rebuild(GameObject* root) {
    std::vector<Node> nodes;
    Collect(root, nodes);
    auto inputs = [&](bool horizontal) {
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
            for (ILayoutElement* e : it->elements)
                horizontal ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
    };
    auto controllers = [&](bool horizontal) {
        for (const Node& node : nodes) {
            // Self controllers first, so a group lays its children out in its final size.
            for (ILayoutController* c : node.selfControllers) horizontal ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
            for (ILayoutController* c : node.controllers) horizontal ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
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
