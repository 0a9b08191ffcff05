#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {
template <class F>
void ForEachGroup(const GameObject* go, F&& f) {
    for (const GameObject* g = go; g; g = g->Parent()) {
        bool stop = false;
        for (CanvasGroup* group : g->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            f(*group);
            stop = stop || group->IgnoreParentGroups();
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::GroupAlpha(const GameObject* go) {
    float a = 1;
    ForEachGroup(go, [&](const CanvasGroup& g) { a *= g.Alpha(); });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    bool ok = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { ok = ok && g.Interactable(); });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
    bool ok = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { ok = ok && g.BlocksRaycasts(); });
    return ok;
}

}  // namespace engine
