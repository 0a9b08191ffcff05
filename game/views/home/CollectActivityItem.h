// CollectActivityItem: the item of the collect activity that the home tab shows at its entry and
// flies there after a level (template UI_COLLECT_ACTIVITY_ITEM): its icon, its count and, while it
// flies, an idle glow and a trail. The item draws on a canvas of its own above the home canvas,
// the glow and the trail between the two.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "game/define/ResourceNames.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

class CollectActivityItemViewRefs : public UINodeRefs {
public:
    using UINodeRefs::InitRoot;
    void InitRoot() { UINodeRefs::InitRoot(engine::RectTransform::Ensure(gameObject())); }

    engine::Image* GetItemImg() { return itemImg_.Get(GetRoot()); }
    engine::RichText* GetCountTmpu() { return countTmpu_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(itemImg_, countTmpu_); }

private:
    UIWidget<engine::Image> itemImg_{"item_img"};
    UIWidget<engine::RichText> countTmpu_{"count_tmpu"};
};

class CollectActivityItem : public CollectActivityItemViewRefs {
public:
    static constexpr int CanvasOrderOffset = 13;
    static constexpr int IdleOrderOffset = 3;
    static constexpr int TrailOrderOffset = 1;

    // The item's own rect becomes the root; the item takes its canvas (adding one when missing).
    void Init();
    // The icon at its native size; "x{count}" from 2 up, else no count.
    void SetItem(SpriteName sprite, int count);
    // The item's canvas sorts on its own at the layer and order + 13.
    void SetSorting(int sortingLayerId, int order);
    // Made on the first showing, then shown and hidden; hiding what was never shown makes nothing.
    void ShowIdleEffect(bool show);
    void ShowTrailEffect(bool show);

    // Puts the effect and everything under it on the "UI" layer and sorts the renderer of each of
    // its particle systems at the layer and order. Nothing for null.
    static void ApplyEffectSorting(engine::GameObject* effect, int sortingLayerId, int order);
    // The canvas sorts on its own at the layer and order. Nothing for null.
    static void SortCanvas(engine::Canvas* canvas, int sortingLayerId, int order);
    // Shows or hides an effect of the collect activity kept in `effect`, making it from its
    // template under `parent` (sorted at the layer and order) on its first showing; hiding what
    // was never shown makes nothing.
    static void ShowEffect(engine::WeakRef<engine::GameObject>& effect, PrefabName name, engine::Transform* parent,
                           int sortingLayerId, int order, bool show);

    engine::Canvas* GetCanvas() const { return canvas_.Get(); }
    engine::GameObject* GetIdleEffect() const { return idleEffect_.Get(); }
    engine::GameObject* GetTrailEffect() const { return trailEffect_.Get(); }

private:
    engine::WeakRef<engine::Canvas> canvas_;
    engine::WeakRef<engine::GameObject> idleEffect_;
    engine::WeakRef<engine::GameObject> trailEffect_;
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
};

}  // namespace game
