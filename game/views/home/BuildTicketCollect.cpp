/*
 * Keeps a single particle effect and replays it by moving it and switching it on again. SetCanvas
 * has to run before the first PlayEffect, because the sorting values are copied onto the effect
 * when it is spawned and an existing effect does not pick up later ones.
 */
#include "game/views/home/BuildTicketCollect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/CommonExtensions.h"
#include "game/core/LayerCache.h"
#include "game/core/ParticleMgr.h"

namespace game {

void BuildTicketCollect::SetCanvas(engine::Canvas* canvas) {
    canvas_ = canvas;
    // A null canvas leaves the last sorting layer and order in place.
    if (!canvas) return;
    sortingLayer_ = canvas->SortingLayerIndex();
    sortingOrder_ = canvas->SortingOrder();
}

void BuildTicketCollect::PlayEffect(engine::Vector3 localPosition) {
    // An effect whose transform is gone counts as none, so it is spawned and sorted afresh.
    if (!effect_ || !effect_->GetTransform()) {
        effect_ = ParticleMgr::GetInstance().Spawn(PrefabName::EFFECT_STAR_ARRIVE, {0, 0}, 0, false);
        engine::Transform* root = effect_ ? effect_->GetTransform() : nullptr;
        if (!root) {
            effect_.reset();
            return;
        }
        CommonExtensions::SetLayerRecursively(root, LayerCache::GetUILayer());
        root->SetParent(transform(), false);
        effect_->SetSortingLayer(sortingLayer_);
        effect_->SetSortingOrder(sortingOrder_);
    }
    engine::Transform* root = effect_->GetTransform();
    root->SetLocalPosition(localPosition);
    root->SetLocalScale({EffectScale, EffectScale, EffectScale});
    root->gameObject()->SetActive(true);
}

void BuildTicketCollect::StopEffect() {
    if (engine::Transform* root = effect_ ? effect_->GetTransform() : nullptr) root->gameObject()->SetActive(false);
}

void BuildTicketCollect::OnDestroy() { effect_.reset(); }

}  // namespace game
