/*
 * Works out the alpha, interaction and raycast state of an object by walking from it up through
 * its parents and folding in each enabled group met. The queries keep nothing between calls, so
 * they see the current settings, while changes that can alter a raycast are reported to the UI
 * system.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ui/UISystem.h"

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
        // Tested only after the whole object is done, so several groups on one object all count,
        // even if one ignores the parents.
        if (stop) return;
    }
}
}  // namespace

// The raycast does not read the alpha: fades leave its kept list alone.
void CanvasGroup::SetAlpha(float a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }

void CanvasGroup::SetBlocksRaycasts(bool on) {
    blocksRaycasts_ = on;
    UISystem::NotifyRaycastChanged();
}

void CanvasGroup::SetIgnoreParentGroups(bool on) {
    ignoreParentGroups_ = on;
    UISystem::NotifyRaycastChanged();
}

void CanvasGroup::OnEnable() { UISystem::NotifyRaycastChanged(); }
void CanvasGroup::OnDisable() { UISystem::NotifyRaycastChanged(); }

float CanvasGroup::GroupAlpha(const GameObject* go) {
    float a = 1;
    // 0.5 on the object and 0.5 on its parent give 0.25; with no group the result stays 1.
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
