// GuideArrow: the tutorial arrow that frames a highlighted target and bobs towards it from one of
// eight sides (template UI_GUIDE_ARROW). Its bobbing survives game-state changes.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

// The side of the target where the arrow stands.
enum class GuideDir : int32_t { B = 0, LT = 1, T = 2, RT = 3, L = 4, R = 5, LB = 6, RB = 7 };

class GuideArrowViewRefs : public UINodeRefs {
public:
    // The frame, sized to the target.
    engine::RectTransform* GetPosRect() { return posRect_.Get(GetRoot()); }
    // The arrow's anchor point on the frame.
    engine::RectTransform* GetArrowPosRect() { return arrowPosRect_.Get(GetRoot()); }
    // The arrow itself, which bobs.
    engine::RectTransform* GetArrowRect() { return arrowRect_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(posRect_, arrowPosRect_, arrowRect_); }

private:
    UIWidget<engine::RectTransform> posRect_{"pos_rect"};
    UIWidget<engine::RectTransform> arrowPosRect_{"pos_rect/arrow_pos_rect"};
    UIWidget<engine::RectTransform> arrowRect_{"pos_rect/arrow_pos_rect/arrow_rect"};
};

class GuideArrow : public GuideArrowViewRefs {
public:
    static constexpr float BounceY = 25;
    static constexpr float BounceSeconds = 0.5f;

    void SetTarget(engine::Vector2 size, GuideDir dir);
    void PlayBounce();
    void OnDestroy() override;

private:
    engine::TweenPtr bounceTween_;
};

}  // namespace game
