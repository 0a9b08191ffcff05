#include "game/ui/UIInputCatcher.h"

namespace game {

namespace {

engine::CanvasGroup* AddGate(engine::GameObject* root) {
    auto* gate = root->AddComponent<engine::CanvasGroup>();
    gate->SetBlocksRaycasts(false);
    return gate;
}

}  // namespace

UIInputCatcher* UIInputCatcher::Attach(engine::GameObject* root) {
    if (!root) return nullptr;
    if (auto* existing = root->GetComponent<UIInputCatcher>()) return existing;
    // The gate goes first, so the catcher's own enable hook already finds it.
    engine::CanvasGroup* gate = AddGate(root);
    auto* catcher = root->AddComponent<UIInputCatcher>();
    catcher->gate_ = gate;
    catcher->SetEnabled(false);
    catcher->SetGateOpen(false);
    return catcher;
}

void UIInputCatcher::BlockForever(engine::GameObject* root) {
    if (root) AddGate(root);
}

void UIInputCatcher::OnEnable() { SetGateOpen(true); }

void UIInputCatcher::OnDisable() { SetGateOpen(false); }

void UIInputCatcher::SetGateOpen(bool open) {
    // A disabled canvas group has no effect; an enabled one that blocks no raycasts stops them all.
    if (engine::CanvasGroup* gate = gate_.Get()) gate->SetEnabled(!open);
}

}  // namespace game
