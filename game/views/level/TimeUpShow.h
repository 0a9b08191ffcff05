// TimeUpShow: the "+{0}s" label of the seconds a revive adds (template UI_TIME_UP_SHOW). It pops
// up, winds back, flies to a point of its window with a trail, explodes on arrival and bumps the
// target rect it was given. It sorts above its window through a canvas of its own.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/core/ParticleObject.h"
#include "game/define/ResourceNames.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

class TimeUpShow : public UINodeRefs {
public:
    static constexpr int SortingOffset = 13;
    static constexpr float ExplodeScale = 150;
    static constexpr float TrailScale = 120;
    static constexpr float ArriveTime = 1.5f;

    void Init(int sortingLayer, int sortingOrder, float baseScale);
    // Effects hidden, the label at scale 0, the root back at (0, 0), the label shown.
    void Reset();
    // `point` is a screen point; `onDone` runs on arrival; a null target bumps nothing.
    engine::Coroutine FlyRoutine(int seconds, engine::Vector2 point, std::function<void()> onDone,
                                 engine::RectTransform* target);

    void SetExplode(bool on);
    void SetTrail(bool on);
    bool IsExplodeShown() const;
    bool IsTrailShown() const;
    engine::RichText* GetShowTmpu() { return showTmpu_.Get(GetRoot()); }
    engine::RectTransform* GetShowRect() { return showRect_.Get(GetRoot()); }
    float BaseScale() const { return baseScale_; }

    void OnDestroy() override;

private:
    std::shared_ptr<ParticleObject> MakeEffect(PrefabName name, float scale);
    static void ShowEffect(const std::shared_ptr<ParticleObject>& effect, bool on);
    void OnDepart();
    void OnArrive(const std::function<void()>& onDone);

    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
    float baseScale_ = 1;
    engine::WeakRef<engine::RectTransform> labelRect_;
    std::shared_ptr<ParticleObject> explode_;
    std::shared_ptr<ParticleObject> trail_;
    engine::SequencePtr sequence_;
    UIWidget<engine::RectTransform> showRect_{"show_rect"};
    UIWidget<engine::RichText> showTmpu_{"show_rect/show_tmpu"};
};

}  // namespace game
