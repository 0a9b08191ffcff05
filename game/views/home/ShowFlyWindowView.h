// ShowFlyWindowView: the reward fly window (template UI_SHOW_FLY), a full-screen layer above the
// other windows on which item icons fly from one screen point to another. A flight launches its
// icons one after another on one tween sequence, reports each landing and the end of the whole
// flight, and hands the caller a pooled handle counting the icons still in the air. Icons are
// reused from an idle queue; the window never destroys them.
#pragma once

#include <array>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/widgets/ShowFlyElement.h"
#include "game/ui/windows/HomeWindowViews.h"

namespace game {

class ShowFlyWindowView : public ShowFlyView {
public:
    static constexpr float PopSeconds = 0.2f;
    static constexpr float HoldSeconds = 0.2f;
    static constexpr int RecycleDelayMs = 20;
    // The Bezier bulge, and the left screen edge it keeps clear of (half the design width).
    static constexpr float BezierBulge = 100.0f;
    static constexpr float LeftEdge = -540.0f;

    std::shared_ptr<ShowFlyHandle> StartFly(const ShowFlyParam& param) override;
    engine::Vector2 ScreenToLocal(engine::Vector2 screenPoint) const;

    int IdleElementCount() const { return static_cast<int>(idle_.size()); }
    int ActiveFlyCount() const { return static_cast<int>(active_.size()); }
    // The control points of an icon's Bezier path from `from` to `to`.
    static std::array<engine::Vector2, 4> BezierPoints(engine::Vector2 from, engine::Vector2 to);

    void OnInit() override;
    void OnDestroy() override;

private:
    ShowFlyElement* TakeElement();
    void RecycleElement(ShowFlyElement* element, float delay);
    void Land(ShowFlyElement* element, const std::shared_ptr<ShowFlyHandle>& handle, const ShowFlyParam& param);
    void AddBezierFly(engine::Sequence& sequence, ShowFlyElement* element, float at, const ShowFlyParam& param,
                      engine::Vector2 from, engine::Vector2 to);
    void AddScaleAndMoveFly(engine::Sequence& sequence, ShowFlyElement* element, float at, const ShowFlyParam& param,
                            engine::Vector2 from, engine::Vector2 to);
    void EndFly(const std::shared_ptr<ShowFlyHandle>& handle);

    engine::WeakRef<engine::RectTransform> rect_;
    std::deque<engine::WeakRef<ShowFlyElement>> idle_;
    std::vector<std::shared_ptr<ShowFlyHandle>> active_;
};

}  // namespace game
