// GameUtil: curved moves of objects and UI rectangles.
#include <algorithm>
#include <cmath>
#include <string>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameUtil.h"

namespace game {

namespace {

using engine::Vector2;

// Lengths up to this count as no direction at all, which keeps NormalizedOrZero from dividing by
// zero.
constexpr float MinDirection = 0.00001f;
// 180 divided by pi, to turn the result of acos into degrees.
constexpr float DegreesPerRadian = 57.29578f;

Vector2 NormalizedOrZero(Vector2 v) {
    const float length = v.Magnitude();
    return length <= MinDirection ? Vector2{0, 0} : v / length;
}

// The state of one running move, shared by the tween's getter, setter and step callback.
struct BezierMover {
    // Runs from 0 to 1. The tween's setter writes it and Step reads it, so Step must run after the
    // setter within a frame.
    float Progress = 0;
    Vector2 P0, P1, P2;
    BezierMoveData Data;
    // Weak, because the target can be destroyed while the tween still runs; Step then does
    // nothing.
    engine::WeakRef<engine::Transform> Trans;
    // Set for UI moves only. Whether it resolves decides in Step between the anchored and the
    // world position.
    engine::WeakRef<engine::RectTransform> Rect;

    void Step() {
        engine::Transform* target = Trans.Get();
        if (!target) return;
        const Vector2 pos = GameUtil::QuadraticBezier(Progress, P0, P1, P2);
        if (Data.HeadFor) {
            const engine::Vector3 at = target->Position();
            // The heading is the direction from where the target stands to its next point, so it
            // must be taken before the position is written below.
            const Vector2 v = NormalizedOrZero(pos - Vector2{at.x, at.y});
            // The angle from up (0, 1) to v, counter-clockwise positive.
            float degrees = 0;
            // The clamp keeps rounding from pushing v.y just past 1, where acos would give NaN.
            // Without a direction the angle stays 0.
            if (v.Magnitude() > 0) degrees = std::acos(std::clamp(v.y, -1.0f, 1.0f)) * DegreesPerRadian;
            // acos gives 0 to 180 and cannot tell left from right, so the sign comes from v.x.
            // Moving right, (1, 0), gives -90, and moving left, (-1, 0), gives 90.
            target->SetLocalEulerAngles({0, 0, v.x < 0 ? degrees : -degrees});
        }
        if (engine::RectTransform* rect = Rect.Get()) rect->SetAnchoredPosition(pos);
        else target->SetPosition({pos.x, pos.y, 0});
    }
};

// The rect transform of a UI move; null (and logged) when the target has none.
engine::RectTransform* UiRect(engine::Transform* target, const char* operation) {
    engine::RectTransform* rect = engine::RectTransform::Of(target);
    if (!rect) engine::Log::Warning(std::string("GameUtil.") + operation + ": a UI move needs a rect transform");
    return rect;
}

}  // namespace

// Builds the tween for one curved move and returns it to the caller. Null means that nothing will
// move: the target is gone, or a UI move was asked for a target without a rect transform.
engine::TweenerPtr<float> GameUtil::BezierMove(const BezierMoveData& data) {
    engine::Transform* target = data.MoveTrans.Get();
    if (!target) return nullptr;
    auto mover = std::make_shared<BezierMover>();
    if (data.ForUI) {
        mover->Rect = UiRect(target, "BezierMove");
        if (!mover->Rect) return nullptr;
    }
    mover->P0 = data.Src;
    mover->P2 = data.Dest;
    mover->P1 = BezierControlPoint(data.Src, data.Dest, data.ControlOffset);
    mover->Data = data;
    mover->Trans = target;
    // A positive speed wins over MoveTime. The distance is the straight line, not the longer
    // curve: from (0, 0) to (300, 400) at speed 250 the duration is 500 / 250 = 2, whatever the
    // offset.
    const float duration = data.MoveSpeed > 0 ? (data.Src - data.Dest).Magnitude() / data.MoveSpeed : data.MoveTime;
    // The callbacks hold the mover by shared pointer, so it lives on after this method returns,
    // for as long as the tween keeps them.
    auto tween = engine::Tweens::To([mover] { return mover->Progress; }, [mover](float p) { mover->Progress = p; },
                                    1.0f, duration);
    tween->SetEase(data.AnimType);
    tween->SetTarget(target);
    tween->OnUpdate([mover] { mover->Step(); });
    return tween;
}

// Takes the data by value, so the coroutine owns its copy and does not depend on the caller's
// object.
engine::Coroutine GameUtil::BezierMoveRoutine(BezierMoveData data) {
    engine::TweenerPtr<float> tween = BezierMove(data);
    if (!tween) co_return;
    co_await tween->AwaitCompletion();
}

// Cuts the curve into BezierPathSteps straight pieces, each timed by its own length, so the speed
// stays even along the curve. BezierMove instead runs t through its ease over one duration.
engine::SequencePtr GameUtil::BezierPathSequence(engine::Transform* target, Vector2 p0, Vector2 p1, Vector2 p2,
                                                 float speed, bool forUI, float& total) {
    engine::SequencePtr seq = engine::Tweens::CreateSequence();
    // Set before the early returns, so the caller reads 0 along with an empty sequence.
    total = 0;
    if (!target) return seq;
    engine::RectTransform* rect = forUI ? UiRect(target, "BezierPathSequence") : nullptr;
    if (forUI && !rect) return seq;
    Vector2 prev = p0;
    for (int i = 1; i <= BezierPathSteps; ++i) {
        // Starts at step 1 because p0 is the starting point; no step puts the target there. The
        // cast avoids an integer division that would give 0 until the last step.
        const Vector2 next = QuadraticBezier(static_cast<float>(i) / BezierPathSteps, p0, p1, p2);
        // Without a positive speed each piece takes no time and total stays 0.
        const float d = speed > 0 ? (next - prev).Magnitude() / speed : 0.0f;
        // UI targets move by anchored position, others by local position with z set to 0, unlike
        // BezierMove, which writes the world position.
        engine::TweenPtr step = rect ? engine::TweenPtr(engine::Tweens::AnchorPos(rect, next, d))
                                      : engine::TweenPtr(engine::Tweens::LocalMove(target, {next.x, next.y, 0}, d));
        step->SetEase(engine::Ease::Linear);
        // Each piece starts where the previous one ends. Pieces of length 10 and 30 at speed 20
        // start at 0 and 0.5, and total ends at 2.
        seq->Insert(total, step);
        total += d;
        prev = next;
    }
    return seq;
}

engine::Coroutine GameUtil::MoveAlongBezier(engine::Transform* target, Vector2 p0, Vector2 p1, Vector2 p2, float speed,
                                            bool forUI) {
    float total = 0;
    engine::SequencePtr seq = BezierPathSequence(target, p0, p1, p2, speed, forUI, total);
    co_await seq->AwaitCompletion();
}

}  // namespace game
