/*
 * Shows an item's icon and count on its own canvas and supplies the static sorting and effect
 * helpers that CollectActivityAward uses too. Init has to take the canvas before SetSorting can
 * sort it. SetSorting also stores the base layer and order from which the effects are sorted when
 * first shown, so it should precede them.
 */
#include "game/views/home/CollectActivityItem.h"

#include "engine/ui/RectTransform.h"
#include "game/core/CommonExtensions.h"
#include "game/core/EffectComponents.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameLog.h"
#include "game/core/GameUtil.h"
#include "game/core/LayerCache.h"
#include "game/core/ResRef.h"

namespace game {

void CollectActivityItem::Init() {
    InitRoot();
    canvas_ = gameObject()->GetOrAddComponent<engine::Canvas>();
}

void CollectActivityItem::SetItem(SpriteName sprite, int count) {
    if (engine::Image* icon = GetItemImg()) {
        icon->SetSprite(ResRef::GetSprite(sprite));
        icon->SetNativeSize();
    }
    // A single item has no count beside it.
    if (engine::RichText* label = GetCountTmpu()) {
        label->SetText(count >= 2 ? FormatComposite("x{0}", count) : "");
        label->gameObject()->SetActive(count >= 2);
    }
}

void CollectActivityItem::SetSorting(int sortingLayerId, int order) {
    sortingLayer_ = sortingLayerId;
    sortingOrder_ = order;
    // With order 10 the item sorts at 23, its glow at 13 and its trail at 11, so the trail lies
    // lowest.
    SortCanvas(canvas_.Get(), sortingLayerId, order + CanvasOrderOffset);
}

void CollectActivityItem::SortCanvas(engine::Canvas* canvas, int sortingLayerId, int order) {
    if (!canvas) return;
    // Makes the canvas sort by its own layer and order, set next, instead of its parent's.
    canvas->SetOverrideSorting(true);
    GameUtil::SetSortingLayerId(canvas, sortingLayerId);
    canvas->SetSortingOrder(order);
}

void CollectActivityItem::ShowIdleEffect(bool show) {
    ShowEffect(idleEffect_, PrefabName::EFFECT_COLLECT_ACTIVITY_IDLE, transform(), sortingLayer_,
               sortingOrder_ + IdleOrderOffset, show);
}

void CollectActivityItem::ShowTrailEffect(bool show) {
    ShowEffect(trailEffect_, PrefabName::EFFECT_COLLECT_ACTIVITY_TRAIL, transform(), sortingLayer_,
               sortingOrder_ + TrailOrderOffset, show);
}

void CollectActivityItem::ShowEffect(engine::WeakRef<engine::GameObject>& effect, PrefabName name,
                                     engine::Transform* parent, int sortingLayerId, int order, bool show) {
    // The copy is owned by the hierarchy under the parent and held here weakly. The layer and
    // order are used on this path alone; later calls just switch the copy on or off.
    if (show && !effect) {
        engine::GameObject* prefab = ResRef::GetPrefab(name);
        if (!prefab) {
            GameLog::LogError("CollectActivityItem.ShowEffect failed: no effect " + EnumName(name));
            // The reference stays empty, so the next showing looks for the prefab and logs again.
            return;
        }
        engine::GameObject* copy = engine::GameObject::Instantiate(*prefab, parent);
        ApplyEffectSorting(copy, sortingLayerId, order);
        effect = copy;
    }
    if (engine::GameObject* go = effect.Get()) go->SetActive(show);
}

void CollectActivityItem::ApplyEffectSorting(engine::GameObject* effect, int sortingLayerId, int order) {
    if (!effect) return;
    CommonExtensions::SetLayerRecursively(effect->transform(), LayerCache::GetUILayer());
    // Inactive children are included, so parts of the effect that are switched on later are sorted
    // as well.
    for (ParticleSystem* system : effect->GetComponentsInChildren<ParticleSystem>(true)) {
        if (EffectRenderer* renderer = system->GetComponent<EffectRenderer>()) {
            renderer->SortingLayerId = sortingLayerId;
            renderer->SortingOrder = order;
        }
    }
}

}  // namespace game
