// TopWidget: the resource bar at the top of the home tab, the shop and the video-for-coins window:
// lives (with the next-life time, the infinite-lives time or a "full" text), coins, build tickets
// and, on the home tab, the portrait. The bar keeps its own shown counts and animates them towards
// new counts, on every OnAddProp and coin by coin while a coin burst lands on it; the shown counts
// are never compared with the stored ones afterwards.
//
// Hosts call Init once, OnOpen / OnClose with their window (the bus registrations live between
// them; opening an open bar again registers nothing twice), RefreshTexts when texts change and
// TickLifeState from their per-frame hook.
#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/core/Value.h"
#include "game/core/PropType.h"
#include "game/ui/widgets/PortraitNode.h"
#include "game/ui/widgets/TopWidgetViewRefs.h"

namespace game {

class TopWidget : public TopWidgetViewRefs {
public:
    static constexpr float SecondsPerUnit = 0.1f;
    static constexpr float MaxCountSeconds = 0.6f;
    static constexpr float LifeTickSeconds = 0.1f;

    // With a portrait the portrait node is made under the portrait rect; the portrait root is shown
    // exactly when withPortrait.
    void Init(bool withPortrait);
    void OnOpen();
    // Running count animations and shakes are left to finish.
    void OnClose();
    void RefreshTexts();
    void TickLifeState();
    void ShowLifeFullHint();

    // Coin, BuildTicket and Life animate from the shown count to `count`; other kinds do nothing.
    void AnimateCountTo(PropType type, int count);
    // Coin and BuildTicket only: lives cannot be animated by a delta.
    void AnimateCountBy(PropType type, int delta);
    // The arrival of one flying item: a sound and a shake for coins and tickets, a silent shake
    // for lives.
    void ShakeCounter(PropType type);
    void RefreshFreeLifeHint();
    void RefreshPortrait();
    void RefreshGoldBorder();
    PortraitNode* GetPortraitNode() const { return portraitNode_.Get(); }

    // The count a counter shows now; 0 for other kinds.
    int GetShownCount(PropType type) const;

    void OnDestroy() override;

private:
    struct Counter {
        int shown = 0;
        engine::TweenPtr tween;
        engine::TweenPtr shake;
    };

    // Null for a kind without a counter.
    Counter* CounterOf(PropType type);
    engine::RichText* LabelOf(PropType type);
    engine::RectTransform* RectOf(PropType type);
    void AnimateCounter(PropType type, int target);
    void StopLifeFullHint();
    void UnregisterEvents();

    void OnAddProp(const engine::Args& args);
    void OnRefreshFreeLife(const engine::Args& args);
    void OnPortraitChange(const engine::Args& args);
    void OnGoldPortraitChange(const engine::Args& args);

    Counter lives_;
    Counter coins_;
    Counter tickets_;
    double lastLifeTick_ = 0;
    engine::SequencePtr lifeFullHint_;
    engine::WeakRef<PortraitNode> portraitNode_;
};

}  // namespace game
