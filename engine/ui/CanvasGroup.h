// CanvasGroup: alpha, interactivity and raycast blocking for a whole subtree. Groups combine down
// the hierarchy (alphas multiply; a flag is off if any group turns it off) up to a group that
// ignores its parents.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Cloneable<CanvasGroup> {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on);
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on);

    // The pointer raycast keeps what the groups let through; a change marks it.
    void OnEnable() override;
    void OnDisable() override;

    // The combined effect of the groups on `go` and above it.
    static float GroupAlpha(const GameObject* go);
    static bool AllowsInteraction(const GameObject* go);
    static bool AllowsRaycasts(const GameObject* go);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
