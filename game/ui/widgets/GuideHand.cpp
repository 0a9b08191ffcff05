/*
 * Builds the tutorial hand from a copy of an effect and controls how it sorts and shows. Init must
 * run first: it sorts the effect's renderers into a particle list and a sprite list, which
 * SetSorting and SetVisible then walk. The lists hold weak references, so entries that are empty
 * or whose renderer is gone are skipped.
 */
#include "game/ui/widgets/GuideHand.h"

#include "engine/core/GameObject.h"
#include "game/core/CommonExtensions.h"
#include "game/core/GameLog.h"
#include "game/core/LayerCache.h"
#include "game/core/ResRef.h"

namespace game {

void GuideHand::Init() {
    engine::RectTransform* root = engine::RectTransform::Of(transform());
    InitRoot(root);
    engine::GameObject* prefab = ResRef::GetPrefab(PrefabName::EFFECT_DIANJI_HAND);
    if (!prefab) {
        GameLog::LogError("GuideHand.Init failed: no effect EFFECT_DIANJI_HAND");
        return;
    }
    engine::GameObject* effect = engine::GameObject::Instantiate(*prefab, nullptr);
    effect->SetActive(true);
    CommonExtensions::SetLayerRecursively(effect->transform(), LayerCache::GetUILayer());
    // Parenting keeps the world placement, so the local position and scale must be set after it or
    // they would be recalculated.
    effect->transform()->SetParent(root, true);
    effect->transform()->SetLocalPosition({0, 0, 0});
    effect->transform()->SetLocalScale({EffectScale, EffectScale, EffectScale});
    effect_ = effect->transform();

    particles_.clear();
    particleRenderers_.clear();
    spriteRenderers_.clear();
    for (ParticleSystem* system : effect->GetComponentsInChildren<ParticleSystem>(true)) {
        particles_.emplace_back(system);
        // The root's own system gets an empty entry, which keeps this list index for index with
        // particles_ and leaves that renderer out of sorting and hiding.
        EffectRenderer* renderer = system->gameObject() == effect ? nullptr : system->GetComponent<EffectRenderer>();
        particleRenderers_.emplace_back(renderer);
    }
    for (EffectRenderer* renderer : effect->GetComponentsInChildren<EffectRenderer>(true))
        if (!renderer->GetComponent<ParticleSystem>()) spriteRenderers_.emplace_back(renderer);
    animator_ = effect->GetComponentInChildren<engine::Animator>(true);
}

// With order 10 the sprites draw at 11 and the particles at 12, in front of them.
void GuideHand::SetSorting(int sortingLayerId, int order) {
    for (const auto& weak : particleRenderers_) {
        if (EffectRenderer* renderer = weak.Get()) {
            renderer->SortingLayerId = sortingLayerId;
            renderer->SortingOrder = order + 2;
        }
    }
    for (const auto& weak : spriteRenderers_) {
        if (EffectRenderer* renderer = weak.Get()) {
            renderer->SortingLayerId = sortingLayerId;
            renderer->SortingOrder = order + 1;
        }
    }
}

void GuideHand::SetVisible(bool show) {
    // shown_ starts true, so a first call with true changes nothing.
    if (show == shown_) return;
    shown_ = show;
    if (engine::Transform* picture = transform()->Find(PicturePath)) picture->gameObject()->SetActive(show);
    if (engine::Animator* animator = animator_.Get()) animator->SetEnabled(show);
    for (const auto& weak : particleRenderers_)
        if (EffectRenderer* renderer = weak.Get()) renderer->SetEnabled(show);
}

}  // namespace game
