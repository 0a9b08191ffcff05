/*
 * Each flight puts its icons on one tween sequence and reuses them through a queue of deactivated
 * ones. StartFly converts both screen points to local ones, takes an icon per launch, lets one of
 * two style helpers insert its tweens and adds a landing callback. A landing sends the icon back
 * towards the idle queue and lowers the handle's count; the end of the sequence returns the handle
 * to its pool.
 */
#include "game/views/home/ShowFlyWindowView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameRandom.h"
#include "game/core/GameUtil.h"
#include "game/core/TypeObjectPool.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

namespace {

engine::Vector3 Flat(engine::Vector2 p) { return {p.x, p.y, 0}; }

engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float u) {
    return {a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u, a.z + (b.z - a.z) * u};
}

engine::Coroutine RecycleLater(engine::WeakRef<ShowFlyElement> element, std::function<void(ShowFlyElement*)> queue,
                               int ms) {
    co_await GameUtil::GetWaitForSeconds(ms);
    if (ShowFlyElement* alive = element.Get()) queue(alive);
}

}  // namespace

void ShowFlyWindowView::OnInit() { rect_ = engine::RectTransform::Ensure(gameObject()); }

void ShowFlyWindowView::OnDestroy() {
    // A flight cut short by the window's end must not leave its caller waiting.
    for (const auto& handle : active_) Pool<ShowFlyHandle>::Release(handle);
    active_.clear();
    idle_.clear();
    rect_.Reset();
}

engine::Vector2 ShowFlyWindowView::ScreenToLocal(engine::Vector2 screenPoint) const {
    const engine::RectTransform* rect = rect_.Get();
    return rect ? rect->ScreenPointToLocal(screenPoint) : screenPoint;
}

std::array<engine::Vector2, 4> ShowFlyWindowView::BezierPoints(engine::Vector2 from, engine::Vector2 to) {
    // The bulge shrinks near the left edge so that neither control point crosses it. From (0, 0)
    // to (300, 400) m is 100, giving control points (-100, 0) and (200, 300); with from.x at -500
    // m is 40 and the first one stops at x = -540.
    const float m = std::min({BezierBulge, from.x - LeftEdge, to.x - LeftEdge});
    return {from, engine::Vector2{from.x - m, from.y}, engine::Vector2{to.x - m, to.y - m}, to};
}

ShowFlyElement* ShowFlyWindowView::TakeElement() {
    // The oldest idle icon goes first; entries whose icon has been destroyed are dropped, and a
    // new one is made only when the queue runs out.
    while (!idle_.empty()) {
        ShowFlyElement* element = idle_.front().Get();
        idle_.pop_front();
        if (!element) continue;
        element->gameObject()->SetActive(true);
        return element;
    }
    return WidgetFactory::Make<ShowFlyElement>(PrefabName::UI_SHOW_FLY_ELEMENT, rect_.Get());
}

void ShowFlyWindowView::RecycleElement(ShowFlyElement* element, float delay) {
    if (!element) return;
    // The view is held weakly because the delay can outlast it; the icon is then still hidden but
    // not queued.
    auto queue = [self = engine::WeakRef<ShowFlyWindowView>(this)](ShowFlyElement* e) {
        e->gameObject()->SetActive(false);
        if (ShowFlyWindowView* view = self.Get()) view->idle_.emplace_back(e);
    };
    // Rounds to whole milliseconds: 0.02 s gives 20, while a delay under half a millisecond, or a
    // negative one, recycles at once without a coroutine.
    const int ms = static_cast<int>(std::lround(delay * 1000.0f));
    if (ms <= 0) {
        queue(element);
        return;
    }
    Pool<CoroutineRunner>::Get()->Run(RecycleLater(engine::WeakRef<ShowFlyElement>(element), queue, ms), false);
}

// A null element, from an icon destroyed in mid-flight, is only left out of recycling; the arrival
// callback and the count still go ahead.
void ShowFlyWindowView::Land(ShowFlyElement* element, const std::shared_ptr<ShowFlyHandle>& handle,
                             const ShowFlyParam& param) {
    RecycleElement(element, RecycleDelayMs / 1000.0f);
    if (param.OnSingleArrive) param.OnSingleArrive();
    handle->RemainCount = std::max(0, handle->RemainCount - 1);
}

void ShowFlyWindowView::AddBezierFly(engine::Sequence& sequence, ShowFlyElement* element, float at,
                                     const ShowFlyParam& param, engine::Vector2 from, engine::Vector2 to) {
    engine::Transform* icon = element->transform();
    icon->SetLocalScale(param.FromScale);
    const std::array<engine::Vector2, 4> p = BezierPoints(from, to);
    engine::WeakRef<engine::Transform> target(icon);
    // The tween drives a bare progress value from 0 to 1, which this setter turns into scale and
    // position. The weak target makes it do nothing once the icon is gone.
    auto setter = [target, p, fromScale = param.FromScale, toScale = param.ToScale](float u) {
        engine::Transform* t = target.Get();
        if (!t) return;
        t->SetLocalScale(Lerp(fromScale, toScale, std::clamp(u, 0.0f, 1.0f)));
        t->SetLocalPosition(Flat(GameUtil::CubicBezier(u, p[0], p[1], p[2], p[3])));
    };
    auto progress = engine::Tweens::To([] { return 0.0f; }, setter, 1.0f, param.MoveTime);
    progress->SetEase(engine::Ease::InCubic);
    progress->SetTarget(icon);
    sequence.Insert(at, progress);
}

void ShowFlyWindowView::AddScaleAndMoveFly(engine::Sequence& sequence, ShowFlyElement* element, float at,
                                           const ShowFlyParam& param, engine::Vector2 from, engine::Vector2 to) {
    engine::Transform* icon = element->transform();
    // Absolute values keep each range in order for negative input: RandPos (-30, 20) scatters x
    // within -30..30 and y within -20..20.
    const float rx = std::fabs(param.RandPos.x);
    const float ry = std::fabs(param.RandPos.y);
    const float dx = GameRandom::Range(-rx, rx);
    const float dy = GameRandom::Range(-ry, ry);
    icon->SetLocalScale({0, 0, 0});
    icon->SetLocalPosition({from.x + dx, from.y + dy, 0});
    sequence.Insert(at, engine::Tweens::Scale(icon, param.FromScale, PopSeconds)->SetEase(engine::Ease::OutBack));
    // The move starts 0.4 s after `at`, once pop and hold are over. StartFly adds the same two
    // constants to the landing time, so the two places must change together.
    const float moveAt = at + PopSeconds + HoldSeconds;
    sequence.Insert(moveAt, engine::Tweens::LocalMove(icon, Flat(to), param.MoveTime)->SetEase(engine::Ease::InQuint));
    sequence.Insert(moveAt, engine::Tweens::Scale(icon, param.ToScale, param.MoveTime)->SetEase(engine::Ease::Linear));
}

void ShowFlyWindowView::EndFly(const std::shared_ptr<ShowFlyHandle>& handle) {
    active_.erase(std::remove(active_.begin(), active_.end(), handle), active_.end());
    Pool<ShowFlyHandle>::Release(handle);
}

std::shared_ptr<ShowFlyHandle> ShowFlyWindowView::StartFly(const ShowFlyParam& param) {
    if (param.Count <= 0) return nullptr;
    std::shared_ptr<ShowFlyHandle> handle = Pool<ShowFlyHandle>::Get();
    handle->RemainCount = 0;
    active_.push_back(handle);
    const engine::Vector2 from = ScreenToLocal({param.FromScreenPos.x, param.FromScreenPos.y});
    const engine::Vector2 to = ScreenToLocal(param.ToScreenPos);

    engine::SequencePtr sequence = engine::Tweens::CreateSequence();
    // The window's end stops the flight (its handles are released in OnDestroy).
    sequence->SetTarget(this);
    float at = param.Delay;
    for (int i = 0; i < param.Count; ++i) {
        ShowFlyElement* element = TakeElement();
        if (!element) break;
        element->SetSprite(GameUtil::GetPropSprite(param.Type, param.Big));
        element->transform()->SetLocalPosition(Flat(from));
        // With Delay 0.5, Interval 0.1 and MoveTime 0.6 the second icon starts at 0.6 and lands at
        // 1.2 on the Bezier path, or at 1.6 with ScaleAndMove.
        float landAt = at + param.MoveTime;
        if (param.Style == ShowFlyStyle::ScaleAndMove) {
            AddScaleAndMoveFly(*sequence, element, at, param, from, to);
            landAt += PopSeconds + HoldSeconds;
        } else {
            AddBezierFly(*sequence, element, at, param, from, to);
        }
        engine::WeakRef<ShowFlyElement> icon(element);
        sequence->InsertCallback(landAt, [this, icon, handle, param] { Land(icon.Get(), handle, param); });
        // Counts icons actually launched, so when the loop breaks early the count still matches
        // the landings to come.
        ++handle->RemainCount;
        at += param.Interval;
    }
    // The handle is off the active list and back in the pool before OnAllArrive runs, so that
    // callback must not rely on it.
    sequence->OnComplete([this, handle, onAll = param.OnAllArrive] {
        EndFly(handle);
        if (onAll) onAll();
    });
    return handle;
}

}  // namespace game
