// GuideHand: the animated tapping hand of the tutorial windows (template UI_GUIDE_HAND): the
// template's own picture of a pointing hand, and a copy of the effect EFFECT_DIANJI_HAND on the UI
// layer when the registry has it; its owner sorts it above its own canvas. The effect's renderers that belong to no particle system are its sprite renderers.
#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/core/EffectComponents.h"
#include "game/ui/UINodeRefs.h"

namespace game {

class GuideHandViewRefs : public UINodeRefs {};

class GuideHand : public GuideHandViewRefs {
public:
    static constexpr float EffectScale = 70;
    // The template's picture, shown and hidden with the hand.
    static constexpr const char* PicturePath = "hand_img";

    // Without the effect in the registry the hand stays empty (logged).
    void Init();
    // Particles draw at order + 2, sprites at order + 1.
    void SetSorting(int sortingLayerId, int order);
    bool IsVisible() const { return shown_; }
    // Shows or hides the picture; pauses the animator and hides the particles; sprite renderers are
    // left as they are.
    void SetVisible(bool show);

    engine::Transform* GetEffect() const { return effect_.Get(); }

private:
    engine::WeakRef<engine::Transform> effect_;
    std::vector<engine::WeakRef<ParticleSystem>> particles_;
    // One per particle system; empty for the one on the effect's own root.
    std::vector<engine::WeakRef<EffectRenderer>> particleRenderers_;
    std::vector<engine::WeakRef<EffectRenderer>> spriteRenderers_;
    engine::WeakRef<engine::Animator> animator_;
    bool shown_ = true;
};

}  // namespace game
